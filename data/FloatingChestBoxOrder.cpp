/*
 * Adds up the two amounts of one entry in the chest reward list, after checking the index.
 */
#include "data/FloatingChestBoxOrder.h"

#include <string>

#include "engine/Debug.h"
#include "engine/NumberText.h"

float FloatingChestBoxOrder::GetReward(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= rewardOrder.size()) {
        engine::Debug::Log("FloatingChestBoxOrder GetReward: no entry at index " + std::to_string(index) +
                           " of " + std::to_string(rewardOrder.size()));
        return 0;
    }
    const Data& entry = rewardOrder[static_cast<size_t>(index)];
    // An entry with amount 3 and amountAds 4 gives 7, whatever its reward kind is.
    const float reward = entry.amount + entry.amountAds;
    engine::Debug::Log("FloatingChestBoxOrder GetReward: " + engine::NumberText::Default(reward));
    return reward;
}
