#pragma once

#include "blocks/ControlBlockNode.h"
#include "tests/blocks/BlockHarness.h"

#include <string>
#include <vector>

// The block harness for the kinds' own tests: English texts, blocks made through the block table, the robot
// commands read back from the call log as "method(arguments after the identifier)" with their times, and chain
// objects written and read as text.
class KindHarness : public BlockHarness {
protected:
    struct Command {
        double time;
        std::string call;
    };

    void SetUp() override;

    // A new autoreleased block of the kind from the block table; `chain` puts it on the canvas.
    template <class Block> static Block* make(int controlType, int projectType = 0) {
        return static_cast<Block*>(ControlBlockNode::createBlockWithType(projectType, controlType));
    }

    // Every robot command so far, weight requests left out unless asked for.
    std::vector<Command> commands(bool withWeightRequests = false) const;
    void expectCommands(const std::vector<Command>& expected, bool withWeightRequests = false) const;

    // The robot helper reports this (see SimulatedRobotHelper::injectReport) at the next frame, which is run.
    void report(const std::string& identifier, const std::string& kind, const std::string& value);

    static std::string toText(ControlBlockNode* block);
    // The block the text makes, on the canvas; null when none.
    ControlBlockNode* fromText(const std::string& text, int projectType = 0);
    // The names of the object's members in their order.
    static std::vector<std::string> memberNames(const std::string& text);
};
