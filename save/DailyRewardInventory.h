#pragma once
// Daily-delivery offers bought, with the days delivered so far, and the UTC time of the last
// registration or collection (a save date-time text): one collection per UTC calendar day.

#include <string>
#include <vector>

class DailyRewardInventory {
public:
    struct DailyRewardInventoryData {
        std::string uid;
        int day = 0;
        int maxDay = 0;

        template <class V>
        void Fields(V& v) {
            v("uid", uid);
            v("day", day);
            v("maxDay", maxDay);
        }
    };

    std::string dt;
    std::vector<DailyRewardInventoryData> data;

    // Stamps dt; adds `day` days to the offer's entry, or appends (uid, day 1, maxDay = day).
    void AddDailyReward(const std::string& uid, int day);
    // False when dt is missing or unreadable, or (unless isCheat) stamped on today's UTC date;
    // otherwise whether any entry exists.
    bool IsHadDailyRewardToCollectToday(bool isCheat) const;
    // The offers with days still to deliver (day < maxDay), in list order.
    std::vector<std::string> GetCollectableDailyRewardsUID() const;
    DailyRewardInventoryData* GetData(const std::string& uid);
    // Stamps dt, advances every entry by one day and removes those that reached maxDay.
    void Collected();

    template <class V>
    void Fields(V& v) {
        v("dt", dt);
        v("data", data);
    }
};
