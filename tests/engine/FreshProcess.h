#pragma once

#include "engine/base/AutoreleasePool.h"

#include <cstdlib>
#include <fstream>
#include <string>

// Helpers for a check run in a fresh process (a death test's child), where nothing has loaded or started yet.

// Whether a file whose path contains `name` (a shared library, a cache file) is mapped into this process now.
inline bool isMapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}

// Ends the fresh process with `code`, the autorelease pool drained first as the frame loop would have, so the leak
// checker of a sanitizer build sees only what really leaked.
[[noreturn]] inline void endFreshProcess(int code) {
    engine::AutoreleasePool::getInstance()->clear();
    std::exit(code);
}
