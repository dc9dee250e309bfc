#pragma once
// Features that unlock at an experience threshold.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SuperBigFloat.h"

struct EXPUnlocksContentData;

struct EXPUnlocksData {
    enum class Type : int {
        FloatingBox = 0,
        VideoEmoji = 1,
        VideoCoinBooster = 2,
        parkUpgradeDoubleEffect = 3
    };

    std::vector<EXPUnlocksContentData> data;

    // The first entry's EXP_requirement for this feature, as an amount; nothing when no
    // entry names the feature.
    std::optional<SuperBigFloat> GetEXPReq(Type featuresName) const;

    template <class V>
    void Fields(V& v) {
        v("data", data);
    }
};

constexpr std::array<std::string_view, 4> EnumNames(EXPUnlocksData::Type) {
    return {"FloatingBox", "VideoEmoji", "VideoCoinBooster", "parkUpgradeDoubleEffect"};
}

// One entry of EXPUnlocksData.
struct EXPUnlocksContentData {
    EXPUnlocksData::Type UnlockFeature = EXPUnlocksData::Type::FloatingBox;
    float EXP_requirement = 0;
    std::string Description;

    template <class V>
    void Fields(V& v) {
        v("UnlockFeature", UnlockFeature);
        v("EXP_requirement", EXP_requirement);
        v("Description", Description);
    }
};
