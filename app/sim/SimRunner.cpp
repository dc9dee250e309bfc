#include "app/sim/SimRunner.h"

#include <algorithm>
#include <optional>

#include "app/sim/SimAnalytics.h"
#include "app/sim/SimDebug.h"
#include "app/sim/SimHand.h"
#include "app/sim/SimPlayer.h"
#include "app/sim/SimQuiz.h"
#include "app/sim/SimShop.h"
#include "app/sim/SimSkins.h"
#include "app/sim/SimSound.h"
#include "app/sim/SimStore.h"
#include "app/sim/SimSurprises.h"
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
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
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
#include "engine/SphereCollider.h"
#include "engine/StopSignals.h"
#include "engine/UIWidgets.h"
#include "park/CenterPointFocus.h"
#include "park/GameController.h"
#include "park/Island.h"
#include "park/PathLogic.h"
#include "park/Piers.h"
#include "park/PurchaseMe.h"
#include "park/Structures.h"
#include "park/Tap.h"
#include "park/Visitor.h"
#include "park/World.h"
#include "platform/SandboxAds.h"
#include "save/PlayerSave.h"
#include "scenes/QuizSceneBuilder.h"
#include "ui/CameraFocus.h"
#include "ui/Camera_PitchZoom_DragRotate.h"
#include "ui/DebugPanel.h"
#include "ui/TutorialManager.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

bool ParseNumber(const std::string& text, double& out) {
    return engine::NumberText::TryParseDouble(text, out, engine::Culture::Invariant());
}

// Sets one GameData.Data field by name through the record's field list.
struct FieldSetter {
    const std::string& name;
    const std::string& value;
    bool found = false;
    std::string error;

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

SimRunner::SimRunner(SimOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      out_(out),
      err_(err),
      launcher_(LaunchOptions{options_.dataFolder, options_.worldFolder, 3}) {
    if (options_.quiz)
        launcher_.SetQuizSpreadsheet(QuizSceneBuilder::DefaultSpreadsheet(options_.dataFolder));
}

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
    if (!options_.saveFolder.empty()) engine::PersistentData::SetFolder(options_.saveFolder);
    engine::DateTime start;
    if (!engine::DateTime::TryParseIso8601(options_.now, start)) {
        err_ << "--now: not an ISO 8601 UTC time: " << options_.now << "\n";
        exitCode_ = 2;
        return false;
    }
    engine::Clock::UseFake(start);
    engine::Random::InitState(options_.seed);
    analytics_ = std::make_unique<SimAnalytics>(engine::PersistentData::Folder());
    std::string error;
    if (!launcher_.Launch(&error)) {
        err_ << error << "\n";
        exitCode_ = 2;
        return false;
    }
    Subscribe();
    return true;
}

void SimRunner::Subscribe() {
    SimShop::Listen();
    subscriptions_.clear();
    rideSubscriptions_.clear();
    ticketSubscription_.Reset();
    context_.worldSpawned = false;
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
                if (s) ++context_.served[s->GetStructureData().uniqueID];
            });
        // How many ride each cycle, as it starts.
        context_.maxRiders.clear();
        rideSubscriptions_.clear();
        if (w) {
            for (Structures* ride : w->GetWorldStructures()) {
                engine::Ref<Structures> ref = ride;
                rideSubscriptions_.push_back(ride->onAction.Subscribe([this, ref] {
                    Structures* s = ref.get();
                    if (!s) return;
                    int& most = context_.maxRiders[s->GetStructureData().uniqueID];
                    most = std::max(most, static_cast<int>(s->playingQueue.size()));
                }));
            }
        }
    }));
    // A visitor leaving the park is on the branch of the pier that takes it.
    subscriptions_.push_back(Piers::onTransferVisitor.Subscribe([this](Visitor* v, bool isEnterIsland) {
        if (isEnterIsland || !v) return;
        Piers* home = v->piers.get();
        PathLogic* branch = v->m_PathLogic();
        Structures* exit = branch ? branch->structuresController.get() : nullptr;
        ++context_.leftBy[home ? home->GetStructureData().uniqueID : "?"];
        if (exit != home) ++context_.leftByOtherPier;
    }));
    context_.funnel.clear();
    subscriptions_.push_back(TutorialManager::onTutorialProcess.Subscribe(
        [this](const std::string& number, const std::string& name, const std::string& playTime) {
            context_.funnel.push_back({number, name, playTime});
        }));
    subscriptions_.push_back(launcher_.engine().scenes().sceneLoaded.Subscribe([this](engine::Scene& scene) {
        if (scene.name() == SceneNameController::GameScene) context_.worldSpawned = false;
    }));
}

