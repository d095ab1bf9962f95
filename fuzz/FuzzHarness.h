#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
class Scene;
} // namespace engine

// What every fuzzer shares: the engine started headless once a process (the built resource tree, a small phone
// frame, English texts, sound and video kept off any device) on a writable folder of its own, removed at exit, and
// a check that stops the run with a message the log keeps.
class FuzzHarness {
public:
    static void start();
    // Empties the writable folder, so every input starts from no stored files.
    static void clearWritablePath();
    // One frame of the director with nothing to draw: what was handed to it runs, the next scene takes over, and the
    // frame ends as every frame does (what was autoreleased is released, and the drawn texts no label uses are freed).
    static void endFrame();
    // Runs the scene as the app runs its scenes, for a frame, then takes it off screen again by running an empty
    // one: it enters, and leaves cleaned up (its actions stopped), so nothing of it stays alive after the input.
    static void showScene(engine::Scene* scene);
    static std::string toText(const uint8_t* data, std::size_t size);

    // Aborts with the message when the condition fails, so libFuzzer keeps the input as a crash.
    static void check(bool condition, const char* what);
};
