#pragma once
// The records the design spreadsheet holds beyond what GoogleDataSync copies: the rides,
// skins, boosters and shop icons as objects (identifiers, icons, models, bridge flags,
// cool-downs, a premium ride's unlock level), the currencies, visitor kinds, worlds, the
// switches of the tuning data and the build's version. Built fresh from these columns and
// worksheets, so that GoogleDataSync finds every ride, skin and booster it fills:
//
//   "StructureList"  + "Icon", "IsBridge" (flag), "UnlockAtLv" (int), "ConsumeCooldown",
//                      "ReleaseCooldown"; a ride's skins are the skins aimed at it, in order
//   "StructureSkins" + "Icon", "Model"
//   "BoosterData"    + "Name", "Icon", "Description"
//   "IAPstore"       + "Icon" (with "UID", "Name", "Description": the shop reward icons)
//   "Currencies"     "Field" (a currency field of the database), "UniqueID", "Name", "Icon",
//                    "Description", "CurrencyType" (enumeration)
//   "Visitors"       "Speed", one visitor kind per row
//   "Worlds"         "World", one world template per row
//   "Settings"       "Key"/"Value": the tuning fields "OtherData" does not hold, by field name
//   "GameVersion"    "Key"/"Value": "bundleCode", "buildNumber"

#include <vector>

#include "data/GoogleDataSync.h"

struct GameVersionData;

class DesignBaseSync {
public:
    // Fills the records from the sheets; every problem goes to `problems`. True when there
    // was none.
    static bool Parse(const SheetMap& sheets, Database& database, GameData& gameData,
                      GameVersionData& version, std::vector<GoogleDataSync::Problem>& problems);
};
