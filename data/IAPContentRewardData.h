#pragma once
// The kinds a shop offer is sorted and paid by.

#include <array>
#include <string_view>

struct IAPContentRewardData {
    enum class BundleType : int { Popular = 0, EventSeason = 1, SpecialOffers = 2, DailyDeals = 3 };
    enum class StoreType : int { Gem = 0, Coin = 1, BundlePack = 2, Booster = 3, Chest = 4 };
    // IAP: paid through the store; Gem: paid with gems; WatchVideo: paid by watching a video.
    enum class PurchaseType : int { IAP = 0, Gem = 1, WatchVideo = 2 };
};

constexpr std::array<std::string_view, 4> EnumNames(IAPContentRewardData::BundleType) {
    return {"Popular", "EventSeason", "SpecialOffers", "DailyDeals"};
}
constexpr std::array<std::string_view, 5> EnumNames(IAPContentRewardData::StoreType) {
    return {"Gem", "Coin", "BundlePack", "Booster", "Chest"};
}
constexpr std::array<std::string_view, 3> EnumNames(IAPContentRewardData::PurchaseType) {
    return {"IAP", "Gem", "WatchVideo"};
}
