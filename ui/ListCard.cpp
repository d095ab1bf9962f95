/*
 * Sizes the card of a list and builds its rows. createListRow puts the background lowest and the
 * caption and separator above it, and tags the first two so that they can be found again in the
 * finished cell.
 */
#include "ui/ListCard.h"

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/services/Director.h"
#include "engine/widgets/TableViewCell.h"
#include "ui/LargeLayout.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kCardWidthSmall = 260.f;
constexpr float kCardWidthLarge = 460.f;
constexpr float kCardMaxHeightSmall = 400.f;
constexpr float kCardMaxHeightLarge = 580.f;
constexpr float kCardMaxHeightShare = 0.9f;
constexpr Color4B kSeparatorColor(100, 100, 100, 255);
constexpr float kSeparatorInsetShare = 0.1f;

} // namespace

Size getListCardSize() {
    const float visibleHeight = Director::getInstance()->getVisibleSize().height;
    if (isLargeLayout())
        return Size(kCardWidthLarge, std::min(kCardMaxHeightLarge, kCardMaxHeightShare * visibleHeight));
    // A visible height of 400 gives 0.9 * 400 = 360, below the limit of 400; a height of 500 would
    // give 450 and is cut to 400.
    return Size(kCardWidthSmall, std::min(kCardMaxHeightSmall, kCardMaxHeightShare * visibleHeight));
}

TableViewCell* createListRow(const Size& rowSize, Label* caption, const Color4B& backgroundColor) {
    TableViewCell* cell = TableViewCell::create();
    cell->setContentSize(rowSize);

    LayerColor* background = LayerColor::create(backgroundColor, rowSize.width, rowSize.height);
    cell->addChild(background, 0, kListRowBackgroundTag);

    // The integer division drops the half unit: a row 261 wide puts the caption at 130, not 130.5.
    caption->setPosition(static_cast<float>(static_cast<int>(rowSize.width) / 2),
                         static_cast<float>(static_cast<int>(rowSize.height) / 2));
    cell->addChild(caption, 1, kListRowLabelTag);

    LayerColor* separator = LayerColor::create(kSeparatorColor, kListRowLabelWidthShare * rowSize.width, 1.f);
    // The inset and the width share must add up to 0.9 for equal margins: on a row 260 wide the
    // line runs from 26 to 234.
    separator->setPosition(kSeparatorInsetShare * rowSize.width, 0.f);
    cell->addChild(separator, 1);
    return cell;
}
