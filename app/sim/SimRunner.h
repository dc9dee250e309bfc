#pragma once
// Runs the real game without a window, one script command at a time, and prints
// JSON. Same script, seed and start time: the same output, byte for byte.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/sim/SimScript.h"
#include "app/sim/SimState.h"
#include "engine/Subscription.h"
#include "scenes/GameLauncher.h"

namespace engine {
class Collider;
class Engine;
class GameObject;
class LogCapture;
}  // namespace engine

struct SimOptions {
    std::string dataFolder = "assets/design";
    std::string worldFolder = "assets/world";
    std::string saveFolder;  // empty: the default persistent data folder
    uint64_t seed = 1;
    double dt = 1.0 / 30.0;
    std::string now = "2026-01-01T09:00:00Z";
    bool quiz = false;  // the quiz from beside the design data instead of the park
};

class SimAnalytics;

class SimRunner {
public:
    SimRunner(SimOptions options, std::ostream& out, std::ostream& err);
    ~SimRunner();

    // Runs the whole script; returns the exit code (0 fine, 1 a failed expectation,
    // 2 a bad script line or a game that cannot start).
    int Run(std::istream& script);

    // How frames pass. By default the runner ticks the game itself; the window runs and
    // draws each frame. `each` runs after every frame; false ends the run (the window closed).
    using FrameDriver =
        std::function<bool(engine::Engine& engine, long count, const std::function<void()>& each)>;
    void SetFrameDriver(FrameDriver driver) { frameDriver_ = std::move(driver); }
    // Writes a picture of the screen (the window's `screenshot FILE`); the reason on failure.
    using Screenshot = std::function<std::string(const std::string& file)>;
    void SetScreenshot(Screenshot shot) { screenshot_ = std::move(shot); }
    // The rectangle a UI object was last drawn in (screen pixels from the top left: x, y,
    // width, height), for the window's `rect PATH`; false when it was not drawn.
    using UiRect = std::function<bool(const engine::GameObject& object, float rect[4])>;
    void SetUiRect(UiRect rect) { uiRect_ = std::move(rect); }
    // Runs before the game closes for a `restart` (the window forgets the old game).
    void SetBeforeRestart(std::function<void()> hook) { beforeRestart_ = std::move(hook); }
    // The game did not start since another running copy holds the save folder; the reason.
    bool folderTaken() const { return launcher_.folderTaken(); }
    const std::string& startError() const { return startError_; }

private:
    // The command table names the handlers below.
    friend class SimCommands;

    bool Start();
    void Subscribe();
    // Runs one parsed line through the command table.
    bool Execute(const SimCommand& cmd);
    bool Fail(const SimCommand& cmd, const std::string& message);
    // Fails with "NAME: error" when the error is not empty.
    bool Done(const SimCommand& cmd, const std::string& error);
    // Fails with the message when it is not empty.
    bool FailIf(const SimCommand& cmd, const std::string& message);
    bool Print(const std::string& line);
    // Whether the window draws this run (its screenshot and rectangle hooks are set).
    bool Draws() const { return screenshot_ && uiRect_; }
    // A SIGTERM, SIGINT or SIGHUP came: pauses the game (it saves) once; true from then on.
    bool StopOnSignal();
    bool Frames(long count);

    // The handlers; a handler of several commands tells them apart by cmd.name.
    bool CmdFrames(const SimCommand& cmd);
    bool CmdPause(const SimCommand& cmd);
    bool CmdClock(const SimCommand& cmd);
    bool CmdRestart(const SimCommand& cmd);
    bool CmdClick(const SimCommand& cmd);
    bool CmdText(const SimCommand& cmd);
    bool CmdDump(const SimCommand& cmd);
    bool CmdSet(const SimCommand& cmd);
    bool CmdGive(const SimCommand& cmd);
    bool CmdPutPrefs(const SimCommand& cmd);
    bool CmdPrefs(const SimCommand& cmd);
    bool CmdSaveJson(const SimCommand& cmd);
    bool CmdState(const SimCommand& cmd);
    bool CmdVisitors(const SimCommand& cmd);
    bool CmdAnalytics(const SimCommand& cmd);
    bool CmdLog(const SimCommand& cmd);
    bool CmdExpect(const SimCommand& cmd);
    bool CmdTap(const SimCommand& cmd);
    bool CmdPlayer(const SimCommand& cmd);
    bool CmdRide(const SimCommand& cmd);
    bool CmdAds(const SimCommand& cmd);
    bool CmdNetwork(const SimCommand& cmd);
    bool CmdSurprise(const SimCommand& cmd);
    bool CmdCamera(const SimCommand& cmd);
    bool CmdScreenshot(const SimCommand& cmd);
    bool CmdRect(const SimCommand& cmd);
    bool CmdSound(const SimCommand& cmd);
    bool CmdStore(const SimCommand& cmd);
    bool CmdSkins(const SimCommand& cmd);
    bool CmdDebug(const SimCommand& cmd);
    bool CmdQuiz(const SimCommand& cmd);
    bool CmdOk(const SimCommand& cmd);
    bool Resolve(const SimCommand& cmd, const std::string& source, nlohmann::json& out);

    SimOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<SimAnalytics> analytics_;
    GameLauncher launcher_;
    SimStateContext context_;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription ticketSubscription_;
    std::vector<engine::Subscription> rideSubscriptions_;
    int exitCode_ = 0;
    std::string startError_;
    FrameDriver frameDriver_;
    Screenshot screenshot_;
    UiRect uiRect_;
    std::function<void()> beforeRestart_;
    bool stopped_ = false;
    bool signalStopped_ = false;
};
