// isleopolis-tools: design-data work. `validate [FOLDER]` checks the design data and
// the park layouts the way the game loads them; `import SOURCE [--out DIR]` turns the design
// spreadsheet into the design data files; `sheets [SOURCE]` reads a design spreadsheet and lists
// its worksheets. A SOURCE is a file, a feed address or id, or (none) the feed of the settings.
// `balance` plays the game with a scripted player and reports the economy.

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/sim/Balance.h"
#include "app/sim/BalanceRuns.h"
#include "data/API.h"
#include "data/Database.h"
#include "data/DesignData.h"
#include "data/DesignImport.h"
#include "data/GameVersionData.h"
#include "data/SheetSummary.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "platform/SpreadsheetSources.h"
#include "scenes/WorldBuilder.h"
#include "scenes/WorldLayout.h"

namespace {

// Any source of the design spreadsheet: the data files change only when all of it imports.
int Import(platform::SpreadsheetSource& source, const std::string& outFolder) {
    std::cout << "importing " << source.Describe() << "\n";
    DesignImport::Result result;
    // Run calls this with a worksheet's name and row count. Progress goes to standard output,
    // problems to standard error.
    const bool ok = DesignImport::Run(source, result, [](const std::string& worksheet, size_t rows) {
        std::cout << "  " << worksheet << ": " << rows << (rows == 1 ? " row" : " rows") << "\n";
    });
    if (!ok) {
        // The whole list of problems in the result is printed, not just the first, so one run
        // shows as many as the import found.
        for (const GoogleDataSync::Problem& problem : result.problems) std::cerr << problem.Text() << "\n";
        std::cerr << result.problems.size() << (result.problems.size() == 1 ? " problem" : " problems")
                  << ": nothing was written\n";
        return 1;
    }
    std::string error;
    // Reached only with the imported files complete in memory. A failure to write gives the same
    // exit code 1 as a failed import; a source that cannot be opened gives 2 in main.
    if (!DesignImport::WriteFolder(result.files, outFolder, &error)) {
        std::cerr << error << "\nnothing was written\n";
        return 1;
    }
    std::cout << "wrote " << result.files.size() << " files to " << outFolder << "\n";
    return 0;
}

}  // namespace

