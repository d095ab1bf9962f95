#pragma once

#include "engine/widgets/PageView.h"
#include "ui/BaseControlPopup.h"

#include <vector>

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The picture guide to the first steps: a title, eight pages to swipe through, a paging dot for each and the text
// of the page shown. It reports nothing and has no close button; a tap outside the card closes it. It has no
// create: the opener constructs it, calls init and autoreleases it.
class StartGuidePopup : public BaseControlPopup {
public:
    static constexpr int kPageCount = 8;
    static constexpr float kCardWidthSmall = 280.f;
    static constexpr float kCardWidthLarge = 500.f;
    static constexpr float kCardMaxHeightSmall = 450.f;
    static constexpr float kCardMaxHeightLarge = 650.f;
    static constexpr float kCardMaxHeightShare = 0.9f;
    static constexpr float kTitleFontSizeSmall = 20.f;
    static constexpr float kTitleFontSizeLarge = 30.f;
    static constexpr float kDescriptionFontSizeSmall = 15.f;
    static constexpr float kDescriptionFontSizeLarge = 22.f;

    StartGuidePopup();
    bool init() override;

    // Follows the page view's page turns.
    void pageViewCallback(engine::Ref* sender, engine::PageView::EventType type);
    // Shows the page's text and marks its dot; a page that does not exist changes nothing.
    void showTutorialDesc(int page);

    engine::Label* getTitleLabel() const { return _titleLabel; }
    engine::Label* getDescriptionLabel() const { return _descriptionLabel; }
    engine::PageView* getPageView() const { return _pageView; }
    const std::vector<engine::Sprite*>& getDots() const { return _dots; }

private:
    engine::Label* _titleLabel = nullptr;       // a child of the card's inner box
    engine::Label* _descriptionLabel = nullptr; // a child of the card's inner box
    engine::PageView* _pageView = nullptr;      // a child of the card's inner box
    std::vector<engine::Sprite*> _dots;         // children of the card's inner box, in page order
};
