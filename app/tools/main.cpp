// isleopolis-tools: design-data work. `validate [FOLDER]` checks the design data and
// the park layouts the way the game loads them; `sheets [SOURCE]` reads a design spreadsheet
// (a file, a feed address or id, or the feed of the settings) and lists its worksheets.

#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "data/API.h"
#include "data/Database.h"
#include "data/DesignData.h"
#include "data/GameVersionData.h"
#include "data/SheetSummary.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "platform/SpreadsheetSources.h"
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
    std::string sheetSource;
    CLI::App* sheets = app.add_subcommand("sheets", "read a design spreadsheet and list its worksheets");
    sheets->add_option("source", sheetSource,
                       "a .fods, .ods or .xlsx file, a worksheet feed address or a spreadsheet id "
                       "(default: the feed of ISLEOPOLIS_SHEETS_HOST and ISLEOPOLIS_SHEETS_ID)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    engine::Debug::SetConsoleOutput(false);
    if (sheets->parsed()) {
        std::string error;
        std::unique_ptr<platform::SpreadsheetSource> source =
            platform::SpreadsheetSources::Open(sheetSource, error);
        SheetSummary summary;
        const API::SyncResult result = source ? API::Sync(summary, *source) : API::SyncResult{false, error};
        if (!result.ok) {
            std::cerr << result.error << "\n";
            return 2;
        }
        for (const SheetSummary::Entry& entry : summary.sheets) {
            std::cout << entry.title << ": " << entry.rows << " rows;";
            for (const std::string& column : entry.columns) std::cout << " " << column;
            std::cout << "\n";
        }
        return 0;
    }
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
