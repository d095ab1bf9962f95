#pragma once

#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Label;
class LayerColor;
class Sprite;
class Touch;
} // namespace engine

class ControlViewCellSection;

// One palette category: a header (icon, title, arrow) that opens to show its entries below it. The node is placed
// by its lower-left corner and is as high as what it shows; the header lies along its top edge. A disabled category
// is greyed and stays closed. The entries are listed (retained) for the category's whole life and are its children
// only while it is open.
class ControlViewCell : public engine::Node {
public:
    static constexpr float kFadeInSeconds = 0.2f;

    static ControlViewCell* create(int cellType, const std::string& title, const std::string& iconFile,
                                   int headerHeight);
    using engine::Node::init;
    virtual bool init(int cellType, const std::string& title, const std::string& iconFile, int headerHeight);

    // The flag is accepted for callers' sake; opening and closing always look the same.
    virtual void expandCell(bool animated);
    virtual void collapseCell(bool animated);
    void setContentSize(const engine::Size& size) override;

    void setCellEnable(bool enabled);
    void addSection(ControlViewCellSection* section);
    // The entry whose rows hold the touch's height, or null; only while open. The width is not tested.
    ControlViewCellSection* getTouchingComponent(const engine::Touch* touch) const;
    void setCellTitle(const std::string& title);
    void setCellIcon(const std::string& iconFile);

    int getHeaderHeight() const { return headerHeight; }
    bool getIsExpanded() const { return isExpanded; }
    bool getIsEnabled() const { return isEnabled; }
    const engine::RefVector<ControlViewCellSection*>& getSections() const { return sections; }
    engine::Label* getCellTitle() const { return cellTitle; }
    engine::Sprite* getArrow() const { return arrow; }

private:
    ControlViewCell() = default;

    int headerHeight = 0;
    bool isExpanded = false;
    bool isEnabled = true;
    int cellType = 0;
    engine::LayerColor* headerBackground = nullptr; // children of this node
    engine::Sprite* cellIcon = nullptr;
    engine::Label* cellTitle = nullptr;
    engine::Sprite* arrow = nullptr;
    engine::RefVector<ControlViewCellSection*> sections;
};
