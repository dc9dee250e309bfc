// isleopolis-tools: design-data work. `validate [FOLDER]` checks the design data and
// the park layouts the way the game loads them.

#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "data/Database.h"
#include "data/DesignData.h"
#include "data/GameVersionData.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "scenes/WorldBuilder.h"
#include "scenes/WorldLayout.h"

int main(int argc, char** argv) {
    CLI::App app{"isleopolis-tools: design-data work"};
    app.require_subcommand(1);
    std::string dataFolder = "assets/design";
    std::string worldFolder = "assets/world";
    CLI::App* validate = app.add_subcommand("validate", "check the design data and the park layouts");
    validate->add_option("folder", dataFolder, "design data folder")->capture_default_str();
    validate->add_option("--world", worldFolder, "park layout folder")->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    engine::Debug::SetConsoleOutput(false);
    if (validate->parsed()) {
        std::string error;
        GameVersionData version;
        if (!DesignData::Load(dataFolder, &error) || !GameVersionData::Load(dataFolder, version, &error)) {
            std::cerr << error << "\n";
            return 2;
        }
        engine::Engine engine;  // the layout check builds nothing, but templates register with it
        for (const std::string& name : DesignData::database().data.worldData.worlds) {
            auto layout =
                WorldLayout::Load((std::filesystem::path(worldFolder) / (name + ".json")).string(), &error);
            if (!layout || !WorldBuilder::Register(*layout, DesignData::database(), &error)) {
                std::cerr << error << "\n";
                return 2;
            }
        }
        std::cout << "ok: " << dataFolder << " and the park layouts are valid\n";
    }
    return 0;
}
