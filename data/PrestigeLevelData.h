#pragma once
// The prestige table of one world.

#include <string>
#include <vector>

struct PrestigeLevelData {
    // One row per prestige level.
    struct Data {
        int prestigeLevel = 0;
        float PrestigeCost = 0;
        int showLevelRequirement = 0;  // park level from which the offer is shown
        int parkLevelRequirement = 0;  // park level required to prestige
        float ticketMultiplier = 0;    // applied to every ride's ticket price at this level
        std::string rewardType_1;      // as written in the sheet; nothing reads it
        float rewardVar_1 = 0;
        std::string rewardType_2;
        float rewardVar_2 = 0;
        std::string rewardType_3;
        float rewardVar_3 = 0;

        template <class V>
        void Fields(V& v) {
            v("prestigeLevel", prestigeLevel);
            v("PrestigeCost", PrestigeCost);
            v("showLevelRequirement", showLevelRequirement);
            v("parkLevelRequirement", parkLevelRequirement);
            v("ticketMultiplier", ticketMultiplier);
            v("rewardType_1", rewardType_1);
            v("rewardVar_1", rewardVar_1);
            v("rewardType_2", rewardType_2);
            v("rewardVar_2", rewardVar_2);
            v("rewardType_3", rewardType_3);
            v("rewardVar_3", rewardVar_3);
        }
    };

    std::string worldId;
    std::vector<Data> data;

    template <class V>
    void Fields(V& v) {
        v("worldId", worldId);
        v("data", data);
    }
};
