// gtest main for every test program: log lines stay out of the console unless asked
// for (ISLE_TEST_LOG=1), so failures are easy to read. Tests play a development build
// in either preset, as the sim does, so the lines they check are written; the test that
// wants the release build's silence asks for it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Debug.h"
#include "engine/Device.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* show = std::getenv("ISLE_TEST_LOG");
    engine::Debug::SetConsoleOutput(show != nullptr && show[0] == '1');
    engine::Device::SetDevelopmentBuild(true);
    return RUN_ALL_TESTS();
}
