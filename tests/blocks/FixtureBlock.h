#pragma once

#include "blocks/ControlBlockNode.h"

#include <vector>

// A block of round geometry for the chain tests: a 100 x 40 body, its head line across the top 6 units and its tail
// line across the bottom 6, so a next block sits right below it. It remembers which attach parts are shown and every
// end step, and marks its start in the robot's call log by a drive of `marker` cm.
class FixtureBlock : public ControlBlockNode {
public:
    static constexpr float kWidth = 100.f;
    static constexpr float kHeight = 40.f;
    static constexpr float kLineHeight = 6.f;

    // `withHead` false gives a block that nothing attaches above, as an event block.
    static FixtureBlock* create(float stepSeconds = 1.f, int marker = 0, bool withHead = true);
    ~FixtureBlock() override;

    void executeBlock(ToboRobot* robot) override;
    void setIsShowHeadAttachPart(bool show) override { headShown = show; }
    void setIsShowTailAttachPart(bool show) override { tailShown = show; }

    bool isHeadShown() const { return headShown; }
    bool isTailShown() const { return tailShown; }
    // One entry per end step: whether it was given a robot.
    const std::vector<bool>& getEndSteps() const { return endSteps; }

    // Fixture blocks alive now.
    static int getLiveCount() { return liveCount; }

protected:
    void _endExecuteBlock(ToboRobot* robot) override;

private:
    explicit FixtureBlock(int marker) : marker(marker) { ++liveCount; }

    int marker;
    bool headShown = false;
    bool tailShown = false;
    std::vector<bool> endSteps;
    static inline int liveCount = 0;
};
