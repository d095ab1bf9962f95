#pragma once

#include "engine/base/RefVector.h"
#include "engine/base/Vec2.h"
#include "robot/ToboRobot.h"
#include "tests/support/PopupHarness.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
} // namespace engine

class ControlBlockNode;

// Fixture for the block tests: the popup host scene laid out as launch lays out the frame, with a canvas node at the
// origin, the simulated robot helper, a runner with no run on, the chain ends heard with their times, and the blocks'
// starts read back from the robot log (fixture blocks mark their start by a drive of their marker).
class BlockHarness : public PopupHarness {
protected:
    struct Mark {
        double time;
        std::string robot;
        int marker;
    };
    struct ChainEnd {
        double time;
        ControlBlockNode* lastBlock;
    };

    void SetUp() override;
    void TearDown() override;

    // A proxy of the robot with that identifier, held by the test until it ends.
    ToboRobot* robot(const std::string& identifier);
    // Adds the blocks to `parent` as one chain, the first at `position`, each next one linked below the one before
    // and laid out; gives the first.
    ControlBlockNode* chain(engine::Node* parent, const engine::Vec2& position,
                            const std::vector<ControlBlockNode*>& blocks);
    std::vector<Mark> marks() const;
    // The marks equal these, times to 1e-4 s.
    void expectMarks(const std::vector<Mark>& expected) const;
    double now() const;

    engine::Node* canvas = nullptr; // in the running scene
    std::vector<ChainEnd> chainEnds;

private:
    engine::RefVector<ToboRobot*> robots;
};
