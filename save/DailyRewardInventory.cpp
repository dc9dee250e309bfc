#include "save/DailyRewardInventory.h"

#include "engine/Clock.h"
#include "save/SaveDateTime.h"

void DailyRewardInventory::AddDailyReward(const std::string& uid, int day) {
    dt = SaveDateTime::NowText();
    if (DailyRewardInventoryData* d = GetData(uid)) {
        d->maxDay += day;
        return;
    }
    data.push_back(DailyRewardInventoryData{uid, 1, day});
}

bool DailyRewardInventory::IsHadDailyRewardToCollectToday(bool isCheat) const {
    engine::DateTime stamped;
    if (!SaveDateTime::TryParse(dt, stamped)) return false;
    if (!isCheat && stamped.Date() == engine::Clock::UtcNow().Date()) return false;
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
    dt = SaveDateTime::NowText();
    for (DailyRewardInventoryData& d : data) ++d.day;
    std::erase_if(data, [](const DailyRewardInventoryData& d) { return d.day >= d.maxDay; });
}
