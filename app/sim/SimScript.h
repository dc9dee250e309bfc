#pragma once
// The sim runner's script language: one command per line, '#' starts a comment
// (outside double quotes). A line splits into a command name and its arguments;
// commands that take free text (a JSON literal, a preferences text) also get the raw
// rest of the line after their fixed arguments. The command table says which is which.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SimCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

class SimScript {
public:
    // Parses one line; nothing for blank and comment lines. A command the table (SimCommands)
    // does not know or a wrong number of arguments gives an error message (without the line
    // prefix).
    static std::optional<SimCommand> ParseLine(std::string_view text, int lineNumber, std::string* error);
    static std::string_view StripComment(std::string_view text);
};
