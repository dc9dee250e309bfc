/*
 * Plays a new game headless with a scripted player and turns what happens into CSV rows and a JSON
 * summary. Run launches the game, plays the guided start, then alternates visits with engine
 * ticks; game time advances in Tick, which spots prestiges and level-ups by comparing the save
 * with the values last seen. Ticket coins and experience arrive separately, through event handlers
 * attached when a park spawns. A greedy run ends by reopening the game from a saved branch with
 * recording switched off. A helper that fails prints the reason and returns false, and its callers
 * stop there.
 */
#include "app/sim/Balance.h"

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/sim/HeadlessStart.h"
#include "app/sim/SimPlayer.h"
#include "data/Database.h"
#include "data/GameServices.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "park/GameController.h"
#include "park/Piers.h"
#include "park/Structures.h"
#include "park/World.h"
#include "platform/SandboxAds.h"
#include "save/PlayerSave.h"
#include "save/SaveDateTime.h"

namespace {

// The notation counts groups of three decimal digits: value 2.5 with notation 2 gives 2.5 * 10^6,
// or 2,500,000.
double Coins(const SuperBigFloat& a) {
    return static_cast<double>(a.value) * std::pow(10.0, 3.0 * a.notation);
}

// Gaps shorter than this are the player's own rhythm, not waiting.
constexpr double kShortestWait = 10;

}  // namespace

// options_ is declared before launcher_, so the folders are read from the member already moved in,
// not from the emptied parameter.
Balance::Balance(BalanceOptions options, std::ostream& err)
    : options_(std::move(options)),
      err_(err),
      launcher_(LaunchOptions{options_.dataFolder, options_.worldFolder, 3}) {}

Balance::~Balance() {
    subscriptions_.clear();
    ticketSubscription_.Reset();
    launcher_.Shutdown();
    if (!saveFolder_.empty()) {
        // The error_code overload keeps a failed delete from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(saveFolder_, ec);
    }
}

// world_ keeps its reference through a scene load, so the flag decides: null from the load until
// the next park has spawned. Callers ask again after ticking instead of keeping the pointer.
World* Balance::world() const {
    return worldSpawned_ ? world_.get() : nullptr;
}

// Returns false in every case, so a failing step can report and leave in one statement.
bool Balance::Stuck(const std::string& what) {
    err_ << "balance: at " << fmt::format("{:.0f}", game_) << " s of game time: " << what << "\n";
    return false;
}

bool Balance::Launch() {
    // Created before the game starts, so that start-up messages are captured too.
    log_ = std::make_unique<engine::LogCapture>();
    std::string error;
    if (!HeadlessStart::Prepare("isleopolis-balance", "", options_.now, options_.seed, saveFolder_, error))
        return Stuck(error);
    if (!launcher_.Launch(&error)) return Stuck(error);
    // Comes after the launch because it needs the running engine's scene manager.
    Subscribe();
    return true;
}

// Called after each launch. Clearing first keeps a relaunch from leaving two spawn handlers that
// would count each ticket twice.
void Balance::Subscribe() {
    subscriptions_.clear();
    worldSpawned_ = false;
    subscriptions_.push_back(GameController::onWorldSpawned.Subscribe([this](World* w) {
        worldSpawned_ = true;
        world_ = w;
        // Rides replace the ticket event's subscribers when they start, so listen from here.
        ticketSubscription_ = Structures::onReceiveTicketPrice.Subscribe(
            [this](const SuperBigFloat& amount, Structures*, Visitor*) {
                const double coins = Coins(amount);
                earnedThisMinute_ += coins;
                earnedTotal_ += coins;
            });
        // An upgrade or build is the one experience gain of its size; guests and the timer are small.
        rideExpSubscription_ = Structures::onEXPChanged.Subscribe([this](float exp, Experience*) {
            // Without design data the value is -1, which no positive gain equals, so gains then
            // count as other experience.
            const Database* design = GameServices::Design();
            const float upgrade = design ? design->data.experienceDatas.structuresUpgradeExp : -1.0f;
            if (exp == upgrade)
                ++upgradesThisRun_;
            else
                otherExpThisRun_ += exp;
        });
        passiveExpSubscription_ = GameController::onEXPChanged.Subscribe(
            [this](float exp, Experience*) { otherExpThisRun_ += exp; });
    }));
    // A loaded scene means the former park is gone; the flag comes back with the next spawn event.
    subscriptions_.push_back(
        launcher_.engine().scenes().sceneLoaded.Subscribe([this](engine::Scene&) { worldSpawned_ = false; }));
}