// Declares the subcommands and binds their options to locals, parses once, then enters the branch
// of the subcommand that was given. It returns 0 for success or help, 1 for a failed import, and 2
// for a bad command line, a source that cannot be opened or read, or failed validation. A single
// balance run passes on its own nonzero code.
int main(int argc, char** argv) {
    CLI::App app{"isleopolis-tools: design-data work"};
    // Exactly one subcommand must be given, so a single parsed() branch below is taken and their
    // order does not matter.
    app.require_subcommand(1);
    // CLI11 keeps references to the bound variables and fills them during parse, so they must stay
    // in scope until then. The values they hold when bound are what capture_default_str shows in
    // the help.
    std::string dataFolder = "assets/design";
    std::string worldFolder = "assets/world";
    CLI::App* validate = app.add_subcommand("validate", "check the design data and the park layouts");
    // A name without dashes makes this a positional argument: "validate my/design" checks that
    // folder.
    validate->add_option("folder", dataFolder, "design data folder")->capture_default_str();
    validate->add_option("--world", worldFolder, "park layout folder")->capture_default_str();
    std::string spreadsheet;
    std::string outFolder = "assets/design";
    CLI::App* import =
        app.add_subcommand("import", "write the design data files from the design spreadsheet");
    import->add_option(
        "source", spreadsheet,
        "the design spreadsheet: a .fods, .ods or .xlsx file, a worksheet feed address or "
        "a spreadsheet id (default: the feed of ISLEOPOLIS_SHEETS_HOST and ISLEOPOLIS_SHEETS_ID)");
    import->add_option("--out", outFolder, "design data folder")->capture_default_str();
    std::string sheetSource;
    CLI::App* sheets = app.add_subcommand("sheets", "read a design spreadsheet and list its worksheets");
    sheets->add_option("source", sheetSource,
                       "a .fods, .ods or .xlsx file, a worksheet feed address or a spreadsheet id "
                       "(default: the feed of ISLEOPOLIS_SHEETS_HOST and ISLEOPOLIS_SHEETS_ID)");
    // balance: the scripted player's runs, their CSVs, plots and report.
    BalanceOptions balanceOptions;
    std::string balancePlayer = "greedy";
    int balanceRuns = 1;
    bool balanceNoPlots = false;
    std::string balancePython = "/usr/bin/python3";  // Debian's, with python3-matplotlib
    std::string balanceScript = "scripts/balance_plots.py";
    CLI::App* balance =
        app.add_subcommand("balance", "play the game with a scripted player and report the economy");
    balance
        ->add_option("--hours", balanceOptions.hours, "hours to play (wall-clock hours for casual and idle)")
        ->capture_default_str()
        ->check(CLI::Range(0.05, 24.0 * 30));
    balance->add_option("--player", balancePlayer, "greedy, casual or idle")
        ->capture_default_str()
        ->check(CLI::IsMember({"greedy", "casual", "idle"}));
    balance->add_option("--runs", balanceRuns, "runs with seeds S, S+1, ... side by side")
        ->capture_default_str()
        ->check(CLI::Range(1, 64));
    balance->add_option("--seed", balanceOptions.seed, "random seed of the first run")->capture_default_str();
    balance->add_option("--out", balanceOptions.outFolder, "output folder")->capture_default_str();
    balance->add_option("--dt", balanceOptions.dt, "frame time in seconds")
        ->capture_default_str()
        ->check(CLI::Range(0.01, 1.0));
    balance->add_option("--data", balanceOptions.dataFolder, "design data folder")->capture_default_str();
    balance->add_option("--world", balanceOptions.worldFolder, "park layout folder")->capture_default_str();
    balance->add_option("--python", balancePython, "Python with matplotlib")->capture_default_str();
    balance->add_option("--plots-script", balanceScript, "the plotting script")->capture_default_str();
    balance->add_flag("--no-plots", balanceNoPlots, "write the CSVs only");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        // CLI11 has a different number for each kind of error; they are folded into 2 here, while
        // help, which also arrives as a ParseError, stays 0.
        return code == 0 ? 0 : 2;
    }
    engine::Debug::SetConsoleOutput(false);
    if (import->parsed()) {
        std::string error;
        std::unique_ptr<platform::SpreadsheetSource> source =
            platform::SpreadsheetSources::Open(spreadsheet, error);
        if (!source) {
            std::cerr << error << "\n";
            return 2;
        }
        return Import(*source, outFolder);
    }
    if (sheets->parsed()) {
        std::string error;
        std::unique_ptr<platform::SpreadsheetSource> source =
            platform::SpreadsheetSources::Open(sheetSource, error);
        SheetSummary summary;
        // A source that failed to open becomes a failed result carrying its message, so the check
        // below covers both opening and reading, and Sync is not reached with a null source.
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
    if (balance->parsed()) {
        // IsMember has already turned away other names during the parse, so only the three listed
        // players get here.
        BalancePlayer::ParseKind(balancePlayer, balanceOptions.kind);
        std::vector<std::string> folders;
        if (balanceRuns == 1) {
            Balance run(balanceOptions, std::cerr);
            const int code = run.Run();
            std::cerr << "balance: " << balancePlayer << " seed " << balanceOptions.seed << ": "
                      << balanceOptions.hours << " h in " << run.wallSeconds() << " s of wall time\n";
            if (code != 0) return code;
            folders.push_back(balanceOptions.outFolder);
        } else {
            // Each seed in its own process: the engine's state is process-wide.
            char self[4096];
            // readlink does not add a terminating zero, so one byte is held back for it: at most
            // 4095 bytes are read and self[n] stays inside the array.
            const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
            if (n <= 0) {
                std::cerr << "balance: cannot find this program to start the runs\n";
                return 2;
            }
            self[n] = 0;
            std::vector<std::vector<std::string>> runs;
            for (int i = 0; i < balanceRuns; ++i) {
                // With --seed 7 --runs 3 the seeds are 7, 8 and 9, and the runs get the folders
                // seed-7, seed-8 and seed-9 under the output folder, so they do not share one.
                const uint64_t seed = balanceOptions.seed + static_cast<uint64_t>(i);
                const std::string folder =
                    (std::filesystem::path(balanceOptions.outFolder) / ("seed-" + std::to_string(seed)))
                        .string();
                folders.push_back(folder);
                // Each child is this program again with --runs 1, which takes the single-run
                // branch above and so starts no further processes. --no-plots leaves the plotting
                // to the parent, once, over the whole list of folders. fmt writes the shortest
                // text that reads back as the same number, where std::to_string would cut it to
                // six decimals and could change dt.
                runs.push_back({"balance", "--runs", "1", "--no-plots", "--hours",
                                fmt::format("{}", balanceOptions.hours), "--player", balancePlayer, "--seed",
                                std::to_string(seed), "--out", folder, "--dt",
                                fmt::format("{}", balanceOptions.dt), "--data", balanceOptions.dataFolder,
                                "--world", balanceOptions.worldFolder});
            }
            // The result counts the failed runs. One is enough to stop before plotting, because
            // the plots take the folders of the whole set.
            if (int failed = BalanceRuns::RunAll(self, runs, BalanceRuns::Parallel(), std::cerr);
                failed > 0) {
                std::cerr << "balance: " << failed << " of " << balanceRuns << " runs failed\n";
                return 2;
            }
        }
        if (balanceNoPlots) return 0;
        // The script gets one folder after a single run and one per seed otherwise; the report is
        // looked for in the output folder either way.
        if (int code =
                BalanceRuns::Plot(balancePython, balanceScript, balanceOptions.outFolder, folders, std::cerr);
            code != 0) {
            std::cerr << "balance: the plotting script failed (exit code " << code << ")\n";
            return 2;
        }
        std::cout << "balance: report at "
                  << (std::filesystem::path(balanceOptions.outFolder) / "report.html").string() << "\n";
        return 0;
    }
    if (validate->parsed()) {
        std::string error;
        GameVersionData version;
        // The test stops at the first loader that fails, so error holds that one's message. The
        // design data must be loaded before the loop below, which reads its list of worlds and
        // registers the layouts against the same database.
        if (!DesignData::Load(dataFolder, &error) || !GameVersionData::Load(dataFolder, version, &error)) {
            std::cerr << error << "\n";
            return 2;
        }
        engine::Engine engine;  // the layout check builds nothing, but templates register with it
        for (const std::string& name : DesignData::database().data.worldData.worlds) {
            auto layout =
                WorldLayout::Load((std::filesystem::path(worldFolder) / (name + ".json")).string(), &error);
            // The null test comes first because Register gets the layout dereferenced. The first
            // layout that fails ends the check, so later ones are not reported.
            if (!layout || !WorldBuilder::Register(*layout, DesignData::database(), &error)) {
                std::cerr << error << "\n";
                return 2;
            }
        }
        std::cout << "ok: " << dataFolder << " and the park layouts are valid\n";
    }
    return 0;
}
