#pragma once

#include "tests/blocks/BlockHarness.h"

#include <string>
#include <vector>

class ActionBlock;
class BaseControlPopup;
class ControlBlockNode;
struct RobotHelperCall;

// Fixture for the action blocks: blocks made through the block table and placed on the canvas, one step run alone
// on a robot with its calls read back, the picker that the edit button opens, and the compact chain object text.
class ActionBlockHarness : public BlockHarness {
protected:
    static constexpr const char* kRobotId = "00:1A:7D:DA:71:01";

    // A new block of the kind in the edition, on the canvas.
    template <class Block> Block* make(int projectType, int controlType) {
        return static_cast<Block*>(makeBlock(projectType, controlType));
    }
    ControlBlockNode* makeBlock(int projectType, int controlType);

    // Runs the block's step alone on a new proxy of the robot, through its pause, and gives what the robot heard.
    std::vector<RobotHelperCall> runAlone(ControlBlockNode* block);

    // Taps the block's edit button and gives the picker it opened, fully shown.
    BaseControlPopup* pressEditButton(ActionBlock* block);
    // Lets the open picker close as a tap outside its card would close it.
    void closePicker(BaseControlPopup* picker);

    static std::string compactText(ControlBlockNode* block);
    // The block that the chain object text loads, on the canvas, or null.
    ControlBlockNode* load(int projectType, const std::string& text);
    static std::string text(const char* key);
};
