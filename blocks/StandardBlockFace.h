#pragma once

#include "blocks/ControlBlockNode.h"
#include "engine/scene/MenuItem.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class MenuItemImage;
class Sprite;
} // namespace engine

// The face that the wait, action and motion blocks share: the body picture, the caption, one or two edit buttons
// with their value labels and the two attach lines, laid out in fractions of the body picture's size. Everything it
// makes is a child of the block (the scene graph owns it); the face keeps plain pointers.
class StandardBlockFace {
public:
    static constexpr const char* kWideButtonPicture = "res/LargeEditSection.png";
    static constexpr const char* kNarrowButtonPicture = "res/SmallEditSection.png";
    static constexpr const char* kHeadAttachLinePicture = "res/TopLine.png";
    static constexpr const char* kTailAttachLinePicture = "res/BaseLine.png";
    static constexpr float kCaptionFontSize = 14.f;
    // The buttons keep this far from the body's right edge and from each other.
    static constexpr float kButtonMargin = 5.f;

    struct Button {
        // A wide or a narrow edit button.
        bool wide;
        std::string valueText;
    };

    // Builds the face on the block in the block's colours: the first button rightmost, the second to its left, all
    // calling `buttonAction` with themselves as sender. Gives the attach geometry the face makes.
    ControlBlockNode::AttachGeometry build(ControlBlockNode* block, const std::string& picture,
                                           const std::string& caption, const std::vector<Button>& buttons,
                                           const engine::MenuItem::Callback& buttonAction);

    void setIsShowHeadAttachLine(bool show);
    void setIsShowTailAttachLine(bool show);
    // The body in the block's executing colour while the flag is set, else in its block colour.
    void tintBody(const ControlBlockNode& block, bool executing);

    engine::Sprite* getBlockSprite() const { return blockSprite; }
    engine::Label* getCaptionLabel() const { return captionLabel; }
    // The container block moves its tail line down as its inner chain grows.
    engine::Sprite* getTailAttachLine() const { return tailAttachLine; }
    engine::MenuItemImage* getButton(std::size_t index) const { return buttons.at(index); }
    engine::Label* getValueLabel(std::size_t index) const { return valueLabels.at(index); }

private:
    engine::Sprite* blockSprite = nullptr;
    engine::Sprite* headAttachLine = nullptr;
    engine::Sprite* tailAttachLine = nullptr;
    engine::Label* captionLabel = nullptr;
    std::vector<engine::MenuItemImage*> buttons;
    std::vector<engine::Label*> valueLabels;
};
