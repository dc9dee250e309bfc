/*
 * Plays the park by pressing its buttons and reading the save afterwards to see whether each press
 * worked. A run can start from a record that already offers the full park, which BuildFullPark
 * then buys and upgrades with gifts; after that, Round makes one visit at a time and pays from the
 * park's own earnings. The steps return an empty string on success and otherwise a text that their
 * callers pass up, often with a prefix. The tally and the last seen park level carry over from
 * visit to visit.
 */
#include "app/sim/SoakPlayer.h"

#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/sim/SimPlayer.h"
#include "data/Database.h"
#include "data/DesignData.h"
#include "data/ExperienceLevelData.h"
#include "data/StructuresData.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/Island.h"
#include "park/PurchaseMe.h"
#include "park/Structures.h"
#include "park/Tap.h"
#include "park/World.h"
#include "platform/SandboxAds.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"
#include "ui/UI_Panel.h"
#include "ui/UpgradeButton.h"

using nlohmann::json;

namespace {

constexpr const char* kList = "UI/UpgradePanel/Body/List";

// Tops up the wallet the card pays from so that it covers `price`.
void GiveLacking(const SuperBigFloat& price, bool gems) {
    PlayerSave& save = GameLauncher::playerSave();
    const Currency& wallet = gems ? save.data.hardCurrency : save.data.softCurrency;
    if (wallet.IsGreaterOrEqual(price)) return;
    // The extra 1 % keeps float rounding from leaving the wallet just short: with a price of 500
    // and a wallet of 300 the gift is 202.
    SuperBigFloat lacking = price.Minus(wallet).Multiply(1.01f);
    if (gems)
        save.GiveMeHardCurrency(lacking);
    else
        save.GiveMeSoftCurrency(lacking);
}

}  // namespace

int SoakPlayer::SavedLevel(const std::string& uid) {
    const auto* entry = GameLauncher::playerSave().data.inventorySaveStructures.GetStructureSaveData(uid);
    return entry ? entry->lv : -1;
}

bool SoakPlayer::Buyable(const UpgradeButton* card) {
    return card->style == UpgradeButton::Style::readyToBuy || card->style == UpgradeButton::Style::upgrade;
}

std::string SoakPlayer::FullParkRecord(const std::string& newGameText, std::string* error) {
    // With exceptions turned off, a text that does not parse gives a discarded value, which the
    // object test below rejects too.
    json record = json::parse(newGameText, nullptr, false);
    if (!record.is_object()) {
        if (error) *error = "the new game's save is not a JSON object";
        return {};
    }
    const auto& db = DesignData::database().data;
    std::set<std::string> offeredByLevel;
    const ExperienceLevelData* top = nullptr;
    for (const ExperienceLevelData& row : db.experienceLevelDatas) {
        for (const std::string* uid : {&row.rewardVar1, &row.rewardVar2}) {
            if (uid->empty()) continue;
            offeredByLevel.insert(*uid);
            // The comparison is strict, so the first row wins among rows of the same park level.
            // Rows that offer nothing are passed over, so the top is the highest level with a
            // structure to offer, not the end of the ladder.
            if (!top || row.parkLevel > top->parkLevel) top = &row;
        }
    }
    if (!top) {
        if (error) *error = "no park level offers a structure";
        return {};
    }
    // Indexing creates missing keys as null, so a save without an inventory gets an empty array on
    // the next line.
    json& inventory = record["inventorySaveStructures"]["data"];
    if (!inventory.is_array()) inventory = json::array();
    std::set<std::string> present;
    for (const json& entry : inventory) present.insert(entry.value("uniqueID", ""));
    auto add = [&](const std::string& uid, int lv) {
        // The insert doubles as the duplicate test: a structure the new game already owns keeps
        // its saved entry and level, and a repeated uid is added once.
        if (!present.insert(uid).second) return;
        json entry = json::object();
        entry["uniqueID"] = uid;
        entry["lv"] = lv;
        entry["skins_uid"] = uid + "00";
        inventory.push_back(entry);
    };
    for (const auto& data : db.structuresDatas) {
        const std::string& uid = data->uniqueID;
        // What a level grants is offered (the first bridge is built at once); the rest is
        // the shop's, bought at level 1.
        if (offeredByLevel.count(uid))
            add(uid, uid == "BR00" ? 1 : 0);
        else
            add(uid, 1);
    }
    record["isTutorialSuccess"] = true;
    record["experience"]["lv"] = top->parkLevel;
    json exp = json::object();
    exp["value"] = top->experienceNeeded.value;
    exp["notation"] = top->experienceNeeded.notation;
    record["experience"]["currentExp"] = exp;
    record["experience"]["isGetReward"] = true;
    return record.dump();
}

