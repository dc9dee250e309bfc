// The sim runner's script parser, line by line: a command it accepts is one it knows, with a
// number of arguments its shape allows; a line it refuses says why.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/sim/SimCommands.h"
#include "app/sim/SimScript.h"
#include "engine/Debug.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleOutput(false);
    return 0;
}

namespace {

// An empty view counts as blank too, since nothing is found in it.
bool IsBlank(std::string_view s) {
    return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    int lineNumber = 0;
    while (!script.empty()) {
        // When no newline is left, end is npos: the line is then the whole rest and the script
        // becomes empty, which ends the loop. A newline at the very end adds no empty last line.
        const size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        std::string error;
        // Counted up for refused lines too, so the number stays the line's place in the script.
        const auto command = SimScript::ParseLine(line, ++lineNumber, &error);
        if (!command) {
            FUZZ_CHECK(!error.empty() || IsBlank(SimScript::StripComment(line)),
                       "a refused line says why, unless it is blank or a comment");
            continue;
        }
        FUZZ_CHECK(command->line == lineNumber, "the command keeps its line number");
        const SimCommandSpec* shape = SimCommands::Find(command->name);
        // The check aborts on null, so the shape is read below only when there is one.
        FUZZ_CHECK(shape != nullptr, "an accepted command is a known one");
        const int args = static_cast<int>(command->args.size());
        // Both bounds are included: a command whose minArgs equals its maxArgs takes exactly that
        // many.
        FUZZ_CHECK(args >= shape->minArgs && args <= shape->maxArgs, "the arguments fit the command");
        for (const std::string& arg : command->args) FUZZ_CHECK(!arg.empty(), "no argument is empty");
    }
    return 0;
}