// Appends one CSV row; the run column counts from 1, so it is the number of prestiges seen plus
// one. The detail goes in unquoted and must hold no comma, which is why callers join several
// figures with spaces.
void Balance::Milestone(const std::string& event, const std::string& detail, double value) {
    if (measuring_) return;
    milestones_ += fmt::format("{:.2f},{:.2f},{},{},{},{:.6g}\n", game_, realSeconds(), seenPrestiges_ + 1,
                               event, detail, value);
}

void Balance::Sample() {
    const PlayerSave& save = GameLauncher::playerSave();
    World* w = world();
    const double rate = w ? Coins(w->GetIdleEarning(true)) : 0;
    // With 100 coins/s shown for half the minute and 200 for the other half, the sums are 9000
    // coins over 60 s, an average of 150. If no park stood during the minute, there is nothing to
    // divide and the current rate is used.
    const double average = rateSeconds_ > 0 ? rateCoins_ / rateSeconds_ : rate;
    // The minute comes from the planned sample time, not from game_, so rows stay numbered 1, 2, 3
    // even when a tick lands slightly past the mark. The order of values must match the header in
    // Write.
    samples_ += fmt::format("{},{:.2f},{:.2f},{},{},{:.6g},{:.6g},{:.6g},{:.6g},{:.2f},{:.6g}\n",
                            static_cast<long>(std::lround(nextSample_ / 60)), game_, realSeconds(),
                            seenPrestiges_ + 1, save.data.experience.lv, Coins(save.data.softCurrency), rate,
                            earnedThisMinute_, Coins(save.data.experience.currentExp), longestWait_, average);
    earnedByMinute_.push_back(earnedThisMinute_);
    earnedThisMinute_ = 0;
    rateSeconds_ = rateCoins_ = 0;
}

bool Balance::Tick() {
    // The engine steps first, so everything below reads the state this tick produced.
    launcher_.engine().Tick(static_cast<float>(options_.dt));
    game_ += options_.dt;
    if (log_) log_->Take();  // the game's log is not the report
    // A branch being measured leaves here, before it can add samples or disturb the seen level and
    // prestige count of the main run.
    if (measuring_) return true;
    if (World* w = world()) {
        rateCoins_ += Coins(w->GetIdleEarning(true)) * options_.dt;
        rateSeconds_ += options_.dt;
    }
    const PlayerSave& save = GameLauncher::playerSave();
    if (save.data.prestigeCount > seenPrestiges_) {
        // Updated before the row is written, so the row already belongs to the new run: the first
        // prestige logs detail 1 in run 2.
        seenPrestiges_ = save.data.prestigeCount;
        Milestone("prestige", std::to_string(seenPrestiges_));
        runStart_ = game_;
        upgradesThisRun_ = 0;
        otherExpThisRun_ = 0;
        // Taken over here so that the level reset of a prestige is not seen below as a level
        // change.
        seenLevel_ = save.data.experience.lv;
        waitingSince_ = -1;
    }
    if (save.data.experience.lv != seenLevel_) {
        // A level is logged when it rises from a known one; a first reading or a drop just updates
        // seenLevel_. The value is the time within the run: a level reached at 7500 s in a run
        // begun at 7200 s gives 300.
        if (save.data.experience.lv > seenLevel_ && seenLevel_ > 0) {
            Milestone("park_level", std::to_string(save.data.experience.lv), game_ - runStart_);
            Milestone("level_experience",
                      fmt::format("{} upgrades {:.6g} other", upgradesThisRun_, otherExpThisRun_),
                      Coins(save.data.experience.currentExp));
        }
        seenLevel_ = save.data.experience.lv;
    }
    // Adding 1/30 over and over can end a hair below 60, and without the margin the sample would
    // slip to the next tick. At most one sample is taken per tick, so dt has to stay below a
    // minute.
    if (game_ + 1e-9 >= nextSample_) {
        Sample();
        nextSample_ += 60;
    }
    // The remainder is below one step just on the first tick of each hour, which gives one line
    // per hour.
    if (options_.progress && std::fmod(game_ + 1e-9, 3600) < options_.dt) {
        err_ << fmt::format(
            "[balance {} seed {}] game {:.0f} h, real {:.1f} h, park level {}, prestiges {}\n",
            BalancePlayer::KindName(options_.kind), options_.seed, game_ / 3600, realSeconds() / 3600,
            save.data.experience.lv, save.data.prestigeCount);
    }
    return true;
}

