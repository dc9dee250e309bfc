#pragma once
// The save store: the one record of the player's progress (PlayerData), written as one JSON
// text under the preferences key "isleopolis" (or, in file mode, into a file in the persistent
// data folder), with the previous good text kept as a backup.
//
// The four balances and coinCollect are created once with the record and never replaced:
// clearing zeroes them in place and loading overwrites them in place, so listeners attached to
// them stay attached for the life of the process.

#include <functional>
#include <string>
#include <string_view>

#include "core/Currency.h"
#include "core/SuperBigFloat.h"
#include "engine/Event.h"
#include "save/CoinBoosterInventory.h"
#include "save/DailyRewardInventory.h"
#include "save/ExperienceSave.h"
#include "save/Floating_Chest_Box_Inventory.h"
#include "save/IAPBundleBoughtInventory.h"
#include "save/IAPCountdownInventory.h"
#include "save/IAPOfflineCatalogInventory.h"
#include "save/IAPPurchaseInventory.h"
#include "save/InventorySaveStructures.h"
#include "save/QuestInventory.h"
#include "save/SaveTextStore.h"
#include "save/SkinsInventory.h"
#include "save/TaskSave.h"
#include "save/UnseenInventory.h"

class PlayerSave {
public:
    class PlayerData {
    public:
        bool isTutorialSuccess = false;
        std::string saveVersion;
        Currency softCurrency;
        Currency hardCurrency;
        Currency prestigeCurrency;
        Currency heartCurrency;
        InventorySaveStructures inventorySaveStructures;
        ExperienceSave experience;
        int prestigeCount = 0;
        TaskSave taskSave;
        SuperBigFloat coinCollect;
        std::string dtOnQuit;
        // Until when the time away has been counted by the offline timers (the last save, or
        // the last resume); an older save without it counts from dtOnQuit.
        std::string dtOnAwayCounted;
        std::string dtOnStartGame;
        std::string dtOnParkLevelUp;
        bool isShowPrestigeSuccessful = false;
        CoinBoosterInventory coinBoosterInventory;
        Floating_Chest_Box_Inventory floatingChestBoxInventory;
        int floatingBoxRewardOrder = 0;
        int emojiRewardOrder = 0;
        float floatingChestBoxTimePass = 0;
        QuestInventory questInventory;
        float rewardedVideoEmojiTimePass = 0;
        SkinsInventory skinsInventory;
        float heartEmojiTimePass = 0;
        IAPCountdownInventory iapCountdownInventory;
        DailyRewardInventory dailyRewardInventory;
        IAPBundleBoughtInventory iapBundleBoughtInventory;
        UnseenInventory unseenInventory;
        IAPOfflineCatalogInventory iapOfflineCatalogInventory;
        IAPPurchaseInventory iapPurchaseInventory;

        PlayerData() = default;
        // The balances have identity; a second record would be a second wallet.
        PlayerData(const PlayerData&) = delete;
        PlayerData& operator=(const PlayerData&) = delete;

        template <class V>
        void Fields(V& v) {
            v("isTutorialSuccess", isTutorialSuccess);
            v("saveVersion", saveVersion);
            v("softCurrency", softCurrency);
            v("hardCurrency", hardCurrency);
            v("prestigeCurrency", prestigeCurrency);
            v("heartCurrency", heartCurrency);
            v("inventorySaveStructures", inventorySaveStructures);
            v("experience", experience);
            v("prestigeCount", prestigeCount);
            v("taskSave", taskSave);
            v("coinCollect", coinCollect);
            v("dtOnQuit", dtOnQuit);
            v("dtOnAwayCounted", dtOnAwayCounted);
            v("dtOnStartGame", dtOnStartGame);
            v("dtOnParkLevelUp", dtOnParkLevelUp);
            v("isShowPrestigeSuccessful", isShowPrestigeSuccessful);
            v("coinBoosterInventory", coinBoosterInventory);
            v("floatingChestBoxInventory", floatingChestBoxInventory);
            v("floatingBoxRewardOrder", floatingBoxRewardOrder);
            v("emojiRewardOrder", emojiRewardOrder);
            v("floatingChestBoxTimePass", floatingChestBoxTimePass);
            v("questInventory", questInventory);
            v("rewardedVideoEmojiTimePass", rewardedVideoEmojiTimePass);
            v("skinsInventory", skinsInventory);
            v("heartEmojiTimePass", heartEmojiTimePass);
            v("iapCountdownInventory", iapCountdownInventory);
            v("dailyRewardInventory", dailyRewardInventory);
            v("iapBundleBoughtInventory", iapBundleBoughtInventory);
            v("unseenInventory", unseenInventory);
            v("iapOfflineCatalogInventory", iapOfflineCatalogInventory);
            v("iapPurchaseInventory", iapPurchaseInventory);
        }
    };

    using OnSavedLoaded = engine::Event<PlayerData&>;
    using Callback = std::function<void()>;