// Gathers the cards afresh on each call, in the list's child order. A missing list gives an empty
// result rather than an error, and children without a card or without structure data are left out.
std::vector<UpgradeButton*> SoakPlayer::Cards() {
    std::vector<UpgradeButton*> cards;
    engine::GameObject* list = engine::GameObject::Find(kList);
    if (!list) return cards;
    for (engine::Transform* child : list->transform().children()) {
        if (auto* card = child->gameObject()->GetComponent<UpgradeButton>(); card && card->structuresData)
            cards.push_back(card);
    }
    return cards;
}

std::string SoakPlayer::ClosePanel(const char* panel) {
    if (!SimPlayer::PanelShown(panel)) return {};
    return SimPlayer::Click(std::string("UI/") + panel + "/Body/Close");
}

// Works in three passes: buy whatever is ready, raise the cards to the level, then look for
// anything still unbuilt. The last pass is what reports a structure that the first two had to
// skip, such as a locked card or a bridge whose sign could not be tapped. The guard ends the
// buying pass after 200 rounds even if cards keep turning up.
std::string SoakPlayer::BuildFullPark(World& world, int level) {
    // Rides and piers first: buying one closes the panel, so open it for each.
    for (int guard = 0; guard < 200; ++guard) {
        // An error from opening counts only if the panel is not on screen, as it may still be open
        // from the round before.
        if (std::string e = SimPlayer::Open("UpgradePanel");
            !e.empty() && !SimPlayer::PanelShown("UpgradePanel"))
            return e;
        UpgradeButton* next = nullptr;
        for (UpgradeButton* card : Cards()) {
            if (card->style == UpgradeButton::Style::readyToBuy) {
                next = card;
                break;
            }
        }
        if (!next) break;
        GiveLacking(next->costToBuy, next->structuresData->IsHardCurrencyCost());
        // The card is refreshed between the gift and the click, because what it showed was worked
        // out from the old balance.
        next->RefreshDataToShow();
        const std::string uid = next->structuresData->uniqueID;
        if (std::string e = SimPlayer::Upgrade(uid); !e.empty()) return "buying " + uid + ": " + e;
        // An offered structure is saved at level 0, so anything below 1 means the click built
        // nothing.
        if (SavedLevel(uid) < 1) return "buying " + uid + " did not build it";
        ++tally_.purchases;
    }
    if (std::string e = BuyBridges(world, true); !e.empty()) return e;
    // Then every card up to the level asked for.
    if (std::string e = SimPlayer::Open("UpgradePanel"); !e.empty() && !SimPlayer::PanelShown("UpgradePanel"))
        return e;
    for (UpgradeButton* card : Cards()) {
        const std::string uid = card->structuresData->uniqueID;
        // From saved level 1 with a target of 5 this makes four upgrades. It also ends when the
        // card stops offering upgrades, so a structure with fewer levels is no error.
        while (card->style == UpgradeButton::Style::upgrade && SavedLevel(uid) < level) {
            GiveLacking(card->costToBuy, card->structuresData->IsHardCurrencyCost());
            card->RefreshDataToShow();
            const int before = SavedLevel(uid);
            if (std::string e = SimPlayer::Upgrade(uid); !e.empty()) return "upgrading " + uid + ": " + e;
            // Besides reporting the failure, this keeps the loop from clicking forever on a card
            // whose level does not move.
            if (SavedLevel(uid) <= before) return "upgrading " + uid + " did not raise its level";
            ++tally_.upgrades;
        }
    }
    if (std::string e = ClosePanel("UpgradePanel"); !e.empty()) return e;
    std::string missing;
    for (UpgradeButton* card : Cards()) {
        if (card->style == UpgradeButton::Style::readyToBuy || card->style == UpgradeButton::Style::locked ||
            card->style == UpgradeButton::Style::repair)
            missing += " " + card->structuresData->uniqueID + " (" + card->StyleName() + ")";
    }
    for (const auto& islandRef : world.Islands()) {
        if (!islandRef) continue;
        for (const auto& ref : islandRef->Structures()) {
            if (ref && ref->IsLock()) missing += " " + ref->GetStructureData().uniqueID + " (locked)";
        }
    }
    if (!missing.empty()) return "the park is not complete:" + missing;
    return {};
}

// Bridges have no card: they are bought from their sign in the park. The tap itself is
// the Tap's answer to a ray that hit the sign (the sim's `buy` tests the ray).
std::string SoakPlayer::BuyBridges(World& world, bool giveLacking) {
    // Visits the locked structures that have a sign. Signs that cannot be tapped are passed over
    // without an error, so an empty result does not mean that every bridge was bought.
    for (const auto& islandRef : world.Islands()) {
        if (!islandRef) continue;
        for (const auto& ref : islandRef->Structures()) {
            Structures* s = ref.get();
            if (!s || !s->purchaseMe || !s->IsLock()) continue;
            PurchaseMe& sign = *s->purchaseMe;
            if (!sign.TappablePart()) continue;
            if (giveLacking) {
                GiveLacking(sign.price, s->GetStructureData().IsHardCurrencyCost());
                // The sign follows the coin balance only; show it the gems too.
                sign.SetPrice(sign.price, false);
            }
            // The tappable part is the enough sign only when the wallet covers the price;
            // otherwise the bridge waits for a later visit.
            if (sign.TappablePart() != sign.enoughSign.get()) continue;
            Tap::onPurchaseTap.Invoke(sign.TappablePart());
            // The lock is read straight after the tap, so the purchase has to complete inside the
            // Invoke call.
            if (s->IsLock())
                return "buying " + s->GetStructureData().uniqueID + " from its sign left it locked";
            ++tally_.purchases;
        }
    }
    return {};
}

