/*
 * Plays the game through its buttons and signs and reads the wallet and levels back from the save
 * to learn what each press did. PlayFirstPlay gets through the tutorial; after that each Round is
 * one visit, which clears waiting panels in a fixed order before it turns to the upgrade panel and
 * prestiges, saves or buys. Errors travel back as text, empty for success, while what was done
 * goes into the caller's Visit. A visit that finds or starts a video returns at once, and a later
 * one carries on when the video is gone.
 */
#include "app/sim/BalancePlayer.h"

#include <cmath>
#include <limits>
#include <optional>

#include "app/sim/SimPlayer.h"
#include "app/sim/SimTutorial.h"
#include "data/StructuresData.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Record.h"
#include "engine/UIWidgets.h"
#include "park/Island.h"
#include "park/Piers.h"
#include "park/PurchaseMe.h"
#include "park/Structures.h"
#include "park/Tap.h"
#include "park/World.h"
#include "platform/SandboxAds.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"
#include "ui/TutorialManager.h"
#include "ui/UI_Panel.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"

namespace {

// A plain double for differences and reports: 1.5 with notation 1 gives 1500.
double Coins(const SuperBigFloat& a) {
    return static_cast<double>(a.value) * std::pow(10.0, 3.0 * a.notation);
}

// Picks the gem or the coin wallet; having exactly the price is enough.
bool Covers(const SuperBigFloat& price, bool gems) {
    const PlayerSave& save = GameLauncher::playerSave();
    return (gems ? save.data.hardCurrency : save.data.softCurrency).IsGreaterOrEqual(price);
}

// Looks through the islands first, then the piers, skipping empty slots. The pointer is not owned
// and is good just as long as the park stands; null means no structure has that id.
Structures* FindRide(World& world, const std::string& uid) {
    for (const auto& island : world.Islands()) {
        if (!island) continue;
        for (const auto& ref : island->Structures()) {
            if (ref && ref->GetStructureData().uniqueID == uid) return ref.get();
        }
    }
    for (const auto& ref : world.m_Piers()) {
        if (ref && ref->GetStructureData().uniqueID == uid) return ref.get();
    }
    return nullptr;
}

}  // namespace

// An unknown name leaves kind untouched, so a default set by the caller survives.
bool BalancePlayer::ParseKind(const std::string& text, Kind& kind) {
    const std::optional<Kind> found = engine::EnumFromName<Kind>(text);
    if (found) kind = *found;
    return found.has_value();
}

const char* BalancePlayer::KindName(Kind kind) {
    // The names are literals, so each view ends in a zero.
    const std::string_view name = engine::EnumToName(kind);
    // A value without a name falls back to greedy.
    return name.empty() ? "greedy" : name.data();
}

// The steps as a new player meets them: pages to acknowledge, the first ride's and the
// pier's signs, the first visitors (the paused ride hurried by taps), then five upgrades.
// A step that is not ready for its press yet (the camera still turning) is tried again.
std::string BalancePlayer::PlayFirstPlay(World& world, const std::function<bool(double)>& run) {
    constexpr double kStep = 0.25;
    constexpr double kLimit = 300;
    double sinceBoost = 0;
    // Up to 1200 passes of a quarter second. Each makes at most one press and then runs the game,
    // so a press that had no effect is repeated on a later pass.
    for (double t = 0; t < kLimit; t += kStep) {
        if (!TutorialManager::inTutorial.get()) return {};
        // If no state object comes back, the step is empty, no branch matches and the pass just
        // lets time go by.
        nlohmann::ordered_json state = SimTutorial::State();
        const std::string step = state.is_object() ? state.value("step", "") : "";
        if (step == "01" || step == "04") {
            SimTutorial::Ok();
        } else if (step == "02" || step == "03") {
            Structures* s = FindRide(world, step == "02" ? "ST00" : "PR00");
            // Null while the ride, its sign or the sign's tappable part is missing; the pass then
            // waits.
            engine::GameObject* sign = s && s->purchaseMe ? s->purchaseMe->TappablePart() : nullptr;
            if (sign && SimTutorial::Blocks(nullptr).empty()) Tap::onPurchaseTap.Invoke(sign);
        } else if (step == "06") {
            // Counts time in this step alone. A tap is due after 3 s, twelve passes; while the
            // ride cannot be tapped the count is kept, so the tap follows at the first chance.
            sinceBoost += kStep;
            Structures* s = FindRide(world, "ST00");
            engine::Collider* target = s ? s->tapBoostCollider.get() : nullptr;
            if (target && target->isActiveAndEnabled() && sinceBoost >= 3 &&
                SimTutorial::Blocks(nullptr).empty()) {
                sinceBoost = 0;
                Tap::onBoostTap.Invoke(target->gameObject());
            }
        } else if (step == "07") {
            SimPlayer::Open("UpgradePanel");
        } else if (step == "08") {
            // The result is not looked at: the press is repeated until the tutorial itself moves
            // on.
            if (SimPlayer::PanelShown("UpgradePanel")) SimPlayer::Upgrade("ST00");
        }
        if (!run(kStep)) return "the game stopped during the first play";
    }
    return "the first play did not end within " + std::to_string(static_cast<int>(kLimit)) + " s" +
           SimTutorial::Where();
}

