#pragma once
// Every design table. Assets with identity (rides, skins, boosters, shop reward icons,
// visitor kinds) are held by pointer so that references to them stay valid while the
// database is loaded.

#include <memory>
#include <string>
#include <vector>

#include "data/BoosterData.h"
#include "data/CurrencyData.h"
#include "data/EXPUnlocksData.h"
#include "data/EmojiOrder.h"
#include "data/ExperienceData.h"
#include "data/ExperienceLevelData.h"
#include "data/FloatingChestBoxOrder.h"
#include "data/IAPData.h"
#include "data/IAPRewardData.h"
#include "data/PrestigeData.h"
#include "data/QuestData.h"
#include "data/QuestSequence.h"
#include "data/RewardData.h"
#include "data/StructuresData.h"
#include "data/StructuresSkinsData.h"
#include "data/TaskData.h"
#include "data/VisitorsData.h"
#include "data/WorldData.h"

struct Database {
    struct Data {
        std::vector<std::unique_ptr<VisitorsData>> visitorsDatas;
        std::vector<std::unique_ptr<StructuresData>> structuresDatas;
        ExperienceData experienceDatas;
        BoosterData boosterData;
        WorldData worldData;
        CurrencyData softCurrencyData;
        CurrencyData hardCurrencyData;
        CurrencyData prestigeCurrencyData;
        CurrencyData heartCurrencyData;
        CurrencyData iapCurrencyData;
        CurrencyData watchAdsCurrencyData;
        CurrencyData finishQuestCurrencyData;
        QuestSequence questSequence;
        std::vector<QuestData> questData;
        std::vector<std::unique_ptr<StructuresSkinsData>> structuresSkinsDatas;
        IAPData iapData;
        EXPUnlocksData expUnlocksData;
        std::vector<std::unique_ptr<IAPRewardData>> iapRewardDatas;
        std::vector<ExperienceLevelData> experienceLevelDatas;
        PrestigeData prestigeData;
        TaskData taskData;
        FloatingChestBoxOrder floatingChestBoxOrder;
        EmojiOrder emojiOrder;

        template <class V>
        void Fields(V& v) {
            v("visitorsDatas", visitorsDatas);
            v("structuresDatas", structuresDatas);
            v("experienceDatas", experienceDatas);
            v("boosterData", boosterData);
            v("worldData", worldData);
            v("softCurrencyData", softCurrencyData);
            v("hardCurrencyData", hardCurrencyData);
            v("prestigeCurrencyData", prestigeCurrencyData);
            v("heartCurrencyData", heartCurrencyData);
            v("iapCurrencyData", iapCurrencyData);
            v("watchAdsCurrencyData", watchAdsCurrencyData);
            v("finishQuestCurrencyData", finishQuestCurrencyData);
            v("questSequence", questSequence);
            v("questData", questData);
            v("structuresSkinsDatas", structuresSkinsDatas);
            v("iapData", iapData);
            v("expUnlocksData", expUnlocksData);
            v("iapRewardDatas", iapRewardDatas);
            v("experienceLevelDatas", experienceLevelDatas);
            v("prestigeData", prestigeData);
            v("taskData", taskData);
            v("floatingChestBoxOrder", floatingChestBoxOrder);
            v("emojiOrder", emojiOrder);
        }
    };

    Data data;

    // Look-ups scan in list order and return the first match; nothing found gives nullptr
    // (false, an empty list). None of them logs.
    StructuresData* GetStructuresData(const std::string& uid) const;
    const std::string* GetStructuresIcon(const std::string& uid) const;
    const std::string* GetStructuresName(const std::string& uid) const;
    // The currency record that stands for a reward kind (LootBox and Prestige share the
    // prestige currency); nullptr for a value that is no reward kind.
    const CurrencyData* GetRewardCurrencyData(RewardData::RewardType rewardType) const;
    const std::string* GetRewardIcon(RewardData::RewardType rewardType) const;
    const std::string* GetRewardName(RewardData::RewardType rewardType) const;
    const std::string* GetIAPRewardIcon(const std::string& uid) const;
    // Any shop offer grants this booster. An empty text is no booster.
    bool IsBoosterAreInIAPShop(const std::string& uid) const;
    // The rides shop offers grant, each once, in catalogue order.
    std::vector<std::string> GetPremiumStructuresUIDs() const;
    // The first offer that sells this ride's purchase or repair. An empty text is no ride.
    const IAPContentData* GetIAPContentDataLinkStructures(const std::string& uid) const;

    template <class V>
    void Fields(V& v) {
        v("data", data);
    }
};
