/*
 * Picks a booster's duration, with the free value taking precedence over the other.
 */
#include "data/BoosterContentData.h"

float BoosterContentData::GetDuration() const {
    if (data.Booster_Duration_Free > 0) return data.Booster_Duration_Free;
    if (data.Booster_Duration > 0) return data.Booster_Duration;
    return -1;
}