// price is written just when the result is true. A button under a hidden panel is not active in
// the hierarchy, so the upgrade panel has to be open before this is asked.
bool BalancePlayer::PrestigeReady(double& price) const {
    engine::GameObject* go = engine::GameObject::Find("UI/UpgradePanel");
    auto* panel = go ? go->GetComponent<UpgradePanel>() : nullptr;
    if (!panel || !panel->prestigeButton || !panel->prestigeButton->gameObject()->activeInHierarchy() ||
        !panel->prestigeButton->interactable)
        return false;
    price = Coins(panel->prestigePrice);
    return true;
}

// Tests each card and each locked ride's sign against the wallet of its own currency, so a gem
// price counts as well as a coin price. It buys nothing and stops at the first match.
bool BalancePlayer::AnythingAffordable(World& world) {
    for (UpgradeButton* card : SoakPlayer::Cards()) {
        if (SoakPlayer::Buyable(card) && Covers(card->costToBuy, card->structuresData->IsHardCurrencyCost()))
            return true;
    }
    for (const auto& island : world.Islands()) {
        if (!island) continue;
        for (const auto& ref : island->Structures()) {
            Structures* s = ref.get();
            if (!s || !s->purchaseMe || !s->IsLock()) continue;
            PurchaseMe& sign = *s->purchaseMe;
            if (sign.TappablePart() && Covers(sign.price, s->GetStructureData().IsHardCurrencyCost()))
                return true;
        }
    }
    return false;
}

// The cheapest coin-priced card first, again and again: levels on cheap rides are the
// quickest return, and gems are kept for bridges.
std::string BalancePlayer::BuyCheapest(World& world, bool savingForPrestige, Visit& visit) {
    PlayerSave& save = GameLauncher::playerSave();
    // Caps one visit at 400 purchases; whatever is still affordable is left to the next visit.
    for (int clicks = 0; clicks < 400; ++clicks) {
        // Checked before every purchase, since the panel may have closed after the last one.
        if (!SimPlayer::PanelShown("UpgradePanel")) {
            if (std::string e = SimPlayer::Open("UpgradePanel"); !e.empty()) return e;
        }
        UpgradeButton* pick = nullptr;
        for (UpgradeButton* card : SoakPlayer::Cards()) {
            if (!SoakPlayer::Buyable(card) || card->structuresData->IsHardCurrencyCost()) continue;
            if (!save.data.softCurrency.IsGreaterOrEqual(card->costToBuy)) continue;
            // The comparison is strict, so the first card wins a tie: of 300, 120 and 120 the
            // second is picked.
            if (!pick || pick->costToBuy.IsGreater(card->costToBuy)) pick = card;
        }
        // While saving, the loop ends on its first pass with no card bought, but the panel is
        // still closed and the bridges below are still tried.
        if (!pick || savingForPrestige) break;
        // The style is read before the press, because building the ride changes what its card
        // offers.
        const bool buying = pick->style == UpgradeButton::Style::readyToBuy;
        const std::string uid = pick->structuresData->uniqueID;
        const int before = SoakPlayer::SavedLevel(uid);
        const double coinsBefore = Coins(save.data.softCurrency);
        if (std::string e = SimPlayer::Upgrade(uid); !e.empty()) return "upgrading " + uid + ": " + e;
        // A press that reports success must also raise the saved level; otherwise the same card
        // would be picked again until the cap.
        if (SoakPlayer::SavedLevel(uid) <= before)
            return "the card of " + uid + " showed it affordable but left it at level " +
                   std::to_string(before);
        // The price is what left the wallet, not what the card showed.
        visit.bought.push_back({uid, buying, coinsBefore - Coins(save.data.softCurrency)});
    }
    if (std::string e = SoakPlayer::ClosePanel("UpgradePanel"); !e.empty()) return e;
    // Bridges open the next island: worth their gems at once.
    std::vector<std::string> locked;
    // Notes what is locked beforehand, because BuyBridges gives back just an error text; those
    // with a level afterwards are the ones it built.
    for (const auto& island : world.Islands()) {
        if (!island) continue;
        for (const auto& ref : island->Structures()) {
            if (ref && ref->purchaseMe && ref->IsLock()) locked.push_back(ref->GetStructureData().uniqueID);
        }
    }
    const double coinsBefore = Coins(save.data.softCurrency);
    if (std::string e = soak_.BuyBridges(world, false); !e.empty()) return e;
    for (const std::string& uid : locked) {
        if (SoakPlayer::SavedLevel(uid) > 0)
            visit.bought.push_back({uid, true, coinsBefore - Coins(save.data.softCurrency)});
    }
    return {};
}

