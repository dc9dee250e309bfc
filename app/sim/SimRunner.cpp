/*
 * Runs a text script against the game: its commands advance frames, press buttons, change the
 * clock, the balances and the preferences, and compare the state with expected values. Run
 * launches the game, parses one line at a time and hands it to Execute, which calls the Cmd method
 * that the command table names. A Cmd method that returns false has set the exit code and ends the
 * script. Event subscriptions fill context_, from which the state output and the expectations are
 * built, so they are made again after each launch.
 */
#include "app/sim/SimRunner.h"

#include <algorithm>
#include <optional>

#include "app/sim/SimAnalytics.h"
#include "app/sim/SimCommands.h"
#include "app/sim/SimDebug.h"
#include "app/sim/SimPlayer.h"
#include "app/sim/SimQuiz.h"
#include "app/sim/SimShop.h"
#include "app/sim/SimSkins.h"
#include "app/sim/SimSound.h"
#include "app/sim/SimStore.h"
#include "app/sim/SimSurprises.h"
#include "app/sim/SimTaps.h"
#include "app/sim/SimTutorial.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/SceneNameController.h"
#include "core/SuperBigFloat.h"
#include "data/DesignData.h"
#include "data/GameData.h"
#include "data/StructuresData.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/StopSignals.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "park/PathLogic.h"
#include "park/Piers.h"
#include "park/Structures.h"
#include "park/Visitor.h"
#include "park/World.h"
#include "platform/SandboxAds.h"
#include "save/PlayerSave.h"
#include "scenes/QuizSceneBuilder.h"
#include "ui/DebugPanel.h"
#include "ui/TutorialManager.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The invariant culture gives a script the same numbers whatever the locale of the machine.
bool ParseNumber(const std::string& text, double& out) {
    return engine::NumberText::TryParseDouble(text, out, engine::Culture::Invariant());
}

// Sets one GameData.Data field by name through the record's field list.
struct FieldSetter {
    // Both are references to the command's arguments, so a setter must not outlive the command.
    const std::string& name;
    const std::string& value;
    // Tells an unknown field name from a known field whose value was refused; after the first
    // match the remaining fields are passed over.
    bool found = false;
    std::string error;

    // Instantiated for each field type, with if constexpr keeping just the branch that compiles
    // for it. bool has to come before the arithmetic types, being one of them: otherwise the word
    // true would be refused as a number.
    template <class T>
    void operator()(const char* field, T& target) {
        if (found || name != field) return;
        found = true;
        if constexpr (std::is_same_v<T, bool>) {
            if (value == "true" || value == "1")
                target = true;
            else if (value == "false" || value == "0")
                target = false;
            else
                error = "expected true or false";
        } else if constexpr (std::is_arithmetic_v<T>) {
            // The cast cuts off a fraction when the field is a whole number: 2.7 is stored as 2.
            double d;
            if (!ParseNumber(value, d))
                error = "expected a number";
            else
                target = static_cast<T>(d);
        } else if constexpr (std::is_same_v<T, std::string>) {
            target = value;
        } else {
            error = "this field cannot be set from the script";
        }
    }
};

// Recurses through the whole subtree of go, which must not be null. The keys text, fill,
// interactable and children appear only where they apply, so a reader has to expect them to be
// absent.
ordered_json Dump(engine::GameObject* go) {
    ordered_json j;
    j["name"] = go->name();
    j["active"] = go->activeInHierarchy();
    if (auto* text = go->GetComponent<engine::Text>()) j["text"] = text->text;
    if (auto* image = go->GetComponent<engine::Image>(); image && image->type == engine::Image::Type::Filled)
        j["fill"] = image->fillAmount;
    if (auto* button = go->GetComponent<engine::Button>()) j["interactable"] = button->interactable;
    ordered_json children = ordered_json::array();
    for (engine::Transform* child : go->transform().children()) children.push_back(Dump(child->gameObject()));
    if (!children.empty()) j["children"] = children;
    return j;
}

}  // namespace

