#include "app/sim/SimScript.h"

#include <cctype>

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

const std::vector<SimScript::Shape>& SimScript::Shapes() {
    static const std::vector<Shape> shapes = {
        {"frames", 1, 1, false},     {"run", 1, 1, false},       {"pause", 0, 0, false},
        {"resume", 0, 0, false},     {"clock", 1, 1, false},     {"restart", 0, 0, false},
        {"click", 1, 1, false},      {"text", 1, 1, false},      {"dump", 1, 1, false},
        {"set", 2, 2, true},         {"give", 2, 3, false},      {"put-prefs", 2, 2, true},
        {"prefs", 1, 1, false},      {"save-json", 0, 0, false}, {"state", 0, 0, false},
        {"log", 0, 0, false},        {"expect", 3, 3, true},     {"tap", 1, 1, false},
        {"buy", 1, 1, false},        {"boost", 1, 1, false},     {"ads", 1, 1, false},
        {"ads-length", 1, 1, false}, {"network", 1, 1, false},   {"hold", 2, 2, false},
        {"open", 1, 1, false},       {"upgrade", 1, 1, false},   {"levelup", 0, 1, false},
        {"collect", 0, 1, false},    {"prestige", 0, 0, false},  {"continue", 0, 0, false},
        {"visitors", 0, 0, false},   {"ok", 0, 0, false},        {"screenshot", 1, 1, false},
        {"rect", 1, 1, false},       {"camera", 1, 2, false},    {"claim", 1, 2, false},
        {"store", 1, 1, false},      {"buy-offer", 1, 1, false}, {"chest", 0, 0, false},
        {"emoji", 0, 1, false},      {"sfx", 1, 1, false},       {"skins", 1, 1, false},
        {"skin", 2, 2, false},       {"debug", 1, 4, false},     {"key", 1, 1, false},
        {"analytics", 0, 0, false},  {"play", 0, 0, false},      {"answer", 1, 1, false},
    };
    return shapes;
}

std::string_view SimScript::StripComment(std::string_view text) {
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"' && (i == 0 || text[i - 1] != '\\')) quoted = !quoted;
        if (c == '#' && !quoted) return text.substr(0, i);
    }
    return text;
}

std::optional<SimCommand> SimScript::ParseLine(std::string_view text, int lineNumber, std::string* error) {
    std::string_view rest = Trim(StripComment(text));
    if (rest.empty()) return std::nullopt;
    SimCommand cmd;
    cmd.line = lineNumber;
    cmd.name = std::string(NextWord(rest));
    const Shape* shape = nullptr;
    for (const Shape& s : Shapes()) {
        if (s.name == cmd.name) shape = &s;
    }
    if (!shape) {
        if (error) *error = "unknown command '" + cmd.name + "'";
        return std::nullopt;
    }
    int fixed = shape->restText ? shape->maxArgs - 1 : shape->maxArgs;
    for (int i = 0; i < fixed; ++i) {
        std::string_view word = NextWord(rest);
        if (word.empty()) break;
        cmd.args.emplace_back(word);
    }
    if (shape->restText) {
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
