#pragma once
// Where experience comes from, as read from the sheet, and the five amounts the game uses.

#include <string>
#include <vector>

struct ExperienceData {
    struct Data {
        std::string experienceSource;
        float amount = 0;
        float frequencyInSec = 0;

        template <class V>
        void Fields(V& v) {
            v("experienceSource", experienceSource);
            v("amount", amount);
            v("frequencyInSec", frequencyInSec);
        }
    };

    std::vector<Data> data;
    float passiveExp = 0;
    float passiveExpCooldown = 0;
    float guestEntersParkExp = 0;
    float guestFinishRideExp = 0;
    float structuresUpgradeExp = 0;

    // Copies the rows into the named amounts, in list order (a later row of a source wins);
    // rows of other sources are ignored.
    void SyncEXP();

    template <class V>
    void Fields(V& v) {
        v("data", data);
        v("passiveExp", passiveExp);
        v("passiveExpCooldown", passiveExpCooldown);
        v("guestEntersParkExp", guestEntersParkExp);
        v("guestFinishRideExp", guestFinishRideExp);
        v("structuresUpgradeExp", structuresUpgradeExp);
    }
};