int SimRunner::Run(std::istream& script) {
    if (!Start()) return exitCode_;
    std::string line;
    int number = 0;
    while (!StopOnSignal() && std::getline(script, line)) {
        ++number;
        std::string error;
        auto cmd = SimScript::ParseLine(line, number, &error);
        if (!error.empty()) {
            err_ << "line " << number << ": " << error << "\n";
            return 2;
        }
        if (!cmd) continue;
        bool ok = Execute(*cmd);
        out_.flush();
        if (StopOnSignal()) return exitCode_;
        if (stopped_) {
            err_ << "line " << number << ": the window was closed\n";
            return 1;
        }
        if (!ok) return exitCode_;
    }
    StopOnSignal();
    return exitCode_;
}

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

bool SimRunner::Fail(const SimCommand& cmd, const std::string& message) {
    err_ << "line " << cmd.line << ": " << message << "\n";
    exitCode_ = 2;
    return false;
}

bool SimRunner::Frames(long count) {
    auto afterFrame = [this] {
        if (analytics_) analytics_->Pump();
        if (World* w = context_.world.get())
            context_.peakVisitors = std::max(context_.peakVisitors, w->currentVisitor);
    };
    if (frameDriver_) {
        if (!frameDriver_(launcher_.engine(), count, afterFrame)) stopped_ = true;
        return !stopped_;
    }
    const auto dt = static_cast<float>(options_.dt);
    for (long i = 0; i < count && !StopOnSignal(); ++i) {
        launcher_.engine().Tick(dt);
        afterFrame();
    }
    return true;
}

