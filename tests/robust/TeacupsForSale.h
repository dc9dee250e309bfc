#pragma once
// The progression park's rides with the teacups for sale at 40 coins: the purchase that the
// save tests buy and then look for on the disk.

#include <string>

#include "tests/progression/ProgressionFixture.h"

namespace isle_test {

inline std::string TeacupsForSaleRides() {
    return R"([
            {"uniqueID": "PR00", "displayName": "Pier", "levels": [
                {"thisLevel": 1, "capacity": 4, "duration": 20, "queueCount": 6, "unloadTime": 0.5}]},
            {"uniqueID": "ST00", "displayName": "Carousel", "levels": [
                {"thisLevel": 1, "upgradeCostSoftCurrency": 10, "ticketPrice": 2, "capacity": 4, "duration": 10},
                {"thisLevel": 2, "upgradeCostSoftCurrency": 20, "ticketPrice": 3, "capacity": 4, "duration": 10}]},
            {"uniqueID": "ST01", "displayName": "Teacups",
             "levels": [{"thisLevel": 1, "upgradeCostSoftCurrency": 40, "ticketPrice": 2, "capacity": 4, "duration": 8}]},
            {"uniqueID": "ST02", "displayName": "Swing", "levels": [{"thisLevel": 1, "capacity": 4, "duration": 8}]},
            {"uniqueID": "PM00", "displayName": "Sky Wheel", "levels": [)" +
           PremiumRideLevels() + R"(]},
            {"uniqueID": "BR00", "displayName": "Bridge", "isBridge": true, "levels": [{"thisLevel": 1}]}])";
}

}  // namespace isle_test
