#pragma once
// The soak run: the real game, headless, plays a full park for days of game time with a
// scripted player, and checks the park's promises every simulated minute: balances finite
// and never below zero, the world's visitor count matching the visitors the piers hold,
// pools within the cap, routines, event subscribers, scene objects and memory flat. It
// also pauses (time away, offline earnings), restarts (the save must bring back what it
// wrote, and the old run must leave no subscriber behind) and prestiges (a scene reload).

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/SoakPlayer.h"
#include "app/sim/SoakWatch.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "scenes/GameLauncher.h"

namespace engine {
class LogCapture;
}

struct SoakOptions {
    std::string dataFolder = "assets/design";
    std::string worldFolder = "assets/world";
    std::string saveFolder;  // empty: a new temporary folder, removed at the end
    uint64_t seed = 1;
    double days = 1;
    double dt = 0.25;  // coarser than the game's 1/60 s so that a day takes minutes
    std::string now = "2026-01-01T09:00:00Z";
    int buildLevel = 5;              // every card of the full park upgraded to this level first
    double checkEvery = 60;          // invariants and gauges
    double playEvery = 180;          // the player's visits
    double awayEvery = 2 * 3600.0;   // pause, time away, resume (first at 2 h 30 min)
    double awaySeconds = 20 * 60.0;  // how long each time away lasts on the wall clock
    double restartEvery = 6 * 3600.0;
    double prestigeEvery = 24 * 3600.0;  // due from 18 h into each day; 0: never
    SoakBounds bounds;
    bool progress = false;  // one line per simulated hour on the error stream
};

struct SoakReport {
    double simSeconds = 0;   // game time played
    double awaySeconds = 0;  // wall-clock time skipped while paused or closed
    double wallSeconds = 0;
    long frames = 0;
    long checks = 0;
    long ridesServed = 0;     // tickets paid at rides
    long visitorsLanded = 0;  // tickets paid at piers
    long restarts = 0;
    long aways = 0;
    long peakVisitors = 0;
    long pooledVisitors = 0;  // visitor objects of all piers' pools, handed out or idle
    long peakPooledVisitors = 0;
    long peakPooledBoats = 0;
    long logLines = 0;
    std::map<std::string, long> logSample;  // the first distinct log lines, with their counts
};

class Soak {
public:
    Soak(SoakOptions options, std::ostream& out, std::ostream& err);
    ~Soak();

    // 0: every promise kept; 1: one broke (named on the error stream); 2: the game could
    // not start or the player could not do what the game offered.
    int Run();
    void PrintSummary(std::ostream& out) const;

    const SoakReport& report() const { return report_; }
    const SoakWatch& watch() const { return watch_; }
    const SoakPlayer::Tally& tally() const { return player_.tally(); }

private:
    struct Snapshot;

    bool Launch();
    bool Relaunch(double awaySeconds);
    void Subscribe();
    bool Advance(double seconds, bool play);
    bool WaitForWorld();
    bool Check(double minute);
    bool CheckReload();
    bool Broken(const std::string& what);
    bool Stuck(const std::string& what);
    void TakeLog();
    World* world() const;

    SoakOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<engine::LogCapture> log_;
    GameLauncher launcher_;
    SoakPlayer player_;
    SoakWatch watch_;
    SoakReport report_;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription ticketSubscription_;
    engine::Ref<World> world_;
    bool worldSpawned_ = false;
    std::unique_ptr<Snapshot> beforeReload_;
    std::string ownFolder_;
    int exitCode_ = 0;
};