bool SimRunner::Execute(const SimCommand& cmd) {
    const std::string& name = cmd.name;
    const auto& a = cmd.args;
    if (name == "frames" || name == "run") {
        // A count that advances nothing, or more frames than a script could ever wait for, is a
        // mistake in the script: taking it would let the next expectation pass without a run.
        constexpr double kMaxFrames = 1e8;
        double n;
        if (name == "frames") {
            if (!ParseNumber(a[0], n) || !(n >= 1 && n <= kMaxFrames) || n != std::floor(n))
                return Fail(cmd, fmt::format("frames: expected a whole count from 1 to {:.0f}", kMaxFrames));
        } else {
            const double frames = ParseNumber(a[0], n) ? std::round(n / options_.dt) : -1;
            if (!(frames >= 1 && frames <= kMaxFrames))
                return Fail(cmd, fmt::format("run: expected seconds from one frame ({:g}) to {:g}",
                                             options_.dt, kMaxFrames * options_.dt));
            n = frames;
        }
        Frames(static_cast<long>(n));
        return true;
    }
    if (name == "pause") {
        engine::Application::SetPaused(true);
        return true;
    }
    if (name == "resume") {
        engine::Application::SetPaused(false);
        return true;
    }
    if (name == "clock") return CmdClock(cmd);
    if (name == "restart") {
        engine::Application::SetPaused(true);  // the phone pauses an app before it closes
        subscriptions_.clear();
        rideSubscriptions_.clear();
        ticketSubscription_.Reset();
        if (beforeRestart_) beforeRestart_();
        std::string error;
        launcher_.Shutdown();
        if (!launcher_.Launch(&error)) return Fail(cmd, error);
        Subscribe();
        return true;
    }
    if (name == "click") return CmdClick(cmd);
    if (name == "text") return CmdText(cmd);
    if (name == "dump") return CmdDump(cmd);
    if (name == "set") return CmdSet(cmd);
    if (name == "give") return CmdGive(cmd);
    if (name == "put-prefs") return CmdPutPrefs(cmd);
    if (name == "prefs") {
        out_ << (engine::PlayerPrefs::HasKey(a[0]) ? json(engine::PlayerPrefs::GetString(a[0])).dump()
                                                   : "null")
             << "\n";
        return true;
    }
    if (name == "save-json") {
        out_ << (engine::PlayerPrefs::HasKey(PlayerSave::kSaveKey)
                     ? engine::PlayerPrefs::GetString(PlayerSave::kSaveKey)
                     : "null")
             << "\n";
        return true;
    }
    if (name == "state") {
        out_ << SimState::Capture(context_).dump() << "\n";
        return true;
    }
    if (name == "visitors") {
        out_ << SimState::Visitors().dump() << "\n";
        return true;
    }
    if (name == "analytics") {
        out_ << analytics_->Take().dump() << "\n";
        return true;
    }
    if (name == "log") {
        out_ << json(log_->Take()).dump() << "\n";
        return true;
    }
    if (name == "expect") return CmdExpect(cmd);
    if (name == "tap") return CmdTap(cmd);
    if (name == "open" || name == "upgrade" || name == "levelup" || name == "collect" || name == "prestige" ||
        name == "continue" || name == "hold" || name == "claim")
        return CmdPlayer(cmd);
    if (name == "ads") {
        platform::SandboxAds::Outcome outcome;
        if (!platform::SandboxAds::ParseOutcome(a[0], outcome))
            return Fail(cmd, "ads: expected success, fail, unavailable or closed");
        platform::SandboxAds::SetOutcome(outcome);
        return true;
    }
    if (name == "ads-length") {
        double seconds;
        if (!ParseNumber(a[0], seconds) || seconds < 0 || !std::isfinite(seconds))
            return Fail(cmd, "ads-length: expected seconds");
        platform::SandboxAds::SetVideoLength(seconds);
        return true;
    }
    if (name == "network") {
        if (a[0] != "on" && a[0] != "off") return Fail(cmd, "network: expected on or off");
        engine::Device::SetInternetReachability(
            a[0] == "on" ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                         : engine::NetworkReachability::NotReachable);
        return true;
    }
    if (name == "buy" || name == "boost") return CmdRide(cmd);
    if (name == "chest" || name == "emoji") {
        std::string error;
        engine::Collider* target = name == "chest" ? SimSurprises::ChestTarget(error)
                                                   : SimSurprises::EmojiTarget(a.empty() ? "" : a[0], error);
        if (!target) return Fail(cmd, name + ": " + error);
        return TapAt(cmd, target, target->gameObject()->Path());
    }
    if (name == "sfx") {
        if (std::string error = SimSound::Play(a[0]); !error.empty()) return Fail(cmd, "sfx: " + error);
        return true;
    }
    if (name == "camera") return CmdCamera(cmd);
    if (name == "screenshot") {
        if (!screenshot_) return Fail(cmd, "screenshot: only the window draws (isleopolis --script)");
        if (std::string error = screenshot_(a[0]); !error.empty()) return Fail(cmd, "screenshot: " + error);
        return true;
    }
    if (name == "rect") {
        if (!uiRect_) return Fail(cmd, "rect: only the window draws (isleopolis --script)");
        engine::GameObject* go = engine::GameObject::Find(a[0]);
        if (!go) return Fail(cmd, "rect: no object at " + a[0]);
        float r[4];
        if (!uiRect_(*go, r)) return Fail(cmd, "rect: " + a[0] + " was not drawn");
        ordered_json j;
        j["path"] = a[0];
        j["x"] = std::lround(r[0]);
        j["y"] = std::lround(r[1]);
        j["w"] = std::lround(r[2]);
        j["h"] = std::lround(r[3]);
        out_ << j.dump() << "\n";
        return true;
    }
    if (name == "store" || name == "buy-offer") {
        std::string error = name == "store" ? SimStore::Command(a[0]) : SimStore::BuyOffer(a[0]);
        if (!error.empty()) return Fail(cmd, name + ": " + error);
        return true;
    }
    if (name == "skins" || name == "skin") {
        std::string error = name == "skins" ? SimSkins::Skins(a[0]) : SimSkins::Skin(a[0], a[1]);
        if (!error.empty()) return Fail(cmd, name + ": " + error);
        return true;
    }
    if (name == "debug" || name == "key") {
        std::string error = name == "debug"
                                ? SimDebug::Debug(a)
                                : SimDebug::Key(a[0], launcher_.engine(), [this](long n) { Frames(n); });
        if (!error.empty()) return Fail(cmd, name + ": " + error);
        return true;
    }
    if (name == "play" || name == "answer") {
        std::string error = name == "play" ? SimQuiz::Play() : SimQuiz::Answer(a[0]);
        if (!error.empty()) return Fail(cmd, name + ": " + error);
        return true;
    }
    if (name == "ok") {
        if (std::string error = SimTutorial::Ok(); !error.empty()) return Fail(cmd, "ok: " + error);
        return true;
    }
    return Fail(cmd, "unknown command '" + name + "'");
}