// The parameter is moved from first, so launcher_ reads options_ instead. Members are initialised
// in the order of their declaration, which means options_ has to stay declared before launcher_.
SimRunner::SimRunner(SimOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      out_(out),
      err_(err),
      launcher_(LaunchOptions{options_.dataFolder, options_.worldFolder, 3}) {
    if (options_.quiz)
        launcher_.SetQuizSpreadsheet(QuizSceneBuilder::DefaultSpreadsheet(options_.dataFolder));
}

// The handlers capture this and write to context_, so they are dropped before the shutdown can
// raise more events. analytics_ is released after the shutdown, not before it.
SimRunner::~SimRunner() {
    subscriptions_.clear();
    rideSubscriptions_.clear();
    ticketSubscription_.Reset();
    launcher_.Shutdown();
    analytics_.reset();
}

bool SimRunner::Start() {
    engine::Debug::SetConsoleOutput(false);
    engine::Debug::SetLogEnabled(true);
    engine::Device::SetDevelopmentBuild(true);
    log_ = std::make_unique<engine::LogCapture>();
    // Has to precede the analytics below, which are given the persistent folder, and the launch.
    if (!options_.saveFolder.empty()) engine::PersistentData::SetFolder(options_.saveFolder);
    engine::DateTime start;
    if (!engine::DateTime::TryParseIso8601(options_.now, start)) {
        err_ << "--now: not an ISO 8601 UTC time: " << options_.now << "\n";
        exitCode_ = 2;
        return false;
    }
    // The clock and the random seed are set before the launch, so what the game does while
    // starting already runs on the script's time and seed.
    engine::Clock::UseFake(start);
    engine::Random::InitState(options_.seed);
    analytics_ = std::make_unique<SimAnalytics>(engine::PersistentData::Folder());
    std::string error;
    if (!launcher_.Launch(&error)) {
        err_ << error << "\n";
        // Kept as well as printed, so the reason is still at hand after Start has returned false.
        startError_ = error;
        exitCode_ = 2;
        return false;
    }
    Subscribe();
    return true;
}

// Called after each successful launch, by Start and by CmdRestart. The old subscriptions go first,
// so that no event is counted twice, and worldSpawned stays false until a world reports itself.
void SimRunner::Subscribe() {
    SimShop::Listen();
    subscriptions_.clear();
    rideSubscriptions_.clear();
    ticketSubscription_.Reset();
    context_.worldSpawned = false;
    // Each new world starts its counts afresh. The peak begins at the visitors already in the
    // world, not at 0; a null world gives 0 and no rides to watch.
    subscriptions_.push_back(GameController::onWorldSpawned.Subscribe([this](World* w) {
        context_.worldSpawned = true;
        context_.world = w;
        // Rides replace the ticket event's subscribers when they start, so count from here.
        context_.served.clear();
        context_.leftBy.clear();
        context_.leftByOtherPier = 0;
        context_.peakVisitors = w ? w->currentVisitor : 0;
        ticketSubscription_ =
            Structures::onReceiveTicketPrice.Subscribe([this](const SuperBigFloat&, Structures* s, Visitor*) {
                // A structure's first ticket creates its entry at 0 and raises it to 1. Tickets
                // that come without a structure are not counted.
                if (s) ++context_.served[s->GetStructureData().uniqueID];
            });
        // How many ride each cycle, as it starts.
        context_.maxRiders.clear();
        rideSubscriptions_.clear();
        if (w) {
            for (Structures* ride : w->GetWorldStructures()) {
                // The handler keeps a Ref and asks it again at each cycle, because the ride may be
                // gone by then; a raw pointer could not tell.
                engine::Ref<Structures> ref = ride;
                rideSubscriptions_.push_back(ride->onAction.Subscribe([this, ref] {
                    Structures* s = ref.get();
                    if (!s) return;
                    // Holds the largest queue seen so far: cycles that start with 3, 5 and 4
                    // riders leave 5.
                    int& most = context_.maxRiders[s->GetStructureData().uniqueID];
                    most = std::max(most, static_cast<int>(s->playingQueue.size()));
                }));
            }
        }
    }));
    // A visitor leaving the park is on the branch of the pier that takes it.
    subscriptions_.push_back(Piers::onTransferVisitor.Subscribe([this](Visitor* v, bool isEnterIsland) {
        // The event reports both directions; arrivals on the island are passed over here.
        if (isEnterIsland || !v) return;
        Piers* home = v->piers.get();
        PathLogic* branch = v->m_PathLogic();
        Structures* exit = branch ? branch->structuresController.get() : nullptr;
        // Counted under the visitor's own pier, even if another one takes the visitor away.
        // Visitors without a pier are gathered under "?".
        ++context_.leftBy[home ? home->GetStructureData().uniqueID : "?"];
        // A visitor of a known pier who is on no branch has a null exit, which differs from the
        // pier, so that case counts here too.
        if (exit != home) ++context_.leftByOtherPier;
    }));
    // Cleared with each subscription, so after a restart the funnel holds the tutorial steps of
    // the new launch alone.
    context_.funnel.clear();
    subscriptions_.push_back(TutorialManager::onTutorialProcess.Subscribe(
        [this](const std::string& number, const std::string& name, const std::string& playTime) {
            context_.funnel.push_back({number, name, playTime});
        }));
    // Loading the game scene again makes the previous world out of date, so the flag drops until
    // the next onWorldSpawned.
    subscriptions_.push_back(launcher_.engine().scenes().sceneLoaded.Subscribe([this](engine::Scene& scene) {
        if (scene.name() == SceneNameController::GameScene) context_.worldSpawned = false;
    }));
}

// Ends at the end of the input, at a signal, at a closed window or at the first line that fails,
// and returns the exit code for the process.
int SimRunner::Run(std::istream& script) {
    if (!Start()) return exitCode_;
    std::string line;
    int number = 0;
    while (!StopOnSignal() && std::getline(script, line)) {
        // Counted before parsing, so lines that hold no command count too and the messages match
        // the script's own line numbers.
        ++number;
        std::string error;
        auto cmd = SimScript::ParseLine(line, number, &error);
        if (!error.empty()) {
            err_ << "line " << number << ": " << error << "\n";
            return 2;
        }
        if (!cmd) continue;
        bool ok = Execute(*cmd);
        // Flushed after each command, so a program that feeds the script through a pipe can read
        // the answer before it sends the next line.
        out_.flush();
        // Looked at before stopped_, so a run ended by a signal is not reported as a closed
        // window.
        if (StopOnSignal()) return exitCode_;
        if (stopped_) {
            err_ << "line " << number << ": the window was closed\n";
            return 1;
        }
        if (!ok) return exitCode_;
    }
    // A signal may arrive while getline waits for input that then ends. This last look still
    // pauses the game and sets the exit code.
    StopOnSignal();
    return exitCode_;
}

// May be called as often as needed: the message, the pause and the exit code come with the first
// call that sees a signal, and later calls just return true. An interrupt, signal 2, gives the
// exit code 130.
bool SimRunner::StopOnSignal() {
    const int signal = engine::StopSignals::Received();
    if (signal == 0) return false;
    if (!signalStopped_) {
        signalStopped_ = true;
        err_ << "isleopolis-sim: " << engine::StopSignals::Name(signal)
             << ": the game pauses and saves, as when the window is closed\n";
        engine::Application::SetPaused(true);
        exitCode_ = 128 + signal;
    }
    return true;
}

// Returns false in every case, so a command can report and leave in one statement. The code 2
// stands for a command that could not be carried out; a failed expectation sets 1 instead.
bool SimRunner::Fail(const SimCommand& cmd, const std::string& message) {
    err_ << "line " << cmd.line << ": " << message << "\n";
    exitCode_ = 2;
    return false;
}

// False means that the frame driver has stopped, and stopped_ then stays set. A signal also cuts
// the fixed-step loop short but still returns true, because Run asks for signals itself after the
// command.
bool SimRunner::Frames(long count) {
    // Taken after each frame, so a peak that rises and falls between two state commands is still
    // recorded.
    auto afterFrame = [this] {
        if (analytics_) analytics_->Pump();
        if (World* w = context_.world.get())
            context_.peakVisitors = std::max(context_.peakVisitors, w->currentVisitor);
    };
    if (frameDriver_) {
        if (!frameDriver_(launcher_.engine(), count, afterFrame)) stopped_ = true;
        return !stopped_;
    }
    // Without a driver each tick advances the game by the same dt however long it really takes, so
    // the frames run as fast as the machine allows.
    const auto dt = static_cast<float>(options_.dt);
    for (long i = 0; i < count && !StopOnSignal(); ++i) {
        launcher_.engine().Tick(dt);
        afterFrame();
    }
    return true;
}

// The table entry holds a pointer to a member function, hence the call through this. The Cmd
// methods index cmd.args directly, so the arguments a command requires must be there by this
// point.
bool SimRunner::Execute(const SimCommand& cmd) {
    const SimCommandSpec* command = SimCommands::Find(cmd.name);
    if (!command) return Fail(cmd, "unknown command '" + cmd.name + "'");
    if (command->windowOnly() && !Draws())
        return Fail(cmd, cmd.name + ": only the window draws (isleopolis --script)");
    return (this->*command->run)(cmd);
}

bool SimRunner::CmdFrames(const SimCommand& cmd) {
    // A count that advances nothing, or more frames than a script could ever wait for, is a
    // mistake in the script: taking it would let the next expectation pass without a run.
    constexpr double kMaxFrames = 1e8;
    double n;
    if (cmd.name == "frames") {
        // Written as a negated range because NaN fails each comparison and is refused this way
        // too. The floor test refuses fractions such as 2.5.
        if (!ParseNumber(cmd.args[0], n) || !(n >= 1 && n <= kMaxFrames) || n != std::floor(n))
            return Fail(cmd, fmt::format("frames: expected a whole count from 1 to {:.0f}", kMaxFrames));
    } else {
        // Seconds become the nearest whole number of frames: with a dt of 0.05, 0.12 seconds is
        // 2.4 and runs 2 frames, while 0.02 rounds to 0 and is refused. Text that is no number
        // becomes -1 and fails the same test.
        const double frames = ParseNumber(cmd.args[0], n) ? std::round(n / options_.dt) : -1;
        if (!(frames >= 1 && frames <= kMaxFrames))
            return Fail(cmd, fmt::format("run: expected seconds from one frame ({:g}) to {:g}", options_.dt,
                                         kMaxFrames * options_.dt));
        n = frames;
    }
    // The result can be dropped: a closed window leaves stopped_ set, and Run tests it after the
    // command.
    Frames(static_cast<long>(n));
    return true;
}

bool SimRunner::CmdPause(const SimCommand& cmd) {
    engine::Application::SetPaused(cmd.name == "pause");
    return true;
}

// Closes and launches the game within the same process. The handlers go before the shutdown, so
// its events are not counted, and come back only after a successful launch. Unlike Start, this
// sets neither the clock nor the random seed again.
bool SimRunner::CmdRestart(const SimCommand& cmd) {
    engine::Application::SetPaused(true);  // the phone pauses an app before it closes
    subscriptions_.clear();
    rideSubscriptions_.clear();
    ticketSubscription_.Reset();
    // The hook runs while the old game still exists, the last moment to let go of anything that
    // belongs to it.
    if (beforeRestart_) beforeRestart_();
    std::string error;
    launcher_.Shutdown();
    if (!launcher_.Launch(&error)) return Fail(cmd, error);
    Subscribe();
    return true;
}

bool SimRunner::Print(const std::string& line) {
    out_ << line << "\n";
    return true;
}

// The text is printed as a quoted JSON string, so a preference that holds the word null differs
// from a missing one, which prints a bare null.
bool SimRunner::CmdPrefs(const SimCommand& cmd) {
    const std::string& key = cmd.args[0];
    return Print(engine::PlayerPrefs::HasKey(key) ? json(engine::PlayerPrefs::GetString(key)).dump()
                                                  : "null");
}

// Printed just as it is stored; going through prefs would wrap the save in quotes and escape it.
bool SimRunner::CmdSaveJson(const SimCommand&) {
    return Print(engine::PlayerPrefs::HasKey(PlayerSave::kSaveKey)
                     ? engine::PlayerPrefs::GetString(PlayerSave::kSaveKey)
                     : "null");
}

bool SimRunner::CmdState(const SimCommand&) {
    return Print(SimState::Capture(context_).dump());
}

bool SimRunner::CmdVisitors(const SimCommand&) {
    return Print(SimState::Visitors().dump());
}

bool SimRunner::CmdAnalytics(const SimCommand&) {
    return Print(analytics_->Take().dump());
}

bool SimRunner::CmdLog(const SimCommand&) {
    return Print(json(log_->Take()).dump());
}

bool SimRunner::CmdAds(const SimCommand& cmd) {
    const std::string& arg = cmd.args[0];
    if (cmd.name == "ads-length") {
        double seconds;
        // NaN passes the test for negative numbers, so isfinite is needed to refuse it, along with
        // infinity.
        if (!ParseNumber(arg, seconds) || seconds < 0 || !std::isfinite(seconds))
            return Fail(cmd, "ads-length: expected seconds");
        platform::SandboxAds::SetVideoLength(seconds);
        return true;
    }
    platform::SandboxAds::Outcome outcome;
    if (!platform::SandboxAds::ParseOutcome(arg, outcome))
        return Fail(cmd, "ads: expected success, fail, unavailable or closed");
    platform::SandboxAds::SetOutcome(outcome);
    return true;
}

bool SimRunner::CmdNetwork(const SimCommand& cmd) {
    const std::string& arg = cmd.args[0];
    // Other words are refused, so a misspelt "on" cannot quietly switch the network off.
    if (arg != "on" && arg != "off") return Fail(cmd, "network: expected on or off");
    engine::Device::SetInternetReachability(arg == "on"
                                                ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                : engine::NetworkReachability::NotReachable);
    return true;
}

bool SimRunner::CmdTap(const SimCommand& cmd) {
    return FailIf(cmd, SimTaps::Tap(cmd, context_.world.get()));
}

bool SimRunner::CmdRide(const SimCommand& cmd) {
    return FailIf(cmd, SimTaps::Ride(cmd, context_.world.get()));
}

bool SimRunner::CmdSurprise(const SimCommand& cmd) {
    return FailIf(cmd, SimTaps::Surprise(cmd, context_.world.get()));
}

bool SimRunner::CmdCamera(const SimCommand& cmd) {
    // The callback lets the camera command advance the game one frame at a time; it returns false
    // once the frame driver has stopped.
    return FailIf(cmd, SimTaps::Camera(cmd, context_.world.get(), [this] { return Frames(1); }));
}

bool SimRunner::CmdScreenshot(const SimCommand& cmd) {
    if (std::string error = screenshot_(cmd.args[0]); !error.empty())
        return Fail(cmd, "screenshot: " + error);
    return true;
}

bool SimRunner::CmdRect(const SimCommand& cmd) {
    const std::string& path = cmd.args[0];
    engine::GameObject* go = engine::GameObject::Find(path);
    if (!go) return Fail(cmd, "rect: no object at " + path);
    float r[4];
    // uiRect_ fills r in the order x, y, width, height, and returns false for an object that has
    // no drawn rectangle. Each number is then rounded to the nearest whole one, with 10.5 giving
    // 11.
    if (!uiRect_(*go, r)) return Fail(cmd, "rect: " + path + " was not drawn");
    ordered_json j;
    j["path"] = path;
    j["x"] = std::lround(r[0]);
    j["y"] = std::lround(r[1]);
    j["w"] = std::lround(r[2]);
    j["h"] = std::lround(r[3]);
    out_ << j.dump() << "\n";
    return true;
}

// The commands whose work another class does, which says what went wrong.
bool SimRunner::Done(const SimCommand& cmd, const std::string& error) {
    // Puts the command's name before the reason, so the helper classes need not know which command
    // called them.
    if (!error.empty()) return Fail(cmd, cmd.name + ": " + error);
    return true;
}

// The counterpart of Done for messages that already say which command they belong to: nothing is
// put in front.
bool SimRunner::FailIf(const SimCommand& cmd, const std::string& message) {
    if (!message.empty()) return Fail(cmd, message);
    return true;
}

bool SimRunner::CmdSound(const SimCommand& cmd) {
    return Done(cmd, SimSound::Play(cmd.args[0]));
}

bool SimRunner::CmdStore(const SimCommand& cmd) {
    return Done(cmd, cmd.name == "store" ? SimStore::Command(cmd.args[0]) : SimStore::BuyOffer(cmd.args[0]));
}

bool SimRunner::CmdSkins(const SimCommand& cmd) {
    return Done(
        cmd, cmd.name == "skins" ? SimSkins::Skins(cmd.args[0]) : SimSkins::Skin(cmd.args[0], cmd.args[1]));
}

bool SimRunner::CmdDebug(const SimCommand& cmd) {
    if (cmd.name == "debug") return Done(cmd, SimDebug::Debug(cmd.args));
    // The callback drops the result of Frames; if the window closes meanwhile, Run notices it
    // through stopped_.
    return Done(cmd, SimDebug::Key(cmd.args[0], launcher_.engine(), [this](long n) { Frames(n); }));
}

bool SimRunner::CmdQuiz(const SimCommand& cmd) {
    return Done(cmd, cmd.name == "play" ? SimQuiz::Play() : SimQuiz::Answer(cmd.args[0]));
}

bool SimRunner::CmdOk(const SimCommand& cmd) {
    return Done(cmd, SimTutorial::Ok());
}

// Carries out the player's presses. Mistakes in the script's wording leave through Fail at once,
// while the reason a press was refused is collected in error and reported at the end. The last
// branch takes any remaining name for hold, so a new command sent here needs a branch of its own
// before it.
bool SimRunner::CmdPlayer(const SimCommand& cmd) {
    const std::string& name = cmd.name;
    const auto& a = cmd.args;
    // Has three answers: no argument gives false, the expected word gives true, and anything else
    // gives nullopt. A misspelt "double" is thus an error and not a plain claim.
    auto flag = [&](const char* word) -> std::optional<bool> {
        if (a.empty()) return false;
        if (a[0] == word) return true;
        return std::nullopt;
    };
    std::string error;
    if (name == "open") {
        error = SimPlayer::Open(a[0]);
    } else if (name == "upgrade") {
        error = SimPlayer::Upgrade(a[0]);
    } else if (name == "levelup" || name == "collect") {
        auto doubled = flag("double");
        if (!doubled) return Fail(cmd, name + ": expected nothing or double");
        error = name == "levelup" ? SimPlayer::LevelUp(*doubled) : SimPlayer::Collect(*doubled);
    } else if (name == "claim") {
        if (a[0] == "task" && a.size() == 2) {
            error = SimPlayer::ClaimTask(a[1]);
        } else if (a[0] == "quest" && a.size() == 1) {
            error = SimPlayer::ClaimQuest();
        } else if (a[0] == "daily" && a.size() == 1) {
            error = SimPlayer::ClaimDaily();
        } else if ((a[0] == "chest" || a[0] == "emoji") && (a.size() == 1 || a[1] == "video")) {
            // A second argument can only be the word video here, so the count of two is enough to
            // ask for the video.
            error = SimSurprises::Claim(a[0], a.size() == 2);
        } else {
            return Fail(cmd, "claim: expected quest, daily, chest [video], emoji [video] or task UID");
        }
    } else if (name == "prestige") {
        error = SimPlayer::Prestige();
    } else if (name == "continue") {
        error = SimPlayer::Continue();
    } else {
        double seconds;
        if (!ParseNumber(a[1], seconds) || seconds < 0 || !std::isfinite(seconds))
            return Fail(cmd, "hold: expected seconds");
        // Hold calls back between the press and the release, so these frames run with the card
        // held down. With a dt of 0.05, half a second is 10 frames.
        error = SimPlayer::Hold(a[0], seconds, [this](double s) { Frames(std::lround(s / options_.dt)); });
    }
    return Done(cmd, error);
}

// Takes either a skip that begins with a plus sign, so +3600 moves the clock an hour on, or a full
// ISO 8601 time to set it to.
bool SimRunner::CmdClock(const SimCommand& cmd) {
    const std::string& arg = cmd.args[0];
    if (!arg.empty() && arg[0] == '+') {
        double seconds;
        if (!ParseNumber(arg.substr(1), seconds) || !std::isfinite(seconds))
            return Fail(cmd, "clock: expected +SECONDS");
        // The clock stops at the ends of the dates the save can hold; a skip past them is refused.
        const double target = engine::Clock::UtcNow().ticks() + seconds * engine::DateTime::kTicksPerSecond;
        if (!(target >= static_cast<double>(engine::DateTime::MinValue().ticks()) &&
              target <= static_cast<double>(engine::DateTime::MaxValue().ticks())))
            return Fail(cmd, fmt::format("clock: {} leaves the dates from {} to {}", arg,
                                         engine::DateTime::MinValue().ToIso8601(),
                                         engine::DateTime::MaxValue().ToIso8601()));
        engine::Clock::Skip(seconds);
        return true;
    }
    engine::DateTime t;
    if (!engine::DateTime::TryParseIso8601(arg, t))
        return Fail(cmd, "clock: expected +SECONDS or an ISO 8601 time");
    engine::Clock::SetFake(t);
    return true;
}

bool SimRunner::CmdClick(const SimCommand& cmd) {
    return Done(cmd, SimPlayer::Click(cmd.args[0]));
}

bool SimRunner::CmdText(const SimCommand& cmd) {
    engine::GameObject* go = engine::GameObject::Find(cmd.args[0]);
    if (!go) return Fail(cmd, "text: no object at " + cmd.args[0]);
    auto* text = go->GetComponent<engine::Text>();
    if (!text) return Fail(cmd, "text: " + cmd.args[0] + " has no text");
    // Printed as a JSON string, so a text with line breaks still takes a single line of output.
    out_ << json(text->text).dump() << "\n";
    return true;
}

bool SimRunner::CmdDump(const SimCommand& cmd) {
    engine::GameObject* go = engine::GameObject::Find(cmd.args[0]);
    if (!go) return Fail(cmd, "dump: no object at " + cmd.args[0]);
    out_ << Dump(go).dump() << "\n";
    return true;
}

bool SimRunner::CmdSet(const SimCommand& cmd) {
    FieldSetter setter{cmd.args[0], cmd.args[1], false, {}};
    // Fields hands the setter each field's name with a reference to it, so a match writes straight
    // into the live design data.
    DesignData::gameData().data.Fields(setter);
    // Tested before the error text, because a name that matched no field leaves that text empty
    // and would look like success.
    if (!setter.found) return Fail(cmd, "set: GameData has no field " + cmd.args[0]);
    if (!setter.error.empty()) return Fail(cmd, "set " + cmd.args[0] + ": " + setter.error);
    return true;
}

bool SimRunner::CmdGive(const SimCommand& cmd) {
    double amount;
    // The amount is stored as a float below, so anything past the range of a float is refused
    // before the cast, and the negated comparison refuses NaN as well. Negative amounts pass.
    if (!ParseNumber(cmd.args[1], amount) || !(std::fabs(amount) <= std::numeric_limits<float>::max()))
        return Fail(cmd, "give: expected an amount");
    // Stays 0 when the script gives no third argument; otherwise it has to be a whole number
    // within the named range.
    double notation = 0;
    if (cmd.args.size() > 2 &&
        (!ParseNumber(cmd.args[2], notation) || notation < 0 ||
         notation > SuperBigFloat::kLastNamedNotation || notation != std::floor(notation)))
        return Fail(
            cmd, "give: expected a notation from 0 to " + std::to_string(SuperBigFloat::kLastNamedNotation));
    SuperBigFloat value(static_cast<float>(amount), static_cast<int>(notation));
    // This can change both the value and the notation, so the limit is checked again afterwards:
    // an amount given at the last named notation may end up beyond it.
    value.NotationUpdate();
    if (!std::isfinite(value.value) || value.notation > SuperBigFloat::kLastNamedNotation)
        return Fail(cmd, fmt::format("give: {} at notation {} is past the largest named amount", cmd.args[1],
                                     static_cast<int>(notation)));
    PlayerSave& save = GameLauncher::playerSave();
    const std::string& currency = cmd.args[0];
    if (currency == "soft")
        save.GiveMeSoftCurrency(value);
    else if (currency == "hard")
        save.GiveMeHardCurrency(value);
    else if (currency == "prestige")
        save.GiveMePrestigeCurrency(value);
    else if (currency == "heart")
        save.GiveMeHeartCurrency(value);
    else
        return Fail(cmd, "give: expected soft, hard, prestige or heart");
    // As the developer panel's cheat does: the menu's counters start again from the balances.
    DebugPanel::onCheatEarningCurrency.Invoke();
    return true;
}

bool SimRunner::CmdPutPrefs(const SimCommand& cmd) {
    std::string text = cmd.args[1];
    // A leading @ makes the rest a file name, and the file's content is stored in place of the
    // argument. A literal text that begins with @ therefore has to come from a file.
    if (!text.empty() && text[0] == '@') {
        std::string error;
        if (!engine::AtomicFile::Read(text.substr(1), text, &error)) return Fail(cmd, "put-prefs: " + error);
    }
    engine::PlayerPrefs::SetString(cmd.args[0], text);
    // Written out at once, without waiting for the game's own next save.
    engine::PlayerPrefs::Save();
    return true;
}

// What an expectation looks at: a JSON pointer into a fresh state ("/wallet/soft/value"),
// a preferences text ("prefs:KEY" as a text, "prefs:KEY/pointer" into its JSON), or a
// UI text ("text:PATH").
bool SimRunner::Resolve(const SimCommand& cmd, const std::string& source, json& out) {
    // A malformed pointer throws when it is built and becomes a script error here. contains is
    // asked before at, which would throw for a missing place.
    auto pointInto = [&](const json& doc, const std::string& pointer) {
        json::json_pointer ptr;
        try {
            ptr = json::json_pointer(pointer);
        } catch (const json::exception&) {
            return Fail(cmd, "expect: not a JSON pointer: " + pointer);
        }
        if (!doc.contains(ptr)) return Fail(cmd, "expect: nothing at " + source);
        out = doc.at(ptr);
        return true;
    };
    if (source.rfind("prefs:", 0) == 0) {
        std::string rest = source.substr(6);
        // Split at the first slash, which stays with the pointer because a JSON pointer begins
        // with one: "prefs:A/b/0" reads the key A and then /b/0. A key that contains a slash
        // cannot be named this way.
        size_t slash = rest.find('/');
        std::string key = rest.substr(0, slash);
        if (!engine::PlayerPrefs::HasKey(key)) {
            // A missing preference counts as null when it is asked for as a whole, so a script can
            // expect that a key is absent. A pointer into it is an error.
            out = nullptr;
            return slash == std::string::npos || Fail(cmd, "expect: no preference " + key);
        }
        std::string text = engine::PlayerPrefs::GetString(key);
        if (slash == std::string::npos) {
            out = text;
            return true;
        }
        // With exceptions switched off, a bad text gives a discarded value, which the next line
        // turns into a message.
        json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded()) return Fail(cmd, "expect: preference " + key + " is not JSON");
        return pointInto(doc, rest.substr(slash));
    }
    if (source.rfind("text:", 0) == 0) {
        std::string path = source.substr(5);
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        if (!text) return Fail(cmd, "expect: no text at " + path);
        out = text->text;
        return true;
    }
    // The state is captured anew for each expectation. Dumping and parsing it gives the plain json
    // type that pointInto takes.
    return pointInto(json::parse(SimState::Capture(context_).dump()), source);
}

