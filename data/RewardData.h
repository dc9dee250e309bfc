#pragma once
// The kinds of reward a quest, an offer or a panel grants.

#include <array>
#include <string_view>

struct RewardData {
    enum class RewardType : int {
        LootBox = 0,
        Coin = 1,
        Gem = 2,
        Prestige = 3,
        Heart = 4,
        IAP = 5,
        WatchAds = 6,
        FinishQuest = 7,
    };
};

constexpr std::array<std::string_view, 8> EnumNames(RewardData::RewardType) {
    return {"LootBox", "Coin", "Gem", "Prestige", "Heart", "IAP", "WatchAds", "FinishQuest"};
}