namespace {

Tap* FindTap() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
        if (Tap* tap = root->GetComponentInChildren<Tap>()) return tap;
    }
    return nullptr;
}

// Which island a park object stands on, or -1.
int IslandOf(const engine::GameObject* go, const World* world) {
    if (!world) return -1;
    for (const engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        const auto& islands = world->Islands();
        for (size_t i = 0; i < islands.size(); ++i) {
            if (islands[i] && islands[i]->gameObject() == t->gameObject()) return static_cast<int>(i);
        }
    }
    return -1;
}

glm::vec3 CenterOf(const engine::Collider* collider) {
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(collider))
        return box->transform()->TransformPoint(box->center);
    if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider)) return sphere->WorldCenter();
    return collider->transform()->position();
}

}  // namespace

// A tap the way a finger makes it: at the screen point of the collider's centre, through
// the scene's Tap, which picks what the ray hits by priority. A target that is off,
// off screen or covered by something the tap would take instead is an error.
bool SimRunner::TapAt(const SimCommand& cmd, engine::Collider* collider, const std::string& what) {
    Tap* tap = FindTap();
    if (!tap) return Fail(cmd, cmd.name + ": the scene has no Tap");
    engine::Camera* camera = tap->_camera ? tap->_camera.get() : engine::Camera::main();
    if (!camera) return Fail(cmd, cmd.name + ": the scene has no main camera");
    if (!collider->isActiveAndEnabled())
        return Fail(cmd, cmd.name + ": " + what + " is hidden (its tap target is switched off)" +
                             SimTutorial::Where());
    // The tutorial's pages dim and cover the park while they wait for the menu or their OK.
    if (std::string held = SimTutorial::Blocks(nullptr); !held.empty())
        return Fail(cmd, cmd.name + ": " + held);
    glm::vec3 screen = camera->WorldToScreenPoint(CenterOf(collider));
    glm::vec2 size = camera->PixelSize();
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > size.x || screen.y > size.y) {
        int island = IslandOf(collider->gameObject(), context_.world.get());
        std::string hint = island >= 0
                               ? " (camera " + std::to_string(island) + " brings its island into view)"
                               : " (camera rotate DEGREES turns the view)";
        return Fail(cmd, cmd.name + ": " + what + " is not on screen" + hint);
    }
    glm::vec2 at(screen.x, screen.y);
    std::string point = "(" + engine::NumberText::Format(at.x, "f1", engine::Culture::Invariant()) + ", " +
                        engine::NumberText::Format(at.y, "f1", engine::Culture::Invariant()) + ")";
    engine::GameObject* taken = tap->Pick(at);
    if (!taken)
        return Fail(cmd, cmd.name + ": nothing is hit at " + point + "; " + what + " is hidden or covered");
    if (taken != collider->gameObject())
        return Fail(cmd, cmd.name + ": " + what + " is covered at " + point + " by " + taken->Path() +
                             " (\"" + taken->tag() + "\")");
    if (SimHand* hand = SimPlayer::Hand()) {
        if (std::string error = hand->Tap(at); !error.empty()) return Fail(cmd, cmd.name + ": " + error);
        return true;
    }
    tap->DoRay(at);
    return true;
}

bool SimRunner::CmdPlayer(const SimCommand& cmd) {
    const std::string& name = cmd.name;
    const auto& a = cmd.args;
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
        error = SimPlayer::Hold(a[0], seconds, [this](double s) { Frames(std::lround(s / options_.dt)); });
    }
    if (!error.empty()) return Fail(cmd, name + ": " + error);
    return true;
}

