/*
 * Answers look-ups over the loaded design tables by scanning lists or switching on a reward kind.
 * The icon and name getters build on the record getters and pass their nullptr on. Apart from the
 * list of premium rides, results point into the database, so they must not outlive it.
 */
#include "data/Database.h"

#include <algorithm>

// A const Database still hands out a ride that can be changed, because constness stops at the
// unique_ptr. ReadSkins uses this to attach skins to rides.
StructuresData* Database::GetStructuresData(const std::string& uid) const {
    for (const auto& structure : data.structuresDatas) {
        if (structure && structure->uniqueID == uid) return structure.get();
    }
    return nullptr;
}

const std::string* Database::GetStructuresIcon(const std::string& uid) const {
    const StructuresData* structure = GetStructuresData(uid);
    // Points at the record's own text, so a later change to the ride shows through it.
    return structure != nullptr ? &structure->icon : nullptr;
}

const std::string* Database::GetStructuresName(const std::string& uid) const {
    const StructuresData* structure = GetStructuresData(uid);
    return structure != nullptr ? &structure->displayName : nullptr;
}

const CurrencyData* Database::GetRewardCurrencyData(RewardData::RewardType rewardType) const {
    using RewardType = RewardData::RewardType;
    // With no default label, a compiler that checks enum switches can point out a reward kind
    // added without a case.
    switch (rewardType) {
        case RewardType::LootBox:
        case RewardType::Prestige:
            return &data.prestigeCurrencyData;
        case RewardType::Coin:
            return &data.softCurrencyData;
        case RewardType::Gem:
            return &data.hardCurrencyData;
        case RewardType::Heart:
            return &data.heartCurrencyData;
        case RewardType::IAP:
            return &data.iapCurrencyData;
        case RewardType::WatchAds:
            return &data.watchAdsCurrencyData;
        case RewardType::FinishQuest:
            return &data.finishQuestCurrencyData;
    }
    return nullptr;
}

const std::string* Database::GetRewardIcon(RewardData::RewardType rewardType) const {
    const CurrencyData* currency = GetRewardCurrencyData(rewardType);
    return currency != nullptr ? &currency->icon : nullptr;
}

const std::string* Database::GetRewardName(RewardData::RewardType rewardType) const {
    const CurrencyData* currency = GetRewardCurrencyData(rewardType);
    return currency != nullptr ? &currency->displayName : nullptr;
}

const std::string* Database::GetIAPRewardIcon(const std::string& uid) const {
    for (const auto& reward : data.iapRewardDatas) {
        if (reward && reward->uniqueID == uid) return &reward->icon;
    }
    return nullptr;
}

bool Database::IsBoosterAreInIAPShop(const std::string& uid) const {
    // Without this, an empty uid would match an offer whose BoosterReward is empty.
    if (uid.empty()) return false;
    return std::any_of(data.iapData.iapContents.begin(), data.iapData.iapContents.end(),
                       [&uid](const IAPContentData& offer) { return offer.BoosterReward == uid; });
}

std::vector<std::string> Database::GetPremiumStructuresUIDs() const {
    std::vector<std::string> uids;
    for (const IAPContentData& offer : data.iapData.iapContents) {
        if (offer.StructureReward.empty()) continue;
        // Searching the output keeps first-seen order: offers granting A, B, A give A, B.
        if (std::find(uids.begin(), uids.end(), offer.StructureReward) == uids.end())
            uids.push_back(offer.StructureReward);
    }
    return uids;
}

const IAPContentData* Database::GetIAPContentDataLinkStructures(const std::string& uid) const {
    // An offer with an empty LinkStructures would otherwise match an empty uid.
    if (uid.empty()) return nullptr;
    for (const IAPContentData& offer : data.iapData.iapContents) {
        if (offer.LinkStructures == uid) return &offer;
    }
    return nullptr;
}
