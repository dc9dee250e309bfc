#pragma once
// The game's log: plain text lines. Switched off outside development builds (the
// start-up code does that); tests and the sim capture the lines through sinks.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { info, warning, error };

class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view line);
    static void LogWarning(std::string_view line);
    static void LogError(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // The engine-wide log switch (off: lines are dropped before any sink sees them).
    static bool logEnabled();
    static void SetLogEnabled(bool on);

    // Lines also go to standard error unless this is switched off (the sim does).
    static void SetConsoleOutput(bool on);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // At most a short head of a stored or outside text, for quoting in a line: the text itself
    // when short, else its first `max` bytes (never cutting a UTF-8 character) and its size.
    static std::string Head(std::string_view text, size_t max = kHeadBytes);
    static constexpr size_t kHeadBytes = 40;
    // A line longer than this is cut to its head (a text quoted whole, missed by Head).
    static constexpr size_t kMaxLineBytes = 2000;
};

// Collects every line written while it is alive. Used by tests and the sim.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view line) const;  // an exact line
    int Count(std::string_view line) const;
    bool AnyContains(std::string_view part) const;  // a line holding this text
    std::vector<std::string> Take();                // the lines so far; the capture starts empty again
    void Clear() { lines_.clear(); }

private:
    int sink_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace engine
