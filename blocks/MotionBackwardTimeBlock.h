#pragma once

#include "blocks/MotionForwardTimeBlock.h"

#include <string>

// The timed drive backward: the forward block's behaviour with the backward texts and commands.
class MotionBackwardTimeBlock : public MotionForwardTimeBlock {
public:
    static MotionBackwardTimeBlock* create(const std::string& picture, const engine::Color3B& blockColour,
                                           const engine::Color3B& executingColour,
                                           const engine::Color4B& captionTextColour,
                                           const engine::Color3B& buttonColour, const engine::Color4B& valueTextColour);

private:
    MotionBackwardTimeBlock();
};
