/*
 * Adds up the two amounts of one entry in the reward list, after checking the index.
 */
#include "data/EmojiOrder.h"

#include <string>

#include "engine/Debug.h"
#include "engine/NumberText.h"

float EmojiOrder::GetReward(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= rewardOrder.size()) {
        engine::Debug::Log("EmojiOrder GetReward: no entry at index " + std::to_string(index) + " of " +
                           std::to_string(rewardOrder.size()));
        return 0;
    }
    const Data& entry = rewardOrder[static_cast<size_t>(index)];
    // An entry with amount 10 and amountAds 0 gives 10; one with 0 and 25 gives 25.
    const float reward = entry.amount + entry.amountAds;
    engine::Debug::Log("EmojiOrder GetReward: " + engine::NumberText::Default(reward));
    return reward;
}
