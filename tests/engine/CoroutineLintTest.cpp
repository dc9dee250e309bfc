// g++ 12 miscompiles some coroutine expressions (temporaries destroyed twice, both
// arms of ?: evaluated). Every co_await in the sources must be a whole statement or
// a whole initialiser, with no lambda, ?: or &&/|| beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

// The scan is purely textual and takes one line at a time, so a co_await statement that runs over
// several lines is reported too, because both patterns need the closing semicolon on the same
// line.
TEST(CoroutineLint, CoAwaitOnlyAsWholeStatementsOrInitialisers) {
    const fs::path root = ISLE_SOURCE_DIR;
    const std::regex statement(R"(^\s*co_await [^;?]*;\s*(//.*)?$)");
    // One type word, one name, then the co_await: "auto x = co_await F();" passes, while "const
    // auto x = ...", an assignment to an existing variable and "co_return co_await F();" do not.
    const std::regex initialiser(R"(^\s*[\w:<>]+[\s&*]+\w+\s*=\s*co_await [^;?]*;\s*(//.*)?$)");
    // A closing bracket followed by ( or { is taken for a lambda. The search covers the whole
    // line, its trailing comment included.
    const std::regex forbidden(R"((\[[^\]]*\]\s*[({])|&&|\|\|)");
    std::vector<std::string> bad;
    int seen = 0;
    for (const char* folder : {"engine", "core", "data", "save", "park", "progression", "rewards", "store",
                               "analytics", "ui", "scenes", "app", "platform", "tests"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            // This source holds the word in its own patterns and would report itself.
            if (entry.path().filename() == "CoroutineLintTest.cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                size_t at = line.find("co_await");
                if (at == std::string::npos) continue;
                size_t comment = line.find("//");
                // Only a // ahead of the word hides it; a trailing comment does not.
                if (comment != std::string::npos && comment < at) continue;
                if (line.find("operator co_await") != std::string::npos) continue;
                ++seen;
                bool shapeOk = std::regex_match(line, statement) || std::regex_match(line, initialiser);
                if (!shapeOk || std::regex_search(line, forbidden)) {
                    bad.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(number) +
                                  ": " + line);
                }
            }
        }
    }
    EXPECT_GT(seen, 0) << "the scan found no co_await at all; is ISLE_SOURCE_DIR right?";
    std::string report;
    for (auto& b : bad) report += b + "\n";
    EXPECT_TRUE(bad.empty()) << report;
}
