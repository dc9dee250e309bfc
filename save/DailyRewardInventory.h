#pragma once
// Daily-delivery offers bought, with the days delivered so far, and the UTC time of the last
// registration or collection (a save date-time text): one collection per UTC calendar day.
//
// The stamp only ever moves forward and a collection needs a calendar day after it, so a
// clock set back (to a day already stamped or earlier) offers nothing, and a clock jumped
// years ahead offers one day's delivery like any later day: days away are not made up.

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

    // Stamps dt; adds `day` days to the offer's entry (saturating), or appends (uid, day 1,
    // maxDay = day). A count below 1 registers nothing.
    void AddDailyReward(const std::string& uid, int day);
    // False when dt is missing or unreadable, or (unless isCheat) when today's UTC date is not
    // after dt's; otherwise whether any entry exists.
    bool IsHadDailyRewardToCollectToday(bool isCheat) const;
    // The offers with days still to deliver (day < maxDay), in list order.
    std::vector<std::string> GetCollectableDailyRewardsUID() const;
    DailyRewardInventoryData* GetData(const std::string& uid);
    // Stamps dt, advances every entry by one day and removes those that reached maxDay.
    void Collected();
    // The same for the offers of one collection only: an offer registered while the
    // collection was on screen has had today's delivery with its purchase, so it stays.
    void Collected(const std::vector<std::string>& uids);

    template <class V>
    void Fields(V& v) {
        v("dt", dt);
        v("data", data);
    }

private:
    // dt becomes now, unless it already holds a later time.
    void Stamp();
};
