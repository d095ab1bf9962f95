#pragma once

#include "tests/support/PopupHarness.h"

#include <string>
#include <vector>

namespace engine {
class Node;
} // namespace engine

// Fixture for the editor's pieces: the popup harness (frames laid out as launch lays them out, a running host scene)
// with the English texts loaded, and the interface sounds read back from the audio record.
class EditorHarness : public PopupHarness {
protected:
    void SetUp() override;

    // Every effect asked for since the test began (or since the last clear), in order.
    static std::vector<std::string> playedSounds();
    static void clearSounds();
    // A point of a node, given in its own space, in world space.
    static engine::Vec2 worldPoint(const engine::Node* node, const engine::Vec2& nodePoint);
    // Down, wait, up at one place.
    void press(const engine::Vec2& point, float seconds);
};
