/*
 * Turns one line of script text into a command name and its arguments. The comment is cut first,
 * then words are taken from the front as views into the caller's text and copied only when stored
 * in the command. The command table decides how many words are split off and whether what remains
 * is kept raw or refused.
 */
#include "app/sim/SimScript.h"

#include <cctype>

#include "app/sim/SimCommands.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Next whitespace-separated word of `s`, advancing it.
std::string_view NextWord(std::string_view& s) {
    s = Trim(s);
    size_t end = 0;
    while (end < s.size() && !IsSpace(s[end])) ++end;
    std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

}  // namespace

std::string_view SimScript::StripComment(std::string_view text) {
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A quote after a backslash does not toggle, so the '#' in "a\"#b" still counts as quoted
        // and stays.
        if (c == '"' && (i == 0 || text[i - 1] != '\\')) quoted = !quoted;
        if (c == '#' && !quoted) return text.substr(0, i);
    }
    return text;
}

std::optional<SimCommand> SimScript::ParseLine(std::string_view text, int lineNumber, std::string* error) {
    std::string_view rest = Trim(StripComment(text));
    // A blank line leaves the error untouched, so the caller must pass an empty one to tell it
    // from a bad line.
    if (rest.empty()) return std::nullopt;
    SimCommand cmd;
    cmd.line = lineNumber;
    cmd.name = std::string(NextWord(rest));
    const SimCommandSpec* shape = SimCommands::Find(cmd.name);
    if (!shape) {
        if (error) *error = "unknown command '" + cmd.name + "'";
        return std::nullopt;
    }
    // Free text takes the last argument slot: with maxArgs 2, one word is split off and the tail
    // keeps its inner spaces and quotes.
    int fixed = shape->restText() ? shape->maxArgs - 1 : shape->maxArgs;
    for (int i = 0; i < fixed; ++i) {
        std::string_view word = NextWord(rest);
        if (word.empty()) break;
        cmd.args.emplace_back(word);
    }
    if (shape->restText()) {
        std::string_view tail = Trim(rest);
        if (!tail.empty()) cmd.args.emplace_back(tail);
    } else if (!Trim(rest).empty()) {
        if (error) *error = cmd.name + ": too many arguments";
        return std::nullopt;
    }
    int n = static_cast<int>(cmd.args.size());
    if (n < shape->minArgs) {
        if (error) *error = cmd.name + ": expected " + std::to_string(shape->minArgs) + " argument(s)";
        return std::nullopt;
    }
    return cmd;
}
