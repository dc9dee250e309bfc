/*
 * Keeps a list of offers and one UTC stamp that gates collection for the whole list. Registering
 * an offer and collecting both move the stamp, so either one uses up that calendar day for every
 * offer. GetCollectableDailyRewardsUID has to be read before Collected, which advances the entries
 * and drops the finished ones.
 */
#include "save/DailyRewardInventory.h"

#include <algorithm>
#include <limits>

#include "engine/Clock.h"
#include "engine/Debug.h"
#include "save/SaveDateTime.h"

void DailyRewardInventory::Stamp() {
    engine::DateTime stamped;
    // An unreadable dt fails the parse and is overwritten, so a damaged stamp is replaced at the
    // next registration or collection.
    if (SaveDateTime::TryParse(dt, stamped) && stamped > engine::Clock::UtcNow()) return;
    dt = SaveDateTime::NowText();
}

void DailyRewardInventory::AddDailyReward(const std::string& uid, int day) {
    if (day < 1) {
        engine::Debug::Log("AddDailyReward: no days to add for " + engine::Debug::Head(uid));
        return;
    }
    Stamp();
    if (DailyRewardInventoryData* d = GetData(uid)) {
        constexpr int kMax = std::numeric_limits<int>::max();
        // Comparing with kMax - day avoids the signed overflow that adding first could cause; day
        // is at least 1 here, so the subtraction stays in range.
        d->maxDay = d->maxDay > kMax - day ? kMax : d->maxDay + day;
        return;
    }
    // Day 1 counts as already delivered: an offer of 7 days starts at 1 and reaches its end after
    // six collections.
    data.push_back(DailyRewardInventoryData{uid, 1, day});
}

bool DailyRewardInventory::IsHadDailyRewardToCollectToday(bool isCheat) const {
    engine::DateTime stamped;
    if (!SaveDateTime::TryParse(dt, stamped)) return false;
    // Dates are compared, not elapsed hours: a stamp at 23:59 allows a collection at 00:01.
    if (!isCheat && engine::Clock::UtcNow().Date() <= stamped.Date()) return false;
    return !data.empty();
}

std::vector<std::string> DailyRewardInventory::GetCollectableDailyRewardsUID() const {
    std::vector<std::string> uids;
    for (const DailyRewardInventoryData& d : data) {
        if (d.day < d.maxDay) uids.push_back(d.uid);
    }
    return uids;
}

DailyRewardInventory::DailyRewardInventoryData* DailyRewardInventory::GetData(const std::string& uid) {
    for (DailyRewardInventoryData& d : data) {
        if (d.uid == uid) return &d;
    }
    return nullptr;
}

void DailyRewardInventory::Collected() {
    std::vector<std::string> all;
    all.reserve(data.size());
    for (const DailyRewardInventoryData& d : data) all.push_back(d.uid);
    Collected(all);
}

void DailyRewardInventory::Collected(const std::vector<std::string>& uids) {
    Stamp();
    for (DailyRewardInventoryData& d : data) {
        // An entry already at its end (only a hand-edited save has one) just goes.
        if (d.day < d.maxDay && std::find(uids.begin(), uids.end(), d.uid) != uids.end()) ++d.day;
    }
    // An entry at day 6 of 7 has just become 7 of 7 and is removed here.
    std::erase_if(data, [](const DailyRewardInventoryData& d) { return d.day >= d.maxDay; });
}
