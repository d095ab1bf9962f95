#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzzer shares: the engine started headless once a process (the built resource tree, a small phone
// frame, English texts, sound and video kept off any device) on a writable folder of its own, removed at exit, and
// a check that stops the run with a message the log keeps.
class FuzzHarness {
public:
    static void start();
    // Empties the writable folder, so every input starts from no stored files.
    static void clearWritablePath();
    // Releases what the input's frame autoreleased, as the end of a frame does.
    static void endFrame();
    static std::string toText(const uint8_t* data, std::size_t size);

    // Aborts with the message when the condition fails, so libFuzzer keeps the input as a crash.
    static void check(bool condition, const char* what);
};
