#pragma once
// One shop offer.

#include <string>

#include "data/IAPContentRewardData.h"

struct IAPContentData {
    bool Use = false;  // the offer is listed
    std::string UID;
    std::string LinkStructures;  // a ride whose purchase or repair this offer sells
    int ParkLvReq = 0;           // 0 or less: always listed
    std::string Name;
    std::string Description;
    std::string DescriptionShort1;
    std::string DescriptionShort2;
    std::string DescriptionShort3;
    IAPContentRewardData::BundleType BundleType = IAPContentRewardData::BundleType::Popular;
    IAPContentRewardData::StoreType StoreType = IAPContentRewardData::StoreType::Gem;
    IAPContentRewardData::PurchaseType PurchaseType = IAPContentRewardData::PurchaseType::IAP;
    std::string PurchaseCost;  // IAP: US dollars; Gem: the gem price; empty: free
    float DiscountPerc = 0;    // percent off a gem price
    std::string Sku;
    bool IsConsumable = false;
    float ShowTimer = 0;  // seconds on offer once shown; 0 or less: no countdown
    int Rarity = 0;       // 1 to 5
    bool IsHot = false;
    float CoinReward = 0;
    float GemReward = 0;
    float HeartReward = 0;
    float ChestReward = 0;
    std::string BoosterReward;    // a booster's uniqueID, or empty
    std::string StructureReward;  // a premium ride's uniqueID, or empty
    std::string CoinDescription;
    std::string GemDescription;
    std::string HeartDescription;
    std::string ChestDescription;
    std::string BoosterDescription;
    std::string StructureDescription;

    template <class V>
    void Fields(V& v) {
        v("Use", Use);
        v("UID", UID);
        v("LinkStructures", LinkStructures);
        v("ParkLvReq", ParkLvReq);
        v("Name", Name);
        v("Description", Description);
        v("DescriptionShort1", DescriptionShort1);
        v("DescriptionShort2", DescriptionShort2);
        v("DescriptionShort3", DescriptionShort3);
        v("BundleType", BundleType);
        v("StoreType", StoreType);
        v("PurchaseType", PurchaseType);
        v("PurchaseCost", PurchaseCost);
        v("DiscountPerc", DiscountPerc);
        v("Sku", Sku);
        v("IsConsumable", IsConsumable);
        v("ShowTimer", ShowTimer);
        v("Rarity", Rarity);
        v("IsHot", IsHot);
        v("CoinReward", CoinReward);
        v("GemReward", GemReward);
        v("HeartReward", HeartReward);
        v("ChestReward", ChestReward);
        v("BoosterReward", BoosterReward);
        v("StructureReward", StructureReward);
        v("CoinDescription", CoinDescription);
        v("GemDescription", GemDescription);
        v("HeartDescription", HeartDescription);
        v("ChestDescription", ChestDescription);
        v("BoosterDescription", BoosterDescription);
        v("StructureDescription", StructureDescription);
    }
};
