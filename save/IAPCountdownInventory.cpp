/*
 * Keeps one countdown per offer, created by the first query and ticked by Countdown. Expired
 * entries stay listed, since a removed one would start afresh at the next query.
 */
#include "save/IAPCountdownInventory.h"

void IAPCountdownInventory::Add(const std::string& uid, float timer) {
    if (GetCountdown(uid) == nullptr) datas.push_back(Data{uid, timer, false});
}

IAPCountdownInventory::Data* IAPCountdownInventory::GetCountdown(const std::string& uid) {
    for (Data& d : datas) {
        if (d.uid == uid) return &d;
    }
    return nullptr;
}

bool IAPCountdownInventory::IsCountingDown(const std::string& uid, float timer) {
    // The negated test turns away NaN as well as 0 and negative lengths.
    if (!(timer > 0)) return false;
    const Data* entry = GetCountdown(uid);
    if (!entry) {
        Add(uid, timer);
        return true;
    }
    // An existing entry keeps its own time; the timer argument no longer matters.
    return !entry->isExpired;
}

void IAPCountdownInventory::Countdown() {
    for (Data& d : datas) {
        // Finished entries are skipped; a timer of 2.5 expires on the third call, at -0.5.
        if (d.timer <= 0) continue;
        d.timer -= 1;
        if (d.timer <= 0) Expired(d.uid);
    }
}

void IAPCountdownInventory::Expired(const std::string& uid) {
    if (Data* d = GetCountdown(uid)) d->isExpired = true;
}
