/*
 * Plays the game headless for days of game time and watches for broken rules and steady growth.
 * Run launches the game, rewrites the save into a full park, restarts on it and lets Advance tick
 * frames, with checks, player rounds, absences, restarts and prestiges falling due by game time.
 * Subscribe must run after each launch, because it tracks whether the world exists and counts
 * visitors. Failures go through Broken (exit code 1) or Stuck (exit code 2), and exitCode_ also
 * carries a failure out of event callbacks, where no return value reaches the loop.
 */
#include "app/sim/Soak.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <ostream>

#include <fmt/format.h>

#include "app/sim/HeadlessStart.h"
#include "app/sim/ProcessMemory.h"
#include "app/sim/SoakInvariants.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessRegistry.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "park/GameController.h"
#include "park/Island.h"
#include "park/Piers.h"
#include "park/Spawner.h"
#include "park/Structures.h"
#include "park/World.h"
#include "platform/SandboxAds.h"
#include "save/PlayerSave.h"

namespace {

constexpr double kDay = 86400;
// Limits how many different log lines are kept for the summary, so a long run's log cannot grow
// the process that is being measured.
constexpr size_t kLogSampleSize = 20;

// Shows the raw fields beside the display text, so a difference can be seen even where the display
// text is the same. A value of 1.5 with notation 2 ends in "(1.5e6)".
std::string Amount(const SuperBigFloat& a) {
    return fmt::format("{} ({}e{})", a.ToString(), a.value, a.notation * 3);
}

}  // namespace

// What a restart must bring back from the save exactly as it was written.
struct Soak::Snapshot {
    SuperBigFloat soft, hard, prestige;
    int level = 0;
    int prestigeCount = 0;
    std::map<std::string, int> levels;

    static Snapshot Take(const PlayerSave& save) {
        Snapshot s;
        s.soft = save.data.softCurrency;
        s.hard = save.data.hardCurrency;
        s.prestige = save.data.prestigeCurrency;
        s.level = save.data.experience.lv;
        s.prestigeCount = save.data.prestigeCount;
        // Keyed by unique ID, so the order of structures in the save does not matter to the
        // comparison.
        for (const auto& d : save.data.inventorySaveStructures.data) s.levels[d.uniqueID] = d.lv;
        return s;
    }

    // Called on the snapshot from before the restart. Returns the first difference found, or an
    // empty string when there is none.
    std::string Differs(const Snapshot& after) const {
        // Exact on purpose, with no tolerance: 1000 at notation 0 and 1 at notation 1 are the same
        // amount but count as different.
        auto same = [](const SuperBigFloat& a, const SuperBigFloat& b) {
            return a.notation == b.notation && a.value == b.value;
        };
        if (!same(soft, after.soft))
            return "the soft balance " + Amount(soft) + " came back as " + Amount(after.soft);
        if (!same(hard, after.hard))
            return "the hard balance " + Amount(hard) + " came back as " + Amount(after.hard);
        if (!same(prestige, after.prestige))
            return "the prestige balance " + Amount(prestige) + " came back as " + Amount(after.prestige);
        if (level != after.level) return fmt::format("park level {} came back as {}", level, after.level);
        if (prestigeCount != after.prestigeCount)
            return fmt::format("prestige count {} came back as {}", prestigeCount, after.prestigeCount);
        for (const auto& [uid, lv] : levels) {
            auto it = after.levels.find(uid);
            if (it == after.levels.end()) return uid + " (level " + std::to_string(lv) + ") was lost";
            if (it->second != lv) return fmt::format("{} level {} came back as {}", uid, lv, it->second);
        }
        // The loop has found all the old structures by now, so a different size can only mean that
        // extra ones appeared.
        if (after.levels.size() != levels.size())
            return fmt::format("{} structures came back as {}", levels.size(), after.levels.size());
        return {};
    }
};

