/*
 * Keeps the player's boosters as timers, each running through an active phase and then a
 * cool-down. AddBooster creates or extends the entry of a uid, and Update advances the timers and
 * raises onTimerExpired as a phase ends. Update leaves a finished entry at 0 with isCooldown still
 * set, and it stays until RemoveBooster is called for it.
 */
#include "save/CoinBoosterInventory.h"

#include <algorithm>

#include "data/BoosterContentData.h"

// onTimerExpired is not copied, so the listeners of this entry stay as they are.
void CoinBoosterInventory::Data::CopyFields(const Data& other) {
    uid = other.uid;
    isCooldown = other.isCooldown;
    currentTimer = other.currentTimer;
    cooldownTimer = other.cooldownTimer;
}

void CoinBoosterInventory::Data::ResetDelegate() {
    onTimerExpired.Reset();
    onTimerExpired.Add([](const std::string&, bool, float) {});
}

// The pointer leads into the vector, so adding or removing an entry can invalidate it; don't keep
// it across such a call.
CoinBoosterInventory::Data* CoinBoosterInventory::GetData(const std::string& uid) {
    for (Data& d : data) {
        if (d.uid == uid) return &d;
    }
    return nullptr;
}

bool CoinBoosterInventory::IsCooldown(const std::string& uid) const {
    const Data* d = const_cast<CoinBoosterInventory*>(this)->GetData(uid);
    return d != nullptr && d->isCooldown;
}

// Gives what is left of the current phase, active or cool-down, and 0 for an unknown uid.
float CoinBoosterInventory::GetTimer(const std::string& uid) const {
    const Data* d = const_cast<CoinBoosterInventory*>(this)->GetData(uid);
    return d != nullptr ? d->currentTimer : 0;
}

void CoinBoosterInventory::AddBooster(const BoosterContentData& boosterData, float duration) {
    AddBooster(boosterData.uniqueID, boosterData.data.Booster_CoolDown, duration);
}

void CoinBoosterInventory::AddBooster(const std::string& uid, float boosterCoolDown, float duration) {
    Data* d = GetData(uid);
    if (d == nullptr) {
        data.emplace_back(uid, false, duration, boosterCoolDown);
        return;
    }
    // Adding -1 seconds would shorten the run, and would end a permanent booster.
    if (duration == kPermanent) {
        // A permanent grant also cuts short a cool-down in progress.
        d->isCooldown = false;
        d->currentTimer = kPermanent;
    } else if (d->currentTimer != kPermanent || d->isCooldown) {
        d->currentTimer += duration;
    }
}

void CoinBoosterInventory::Update(float timePass) {
    // A step of 0 or less counts as 1.
    const float step = timePass > 0 ? timePass : 1;
    struct Expiry {
        std::string uid;
        bool isCooldown;
        float currentTimer;
    };
    std::vector<Expiry> expired;
    for (Data& d : data) {
        // Skips finished entries and permanent ones alike, since the permanent marker is below 0.
        if (d.currentTimer <= 0) continue;
        d.currentTimer -= step;
        if (d.currentTimer > 0) continue;
        // With 2 left, a step of 5 and a cool-down of 30, the cool-down starts at the full 30. A
        // cool-down of 0 ends here too, as the next pass skips it.
        if (!d.isCooldown) {
            // The excess is not carried into the cool-down.
            d.isCooldown = true;
            d.currentTimer = d.cooldownTimer;
        } else {
            // Below 0 could read as the permanent marker.
            d.currentTimer = 0;
        }
        expired.push_back(Expiry{d.uid, d.isCooldown, d.currentTimer});
    }
    // Raised after the pass: listeners remove entries, which would upset the walk above.
    for (const Expiry& e : expired) {
        // Looked up again by uid, because an earlier listener may have removed the entry or
        // shifted it in the vector.
        if (Data* d = GetData(e.uid)) d->onTimerExpired.Invoke(e.uid, e.isCooldown, e.currentTimer);
    }
}

void CoinBoosterInventory::RemoveBooster(const std::string& uid) {
    auto it = std::find_if(data.begin(), data.end(), [&](const Data& d) { return d.uid == uid; });
    if (it != data.end()) data.erase(it);
}

// Permanent boosters count as active, since only isCooldown is tested.
int CoinBoosterInventory::GetActiveBoosterCount() const {
    return static_cast<int>(
        std::count_if(data.begin(), data.end(), [](const Data& d) { return !d.isCooldown; }));
}

std::vector<std::string> CoinBoosterInventory::GetActiveBoosterMultiplier() const {
    std::vector<std::string> uids;
    for (const Data& d : data) {
        if (!d.isCooldown) uids.push_back(d.uid);
    }
    return uids;
}
