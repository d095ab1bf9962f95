#pragma once

namespace engine {
class Node;
}

// The repeating previews of the light pickers: the light shows for the on time and hides for the off time, forever.
class LightBlink {
public:
    // Replaces whatever the light was doing.
    static void start(engine::Node* light, float onSeconds, float offSeconds);
};
