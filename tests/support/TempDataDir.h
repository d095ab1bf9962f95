#pragma once

#include <gtest/gtest.h>

#include <string>

// A fresh, empty writable folder: while it lives the file utilities write there and the user defaults start clean.
// Afterwards the folder is removed and the enclosing TempDataDir's folder, if any, is writable again.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::string& getPath() const { return _path; } // ends in '/'

    // A listener that gives the test program one TempDataDir and every test its own inside it, so no test sees
    // another's files or settings and none touches the user's real data folder. The framework owns the listener.
    static ::testing::TestEventListener* createListener();

private:
    std::string _path;
};
