#pragma once

#include "host/HostPopupScene.h"

#include <string>

namespace engine {
class Label;
class MenuItemToggle;
class Node;
} // namespace engine

class EventStartBlock;

// A desktop scene for running a small program by hand: a start block followed by three waits on a plain canvas and a
// Play/Stop toggle. The start block's robot button chooses the robot through the robot picker against the simulated
// robots; Play hands the chain to the program runner, and each block lights up in turn.
class BlockProgramScene : public HostPopupScene {
public:
    // Runs the named scene as launch would lay it out; false for a name it does not know.
    static bool runNamed(const std::string& name);

    static BlockProgramScene* create();
    bool init() override;
    void onExit() override;

private:
    BlockProgramScene() = default;
    void _playAction();

    engine::Node* _canvas = nullptr;               // a child
    EventStartBlock* _startBlock = nullptr;        // on the canvas
    engine::MenuItemToggle* _playToggle = nullptr; // a child's item
    engine::Label* _statusLabel = nullptr;         // a child
};
