/*
 * Finds a feature's experience threshold by going through the entries in list order.
 */
#include "data/EXPUnlocksData.h"

std::optional<SuperBigFloat> EXPUnlocksData::GetEXPReq(Type featuresName) const {
    for (const EXPUnlocksContentData& entry : data) {
        if (entry.UnlockFeature == featuresName) return SuperBigFloat(entry.EXP_requirement, 0);
    }
    return std::nullopt;
}
