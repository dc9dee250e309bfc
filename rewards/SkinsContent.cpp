/*
 * Shows one skin with its texts and state and handles buying and wearing it. Initialize stores the
 * skin, the ride's skin holder and two callbacks, then fills the texts and calls SetState. The buy
 * button moves the entry from ready to buy to ready to use, the use button from there to in use.
 * Each tap changes the entry first and then runs its callback, which lets the list's owner save
 * the result and update the other entries.
 */
#include "rewards/SkinsContent.h"

#include "core/SuperBigFloat.h"
#include "data/GameServices.h"
#include "data/StructuresSkinsData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/UIWidgets.h"
#include "park/Skins.h"
#include "save/PlayerSave.h"

namespace {

// An object already in the wanted state is not touched.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Searches again from the start after each removal, so repeated parts all go. The part must not be
// empty: it would be found at 0 forever with nothing erased.
void Erase(std::string& text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part))
        text.erase(at, part.size());
}

}  // namespace

::PlayerSave* SkinsContent::m_PlayerSave() {
    return playerSave ? playerSave : GameServices::Save();
}

void SkinsContent::Awake() {
    if (buyButton) subscriptions_.push_back(buyButton->onClick.Subscribe([this] { OnBuyButtonTap(); }));
    if (useButton) subscriptions_.push_back(useButton->onClick.Subscribe([this] { OnUseButtonTap(); }));
}

void SkinsContent::OnDestroy() {
    subscriptions_.clear();
}

const char* SkinsContent::StateName(State state) {
    switch (state) {
        case State::inUse:
            return "inUse";
        case State::readyToBuy:
            return "readyToBuy";
        case State::readyToUse:
            return "readyToUse";
        case State::locked:
            return "locked";
    }
    return "locked";
}

std::string SkinsContent::DescriptionOf(const StructuresSkinsData& skin) {
    const auto& d = skin.data;
    switch (d.Effect_Type) {
        case SkinsEffectType::Type::TicketPrice:
            return "x" + engine::NumberText::Format(d.Effect_Multiplier, "f1") + " Ticket Price";
        case SkinsEffectType::Type::Capacity:
            return "+" + engine::NumberText::Format(d.Effect_Qty, "f0") + " Capacity";
        case SkinsEffectType::Type::Duration:
            return engine::NumberText::Format(d.Effect_Qty, "f2") + " Duration";
        case SkinsEffectType::Type::None:
            break;
    }
    // The first placeholder goes with the space after it: "Gold {[Effect_type]} roof" becomes
    // "Gold roof", with no double space.
    std::string text = skin.description;
    Erase(text, "{[Effect_type]} ");
    Erase(text, "{[Effect_Qty]}");
    return text;
}

void SkinsContent::Initialize(State state, StructuresSkinsData* skin, Skins* holder, OnBought bought,
                              OnUse use) {
    // Stored before the null check, so after a call without a skin the two buttons find none and
    // do nothing.
    structuresSkinsData = skin;
    skins = holder;
    onBought_ = std::move(bought);
    onUse_ = std::move(use);
    if (!skin) {
        engine::Debug::Log("SkinsContent: no skin to show");
        return;
    }
    if (icon) icon->sprite = skin->icon;
    SetText(title, skin->displayName);
    SetText(desc, DescriptionOf(*skin));
    SetText(descLocked, "Park Lv." + std::to_string(skin->data.Unlock_At_Lv));
    // Built the same way as the amount OnBuyButtonTap spends, so the label and the charge agree.
    const std::string priceText = SuperBigFloat(skin->data.Price, 0).ToString();
    for (const auto& text : price) SetText(text, priceText);
    SetState(state);
}

void SkinsContent::SetState(State state) {
    state_ = state;
    // All five are hidden first, so no object of the former state remains beside the new one.
    Show(inUseObj, false);
    Show(readyToBuyObj, false);
    Show(readyToBuyNotEnoughObj, false);
    Show(readyToUseObj, false);
    Show(lockedObj, false);
    switch (state) {
        case State::inUse:
            Show(inUseObj, true);
            break;
        // One state with two looks. The gems are compared only here, so when they change, SetState
        // has to be called again with the same state to pick the other look.
        case State::readyToBuy: {
            ::PlayerSave* save = m_PlayerSave();
            const bool enough = save && structuresSkinsData &&
                                save->data.hardCurrency.IsGreaterOrEqual(structuresSkinsData->data.Price);
            Show(enough ? readyToBuyObj : readyToBuyNotEnoughObj, true);
            break;
        }
        case State::readyToUse:
            Show(readyToUseObj, true);
            break;
        case State::locked:
            Show(lockedObj, true);
            break;
    }
}

void SkinsContent::OnBuyButtonTap() {
    ::PlayerSave* save = m_PlayerSave();
    if (!save || !structuresSkinsData) {
        engine::Debug::Log("SkinsContent: nothing to buy");
        return;
    }
    // After a purchase the state is readyToUse, so a second tap cannot spend the price twice.
    if (state_ != State::readyToBuy) return;
    // Spent with the listeners told, so the gem counter follows.
    if (!save->data.hardCurrency.Spend(SuperBigFloat(structuresSkinsData->data.Price, 0), false)) return;
    // Must come before the callback, which refreshes the entries still ready to buy; this one
    // should no longer be among them.
    SetState(State::readyToUse);
    if (onBought_) onBought_(structuresSkinsData->uniqueID);
}

void SkinsContent::OnUseButtonTap() {
    if (state_ != State::readyToUse || !structuresSkinsData) return;
    SetState(State::inUse);
    // Without a holder the ride's look stays, but the entry still counts as in use and the
    // callback still runs.
    if (Skins* holder = skins.get()) {
        holder->ChangeSkin(structuresSkinsData);
    } else {
        engine::Debug::Log("SkinsContent: the ride has no skin holder");
    }
    if (onUse_) onUse_(this);
}
