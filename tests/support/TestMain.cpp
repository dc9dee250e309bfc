// gtest main for every test program: log lines stay out of the console unless asked
// for (ISLE_TEST_LOG=1), so failures are easy to read.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Debug.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* show = std::getenv("ISLE_TEST_LOG");
    engine::Debug::SetConsoleOutput(show != nullptr && show[0] == '1');
    return RUN_ALL_TESTS();
}
