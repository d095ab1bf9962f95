#include "engine/backend/SharedLibrary.h"

#include <gtest/gtest.h>

using namespace engine;

// A library that is there gives its functions, and the first one it lacks is named; one that is not there says why.
TEST(SharedLibraryTest, GivesItsFunctionsAndNamesWhatIsMissing) {
    SharedLibrary libc;
    ASSERT_TRUE(libc.load("libc.so.6")) << libc.getError();
    std::size_t (*length)(const char*) = nullptr;
    ASSERT_TRUE(libc.find(length, "strlen"));
    EXPECT_EQ(length("four"), 4u);
    EXPECT_TRUE(libc.getError().empty());

    void (*missing)() = nullptr;
    void (*alsoMissing)() = nullptr;
    EXPECT_FALSE(libc.find(missing, "plinkit_no_such_function"));
    EXPECT_FALSE(libc.find(alsoMissing, "plinkit_another_one"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(libc.getError(), "libc.so.6 lacks plinkit_no_such_function");

    SharedLibrary absent;
    EXPECT_FALSE(absent.load("libplinkit-not-there.so.1"));
    EXPECT_NE(absent.getError().find("libplinkit-not-there.so.1"), std::string::npos) << absent.getError();
    EXPECT_FALSE(absent.find(missing, "strlen"));
}