bool Balance::RunFor(double seconds) {
    const double end = game_ + seconds;
    // Runs whole ticks, so it may overshoot by less than one step.
    while (game_ + 1e-9 < end) {
        if (!Tick()) return false;
    }
    return true;
}

bool Balance::Visit(bool video) {
    World* w = world();
    if (!w) return true;  // loading
    BalancePlayer::Visit visit;
    lastVisitCollected_ = false;
    if (std::string e = player_.Round(*w, video, visit, holdPrestige_); !e.empty()) return Stuck(e);
    lastVisitCollected_ = visit.collected;
    // On a branch the purchases still happen, but nothing about them is recorded.
    if (measuring_) return true;
    // branchAt_ is negative until a branch exists, so this happens once. A visit that has just
    // prestiged is left out because its save already belongs to the next run.
    if (visit.savingForPrestige && !visit.prestiged && branchAt_ < 0 &&
        options_.kind == BalancePlayer::Kind::greedy && !TakeBranch("saving for the first prestige"))
        return false;
    // When a video is still playing the collected coins are 0, so no row is written here; Away
    // logs the amount once it is paid.
    if (visit.collected && visit.collectedCoins > 0)
        Milestone("collect", video ? "video" : "free", visit.collectedCoins);
    if (visit.prestiged || visit.waitingForVideo) return true;
    // Waiting: from the visit that left nothing affordable to the one that finds something.
    if (visit.anyAffordable && waitingSince_ >= 0) {
        // Waits are as fine as the spacing of visits. Nothing affordable at 100 s and something at
        // 130 s gives a row with detail 100.00 and value 30; a wait under 10 s gets no row but
        // still counts towards the longest.
        const double wait = game_ - waitingSince_;
        if (wait >= kShortestWait) Milestone("wait", fmt::format("{:.2f}", waitingSince_), wait);
        longestWait_ = std::max(longestWait_, wait);
        waitingSince_ = -1;
    }
    for (const BalancePlayer::Purchase& p : visit.bought) {
        if (p.newRide) Milestone("ride_bought", p.uid, p.price);
        if (firstPlayEnd_ >= 0 && firstUpgradeFromEarnings_ < 0) {
            spentSinceFirstPlay_ += p.price;
            // Finds the first purchase the starting purse could not have covered. With a purse of
            // 500, buying for 300 and then 250 makes 550, so the second is the first that needed
            // earnings. The margin absorbs rounding in the sums.
            if (spentSinceFirstPlay_ > purse_ + 1e-6) {
                firstUpgradeFromEarnings_ = game_ - firstPlayEnd_;
                Milestone("first_upgrade_from_earnings", p.uid, firstUpgradeFromEarnings_);
            }
        }
    }
    // The park is compared again because the visit may have set off a reload, and a park that is
    // gone must not be asked for prices.
    if (waitingSince_ < 0 && w == world() && !BalancePlayer::AnythingAffordable(*w)) waitingSince_ = game_;
    return true;
}

// Plays a session: a visit every `visitEvery` seconds of game time.
bool Balance::Play(double sessionSeconds, double visitEvery) {
    const double end = game_ + sessionSeconds;
    // The first visit is due at once. A 1200 s session with visits every 15 s makes 80 of them, at
    // 0, 15 and so on up to 1185. A session of zero or negative length does nothing and succeeds.
    double nextVisit = game_;
    while (game_ + 1e-9 < end) {
        if (game_ + 1e-9 >= nextVisit) {
            nextVisit += visitEvery;
            if (!Visit(false)) return false;
        }
        if (!Tick()) return false;
    }
    return true;
}

// The app goes to the background for `seconds` of wall-clock time and comes back; the
// player then collects what the park earned meanwhile.
bool Balance::Away(double seconds, bool video) {
    waitingSince_ = -1;  // time away is not time spent waiting in the game
    // The clock must jump between pause and resume, so that the game finds the whole gap when it
    // comes back. The time goes to away_ alone: it counts as real time, not as game time.
    engine::Application::SetPaused(true);
    engine::Clock::Skip(seconds);
    away_ += seconds;
    engine::Application::SetPaused(false);
    // At the default step this is about 1.3 s of game time, letting the game react to the return
    // before the player looks.
    for (int i = 0; i < 40; ++i) {
        if (!Tick()) return false;
    }
    const PlayerSave& save = GameLauncher::playerSave();
    const double before = Coins(save.data.softCurrency);
    const double earnedBefore = earnedTotal_;
    if (!Visit(video)) return false;
    if (!video || !lastVisitCollected_) return true;
    // The doubled amount is paid when the video ends; the visit buys nothing meanwhile.
    if (!RunFor(10)) return false;
    // Tickets paid during the video are taken out: a wallet going from 1000 to 1450 with 50 from
    // tickets means the video paid 400.
    Milestone("collect", "video", Coins(save.data.softCurrency) - before - (earnedTotal_ - earnedBefore));
    return true;
}