    static constexpr const char* kSaveKey = "isleopolis";

    std::string saveVersion = "1.0";
    PlayerData data;
    OnSavedLoaded onSaved;   // after every save
    OnSavedLoaded onLoaded;  // after every load attempt, found or not
    std::string saveName;
    bool isUseSavePath = false;
    bool isCollectedOfflineIdleEarn = false;
    bool isReadyToSave = false;

    PlayerSave() = default;
    PlayerSave(const PlayerSave&) = delete;
    PlayerSave& operator=(const PlayerSave&) = delete;

    // Writes the record; nothing at all before isReadyToSave. Unless isNoSaveDateTime, renews
    // dtOnQuit when it is empty or the offline earnings have been collected. The callback
    // runs once, after the save.
    void Save(bool isNoSaveDateTime = false, Callback callback = {});
    // Reads the record over the one in memory; true when a save was read. onLoaded is raised
    // either way. A text that does not read is kept aside and the backup is read instead.
    bool Load();
    // Whether the last Load read a text (the save or its backup) with every field of the right
    // type and the tutorial flag stated. Only such a text may have the park deleted for
    // progress made without a finished tutorial.
    bool LastLoadClean() const { return lastLoadClean_; }
    // Whether the last Load logged that the save did not read.
    bool LastLoadComplained() const { return lastLoadComplained_; }
    // A record without a version gets this store's saveVersion.
    void CheckSaveVersion();
    // Erases the save's preferences entries (other preferences stay) and the save file with its
    // companions, then clears the record. With keepAside, the save's text, its backup and the
    // last unreadable text are kept under SaveTextStore's RemovedName, RemovedBackupName and
    // CorruptName, which no load reads.
    void DeleteSave(bool keepAside = false);
    // Back to a new game in memory (balances zeroed in place, no change events), not ready
    // to save, no save name; then the callback, once.
    void ClearRecord(Callback callback = {});

    // Saves asked for while held (by a store purchase's grant and whoever listens to it) are
    // written once, when the last hold is released, so that a grant reaches the disk whole,
    // together with the record that it was made.
    void HoldSaves();
    void ReleaseSaves();
    // Whether the last save asked for (and not held) was written; false when it was ignored
    // before the world was ready or could not be stored.
    bool LastSaveWritten() const { return lastSaveWritten_; }

    // The persistent data folder joined with saveName made safe as a file name.
    std::string savePath() const;
    // Replaces every character that does not belong in a file name (path separators, ':' and
    // the like, spaces, control and non-ASCII characters) with '-'.
    static std::string SafeFileName(std::string_view name);

    void GiveMeSoftCurrency(const SuperBigFloat& superBigFloat, bool isNoInvoke = false);
    void GiveMeHardCurrency(const SuperBigFloat& superBigFloat, bool isNoInvoke = false);
    void GiveMePrestigeCurrency(const SuperBigFloat& superBigFloat, bool isNoInvoke = false);
    void GiveMeHeartCurrency(const SuperBigFloat& superBigFloat, bool isNoInvoke = false);

    // The prestige reset: only the premium rides (those shop offers grant) keep their records,
    // the experience starts over, the prestige count goes up, the quit, level-up and start
    // times are cleared (no offline earnings for the restart), the record is saved and the
    // game restarts through the loading scene. Everything else stays. The three amounts are
    // the offer's; the reset does not use them. Past the last prestige it logs and does nothing.
    void Prestige(const SuperBigFloat& prestigeReward, const SuperBigFloat& softCurrencyReward,
                  const SuperBigFloat& hardCurrencyReward);

    // A ride for the player's park: "BR00" always at level 1, any other at lv.
    void AddAttaction(const std::string& uid, int lv = 0);
    void AddIAPDailyRewards(const std::string& uid, int day);

    float GetTaskStructureCount() const;
    float GetTaskParkLevel() const;
    float GetTaskUpgradeCount() const;
    SuperBigFloat& GetTaskCoinCollected() { return data.coinCollect; }

    // Whole seconds since dtOnStartGame (or, without a readable one, since the application
    // started), as decimal text.
    std::string GetTotalPlayTime() const;
    // Whole seconds since dtOnParkLevelUp, as decimal text; "0" without a readable one.
    std::string GetTimeParkLevelUp() const;
    int GetBoosterCount() const;
    // Sum of Booster_Multiplier over the running coin boosters; 0 without a game data owner.
    float GetActiveBoosterMultiplier() const;

private:
    SaveTextStore::Slot CurrentSlot() const;

    Callback saveCallback_;
    Callback clearCallback_;
    int saveHolds_ = 0;
    bool heldSave_ = false;
    bool heldNoSaveDateTime_ = true;
    bool lastSaveWritten_ = false;
    bool lastLoadClean_ = false;
    bool lastLoadComplained_ = false;
    SaveTextStore store_;
};
