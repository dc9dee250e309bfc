#pragma once
// The kinds of currency a balance, a price or a reward flight is in.

#include <array>
#include <string_view>

enum class CurrencyType : int {
    soft = 0,
    hard = 1,
    prestige = 2,
    heart = 3,
    iap = 4,
    watchAds = 5,
    finishQuest = 6,
    iapCoinBooster = 7,
};

// Member names, for data files and log lines.
constexpr std::array<std::string_view, 8> EnumNames(CurrencyType) {
    return {"soft", "hard", "prestige", "heart", "iap", "watchAds", "finishQuest", "iapCoinBooster"};
}