// The save as it stands, for the hour-away branch: written without a quit time, since the
// player does not leave the main run here.
bool Balance::TakeBranch(const char* where) {
    PlayerSave& save = GameLauncher::playerSave();
    save.Save(true);
    // The record is read back from the stored preferences, so a save that never reached them is
    // caught here and not at the relaunch.
    if (!engine::PlayerPrefs::HasKey(PlayerSave::kSaveKey))
        return Stuck("no save to branch the hour away from");
    branchRecord_ = engine::PlayerPrefs::GetString(PlayerSave::kSaveKey);
    branchClock_ = engine::Clock::UtcNow();
    branchAt_ = game_;
    branchWhere_ = where;
    return true;
}

// Closes the game and opens it on `record` with the clock at `clock`, as a phone would after
// the player left with that save.
bool Balance::Relaunch(const std::string& record, engine::DateTime clock) {
    engine::Application::SetPaused(true);  // the phone pauses an app before it closes
    // Written after the pause, so that it replaces anything the game stores when pausing.
    engine::PlayerPrefs::SetString(PlayerSave::kSaveKey, record);
    engine::PlayerPrefs::Save();
    subscriptions_.clear();
    ticketSubscription_.Reset();
    launcher_.Shutdown();
    // The clock is set before the launch, so the new game never sees the time of the session just
    // closed.
    engine::Clock::SetFake(clock);
    std::string error;
    if (!launcher_.Launch(&error)) return Stuck(error);
    Subscribe();
    for (int i = 0; i < 120 && !world(); ++i) {
        if (!Tick()) return false;
    }
    if (!world()) return Stuck("the park did not spawn from the branched save");
    return true;
}

// Both sides of the hour away from the same branched save: an hour played (tickets paid)
// against the offline offer an hour later, both without the video.
bool Balance::MeasureHourAway() {
    if (branchAt_ < 0 && !TakeBranch("the run's end")) return false;
    // Parsing with exceptions off yields a discarded value on bad text, which the object test
    // below rejects.
    nlohmann::json record = nlohmann::json::parse(branchRecord_, nullptr, false);
    if (!record.is_object()) return Stuck("the branched save is not a JSON record");
    // Both branch runs move these clocks; they are put back afterwards so that the report shows
    // the main run's times.
    const double savedGame = game_, savedAway = away_;
    measuring_ = true;
    holdPrestige_ = true;
    record["dtOnQuit"] = "";  // played on at once: nothing to offer
    bool ok = Relaunch(record.dump(), branchClock_);
    // Taken after the relaunch, so tickets paid while the park was starting are not part of the
    // hour.
    const double earnedBefore = earnedTotal_;
    ok = ok && Play(3600, 2);
    hourOfPlayCoins_ = earnedTotal_ - earnedBefore;
    // The player left at the branch and comes back an hour later.
    const std::string left = SaveDateTime::ToText(branchClock_);
    // Both times are the branch's, and the relaunch sets the clock 3600 s later, so the game sees
    // one hour of absence.
    record["dtOnQuit"] = left;
    record["dtOnAwayCounted"] = left;
    ok = ok && Relaunch(record.dump(), branchClock_.AddSeconds(3600));
    awayCoins_ = 0;
    // Waits up to 60 ticks for the offer. If none appears this is no failure: the round below then
    // collects nothing and the wallet difference is used.
    for (int i = 0; ok && i < 60 && !SimPlayer::PanelShown("OfflinePanel"); ++i) ok = Tick();
    if (ok) {
        const PlayerSave& save = GameLauncher::playerSave();
        const double before = Coins(save.data.softCurrency);
        BalancePlayer::Visit visit;
        World* w = world();
        if (!w) {
            ok = Stuck("the park did not come back after the hour away");
        } else if (std::string e = player_.Round(*w, false, visit, true); !e.empty()) {
            ok = Stuck(e);
        } else {
            awayCoins_ = visit.collected ? visit.collectedCoins : Coins(save.data.softCurrency) - before;
        }
    }
    // Must be off before the milestone below, which would otherwise be dropped.
    measuring_ = false;
    holdPrestige_ = false;
    game_ = savedGame;
    away_ = savedAway;
    earnedTotal_ = earnedBefore;
    // 12,000 coins away against 48,000 played gives 0.25. An hour that earned nothing gives 0 and
    // avoids the division.
    awayRatio_ = hourOfPlayCoins_ > 0 ? awayCoins_ / hourOfPlayCoins_ : 0;
    Milestone("hour_away", fmt::format("{:.6g}", hourOfPlayCoins_), awayCoins_);
    return ok;
}

