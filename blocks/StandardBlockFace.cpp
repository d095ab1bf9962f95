/*
 * Builds the common face of a block from its picture and reports where other blocks can attach.
 * The picture's size becomes the block's size, and caption, buttons and attach lines are placed
 * from it. The caption and the button menu hang on the body sprite, the attach lines on the block
 * itself. Later calls only show or hide the lines or tint the body.
 */
#include "blocks/StandardBlockFace.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "ui/LanguageFontLabel.h"

using namespace engine;

namespace {

// The line starts hidden and lies at z 1, above the body sprite at 0. Its anchor is the lower left
// corner, which rectOf relies on.
Sprite* createAttachLine(ControlBlockNode* block, const char* picture, const Vec2& position) {
    Sprite* line = Sprite::create(picture);
    line->setAnchorPoint(Vec2::ZERO);
    line->setPosition(position);
    line->setColor(block->getExecutingColour());
    line->setVisible(false);
    block->addChild(line, 1);
    return line;
}

// Right only for unscaled nodes anchored at their lower left corner, where the position is the
// corner of the rectangle.
Rect rectOf(const Node* node) {
    return Rect(node->getPosition(), node->getContentSize());
}

} // namespace

// Call once per face: the button lists are appended to, so a second call would leave getButton and
// getValueLabel giving the first call's nodes.
ControlBlockNode::AttachGeometry StandardBlockFace::build(ControlBlockNode* block, const std::string& picture,
                                                          const std::string& caption,
                                                          const std::vector<Button>& buttonSpecs,
                                                          const MenuItem::Callback& buttonAction) {
    blockSprite = Sprite::create(picture);
    blockSprite->setAnchorPoint(Vec2::ZERO);
    blockSprite->setPosition(Vec2::ZERO);
    const Size size = blockSprite->getContentSize();
    const float w = size.width;
    const float h = size.height;
    block->setContentSize(size);
    block->addChild(blockSprite, 0);
    blockSprite->setColor(block->getBlockColour());

    captionLabel =
        createLanguageFontLabel(caption, Size(0.45f * w, 0.833f * h), TextVAlignment::CENTER, kCaptionFontSize);
    captionLabel->setTextColor(block->getCaptionTextColour());
    captionLabel->setAnchorPoint(Vec2(0.f, 0.5f));
    // The anchor is the middle of the left edge. On a body of 200 by 60 the caption starts at x
    // 24.8, is centred at y 33.3 and may be 90 wide.
    captionLabel->setPosition(0.124f * w, 0.555f * h);
    blockSprite->addChild(captionLabel);

    Menu* menu = Menu::create();
    float leftEdge = w;
    for (const Button& spec : buttonSpecs) {
        const char* buttonPicture = spec.wide ? kWideButtonPicture : kNarrowButtonPicture;
        MenuItemImage* button = MenuItemImage::create(buttonPicture, buttonPicture, buttonAction);
        button->getNormalImage()->setColor(block->getButtonColour());
        button->getSelectedImage()->setColor(block->getButtonColour());
        const Size buttonSize = button->getContentSize();
        // leftEdge moves left from the body's right edge. With w 200 and buttons 40 and 30 wide,
        // the first centre is 200 - 5 - 20 = 175 and the edge becomes 155; the second centre is
        // 155 - 5 - 15 = 135.
        button->setPosition(leftEdge - kButtonMargin - 0.5f * buttonSize.width, 0.555f * h);
        leftEdge = button->getPositionX() - 0.5f * buttonSize.width;
        menu->addChild(button);

        Label* valueLabel = createLanguageFontLabel(spec.valueText, kCaptionFontSize, Size::ZERO,
                                                    TextHAlignment::CENTER, TextVAlignment::CENTER);
        valueLabel->setPosition(0.5f * buttonSize.width, 0.5f * buttonSize.height);
        valueLabel->setTextColor(block->getValueTextColour());
        button->addChild(valueLabel);
        buttons.push_back(button);
        valueLabels.push_back(valueLabel);
    }
    // With the menu at the origin, button positions count from the body's corner.
    menu->setPosition(Vec2::ZERO);
    blockSprite->addChild(menu);

    headAttachLine = createAttachLine(block, kHeadAttachLinePicture, Vec2(0.f, h - 0.145f * h));
    tailAttachLine = createAttachLine(block, kTailAttachLinePicture, Vec2::ZERO);
    // Set after creation because the line's own height is needed. For h 60 its top edge lies at
    // 8.7, mirroring the head line, whose bottom edge lies at 51.3.
    tailAttachLine->setPositionY(0.145f * h - tailAttachLine->getContentSize().height);

    ControlBlockNode::AttachGeometry geometry;
    geometry.bodyRect = Rect(0.f, 0.f, w, h);
    geometry.headAttachOffset = Vec2(0.f, h - 0.045f * h);
    geometry.tailAttachOffset = Vec2(0.f, 0.045f * h);
    // The detect rectangles are read from the lines, so both must be in their final places by now.
    geometry.headAttachDetectRect = rectOf(headAttachLine);
    geometry.tailAttachDetectRect = rectOf(tailAttachLine);
    return geometry;
}

void StandardBlockFace::setIsShowHeadAttachLine(bool show) {
    // The pointer is null until build has run, and the call then does nothing.
    if (headAttachLine) headAttachLine->setVisible(show);
}

void StandardBlockFace::setIsShowTailAttachLine(bool show) {
    if (tailAttachLine) tailAttachLine->setVisible(show);
}

void StandardBlockFace::tintBody(const ControlBlockNode& block, bool executing) {
    if (blockSprite) blockSprite->setColor(executing ? block.getExecutingColour() : block.getBlockColour());
}
