/*
 * Spreads the sheet's rows over the named amounts by comparing each row's source text exactly,
 * case included.
 */
#include "data/ExperienceData.h"

void ExperienceData::SyncEXP() {
    // An amount whose source has no row keeps the value it had.
    for (const Data& row : data) {
        if (row.experienceSource == "Passive") {
            passiveExp = row.amount;
            passiveExpCooldown = row.frequencyInSec;
        } else if (row.experienceSource == "guest enters park") {
            guestEntersParkExp = row.amount;
        } else if (row.experienceSource == "guest finish ride") {
            guestFinishRideExp = row.amount;
        } else if (row.experienceSource == "structure upgrade") {
            structuresUpgradeExp = row.amount;
        }
    }
}
