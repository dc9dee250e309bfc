#pragma once
// The rewards of successive video emojis, handed out in list order.

#include <array>
#include <string_view>
#include <vector>

struct EmojiOrder {
    enum class Reward : int { softCurrency = 0, hardCurrency = 1, coinBooster = 2, speedBooster = 3 };

    struct Data {
        Reward reward = Reward::softCurrency;
        float amount = 0;
        float amountAds = 0;  // above 0: the entry is earned by watching a video

        template <class V>
        void Fields(V& v) {
            v("reward", reward);
            v("amount", amount);
            v("amountAds", amountAds);
        }
    };

    std::vector<Data> rewardOrder;

    // amount + amountAds of the entry at index, logged. An index outside the list is logged
    // and gives 0.
    float GetReward(int index) const;

    template <class V>
    void Fields(V& v) {
        v("rewardOrder", rewardOrder);
    }
};

constexpr std::array<std::string_view, 4> EnumNames(EmojiOrder::Reward) {
    return {"softCurrency", "hardCurrency", "coinBooster", "speedBooster"};
}
