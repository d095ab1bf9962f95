#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

// Every test binary shares this entry point so the harness can set up process-wide state in one place.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(TempDataDir::createListener());
    return RUN_ALL_TESTS();
}
