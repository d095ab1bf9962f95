/*
 * Builds a trigger block with the start block's look and makes Play mark it as executing without
 * handing on to the next block.
 */
#include "tests/blocks/TriggerBlock.h"

#include "blocks/BlockTable.h"
#include "blocks/ControlType.h"
#include "engine/base/InitOrDelete.h"
#include "ui/UiConstants.h"

TriggerBlock* TriggerBlock::create() {
    const BlockTable::Look look = BlockTable::getLook(kProjectTypeTobo, kControlTypeEventStart);
    return engine::initOrDelete(new TriggerBlock(), [&](TriggerBlock* block) {
        return block->init(look.picture, look.blockColour, look.executingColour, look.captionTextColour,
                           look.buttonColour, look.valueTextColour);
    });
}

void TriggerBlock::executeBlock(ToboRobot* robot) {
    (void)robot;
    // Without a chosen robot the block stays unarmed.
    if (getSelectedTobo()) setIsExecuting(true);
}