bool SimRunner::CmdTap(const SimCommand& cmd) {
    engine::GameObject* go = engine::GameObject::Find(cmd.args[0]);
    if (!go) return Fail(cmd, "tap: no object at " + cmd.args[0]);
    if (!go->activeInHierarchy()) return Fail(cmd, "tap: " + cmd.args[0] + " is not shown");
    engine::Collider* collider = go->GetComponent<engine::Collider>();
    if (!collider) collider = go->GetComponentInChildren<engine::Collider>();
    if (!collider) return Fail(cmd, "tap: " + cmd.args[0] + " has nothing to tap (no collider)");
    return TapAt(cmd, collider, cmd.args[0]);
}

bool SimRunner::CmdRide(const SimCommand& cmd) {
    Structures* ride = nullptr;
    for (engine::Scene* scene : {&engine::SceneManager::GetActiveScene()}) {
        for (engine::GameObject* root : scene->roots()) {
            for (Structures* s : root->GetComponentsInChildren<Structures>(true)) {
                if (s->GetStructureData().uniqueID == cmd.args[0]) ride = s;
            }
        }
    }
    if (!ride) return Fail(cmd, cmd.name + ": the park has no ride " + cmd.args[0]);
    if (cmd.name == "buy") {
        if (!ride->purchaseMe) return Fail(cmd, "buy: " + cmd.args[0] + " has no purchase sign");
        engine::GameObject* sign = ride->purchaseMe->TappablePart();
        if (!sign)
            return Fail(cmd, "buy: " + cmd.args[0] + " is not offered for purchase" + SimTutorial::Where());
        auto* collider = sign->GetComponent<engine::Collider>();
        if (!collider) return Fail(cmd, "buy: the purchase sign of " + cmd.args[0] + " has no collider");
        return TapAt(cmd, collider, "the purchase sign of " + cmd.args[0]);
    }
    if (!ride->gameObject()->activeInHierarchy())
        return Fail(cmd, "boost: " + cmd.args[0] + " is not in the park");
    engine::Collider* target = ride->tapBoostCollider.get();
    if (!target) return Fail(cmd, "boost: " + cmd.args[0] + " has no tap-boost target");
    if (!target->isActiveAndEnabled())
        return Fail(cmd, "boost: " + cmd.args[0] + " is not built" + SimTutorial::Where());
    return TapAt(cmd, target, "the tap-boost target of " + cmd.args[0]);
}

// The camera as the player moves it: `camera N` glides to island N's focus point, as a tap
// on it does, and waits for the glide to end; `camera rotate DEGREES` turns the view about
// the point it looks at, as a drag does.
bool SimRunner::CmdCamera(const SimCommand& cmd) {
    World* world = context_.world.get();
    if (!world) return Fail(cmd, "camera: the park has not opened yet");
    engine::Camera* camera = engine::Camera::main();
    auto* rig = camera ? camera->gameObject()->GetComponent<Camera_PitchZoom_DragRotate>() : nullptr;
    auto* focus = camera ? camera->gameObject()->GetComponent<CameraFocus>() : nullptr;
    if (!rig || !focus) return Fail(cmd, "camera: the scene has no camera rig");
    if (!rig->enabled()) return Fail(cmd, "camera: the camera is held still now" + SimTutorial::Where());
    if (cmd.args[0] == "rotate") {
        double degrees;
        if (cmd.args.size() != 2 || !ParseNumber(cmd.args[1], degrees) || !std::isfinite(degrees))
            return Fail(cmd, "camera rotate: expected DEGREES");
        engine::Transform* target = rig->target.get();
        if (!target) return Fail(cmd, "camera rotate: the camera looks at nothing");
        camera->transform()->RotateAround(target->position(), {0, 1, 0}, static_cast<float>(degrees));
        return true;
    }
    double n;
    if (cmd.args.size() != 1 || !ParseNumber(cmd.args[0], n) || n != std::floor(n))
        return Fail(cmd, "camera: expected an island number or rotate DEGREES");
    const auto& islands = world->Islands();
    const auto& points = world->allCenterPointFocus;
    const size_t count = std::min(islands.size(), points.size());
    if (n < 0 || n >= static_cast<double>(count) || !points[static_cast<size_t>(n)])
        return Fail(cmd, "camera: the park has no island " + cmd.args[0] + " (islands 0 to " +
                             std::to_string(static_cast<int>(count) - 1) + ")");
    const size_t index = static_cast<size_t>(n);
    if (!islands[index] || !islands[index]->IsUnlocked()) {
        std::string open;
        for (size_t i = 0; i < count; ++i) {
            if (islands[i] && islands[i]->IsUnlocked())
                open += (open.empty() ? "" : ", ") + std::to_string(i);
        }
        return Fail(cmd, "camera: island " + cmd.args[0] + " is locked (open: " + open + ")");
    }
    // The glide a tap on the island's focus point starts (only the newest island's point
    // takes taps; the others are reached by turning the view, which a script does here).
    focus->Focus(points[index]->gameObject(), false, false);
    // The glide runs its course in game time.
    for (int i = 0; i < 600 && focus->isLerpProcess; ++i) {
        if (!Frames(1)) break;
    }
    return true;
}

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
    engine::GameObject* go = engine::GameObject::Find(cmd.args[0]);
    if (!go) return Fail(cmd, "click: no object at " + cmd.args[0]);
    if (std::string error = SimPlayer::Click(cmd.args[0]); !error.empty())
        return Fail(cmd, "click: " + error);
    return true;
}

