// The layers of the game, bottom up; a file may include its own layer and those below,
// never one above:
//
//     engine -> platform -> model (core, data, save) -> park -> features (progression,
//     rewards, store, analytics, ui) -> scenes -> app
//
// A lower layer that must reach up does it through an event or an interface it owns
// (park/ParkEvents.h, park/PlayTime.h, park/IParkStore.h, ...). The libraries link in the
// same order (CMakeLists.txt: isle_model, isle_park, isle_features, isle_scenes).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::map<std::string, int>& Layers() {
    static const std::map<std::string, int> layers = {
        {"engine", 0}, {"platform", 1},    {"core", 2},    {"data", 2},  {"save", 2},
        {"park", 3},   {"progression", 4}, {"rewards", 4}, {"store", 4}, {"analytics", 4},
        {"ui", 4},     {"scenes", 5},      {"app", 6},
    };
    return layers;
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find('/'));
}

}  // namespace

TEST(LayerGraph, NoIncludeRunsUpTheLayers) {
    const fs::path root = ISLE_SOURCE_DIR;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::string report;
    int seen = 0;
    for (const auto& [folder, layer] : Layers()) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string header = m[1];
                const auto target = Layers().find(FolderOf(header));
                if (target == Layers().end()) continue;  // a system or third-party header
                ++seen;
                if (target->second <= layer) continue;
                report += file + ":" + std::to_string(number) + ": includes " + header + " (" + folder +
                          " is below " + target->first + ")\n";
            }
        }
    }
    EXPECT_GT(seen, 0) << "the scan found no include at all; is ISLE_SOURCE_DIR right?";
    EXPECT_TRUE(report.empty()) << "includes against the layer graph:\n" << report;
}

// A new folder of code must be given its layer, or the scan above would pass it by.
TEST(LayerGraph, EveryGameFolderHasALayer) {
    const fs::path root = ISLE_SOURCE_DIR;
    std::string unknown;
    for (const auto& entry : fs::directory_iterator(root)) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        static const std::set<std::string> notCode = {"assets", "bench",   "build", "cmake",
                                                      "fuzz",   "scripts", "tests"};
        if (name.starts_with('.') || notCode.count(name) || Layers().count(name)) continue;
        bool hasCode = false;
        for (const auto& f : fs::recursive_directory_iterator(entry.path())) {
            const auto ext = f.path().extension();
            hasCode = hasCode || ext == ".cpp" || ext == ".h";
        }
        if (hasCode) unknown += name + " ";
    }
    EXPECT_TRUE(unknown.empty()) << "folders of code with no layer: " << unknown;
}
