#pragma once

#include <fstream>
#include <string>

// Whether a shared library whose file name contains `name` is mapped into this process now.
inline bool isLibraryLoaded(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}