// The launcher and the watch read options_, not the parameter, which has been moved from by then.
// This needs options_ to be declared before both in the class, as members are initialized in
// declaration order.
Soak::Soak(SoakOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      out_(out),
      err_(err),
      launcher_(LaunchOptions{options_.dataFolder, options_.worldFolder, 3}),
      watch_(options_.bounds) {}

Soak::~Soak() {
    // The handlers capture this object, so they are dropped before the game shuts down.
    subscriptions_.clear();
    ticketSubscription_.Reset();
    launcher_.Shutdown();
    // Removed only after the shutdown, when the game no longer uses the save folder. The error
    // code keeps a failed removal from throwing out of the destructor.
    if (!ownFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(ownFolder_, ec);
    }
}

// Null from the moment a scene loads until its world has spawned, so callers must test it after
// any tick or relaunch.
World* Soak::world() const {
    return worldSpawned_ ? world_.get() : nullptr;
}

// For a rule of the game that did not hold. Always returns false, so a caller can report and leave
// in one statement.
bool Soak::Broken(const std::string& what) {
    err_ << "soak: at " << SoakWatch::FormatTime(report_.simSeconds) << " of game time: " << what << "\n";
    exitCode_ = 1;
    return false;
}

// For a run that cannot continue although no rule was seen to break: a failed launch, a park that
// never spawns or a player with no way on.
bool Soak::Stuck(const std::string& what) {
    err_ << "soak: at " << SoakWatch::FormatTime(report_.simSeconds)
         << " of game time the player is stuck: " << what << "\n";
    exitCode_ = 2;
    return false;
}

bool Soak::Launch() {
    // Created before anything can fail, because Run's ending takes the log even when the launch
    // did not succeed.
    log_ = std::make_unique<engine::LogCapture>();
    std::string error;
    if (!HeadlessStart::Prepare("isleopolis-soak", options_.saveFolder, options_.now, options_.seed,
                                ownFolder_, error))
        return Stuck(error);
    if (!launcher_.Launch(&error)) return Stuck(error);
    // Has to follow the launch, as one of the subscriptions is to the scene manager of the
    // launcher's engine.
    Subscribe();
    return true;
}

void Soak::Subscribe() {
    subscriptions_.clear();
    ticketSubscription_.Reset();
    // Until the new world announces itself, world() must not hand out the one from the previous
    // run.
    worldSpawned_ = false;
    subscriptions_.push_back(GameController::onWorldSpawned.Subscribe([this](World* w) {
        worldSpawned_ = true;
        world_ = w;
        // Rides replace the ticket event's subscribers when they start, so count from here.
        ticketSubscription_ =
            Structures::onReceiveTicketPrice.Subscribe([this](const SuperBigFloat&, Structures* s, Visitor*) {
                // Piers are structures too and raise the same event, so the type decides the
                // counter: a pier's ticket is a visitor landing, any other a ride served.
                ++(dynamic_cast<Piers*>(s) ? report_.visitorsLanded : report_.ridesServed);
            });
        // The result is dropped here, inside the event; a failure is kept in exitCode_, which
        // Advance reads after the tick.
        CheckReload();
    }));
    subscriptions_.push_back(
        launcher_.engine().scenes().sceneLoaded.Subscribe([this](engine::Scene&) { worldSpawned_ = false; }));
}

// The save is read back as the world spawns, before anything has run on it.
bool Soak::CheckReload() {
    // Only a scheduled restart leaves a snapshot. The first launch, and the restart onto the
    // rewritten save, have nothing to compare.
    if (!beforeReload_) return true;
    // Moving the snapshot out empties the member, so a world that spawns later in the same run is
    // not compared with old balances.
    std::unique_ptr<Snapshot> before = std::move(beforeReload_);
    std::string lost = before->Differs(Snapshot::Take(GameLauncher::playerSave()));
    if (lost.empty()) return true;
    return Broken("the restart did not bring back what the save wrote: " + lost);
}

// A phone closing the app and opening it again `awaySeconds` later, on the same save folder.
bool Soak::Relaunch(double awaySeconds) {
    engine::Application::SetPaused(true);  // pausing writes the save
    // The soak's own handlers go first, or the shutdown would report them among the leftovers.
    subscriptions_.clear();
    ticketSubscription_.Reset();
    std::vector<std::string> leftovers;
    launcher_.Shutdown(&leftovers);
    std::string list;
    for (const std::string& l : leftovers) {
        // A ride's start resets its ticket event to one handler that does nothing and holds nothing.
        if (l == "Structures.onReceiveTicketPrice (1)") continue;
        list += (list.empty() ? "" : ", ") + l;
    }
    if (!list.empty()) return Broken("the closed run left subscribers behind: " + list);
    // The clock moves while the game is closed, so the new run starts with the absence already
    // behind it.
    engine::Clock::Skip(awaySeconds);
    report_.awaySeconds += awaySeconds;
    std::string error;
    if (!launcher_.Launch(&error)) return Stuck("relaunching: " + error);
    // The closed run's handlers were dropped above, so the new run needs its own, or its world
    // would never be noticed.
    Subscribe();
    ++report_.restarts;
    return true;
}

void Soak::TakeLog() {
    for (std::string& line : log_->Take()) {
        // Counts all lines, even those that find no room in the sample.
        ++report_.logLines;
        auto it = report_.logSample.find(line);
        if (it != report_.logSample.end())
            ++it->second;
        else if (report_.logSample.size() < kLogSampleSize)
            report_.logSample.emplace(std::move(line), 1);
    }
}

// `minute` is the game minute the check is due at: the frame that reaches it may end a
// little past it, and a sample on the stroke of midnight belongs to the day it closes.
bool Soak::Check(double minute) {
    ++report_.checks;
    TakeLog();
    PlayerSave& save = GameLauncher::playerSave();
    if (std::string e = SoakInvariants::CheckWallet(save); !e.empty()) return Broken(e);
    if (World* w = world()) {
        if (std::string e = SoakInvariants::CheckVisitors(*w); !e.empty()) return Broken(e);
        long visitors = 0, boats = 0;
        for (const auto& pier : w->m_Piers()) {
            if (!pier || !pier->spawner) continue;
            const Spawner& s = *pier->spawner;
            // Objects in use and objects waiting in the pool are added together, so the total
            // rises only when new ones are made, not when they change lists.
            visitors += static_cast<long>(s.visitorsList.size() + s.visitorsPool.size());
            boats += static_cast<long>(s.boatsList.size() + s.boatsPool.size());
        }
        report_.pooledVisitors = visitors;
        report_.peakPooledVisitors = std::max(report_.peakPooledVisitors, visitors);
        report_.peakPooledBoats = std::max(report_.peakPooledBoats, boats);
    }
    engine::Engine& engine = launcher_.engine();
    SoakSample sample;
    sample.simSeconds = minute;
    sample.rssBytes = ProcessMemory::ResidentBytes();
    sample.heapBytes = ProcessMemory::LiveHeapBytes();
    sample.routines = engine.routines().LiveCount();
    // Static events, and the balances that live for the whole process.
    sample.subscriptions = engine::ProcessRegistry::HeldCount();
    const SuperBigFloat* lasting[] = {&save.data.softCurrency,     &save.data.hardCurrency,
                                      &save.data.prestigeCurrency, &save.data.heartCurrency,
                                      &save.data.coinCollect,      &save.data.experience.currentExp};
    // A handler added to one of these balances and never removed would outlive a restart, so their
    // counts join the total that the watch bounds.
    for (const SuperBigFloat* a : lasting) sample.subscriptions += a->onChangeValue.Count();
    // Persistent objects are counted as well, since a leak there would not show in the active
    // scene.
    sample.objects = engine.scenes().active().objectCount() + engine.scenes().persistent().objectCount();
    if (std::string e = watch_.Add(sample); !e.empty()) return Broken(e);
    return true;
}

// Runs the game for `seconds` of game time, checking every minute; with `play`, the
// player visits, the app goes away and comes back, restarts and prestiges on schedule.
bool Soak::Advance(double seconds, bool play) {
    const double end = report_.simSeconds + seconds;
    const auto dt = static_cast<float>(options_.dt);
    // The next multiple of checkEvery strictly after now: with 60, both 120 s and 130 s give 180.
    // Fixing checks to multiples keeps them in step over many short calls, such as WaitForWorld's
    // single frames.
    double nextCheck = std::floor(report_.simSeconds / options_.checkEvery + 1) * options_.checkEvery;
    double nextPlay = report_.simSeconds + options_.playEvery;
    // This and the restart and prestige times below are measured from the start of the run, not of
    // this call; the player's first round is measured from the call.
    double nextAway = 2.5 * 3600;
    double nextRestart = options_.restartEvery;
    // The first prestige falls due at 64800 s, three quarters through day one; -1 turns prestiges
    // off.
    double nextPrestige = options_.prestigeEvery > 0 ? 0.75 * kDay : -1;
    double nextHour = std::floor(report_.simSeconds / 3600 + 1) * 3600;
    const auto wallStart = std::chrono::steady_clock::now();
    // The slack absorbs rounding in the summed frame times. Ten frames of 0.1 s add up to
    // 0.9999999999999999, and without it an eleventh would run to reach 1 s.
    while (report_.simSeconds + 1e-9 < end) {
        launcher_.engine().Tick(dt);
        ++report_.frames;
        report_.simSeconds += options_.dt;
        if (World* w = world())
            report_.peakVisitors = std::max<long>(report_.peakVisitors, w->currentVisitor);
        if (exitCode_ != 0) return false;  // a check inside the frame (the reload) failed
        if (report_.simSeconds >= nextCheck) {
            const double due = nextCheck;
            nextCheck += options_.checkEvery;
            if (!Check(due)) return false;
        }
        if (options_.progress && report_.simSeconds >= nextHour) {
            nextHour += 3600;
            const PlayerSave& save = GameLauncher::playerSave();
            // Counts from the start of this call, so it leaves out the launch and the building of
            // the park.
            double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            err_ << fmt::format(
                "[{}] wall {:.1f} s, park level {}, prestiges {}, soft {}, visitors {} (pooled {}), routines "
                "{}, "
                "subscribers {}, objects {}, heap {}, rss {}\n",
                SoakWatch::FormatTime(report_.simSeconds), wall, save.data.experience.lv,
                save.data.prestigeCount, save.data.softCurrency.ToString(),
                world() ? world()->currentVisitor : 0, report_.pooledVisitors,
                watch_.gauge(SoakWatch::routines).last, watch_.gauge(SoakWatch::subscriptions).last,
                watch_.gauge(SoakWatch::objects).last,
                SoakWatch::FormatValue(watch_.gauge(SoakWatch::heap), watch_.gauge(SoakWatch::heap).last),
                SoakWatch::FormatValue(watch_.gauge(SoakWatch::rss), watch_.gauge(SoakWatch::rss).last));
        }
        World* w = world();
        // While a video ad shows, or the world is still loading, the player does nothing. The due
        // times are left alone, so whatever falls due meanwhile happens on the first free frame.
        if (!play || !w || platform::SandboxAds::video().showing) continue;
        if (report_.simSeconds >= nextPlay) {
            nextPlay += options_.playEvery;
            bool prestiged = false;
            // A prestige is only offered to the round. If the player does not manage it,
            // nextPrestige stays put and the next round is offered it again.
            bool due = nextPrestige >= 0 && report_.simSeconds >= nextPrestige;
            if (std::string e = player_.Round(*w, due, prestiged); !e.empty()) return Stuck(e);
            if (prestiged) nextPrestige += options_.prestigeEvery;
            // Ends the frame's turn after a prestige, so an absence or restart that is also due
            // waits for a later frame.
            if (prestiged) continue;
        }
        if (report_.simSeconds >= nextAway) {
            nextAway += options_.awayEvery;
            // The app stays in memory here, unlike in a restart: it pauses, the clock jumps and it
            // resumes. The time goes into awaySeconds, not simSeconds, so absences do not shorten
            // the play.
            engine::Application::SetPaused(true);
            engine::Clock::Skip(options_.awaySeconds);
            report_.awaySeconds += options_.awaySeconds;
            engine::Application::SetPaused(false);
            ++report_.aways;
        }
        if (report_.simSeconds >= nextRestart) {
            nextRestart += options_.restartEvery;
            // Taken before Relaunch pauses and saves, with no frame in between. The comparison
            // comes later, in the tick that spawns the new world.
            beforeReload_ = std::make_unique<Snapshot>(Snapshot::Take(GameLauncher::playerSave()));
            if (!Relaunch(options_.awaySeconds)) return false;
        }
    }
    return true;
}

// Loading takes frames, not seconds: with coarse frames a few seconds are only a few frames.
bool Soak::WaitForWorld() {
    constexpr int kFrames = 60;
    for (int i = 0; i < kFrames && !world(); ++i) {
        if (!Advance(options_.dt, false)) return false;
    }
    if (!world()) return Stuck(fmt::format("the park did not spawn within {} frames", kFrames));
    return true;
}

int Soak::Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    // The shared way out of Run: it takes the remaining log, the levels and the wall time, so the
    // summary has its figures after an early failure too.
    auto finish = [&] {
        TakeLog();
        // A failed relaunch leaves no running game to count levels in.
        if (launcher_.running()) player_.CountLevels();
        report_.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        return exitCode_;
    };
    if (!Launch()) return finish();
    // A new game: the park spawns and the guided first play starts.
    if (!WaitForWorld() || !Advance(2, false)) return finish();
    // The guided first play has no headless way through yet: its end is written as the save
    // of a player who finished it and climbed the level ladder, and the game restarts on it.
    engine::Application::SetPaused(true);
    std::string error;
    std::string record =
        SoakPlayer::FullParkRecord(engine::PlayerPrefs::GetString(PlayerSave::kSaveKey), &error);
    if (record.empty()) {
        Stuck(error);
        return finish();
    }
    engine::PlayerPrefs::SetString(PlayerSave::kSaveKey, record);
    engine::PlayerPrefs::Save();
    // Runs without a snapshot, as this save was changed on purpose, but still counts as a restart
    // in the report.
    if (!Relaunch(0) || !WaitForWorld() || !Advance(2, false)) return finish();
    // The world can be dereferenced here because WaitForWorld succeeded and the two seconds after
    // it passed without failure.
    if (std::string e = player_.BuildFullPark(*world(), options_.buildLevel); !e.empty()) {
        Stuck(e);
        return finish();
    }
    // Time already spent counts toward the total: 2 days with 5 s used leaves 172795 s. The result
    // can be ignored because finish returns exitCode_.
    Advance(options_.days * kDay - report_.simSeconds, true);
    return finish();
}

