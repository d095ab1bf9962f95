#pragma once

#include <fstream>
#include <string>

// Whether a file whose path contains `name` (a shared library, a cache file) is mapped into this process now.
inline bool isMapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}
