/*
 * Supplies the control type, the speed title key and the backward flag, and leaves the running,
 * editing and saving of the drive to the base class.
 */
#include "blocks/MotionBackwardTimeBlock.h"

#include "blocks/ControlType.h"
#include "engine/base/InitOrDelete.h"

using namespace engine;

// The flag makes the base class's _drive send backward commands, both for the drive itself and for
// the stop at its end.
MotionBackwardTimeBlock::MotionBackwardTimeBlock()
    : MotionForwardTimeBlock({kControlTypeMotionBackwardTime, "drive_backward_speed", true}) {}

MotionBackwardTimeBlock* MotionBackwardTimeBlock::create(const std::string& picture, const Color3B& blockColour,
                                                         const Color3B& executingColour,
                                                         const Color4B& captionTextColour, const Color3B& buttonColour,
                                                         const Color4B& valueTextColour) {
    return initOrDelete(new MotionBackwardTimeBlock(), [&](MotionBackwardTimeBlock* block) {
        return block->init(picture, blockColour, executingColour, captionTextColour, buttonColour, valueTextColour);
    });
}
