/*
 * Gives a visitor's own speed when positive, otherwise the tuning value, read afresh on each call.
 */
#include "data/VisitorsData.h"

#include "data/DesignData.h"
#include "data/GameData.h"

float VisitorsData::Speed() const {
    return speed > 0 ? speed : DesignData::gameData().data.visitorSpeed;
}
