#pragma once
// Runs a script of the sim's commands on the shipped data, in a save folder of its own for
// the running test (removed afterwards), and gives back the exit code and both streams.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/sim/SimRunner.h"

struct SimRun {
    int code = 0;
    std::string out;
    std::string err;
};

inline SimRun RunSimScript(const std::string& script) {
    const std::string root = ISLE_SOURCE_DIR;
    const auto saveDir = std::filesystem::temp_directory_path() /
                         ("isle_sim_" + std::to_string(::getpid()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(saveDir);
    SimOptions options;
    options.dataFolder = root + "/assets/design";
    options.worldFolder = root + "/assets/world";
    options.saveFolder = saveDir.string();
    std::ostringstream out, err;
    std::istringstream in(script);
    SimRun r;
    {
        SimRunner runner(options, out, err);
        r.code = runner.Run(in);
    }
    r.out = out.str();
    r.err = err.str();
    std::filesystem::remove_all(saveDir);
    return r;
}
