/*
 * Runs the design import and turns its result into an Outcome whose status line the panel can
 * show. The button's callback picks a source from the data folder, opens it, parses it and only
 * then writes the files. A failure at any of these steps ends in Refused, so the caller gets
 * problems and a status instead of a partly filled result.
 */
#include "ui/DesignSheetReimport.h"

#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "data/DesignImport.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/Ref.h"
#include "platform/SpreadsheetFeed.h"
#include "platform/SpreadsheetSources.h"
#include "ui/DebugPanel.h"

namespace {

// Needs at least one problem, since the status quotes the first. One problem gives "Design import:
// 1 problem, nothing was written. First: ...", two give "2 problems". The full list goes to the
// log.
DesignSheetReimport::Outcome Refused(std::vector<GoogleDataSync::Problem> problems) {
    DesignSheetReimport::Outcome outcome;
    outcome.problems = std::move(problems);
    const size_t n = outcome.problems.size();
    outcome.status = fmt::format("Design import: {} {}, nothing was written. First: {}", n,
                                 n == 1 ? "problem" : "problems", outcome.problems.front().Text());
    for (const GoogleDataSync::Problem& problem : outcome.problems) engine::Debug::Log(problem.Text());
    return outcome;
}

}  // namespace

std::string DesignSheetReimport::SourceFor(const std::string& dataFolder) {
    // An empty name opens the feed of the settings.
    if (!platform::SpreadsheetFeed::Settings::FromEnvironment().spreadsheetId.empty()) return "";
    return (std::filesystem::path(dataFolder) / kDesignFile).string();
}

DesignSheetReimport::Outcome DesignSheetReimport::Run(platform::SpreadsheetSource& source,
                                                      const std::string& dataFolder) {
    engine::Debug::Log("Design import from " + source.Describe() + " into " + dataFolder);
    DesignImport::Result result;
    if (!DesignImport::Run(source, result)) {
        // A failed import may list no problem; this entry keeps the front() call in Refused valid.
        if (result.problems.empty()) result.problems.push_back({"", 0, "", "the import failed"});
        return Refused(std::move(result.problems));
    }
    std::string error;
    if (!DesignImport::WriteFolder(result.files, dataFolder, &error))
        return Refused({GoogleDataSync::Problem{"", 0, "", error}});
    Outcome outcome;
    outcome.written = true;
    outcome.files = result.files.size();
    outcome.status = fmt::format("Wrote {} design data files: {}", outcome.files, kRestartHint);
    return outcome;
}

DesignSheetReimport::Outcome DesignSheetReimport::Run(const std::string& dataFolder) {
    std::string error;
    std::unique_ptr<platform::SpreadsheetSource> source =
        platform::SpreadsheetSources::Open(SourceFor(dataFolder), error);
    if (!source) return Refused({GoogleDataSync::Problem{"", 0, "", error}});
    return Run(*source, dataFolder);
}

void DesignSheetReimport::Attach(DebugPanel& panel, const std::string& dataFolder) {
    if (!engine::Device::isDevelopmentBuild()) return;
    // The callback can outlive the panel, so it looks the panel up again after the import and
    // skips the status if it is gone.
    engine::Ref<DebugPanel> ref(&panel);
    panel.googleDataSync = [ref, dataFolder] {
        const Outcome outcome = Run(dataFolder);
        engine::Debug::Log(outcome.status);
        if (DebugPanel* shown = ref.get()) shown->statusText = outcome.status;
    };
}
