#pragma once
// The balance runner: a new game played headless from its first page with a scripted
// player of one kind (BalancePlayer), through prestiges, for hours of game time (greedy)
// or of wall-clock time (casual and idle, whose breaks pass on the fake clock). It writes
// what a designer reads the economy from: milestones.csv (the time of every park level,
// ride bought and prestige), samples.csv (one row per game minute) and run.json (the run's
// settings and the figures measured once, such as an hour away against an hour of play).
//
// The hour away is measured on a branch of the save: it is taken when the greedy player
// first has every ride of the run and starts saving for the prestige (the park then earns
// at a steady rate), or at the run's end if that never comes. After the run the game is
// started again twice from that save: once played for an hour (no video, the prestige held
// back), once opened an hour after it and the offline offer collected without the video.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/BalancePlayer.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "scenes/GameLauncher.h"

namespace engine {
class LogCapture;
}

struct BalanceOptions {
    std::string dataFolder = "assets/design";
    std::string worldFolder = "assets/world";
    std::string outFolder = "balance";
    uint64_t seed = 1;
    double hours = 8;
    double dt = 1.0 / 30.0;  // the sim's step: coarser frames slow the early park measurably
    std::string now = "2026-01-01T09:00:00Z";
    BalancePlayer::Kind kind = BalancePlayer::Kind::greedy;
    bool progress = true;  // one line per game hour on the error stream
};

class Balance {
public:
    Balance(BalanceOptions options, std::ostream& err);
    ~Balance();

    // 0: the run was played and written; 2: the game could not start, the player got stuck
    // or the outputs could not be written (the reason on the error stream).
    int Run();

    double wallSeconds() const { return wallSeconds_; }

private:
    struct Minute;

    bool Launch();
    void Subscribe();
    bool Tick();
    bool RunFor(double seconds);
    bool Play(double sessionSeconds, double visitEvery);
    bool Away(double seconds, bool video);
    bool Visit(bool video);
    bool TakeBranch(const char* where);
    bool Relaunch(const std::string& record, engine::DateTime clock);
    bool MeasureHourAway();
    void Sample();
    void Milestone(const std::string& event, const std::string& detail, double value = 0);
    bool Stuck(const std::string& what);
    bool Write();
    World* world() const;
    double realSeconds() const { return game_ + away_; }

    BalanceOptions options_;
    std::ostream& err_;
    std::unique_ptr<engine::LogCapture> log_;
    GameLauncher launcher_;
    BalancePlayer player_;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription ticketSubscription_;
    engine::Subscription rideExpSubscription_;
    engine::Subscription passiveExpSubscription_;
    engine::Ref<World> world_;
    bool worldSpawned_ = false;
    std::string saveFolder_;

    double game_ = 0;  // game time played
    double away_ = 0;  // wall-clock time away
    double nextSample_ = 60;
    double earnedThisMinute_ = 0;
    double earnedTotal_ = 0;
    // Experience of the current run by source, logged at each level-up so the level table
    // can be recalibrated when the sources' weights change (scripts/balance_exp_table.py).
    long upgradesThisRun_ = 0;
    double otherExpThisRun_ = 0;
    int seenLevel_ = 0;
    int seenPrestiges_ = 0;
    double runStart_ = 0;  // game time the current run (since the last prestige) began
    // Waiting with nothing affordable: since when, the longest so far, and per window.
    double waitingSince_ = -1;
    double longestWait_ = 0;
    double firstPlayEnd_ = -1;
    double purse_ = 0;  // the coins the first play left
    double spentSinceFirstPlay_ = 0;
    double firstUpgradeFromEarnings_ = -1;
    bool lastVisitCollected_ = false;
    double awayRatio_ = -1, awayCoins_ = 0, hourOfPlayCoins_ = 0;
    std::vector<double> earnedByMinute_;
    // The shown rate integrated over the current minute, so a sample compares the average
    // rate shown with the coins paid in the same minute.
    double rateSeconds_ = 0, rateCoins_ = 0;
    // The branch for the hour away: the save record, its clock, when and why it was taken.
    std::string branchRecord_;
    engine::DateTime branchClock_;
    double branchAt_ = -1;
    std::string branchWhere_;
    bool measuring_ = false;  // playing a branch: no samples, milestones or waits
    bool holdPrestige_ = false;
    std::string samples_;
    std::string milestones_;
    double wallSeconds_ = 0;
};
