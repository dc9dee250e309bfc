/*
 * Describes a quest as its texts plus a nested Data record of type, parameters and reward, and
 * gives the quest types their text names. Each Fields method hands a visitor the name and the
 * member, one pair after another, and QuestData passes Data on as a single field called "data".
 * The enum and its name list are separate and have to be changed together.
 */
#pragma once
// One quest.

#include <array>
#include <string>
#include <string_view>

#include "data/RewardData.h"

struct QuestData {
    struct Data {
        // The values run from 0 without gaps, which lets a value serve directly as an index into
        // the EnumNames list.
        enum class QuestType : int {
            structure_Upgrade_General = 0,
            chest_Open = 1,
            visitor_Ride_General = 2,
            visitor_Ride_Structure = 3,
            coin_Collect_Structure = 4,
            coin_Collect = 5,
            structure_Full = 6,
            emoji_Click = 7,
            none = 8,
        };

        std::string Group;  // "Tutorial" marks the scripted first quests
        float StartExp = 0;
        float EndExp = 0;  // 0 or less: left to the random choice by difficulty
        int Difficulty = 0;
        QuestType Type = QuestType::structure_Upgrade_General;
        std::string Parameter1;  // target quantity, a number in text
        std::string Parameter2;  // a ride's uniqueID, or empty for any
        RewardData::RewardType Reward = RewardData::RewardType::LootBox;
        int Reward_Qty = 0;

        template <class V>
        void Fields(V& v) {
            v("Group", Group);
            v("StartExp", StartExp);
            v("EndExp", EndExp);
            v("Difficulty", Difficulty);
            v("Type", Type);
            v("Parameter1", Parameter1);
            v("Parameter2", Parameter2);
            v("Reward", Reward);
            v("Reward_Qty", Reward_Qty);
        }
    };

    std::string displayName;
    std::string uniqueID;
    std::string description;  // with the placeholders "{[Parameter1]}" and "{[Parameter2]}"
    Data data;

    template <class V>
    void Fields(V& v) {
        v("displayName", displayName);
        v("uniqueID", uniqueID);
        v("description", description);
        v("data", data);
    }
};

// The unnamed parameter only selects this overload by its type. Names follow the enumerators'
// order, so chest_Open, value 1, is entry 1. Inserting a name out of order would shift the later
// ones, and an array size larger than the list would leave empty names at the end.
constexpr std::array<std::string_view, 9> EnumNames(QuestData::Data::QuestType) {
    return {"structure_Upgrade_General",
            "chest_Open",
            "visitor_Ride_General",
            "visitor_Ride_Structure",
            "coin_Collect_Structure",
            "coin_Collect",
            "structure_Full",
            "emoji_Click",
            "none"};
}
