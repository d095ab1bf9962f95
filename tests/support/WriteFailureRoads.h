#pragma once

#include <functional>
#include <vector>

// The ways a write fails that the tests drive, each started before the code under test and stopped after it: the file
// layer's seam answering as a full disk, a read-only folder and a name too long would, and the real road of a
// file-size limit of a few bytes (the tests run as root, where permissions would not stop a write).
struct WriteFailureRoad {
    const char* what;
    int error;             // the errno the failed write reports
    const char* reasonKey; // the text key of the notice that says why
    std::function<void()> start;
    std::function<void()> stop;
};

std::vector<WriteFailureRoad> writeFailureRoads();
