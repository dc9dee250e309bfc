/*
 * Sends each log line to standard error and to the registered sinks, and provides a capture object
 * that records lines through such a sink. Log, LogWarning and LogError meet in Write, which checks
 * the switch, shortens an overlong line and then hands it on. The switch, the console flag and the
 * sink list live in one shared state. A LogCapture registers itself when built and removes itself
 * when destroyed.
 */
#include "engine/Debug.h"

#include "engine/ProcessStatic.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace engine {
namespace {

struct LogState {
    // A release build's scenes switch the log off; a process brought back to its start
    // (the sim's restart, the next test) logs again until a scene says otherwise.
    ProcessStatic<bool> enabled{"Debug.logEnabled", true};
    bool console = true;
    // Ids count up from 1 and are not reused, so a late RemoveSink cannot hit a newer sink.
    int nextId = 1;
    std::vector<std::pair<int, Debug::Sink>> sinks;
};

// Built on first use, so other static objects can log while they are being constructed.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Debug::Log(std::string_view line) {
    Write(LogLevel::info, line);
}
void Debug::LogWarning(std::string_view line) {
    Write(LogLevel::warning, line);
}
void Debug::LogError(std::string_view line) {
    Write(LogLevel::error, line);
}

std::string Debug::Head(std::string_view text, size_t max) {
    if (text.size() <= max) return std::string(text);
    // text[cut] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx), the
    // cut moves back: a two-byte character at 39 and 40 with max 40 moves it to 39, dropping the
    // character whole.
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void Debug::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    if (!s.enabled) return;
    std::string cut;
    if (line.size() > kMaxLineBytes) {
        // The shortened text is kept in `cut`, which must live until the sinks have run because
        // `line` only points into it. Sinks get the shortened line too.
        cut = Head(line, kMaxLineBytes);
        line = cut;
    }
    if (s.console) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    // A sink may add or remove sinks; walk a copy.
    auto sinks = s.sinks;
    // Because of the copy, a sink removed during the walk still receives this line, and one added
    // receives its first line next time.
    for (auto& [id, sink] : sinks) sink(level, line);
}

bool Debug::logEnabled() {
    return State().enabled;
}
void Debug::SetLogEnabled(bool on) {
    State().enabled = on;
}
void Debug::SetConsoleOutput(bool on) {
    State().console = on;
}

int Debug::AddSink(Sink sink) {
    LogState& s = State();
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](auto& e) { return e.first == id; }),
                sinks.end());
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay where it was built. The line is copied
    // because the view is only lent for the call.
    sink_ = Debug::AddSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Debug::RemoveSink(sink_);
}

bool LogCapture::Contains(std::string_view line) const {
    return Count(line) > 0;
}

int LogCapture::Count(std::string_view line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

bool LogCapture::AnyContains(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

std::vector<std::string> LogCapture::Take() {
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
}

}  // namespace engine