bool SimRunner::CmdExpect(const SimCommand& cmd) {
    const std::string& source = cmd.args[0];
    const std::string& op = cmd.args[1];
    // The expected value has to be JSON, so a text needs its own quotes, while 12, true and null
    // stand bare.
    json expected = json::parse(cmd.args[2], nullptr, false);
    if (expected.is_discarded()) return Fail(cmd, "expect: the value is not a JSON literal: " + cmd.args[2]);
    json actual;
    if (!Resolve(cmd, source, actual)) return false;
    // Numbers compare by value, so 5 equals 5.0. Values of different types are ordered by their
    // type and raise no error: a text is never less than a number, whatever digits it holds.
    bool ok;
    if (op == "==")
        ok = actual == expected;
    else if (op == "!=")
        ok = actual != expected;
    else if (op == "<")
        ok = actual < expected;
    else if (op == "<=")
        ok = actual <= expected;
    else if (op == ">")
        ok = actual > expected;
    else if (op == ">=")
        ok = actual >= expected;
    else
        return Fail(cmd, "expect: unknown operator " + op);
    if (!ok) {
        err_ << "line " << cmd.line << ": expectation failed: " << source << " " << op << " "
             << expected.dump() << " (actual: " << actual.dump() << ")\n";
        // Set to 1 here, so the caller can tell a game that behaved differently from a script that
        // is wrong, which gives 2.
        exitCode_ = 1;
        return false;
    }
    return true;
}