bool SimRunner::CmdText(const SimCommand& cmd) {
    engine::GameObject* go = engine::GameObject::Find(cmd.args[0]);
    if (!go) return Fail(cmd, "text: no object at " + cmd.args[0]);
    auto* text = go->GetComponent<engine::Text>();
    if (!text) return Fail(cmd, "text: " + cmd.args[0] + " has no text");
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
    DesignData::gameData().data.Fields(setter);
    if (!setter.found) return Fail(cmd, "set: GameData has no field " + cmd.args[0]);
    if (!setter.error.empty()) return Fail(cmd, "set " + cmd.args[0] + ": " + setter.error);
    return true;
}

bool SimRunner::CmdGive(const SimCommand& cmd) {
    double amount;
    if (!ParseNumber(cmd.args[1], amount) || !(std::fabs(amount) <= std::numeric_limits<float>::max()))
        return Fail(cmd, "give: expected an amount");
    double notation = 0;
    if (cmd.args.size() > 2 &&
        (!ParseNumber(cmd.args[2], notation) || notation < 0 ||
         notation > SuperBigFloat::kLastNamedNotation || notation != std::floor(notation)))
        return Fail(
            cmd, "give: expected a notation from 0 to " + std::to_string(SuperBigFloat::kLastNamedNotation));
    SuperBigFloat value(static_cast<float>(amount), static_cast<int>(notation));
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
    if (!text.empty() && text[0] == '@') {
        std::string error;
        if (!engine::AtomicFile::Read(text.substr(1), text, &error)) return Fail(cmd, "put-prefs: " + error);
    }
    engine::PlayerPrefs::SetString(cmd.args[0], text);
    engine::PlayerPrefs::Save();
    return true;
}

// What an expectation looks at: a JSON pointer into a fresh state ("/wallet/soft/value"),
// a preferences text ("prefs:KEY" as a text, "prefs:KEY/pointer" into its JSON), or a
// UI text ("text:PATH").
bool SimRunner::Resolve(const SimCommand& cmd, const std::string& source, json& out) {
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
        size_t slash = rest.find('/');
        std::string key = rest.substr(0, slash);
        if (!engine::PlayerPrefs::HasKey(key)) {
            out = nullptr;
            return slash == std::string::npos || Fail(cmd, "expect: no preference " + key);
        }
        std::string text = engine::PlayerPrefs::GetString(key);
        if (slash == std::string::npos) {
            out = text;
            return true;
        }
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
    return pointInto(json::parse(SimState::Capture(context_).dump()), source);
}

bool SimRunner::CmdExpect(const SimCommand& cmd) {
    const std::string& source = cmd.args[0];
    const std::string& op = cmd.args[1];
    json expected = json::parse(cmd.args[2], nullptr, false);
    if (expected.is_discarded()) return Fail(cmd, "expect: the value is not a JSON literal: " + cmd.args[2]);
    json actual;
    if (!Resolve(cmd, source, actual)) return false;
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
        exitCode_ = 1;
        return false;
    }
    return true;
}
