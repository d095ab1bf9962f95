#pragma once

#include "blocks/ControlBlockNode.h"

// A plain block of a chosen size for the canvas tests: its body fills it, the next block hangs right below it, and
// a 6-unit band along the top and bottom edges catches a dragged chain. Without a head it is an event-like block
// that nothing attaches above.
class TestBlock : public ControlBlockNode {
public:
    static constexpr float kDetectBand = 6.f;

    static TestBlock* create(float width = 100.f, float height = 40.f, bool withHead = true);

private:
    TestBlock() = default;
};