std::string BalancePlayer::Round(World& world, bool video, Visit& visit, bool holdPrestige) {
    // Cleared first, so nothing from the caller's last visit is left in it.
    visit = {};
    // While a video plays, no button is pressed.
    if (platform::SandboxAds::video().showing) {
        visit.waitingForVideo = true;
        return {};
    }
    PlayerSave& save = GameLauncher::playerSave();
    if (SimPlayer::PanelShown("PrestigeSuccessfulPanel")) {
        if (std::string e = SimPlayer::Continue(); !e.empty()) return "after the prestige: " + e;
    }
    if (SimPlayer::PanelShown("OfflinePanel")) {
        const double before = Coins(save.data.softCurrency);
        if (std::string e = SimPlayer::Collect(video); !e.empty()) return "collecting: " + e;
        visit.collected = true;
        if (platform::SandboxAds::video().showing) {
            // collected is already true but the coins stay 0, which tells the caller that the
            // payment is still to come.
            visit.waitingForVideo = true;
            return {};
        }
        visit.collectedCoins = Coins(save.data.softCurrency) - before;
    }
    if (SimPlayer::Shown("UI/MainMenu/topWidget/ParkLevel/parkLevelFullButton")) {
        // The plain level-up is tried first; the doubled one can start a video, which ends the
        // visit here.
        std::string e = SimPlayer::LevelUp(false);
        if (!e.empty()) e = SimPlayer::LevelUp(true);  // only the doubled level-up may be offered
        if (!e.empty()) return "levelling up: " + e;
        if (platform::SandboxAds::video().showing) {
            visit.waitingForVideo = true;
            return {};
        }
    }
    // Both the cards and the prestige button are read from this panel, so it is opened before
    // either is asked for.
    if (!SimPlayer::PanelShown("UpgradePanel")) {
        if (std::string e = SimPlayer::Open("UpgradePanel"); !e.empty()) return e;
    }
    // Asked before anything is bought, so it tells what the visit found, not what it left.
    visit.anyAffordable = AnythingAffordable(world);
    double price = 0;
    const bool ready = PrestigeReady(price);
    visit.savingForPrestige = ready;
    if (ready && !holdPrestige && Coins(save.data.softCurrency) >= price) {
        const int before = save.data.prestigeCount;
        std::string e = SimPlayer::Prestige();
        // The risen count is the proof: a press without an error is not yet a prestige. The caller
        // must then leave this park alone, as the game is restarting.
        if (e.empty() && save.data.prestigeCount > before) {
            visit.prestiged = true;
            return {};
        }
        // The prestige did not go through, so its confirmation is closed and the visit goes on as
        // one that is saving.
        if (std::string c = SoakPlayer::ClosePanel("PrestigeConfirmPanel"); !c.empty())
            return "prestige: " + c;
    }
    // Held back, the player keeps saving: nothing is bought, not even a new ride's sign.
    if (ready && holdPrestige) return SoakPlayer::ClosePanel("UpgradePanel");
    // A ready prestige is passed on as saving, which holds back the cards.
    return BuyCheapest(world, ready, visit);
}
