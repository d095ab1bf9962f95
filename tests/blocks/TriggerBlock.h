#pragma once

#include "blocks/EventStartBlock.h"

// An event block that asks to start its chain when the test says so, as a sensor block does on its robot's report;
// Play only arms it.
class TriggerBlock : public EventStartBlock {
public:
    static TriggerBlock* create();

    void executeBlock(ToboRobot* robot) override;
    void trigger() { _executeNextBlock(getSelectedTobo()); }

private:
    TriggerBlock() = default;
};