// Only reads what the run collected, so it also works for a run that stopped early.
void Soak::PrintSummary(std::ostream& out) const {
    const SoakReport& r = report_;
    const SoakPlayer::Tally& t = player_.tally();
    auto line = [&](SoakWatch::Kind k) {
        const SoakWatch::Gauge& g = watch_.gauge(k);
        auto v = [&](size_t x) { return SoakWatch::FormatValue(g, x); };
        // Limits are printed once the watch has its baseline; "(not held)" marks a gauge whose
        // limit is shown for information but not enforced.
        std::string bound = watch_.checking()
                                ? fmt::format(", bound {}{}", v(g.Limit()), g.checked ? "" : " (not held)")
                                : ", not checked (the run ended before the baseline hour did)";
        return fmt::format("  {:<18} start {}, end {}, peak {}; baseline {}, later peak {}{}\n", g.name,
                           v(g.first), v(g.last), v(g.peak), v(g.baseline), v(g.laterPeak), bound);
    };
    out << fmt::format(
        "soak: {} of game time ({:.2f} days, dt {} s, {} frames) in {:.1f} s of wall time: {:.0f}x real "
        "time; {} away\n",
        SoakWatch::FormatTime(r.simSeconds), r.simSeconds / kDay, options_.dt, r.frames, r.wallSeconds,
        r.wallSeconds > 0 ? r.simSeconds / r.wallSeconds : 0.0, SoakWatch::FormatTime(r.awaySeconds));
    out << fmt::format("  result: {}\n", exitCode_ == 0   ? "every promise kept"
                                         : exitCode_ == 1 ? "a promise broke (see above)"
                                                          : "the run could not go on (see above)");
    out << fmt::format(
        "  checks: {} (every {} s of game time); live heap from {}; peak resident set {:.1f} MiB\n", r.checks,
        options_.checkEvery, ProcessMemory::HeapSource(),
        // The kernel's mark is read approximately; never below a sample we took ourselves.
        static_cast<double>(std::max(ProcessMemory::PeakResidentBytes(), watch_.gauge(SoakWatch::rss).peak)) /
            (1024.0 * 1024.0));
    for (int k = 0; k < SoakWatch::kindCount; ++k) out << line(static_cast<SoakWatch::Kind>(k));
    // With a single day the list would only repeat the peaks above. The resident set's list stands
    // for all gauges in this test.
    if (watch_.gauge(SoakWatch::rss).dayPeaks.size() > 1) {
        out << "  peak of each game day:\n";
        for (int k = 0; k < SoakWatch::kindCount; ++k) {
            const SoakWatch::Gauge& g = watch_.gauge(static_cast<SoakWatch::Kind>(k));
            std::string days;
            for (size_t v : g.dayPeaks) days += (days.empty() ? "" : ", ") + SoakWatch::FormatValue(g, v);
            out << fmt::format("    {:<18} {}\n", g.name, days);
        }
    }
    out << fmt::format(
        "  play: rides served {}, visitors landed {}, peak visitors {} (pooled objects: {} visitors, {} "
        "boats), "
        "purchases {}, upgrades {}, levels gained {}, prestiges {}, offline collects {}, times away {}, "
        "restarts {}\n",
        r.ridesServed, r.visitorsLanded, r.peakVisitors, r.peakPooledVisitors, r.peakPooledBoats, t.purchases,
        t.upgrades, t.levelUps, t.prestiges, t.collects, r.aways, r.restarts);
    out << fmt::format("  log: {} lines\n", r.logLines);
    for (const auto& [text, count] : r.logSample) out << fmt::format("    {:>6} x {}\n", count, text);
}
