#pragma once

#include "ui/BaseBlockPopup.h"

namespace engine {
class Label;
class MenuItemLabel;
} // namespace engine

// The notice that something a child made could not be stored: why, in words a parent understands (read from the
// errno of the write that failed), and what became of the work; one button closes it.
class SaveFailedPopup : public BaseBlockPopup {
public:
    // Where the write failed: the editor keeps its blocks and tries again when it is left; a new project was not
    // made.
    enum class Road { EDITOR, NEW_PROJECT };

    static constexpr float kCardWidthSmall = 260.f;
    static constexpr float kCardHeightSmall = 290.f;
    static constexpr float kCardWidthLarge = 460.f;
    static constexpr float kCardHeightLarge = 380.f;
    static constexpr float kButtonHeight = 50.f;

    static SaveFailedPopup* create(int projectType, Road road, int error);
    // The text key of the reason for the errno of a failed write.
    static const char* getReasonKey(int error);

    using BaseBlockPopup::init;
    virtual bool init(int projectType, Road road, int error);
    void okayAction(engine::Ref* sender);

    Road getRoad() const { return _road; }
    engine::Label* getMessageLabel() const { return _messageLabel; }
    engine::MenuItemLabel* getOkayItem() const { return _okayItem; }

protected:
    SaveFailedPopup() = default;

private:
    Road _road = Road::EDITOR;
    engine::Label* _messageLabel = nullptr;     // a child of the card
    engine::MenuItemLabel* _okayItem = nullptr; // in the card's menu
};
