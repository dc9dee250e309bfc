#pragma once
// The soak's scripted player. It plays through the game's own buttons (SimPlayer): buys
// and upgrades what it can afford, levels the park up when the bar is full, collects the
// offline earnings it is offered (every other time through the doubling video), continues
// after a prestige and prestiges when asked to. Building the full park at the start it
// gives itself whatever coins and gems each purchase lacks.

#include <string>
#include <vector>

class UpgradeButton;
class World;

class SoakPlayer {
public:
    struct Tally {
        long upgrades = 0;   // levels bought on upgrade cards
        long purchases = 0;  // rides and piers bought from their cards, bridges from their signs
        long levelUps = 0;   // park levels gained
        long collects = 0;   // offline earnings collected
        long prestiges = 0;
    };

    // The save text of a new game turned into that of a player who has finished the guided
    // first play and climbed the park's level ladder up to the last level that offers a
    // structure: every structure a level offers is offered (not built; bridges built where a
    // level builds them), the shop's premium structures owned at level 1. Empty on a text
    // that is not a save.
    static std::string FullParkRecord(const std::string& newGameText, std::string* error);

    // Buys everything offered and upgrades every card to at least `level`, paying what the
    // wallet lacks from a gift first. Empty, or what could not be built.
    std::string BuildFullPark(World& world, int level);

    // One visit of the player. With prestigeDue it prestiges when the game allows it
    // (`prestiged` tells it did: the game is restarting). Empty, or why a button that the
    // game showed as usable did not work.
    std::string Round(World& world, bool prestigeDue, bool& prestiged);

    const Tally& tally() const { return tally_; }
    // Adds the park levels gained since the last look (a doubled level-up pays after its video).
    void CountLevels();

    // The cards of the upgrade panel's list (shown or not).
    static std::vector<UpgradeButton*> Cards();
    // The level the save holds for a structure (0: offered, not built; -1: not in the park).
    static int SavedLevel(const std::string& uid);
    // Whether a card offers a purchase or an upgrade.
    static bool Buyable(const UpgradeButton* card);
    // Presses the panel's close button when it is shown.
    static std::string ClosePanel(const char* panel);
    // Taps every bridge sign that shows the wallet covers it (with giveLacking, topping the
    // wallet up first).
    std::string BuyBridges(World& world, bool giveLacking);

private:
    std::string UpgradeAffordable(int maxClicks);

    Tally tally_;
    int seenLevel_ = -1;
    long levelUpClicks_ = 0;
};
