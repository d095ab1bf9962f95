/*
 * Builds a category from a header and a list of sections that are children of the cell while it is
 * open. Opening and closing work by changing the cell's height: setContentSize pins the header
 * parts to the top edge, and expandCell stacks the sections beneath it. Closing detaches the
 * sections but leaves them in the list for the next opening. The cell does not move itself or its
 * neighbours, so whoever opens or closes it has to restack them.
 */
#include "editor/ControlViewCell.h"

#include "editor/ControlViewCellSection.h"
#include "engine/actions/FadeTo.h"
#include "engine/base/InitOrDelete.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "ui/LanguageFontLabel.h"
#include "ui/UiConstants.h"

#include <cmath>

using namespace engine;

namespace {

constexpr const char* kArrowPicture = "res/SubheadArrow.png";
constexpr float kTitleFontSize = 20.f;
constexpr float kHeaderBackgroundWidth = 100.f;
constexpr float kIconXShare = 0.1f;
constexpr float kTitleGap = 10.f;
constexpr float kArrowXShare = 0.9f;
constexpr float kOpenArrowDegrees = 180.f;

Color4B headerColourFor(int cellType) {
    if (cellType == kProjectTypeTobo) return Color4B(66, 93, 120, 255);
    if (cellType == kProjectTypeBimlet) return Color4B(61, 59, 53, 255);
    // Other types get a fully transparent header, so showing the background changes nothing
    // visible for them.
    return Color4B(0, 0, 0, 0);
}

} // namespace

ControlViewCell* ControlViewCell::create(int cellType, const std::string& title, const std::string& iconFile,
                                         int headerHeight) {
    return initOrDelete(new ControlViewCell(),
                        [&](ControlViewCell* cell) { return cell->init(cellType, title, iconFile, headerHeight); });
}

bool ControlViewCell::init(int type, const std::string& title, const std::string& iconFile, int height) {
    if (!Node::init()) return false;
    cellType = type;
    headerHeight = height;
    headerBackground = LayerColor::create(headerColourFor(type), kHeaderBackgroundWidth, static_cast<float>(height));
    // Shown while the category is open; expandCell and collapseCell switch it.
    headerBackground->setVisible(false);
    addChild(headerBackground, 0);
    cellIcon = Sprite::create(iconFile);
    addChild(cellIcon, 2);
    cellTitle =
        createLanguageFontLabel(title, kTitleFontSize, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::CENTER);
    // With the anchor at the left middle, the x set during layout is where the text starts.
    cellTitle->setAnchorPoint(Vec2(0.f, 0.5f));
    addChild(cellTitle, 1);
    arrow = Sprite::create(kArrowPicture);
    addChild(arrow);
    return true;
}

void ControlViewCell::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // A size set before init has created the parts is stored without any layout.
    if (!headerBackground) return;
    headerBackground->setContentSize(Size(size.width, static_cast<float>(headerHeight)));
    headerBackground->setPosition(0.f, size.height - static_cast<float>(headerHeight));
    // Measured down from the top, so the header keeps its place there at any height. For a cell
    // 300 by 200 with a header of 40, the centre line is y 180; an icon 30 wide is centred at x 45
    // and the title starts at 70.
    const float y = size.height - static_cast<float>(headerHeight / 2);
    const float iconWidth = cellIcon->getContentSize().width;
    cellIcon->setPosition(kIconXShare * size.width + iconWidth / 2, y);
    cellTitle->setPosition(cellIcon->getPositionX() + iconWidth / 2 + kTitleGap, y);
    arrow->setPosition(kArrowXShare * size.width - arrow->getContentSize().width * arrow->getScale() / 2, y);
}

void ControlViewCell::expandCell(bool animated) {
    (void)animated;
    // A disabled category stays closed, and isExpanded stays false.
    if (!isEnabled) return;
    int height = headerHeight;
    for (ControlViewCellSection* section : sections)
        height += static_cast<int>(section->getContentSize().height);
    setContentSize(Size(getContentSize().width, static_cast<float>(height)));
    // Sections fill the space below the header from the top down. With a header of 40 and sections
    // of 50 and 60, the cell becomes 150 high, y starts at 110, and the sections land at 60 and 0.
    float y = static_cast<float>(height - headerHeight);
    int z = 0;
    for (ControlViewCellSection* section : sections) {
        section->setOpacity(0);
        y = std::trunc(y - section->getContentSize().height);
        section->setPosition(0.f, y);
        // The cell may be open already; a section that is still a child must not be added a second
        // time.
        if (section->getParent() == this)
            section->setLocalZOrder(z);
        else
            addChild(section, z);
        ++z;
        // Stops a fade left from an earlier opening, so two fades do not compete for the opacity.
        section->stopAllActions();
        section->runAction(FadeTo::create(kFadeInSeconds, 255));
    }
    headerBackground->setVisible(true);
    arrow->setRotation(kOpenArrowDegrees);
    isExpanded = true;
}

void ControlViewCell::collapseCell(bool animated) {
    (void)animated;
    setContentSize(Size(getContentSize().width, static_cast<float>(headerHeight)));
    // The parent check covers a category that was closed already, whose sections are not attached.
    for (ControlViewCellSection* section : sections)
        if (section->getParent() == this) removeChild(section, true);
    headerBackground->setVisible(false);
    arrow->setRotation(0.f);
    isExpanded = false;
}

void ControlViewCell::setCellEnable(bool enabled) {
    if (enabled == isEnabled) return;
    isEnabled = enabled;
    const Color3B tint = enabled ? Color3B::WHITE : Color3B::GRAY;
    arrow->setColor(tint);
    cellTitle->setColor(tint);
    // Enabling the cell again restores the colours but leaves it closed.
    if (!enabled) collapseCell(false);
}

void ControlViewCell::addSection(ControlViewCellSection* section) {
    if (!section) return;
    // Lets the fade in expandCell reach the section's children as well as the section itself.
    section->setCascadeOpacityEnabled(true);
    sections.pushBack(section);
}

ControlViewCellSection* ControlViewCell::getTouchingComponent(const Touch* touch) const {
    if (!isExpanded || !touch) return nullptr;
    // Height alone decides, so a touch anywhere across the row counts. Both edges are inclusive,
    // and on a shared edge the section listed first, the upper one, wins. A touch on the header
    // above them matches none and yields null, which the list takes as a header tap.
    const float y = convertTouchToNodeSpace(touch).y;
    for (ControlViewCellSection* section : sections) {
        const float bottom = section->getPositionY();
        if (y >= bottom && y <= bottom + section->getContentSize().height) return section;
    }
    return nullptr;
}

void ControlViewCell::setCellTitle(const std::string& title) {
    cellTitle->setString(title);
}

void ControlViewCell::setCellIcon(const std::string& iconFile) {
    cellIcon->setTexture(iconFile);
}