std::string SoakPlayer::UpgradeAffordable(int maxClicks) {
    // Each turn makes one purchase and then looks at the cards again, because a click changes the
    // balance and may close the panel. The first affordable card in list order is taken, with no
    // weighing of prices, and the limit keeps one visit from clicking on endlessly.
    for (int clicks = 0; clicks < maxClicks;) {
        if (!SimPlayer::PanelShown("UpgradePanel")) {
            if (std::string e = SimPlayer::Open("UpgradePanel"); !e.empty()) return e;
        }
        UpgradeButton* pick = nullptr;
        for (UpgradeButton* card : Cards()) {
            if (Buyable(card) && card->IsAffordableShown()) {
                pick = card;
                break;
            }
        }
        if (!pick) break;
        const bool buying = pick->style == UpgradeButton::Style::readyToBuy;
        const std::string uid = pick->structuresData->uniqueID;
        const int before = SavedLevel(uid);
        if (std::string e = SimPlayer::Upgrade(uid); !e.empty()) return "upgrading " + uid + ": " + e;
        if (SavedLevel(uid) <= before)
            return fmt::format("the card of {} showed it affordable but left it at level {}", uid, before);
        ++(buying ? tally_.purchases : tally_.upgrades);
        ++clicks;
    }
    return ClosePanel("UpgradePanel");
}

void SoakPlayer::CountLevels() {
    const int lv = GameLauncher::playerSave().data.experience.lv;
    // The first look, with seenLevel_ at -1, only records the level. After that a rise from 7 to 9
    // adds 2, and a drop adds nothing.
    if (seenLevel_ >= 0 && lv > seenLevel_) tally_.levelUps += lv - seenLevel_;
    seenLevel_ = lv;
}

// The order matters: a running video or an open panel is dealt with before anything is bought.
// Whenever a step starts a video the visit ends early, and the remaining steps wait for a later
// one. The level count comes first so that a level paid out by a video since the last visit is
// included.
std::string SoakPlayer::Round(World& world, bool prestigeDue, bool& prestiged) {
    prestiged = false;
    PlayerSave& save = GameLauncher::playerSave();
    CountLevels();
    if (platform::SandboxAds::video().showing) return {};  // the player watches the video to its end
    if (SimPlayer::PanelShown("PrestigeSuccessfulPanel")) {
        if (std::string e = SimPlayer::Continue(); !e.empty()) return "after the prestige: " + e;
    }
    if (SimPlayer::PanelShown("OfflinePanel")) {
        // Even counts collect plainly and odd ones through the doubling video, so the first
        // collection is a plain one.
        if (std::string e = SimPlayer::Collect(tally_.collects % 2 == 1); !e.empty())
            return "collecting: " + e;
        ++tally_.collects;
        if (platform::SandboxAds::video().showing) return {};
    }
    if (SimPlayer::Shown("UI/MainMenu/topWidget/ParkLevel/parkLevelFullButton")) {
        const int before = save.data.experience.lv;
        // The counter moves on with each attempt, even one that fails, so plain and doubled
        // level-ups take turns regardless of the result.
        const bool doubled = levelUpClicks_++ % 2 == 1;
        std::string e = SimPlayer::LevelUp(doubled);
        if (!e.empty() && !doubled) e = SimPlayer::LevelUp(true);  // only the doubled level-up may be offered
        if (!e.empty()) return "levelling up: " + e;
        // A doubled level-up may play its video first; the level comes with the reward.
        if (platform::SandboxAds::video().showing) return {};
        if (save.data.experience.lv <= before) return "the level-up panel did not raise the park level";
        CountLevels();
    }
    if (prestigeDue) {
        const int before = save.data.prestigeCount;
        std::string e = SimPlayer::Prestige();
        // Both are needed: the clicks may succeed without the save's prestige count going up. On
        // success the visit ends here, since the world passed in is about to be replaced.
        if (e.empty() && save.data.prestigeCount > before) {
            ++tally_.prestiges;
            seenLevel_ = -1;  // the park starts over at level 1
            prestiged = true;
            return {};
        }
        // Not offered or not affordable yet: try again on a later visit.
        if (std::string c = ClosePanel("PrestigeConfirmPanel"); !c.empty()) return "prestige: " + c;
    }
    if (std::string e = UpgradeAffordable(12); !e.empty()) return e;
    return BuyBridges(world, false);
}
