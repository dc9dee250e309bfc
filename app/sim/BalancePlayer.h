#pragma once
// The balance runner's scripted player: plays the guided first play through its pages and
// taps, then, on each visit, continues after a prestige, collects the offline earnings it
// is offered, levels the park up at once, prestiges when the price is in the wallet (saving
// for it once the level is reached), and buys the cheapest coin-priced upgrade or ride it
// can afford until nothing is left (bridges from their signs, through the soak's player).
// Every action is a press of the game's own buttons (SimPlayer).

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/SoakPlayer.h"
#include "core/SuperBigFloat.h"

class World;

class BalancePlayer {
public:
    // greedy: always there; casual: 20-minute sessions with 1-hour breaks, half the
    // offline earnings doubled by a video; idle: opens the game twice a day.
    enum class Kind { greedy, casual, idle };
    static bool ParseKind(const std::string& text, Kind& kind);
    static const char* KindName(Kind kind);

    struct Purchase {
        std::string uid;
        bool newRide = false;  // a ride, pier or bridge built (not a level on a built one)
        double price = 0;      // coins paid
    };
    // What one visit did.
    struct Visit {
        bool anyAffordable = false;  // something coin- or gem-priced could be bought when it came
        bool prestiged = false;      // the game is restarting into the next run
        bool collected = false;
        double collectedCoins = 0;
        bool waitingForVideo = false;
        bool savingForPrestige = false;  // the prestige is ready: the player saves for its price
        std::vector<Purchase> bought;
    };

    // Plays the guided first play; `run` advances the game by that many seconds (false: the
    // game stopped). Empty, or the step it could not get past.
    std::string PlayFirstPlay(World& world, const std::function<bool(double)>& run);

    // One visit; `video`: collect the offline earnings through the doubling video;
    // `holdPrestige`: keep saving for a ready prestige instead of taking it, buying nothing
    // (an hour of play measured in one park at a steady rate).
    std::string Round(World& world, bool video, Visit& visit, bool holdPrestige = false);

    // Something could be bought now (a card's price or a bridge sign the wallet covers).
    static bool AnythingAffordable(World& world);

private:
    std::string BuyCheapest(World& world, bool savingForPrestige, Visit& visit);
    bool PrestigeReady(double& price) const;

    SoakPlayer soak_;
};

constexpr std::array<std::string_view, 3> EnumNames(BalancePlayer::Kind) {
    return {"greedy", "casual", "idle"};
}
