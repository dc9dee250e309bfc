#pragma once
// The tuning switches and multipliers. Everything is zero or false until the data is loaded;
// the scene initialiser, the tutorial and the developer panel change some switches in
// memory, never on disk.

struct GameData {
    struct Data {
        bool isSpawnVisitor = false;
        bool isUseVisitorAnimation = false;
        bool isSpawnBoat = false;              // changed through GameDataController.SetSpawnBoat
        bool isHideSeatMatchCapacity = false;  // set false at start
        bool isCameraAutoRotation = false;     // set false at start
        bool isNoGainExpWhenFull = false;
        float boosterMultiplier = 0;  // for the speed booster's log line only
        float forceBoatSpawnDistance = 0;
        bool isPauseAutomaticFacility = false;  // the tutorial holds rides with it
        bool allowFocusFacility = false;        // developer switch
        float minIdleTime = 0;                  // offline seconds before offline earnings are offered
        bool isAlwaysSkipIAP = false;           // developer switch
        bool isAlwaysSkipWatchAds = false;      // developer switch
        bool isTapPiersBoostAllVisitors = false;
        float visitorSpeed = 0;  // for visitors whose own speed is not set
        float boatSpeed = 0;     // divides a pier's cycle into a boat's travel time
        float pierTransferCooldown = 0;
        float structureConsumeCooldown = 0;
        float structureReleaseCooldown = 0;
        float pierConsumeCooldown = 0;
        float structureTapBoostMultiplier = 0;
        float boatTapBoostMultiplier = 0;
        float piersTapBoostVisitorMultiplier = 0;
        float tapBoostTimer = 0;
        float idleMultiplier = 0;
        float maxHourIdleEarn = 0;  // hours
        float structureBoosterMultiplier = 0;
        float pierBoosterMultiplier = 0;
        float visitorBoosterMultiplier = 0;
        float normalEmojiChance = 0;  // percent, 0 to 100
        float normalEmojiCoinReward = 0;
        float videoEmojiAppearTimer = 0;
        float floatingBoxAppearTimer = 0;
        float questDelayTimer = 0;  // read from the sheet; nothing reads it
        float heartEmojiAppearTimer = 0;
        bool isHideAllStateText = false;
        bool isHideBoatsStateText = false;       // set true at start
        bool isHideVisitorsStateText = false;    // set true at start
        bool isHideStructuresStateText = false;  // set true at start

        template <class V>
        void Fields(V& v) {
            v("isSpawnVisitor", isSpawnVisitor);
            v("isUseVisitorAnimation", isUseVisitorAnimation);
            v("isSpawnBoat", isSpawnBoat);
            v("isHideSeatMatchCapacity", isHideSeatMatchCapacity);
            v("isCameraAutoRotation", isCameraAutoRotation);
            v("isNoGainExpWhenFull", isNoGainExpWhenFull);
            v("boosterMultiplier", boosterMultiplier);
            v("forceBoatSpawnDistance", forceBoatSpawnDistance);
            v("isPauseAutomaticFacility", isPauseAutomaticFacility);
            v("allowFocusFacility", allowFocusFacility);
            v("minIdleTime", minIdleTime);
            v("isAlwaysSkipIAP", isAlwaysSkipIAP);
            v("isAlwaysSkipWatchAds", isAlwaysSkipWatchAds);
            v("isTapPiersBoostAllVisitors", isTapPiersBoostAllVisitors);
            v("visitorSpeed", visitorSpeed);
            v("boatSpeed", boatSpeed);
            v("pierTransferCooldown", pierTransferCooldown);
            v("structureConsumeCooldown", structureConsumeCooldown);
            v("structureReleaseCooldown", structureReleaseCooldown);
            v("pierConsumeCooldown", pierConsumeCooldown);
            v("structureTapBoostMultiplier", structureTapBoostMultiplier);
            v("boatTapBoostMultiplier", boatTapBoostMultiplier);
            v("piersTapBoostVisitorMultiplier", piersTapBoostVisitorMultiplier);
            v("tapBoostTimer", tapBoostTimer);
            v("idleMultiplier", idleMultiplier);
            v("maxHourIdleEarn", maxHourIdleEarn);
            v("structureBoosterMultiplier", structureBoosterMultiplier);
            v("pierBoosterMultiplier", pierBoosterMultiplier);
            v("visitorBoosterMultiplier", visitorBoosterMultiplier);
            v("normalEmojiChance", normalEmojiChance);
            v("normalEmojiCoinReward", normalEmojiCoinReward);
            v("videoEmojiAppearTimer", videoEmojiAppearTimer);
            v("floatingBoxAppearTimer", floatingBoxAppearTimer);
            v("questDelayTimer", questDelayTimer);
            v("heartEmojiAppearTimer", heartEmojiAppearTimer);
            v("isHideAllStateText", isHideAllStateText);
            v("isHideBoatsStateText", isHideBoatsStateText);
            v("isHideVisitorsStateText", isHideVisitorsStateText);
            v("isHideStructuresStateText", isHideStructuresStateText);
        }
    };

    Data data;

    template <class V>
    void Fields(V& v) {
        v("data", data);
    }
};