bool Balance::Write() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A failure here is not checked, since opening the files in that folder then fails and is
    // reported.
    fs::create_directories(options_.outFolder, ec);
    auto put = [&](const char* name, const std::string& text) {
        std::ofstream f(fs::path(options_.outFolder) / name, std::ios::binary | std::ios::trunc);
        f << text;
        return static_cast<bool>(f);
    };
    nlohmann::ordered_json run;
    run["player"] = BalancePlayer::KindName(options_.kind);
    run["seed"] = options_.seed;
    run["hours"] = options_.hours;
    run["dt"] = options_.dt;
    run["gameSeconds"] = game_;
    run["realSeconds"] = realSeconds();
    // Figures that were never measured keep their starting -1, such as the branch time of a casual
    // or idle run.
    run["firstPlayEnd"] = firstPlayEnd_;
    run["firstUpgradeFromEarnings"] = firstUpgradeFromEarnings_;
    run["hourOfPlayCoins"] = hourOfPlayCoins_;
    run["hourAwayCoins"] = awayCoins_;
    run["hourAwayRatio"] = awayRatio_;
    run["hourAwayAt"] = branchAt_;
    run["hourAwayWhere"] = branchWhere_;
    run["earnedTotal"] = earnedTotal_;
    run["prestiges"] = seenPrestiges_;
    if (!put("samples.csv",
             "minute,game_s,real_s,run,park_level,coins,rate_shown,earned,experience,longest_wait_s,"
             "rate_shown_avg\n" +
                 samples_) ||
        !put("milestones.csv", "game_s,real_s,run,event,detail,value\n" + milestones_) ||
        !put("run.json", run.dump(2) + "\n"))
        return Stuck("cannot write the outputs to " + options_.outFolder);
    return true;
}

int Balance::Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    // Each way out passes through this, so the wall time is set on failure too.
    auto finish = [&](int code) {
        wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        return code;
    };
    if (!Launch()) return finish(2);
    for (int i = 0; i < 60 && !world(); ++i) {
        if (!Tick()) return finish(2);
    }
    if (!world()) return finish(Stuck("the park did not spawn") ? 0 : 2);
    seenLevel_ = GameLauncher::playerSave().data.experience.lv;
    // RunFor is handed in so that the first play passes through Tick and is sampled like the rest.
    if (std::string e = player_.PlayFirstPlay(*world(), [this](double s) { return RunFor(s); }); !e.empty())
        return finish(Stuck(e) ? 0 : 2);
    firstPlayEnd_ = game_;
    purse_ = Coins(GameLauncher::playerSave().data.softCurrency);
    Milestone("first_play_end", "", purse_);
    const double limit = options_.hours * 3600;
    bool ok = true;
    switch (options_.kind) {
        case BalancePlayer::Kind::greedy:
            // The limit includes the time the first play took.
            ok = Play(limit - game_, 2) && MeasureHourAway();
            break;
        case BalancePlayer::Kind::casual:
            // A round is 20 minutes played and an hour away, 4800 s, so 8 hours take six rounds.
            // The limit is tested between rounds, so the last may run past it. Odd sessions
            // collect by video: the first break is free, the second doubled.
            for (int session = 0; ok && realSeconds() < limit; ++session) {
                ok = Play(20 * 60, 15) && Away(3600, session % 2 == 1);
            }
            break;
        // Play and break together fill 12 hours, which makes two visits to the game per day.
        case BalancePlayer::Kind::idle:
            while (ok && realSeconds() < limit) ok = Play(5 * 60, 15) && Away(12 * 3600 - 5 * 60, false);
            break;
    }
    Milestone("end", "", earnedTotal_);
    // The outputs are written even if the player got stuck, keeping what was recorded up to then;
    // the exit code is still 2.
    if (!Write()) return finish(2);
    return finish(ok ? 0 : 2);
}
