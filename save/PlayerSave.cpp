#include "save/PlayerSave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "data/BoosterContentData.h"
#include "data/BoosterData.h"
#include "data/Database.h"
#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/DateTimeText.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Record.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "park/GameDataController.h"
#include "park/LoadingHandler.h"
#include "park/SceneNameController.h"
#include "save/SaveDateTime.h"

using engine::Debug;

namespace {

constexpr std::string_view kRecordContext = "Save data";

// Whole seconds the application has run; 0 when no engine runs (tools, tests).
int64_t SecondsSinceStartup() {
    if (!engine::Engine::HasCurrent()) return 0;
    return static_cast<int64_t>(engine::Time::realtimeSinceStartup());
}

// Whole seconds from a saved time text to now, truncated; false when the text does not read.
bool SecondsSince(const std::string& text, int64_t& seconds) {
    engine::DateTime then;
    if (!SaveDateTime::TryParse(text, then)) return false;
    seconds = static_cast<int64_t>(std::trunc(engine::Clock::UtcNow().SecondsSince(then)));
    return true;
}

// The one line for a save text that did not read, with what was done instead.
std::string UnreadableLine(const SaveTextStore::Slot& slot, const SaveTextStore::ReadResult& result) {
    std::string outcome;
    if (result.source == SaveTextStore::Source::backup) {
        outcome = fmt::format("loaded \"{}\"", SaveTextStore::BackupName(slot));
    } else if (!result.backupError.empty()) {
        outcome = fmt::format("the backup did not read either ({})", result.backupError);
    } else {
        outcome = "no backup";
    }
    const std::string kept =
        result.keptCorrupt ? fmt::format(", kept as \"{}\"", SaveTextStore::CorruptName(slot)) : "";
    return fmt::format("PlayerSave >> Save unreadable ({}){}; {}", result.mainError, kept, outcome);
}

// True when `version` is a later dotted version than `ours` ("1.10" after "1.9", "2" after
// "1.0"); a text that is not such a version is not taken as newer.
bool IsNewerVersion(const std::string& version, const std::string& ours) {
    auto parts = [](const std::string& text, std::vector<long>& out) {
        size_t at = 0;
        while (at <= text.size()) {
            const size_t end = std::min(text.find('.', at), text.size());
            const std::string part = text.substr(at, end - at);
            if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos)
                return false;
            out.push_back(std::stol(part));
            at = end + 1;
        }
        return true;
    };
    std::vector<long> a, b;
    if (!parts(version, a) || !parts(ours, b)) return false;
    a.resize(std::max(a.size(), b.size()));
    b.resize(a.size());
    return a > b;
}

// Comparisons take amounts as normalised; a hand-edited or old text may not hold them so.
void NormaliseAmounts(PlayerSave::PlayerData& d) {
    for (SuperBigFloat* amount :
         {static_cast<SuperBigFloat*>(&d.softCurrency), static_cast<SuperBigFloat*>(&d.hardCurrency),
          static_cast<SuperBigFloat*>(&d.prestigeCurrency), static_cast<SuperBigFloat*>(&d.heartCurrency),
          &d.coinCollect, &d.experience.currentExp}) {
        amount->NotationUpdate();
    }
}

}  // namespace

std::string PlayerSave::SafeFileName(std::string_view name) {
    std::string safe;
    safe.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        if (plain) {
            safe += static_cast<char>(c);
            continue;
        }
        safe += '-';
        // One '-' per character, not per byte of a multi-byte one.
        if (c >= 0xC0) {
            while (i + 1 < name.size() && (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) ++i;
        }
    }
    // "." and ".." name folders.
    if (safe.find_first_not_of('.') == std::string::npos) std::replace(safe.begin(), safe.end(), '.', '-');
    return safe;
}

std::string PlayerSave::savePath() const {
    return engine::PersistentData::Folder() + "/" + SafeFileName(saveName);
}

SaveTextStore::Slot PlayerSave::CurrentSlot() const {
    if (isUseSavePath) return SaveTextStore::Slot{true, savePath()};
    return SaveTextStore::Slot{false, kSaveKey};
}

void PlayerSave::Save(bool isNoSaveDateTime, Callback callback) {
    if (!isReadyToSave) {
        lastSaveWritten_ = false;
        return;
    }
    if (callback) saveCallback_ = std::move(callback);
    if (saveHolds_ > 0) {
        heldSave_ = true;
        heldNoSaveDateTime_ = heldNoSaveDateTime_ && isNoSaveDateTime;
        return;
    }
    if (saveName.empty()) {
        saveName = SafeFileName("NewSave_" + engine::DateTimeText::ShortDate(engine::Clock::Now()));
        Debug::Log("Save name empty, Auto generating name");
    }
    if (!isNoSaveDateTime && (data.dtOnQuit.empty() || isCollectedOfflineIdleEarn)) {
        data.dtOnQuit = SaveDateTime::NowText();
    }

    data.questInventory.SyncSharedEntries();
    const std::string text = engine::RecordJson::ToText(data, kRecordContext);
    const SaveTextStore::Slot slot = CurrentSlot();
    std::string error;
    lastSaveWritten_ = store_.Write(slot, text, &error);
    if (lastSaveWritten_) {
        Debug::Log("PlayerSave >> Saved");
    } else {
        // The record is still in memory; the next save tries again.
        Debug::LogError(fmt::format("PlayerSave >> Save failed: {}", error));
    }
    onSaved.Invoke(data);
    Callback done = std::move(saveCallback_);
    saveCallback_ = nullptr;
    if (done) done();
}

bool PlayerSave::Load() {
    const SaveTextStore::Slot slot = CurrentSlot();
    bool found = false;
    // A store a failed repair left without the save: the park is in the damaged copy.
    if (!slot.isFile) engine::PlayerPrefs::RestoreFromMovedAside(slot.name);
    if (SaveTextStore::Exists(slot)) {
        Debug::Log("PlayerSave >> Loaded");
        std::string newerText;
        auto apply = [this, &newerText](const std::string& text, std::string* error) {
            if (!engine::RecordJson::OverwriteFromText(data, text, error, kRecordContext)) return false;
            if (IsNewerVersion(data.saveVersion, saveVersion)) newerText = text;
            return true;
        };
        const SaveTextStore::ReadResult result = store_.Read(slot, apply);
        if (result.source != SaveTextStore::Source::main) Debug::LogError(UnreadableLine(slot, result));
        found = result.source != SaveTextStore::Source::none;
        if (found && !newerText.empty()) {
            // Saving drops what this version does not know; the newer game's text stays whole.
            const std::string kept =
                SaveTextStore::KeepNewer(slot, newerText)
                    ? fmt::format("kept the whole text as \"{}\"", SaveTextStore::NewerName(slot))
                    : "the whole text could not be kept aside";
            Debug::LogWarning(fmt::format(
                "PlayerSave >> Save version \"{}\" is newer than this game's \"{}\": loaded the fields this "
                "version knows and {}",
                data.saveVersion, saveVersion, kept));
        }
        if (found) {
            // The lists were rebuilt: the current quest no longer shares their entries.
            data.questInventory.Unshare();
            NormaliseAmounts(data);
        }
    }
    if (!found) Debug::Log("PlayerSave >> Load failed");
    CheckSaveVersion();
    onLoaded.Invoke(data);
    return found;
}

void PlayerSave::HoldSaves() {
    ++saveHolds_;
}

void PlayerSave::ReleaseSaves() {
    if (saveHolds_ == 0 || --saveHolds_ > 0 || !heldSave_) return;
    const bool noSaveDateTime = heldNoSaveDateTime_;
    heldSave_ = false;
    heldNoSaveDateTime_ = true;
    Save(noSaveDateTime);
}

void PlayerSave::CheckSaveVersion() {
    if (data.saveVersion.empty()) data.saveVersion = saveVersion;
}

void PlayerSave::DeleteSave() {
    // Only the save's own entries: the store also keeps the settings and the store ledger.
    const SaveTextStore::Slot key{false, kSaveKey};
    for (const std::string& name : {key.name, SaveTextStore::BackupName(key), SaveTextStore::CorruptName(key),
                                    SaveTextStore::NewerName(key)}) {
        engine::PlayerPrefs::DeleteKey(name);
    }
    const std::string path = savePath();
    if (engine::AtomicFile::Exists(path)) {
        engine::AtomicFile::Remove(path);
        Debug::Log("Save deleted");
    } else {
        Debug::Log("Save do not exist");
    }
    // A backup left behind would bring the deleted park back after a bad write.
    store_.ForgetCompanions(SaveTextStore::Slot{!saveName.empty(), path});
    ClearRecord();
    engine::PlayerPrefs::Save();
}

void PlayerSave::ClearRecord(Callback callback) {
    clearCallback_ = std::move(callback);

    data.isTutorialSuccess = false;
    data.saveVersion.clear();
    // In place and silently: listeners stay attached and hear nothing.
    data.softCurrency.Clone();
    data.hardCurrency.Clone();
    data.prestigeCurrency.Clone();
    data.heartCurrency.Clone();
    data.coinCollect.Clone();
    data.inventorySaveStructures = InventorySaveStructures{};
    data.experience = ExperienceSave{};
    data.taskSave = TaskSave{};
    data.coinBoosterInventory = CoinBoosterInventory{};
    data.floatingChestBoxInventory = Floating_Chest_Box_Inventory{};
    data.questInventory = QuestInventory{};
    data.skinsInventory = SkinsInventory{};
    data.iapCountdownInventory = IAPCountdownInventory{};
    data.dailyRewardInventory = DailyRewardInventory{};
    data.iapBundleBoughtInventory = IAPBundleBoughtInventory{};
    data.unseenInventory = UnseenInventory{};
    data.iapOfflineCatalogInventory = IAPOfflineCatalogInventory{};
    data.iapPurchaseInventory = IAPPurchaseInventory{};
    data.prestigeCount = 0;
    data.floatingBoxRewardOrder = 0;
    data.emojiRewardOrder = 0;
    data.floatingChestBoxTimePass = 0;
    data.rewardedVideoEmojiTimePass = 0;
    data.heartEmojiTimePass = 0;
    data.dtOnQuit.clear();
    data.dtOnStartGame.clear();
    data.dtOnParkLevelUp.clear();
    data.isShowPrestigeSuccessful = false;

    isCollectedOfflineIdleEarn = false;
    isReadyToSave = false;
    saveName.clear();

    Callback done = std::move(clearCallback_);
    clearCallback_ = nullptr;
    if (done) done();
}

void PlayerSave::GiveMeSoftCurrency(const SuperBigFloat& superBigFloat, bool isNoInvoke) {
    data.softCurrency.Add(superBigFloat, isNoInvoke);
}

void PlayerSave::GiveMeHardCurrency(const SuperBigFloat& superBigFloat, bool isNoInvoke) {
    data.hardCurrency.Add(superBigFloat, isNoInvoke);
}

void PlayerSave::GiveMePrestigeCurrency(const SuperBigFloat& superBigFloat, bool isNoInvoke) {
    data.prestigeCurrency.Add(superBigFloat, isNoInvoke);
}

void PlayerSave::GiveMeHeartCurrency(const SuperBigFloat& superBigFloat, bool isNoInvoke) {
    data.heartCurrency.Add(superBigFloat, isNoInvoke);
}

void PlayerSave::Prestige(const SuperBigFloat&, const SuperBigFloat&, const SuperBigFloat&) {
    GameDataController* gdc = GameDataController::Instance.get();
    if (!gdc || !gdc->database) {
        Debug::LogError("PlayerSave >> Prestige: no design data");
        return;
    }
    const ::Database& db = gdc->Database();
    if (data.prestigeCount >= db.data.prestigeData.RowCount()) {
        Debug::Log("Max prestige level");
        return;
    }
    InventorySaveStructures kept;
    for (const InventorySaveStructures::Data* record :
         data.inventorySaveStructures.GetPremiumsStructureInventory(db.GetPremiumStructuresUIDs())) {
        kept.data.push_back(*record);
    }
    data.inventorySaveStructures = std::move(kept);
    data.experience = ExperienceSave{};
    data.prestigeCount += 1;
    data.dtOnQuit.clear();
    data.dtOnParkLevelUp.clear();
    data.dtOnStartGame.clear();
    Save(true);
    LoadingHandler::SceneToLoad = SceneNameController::GameScene;
    engine::SceneManager::LoadScene(SceneNameController::LoadingScene);
}

void PlayerSave::AddAttaction(const std::string& uid, int lv) {
    data.inventorySaveStructures.AddFirstStructureSaveData(uid, uid == "BR00" ? 1 : lv);
}

void PlayerSave::AddIAPDailyRewards(const std::string& uid, int day) {
    data.dailyRewardInventory.AddDailyReward(uid, day);
}

float PlayerSave::GetTaskStructureCount() const {
    return static_cast<float>(data.inventorySaveStructures.data.size());
}

float PlayerSave::GetTaskParkLevel() const {
    return static_cast<float>(data.experience.lv);
}

float PlayerSave::GetTaskUpgradeCount() const {
    return static_cast<float>(data.inventorySaveStructures.GetUpgradeCount());
}

std::string PlayerSave::GetTotalPlayTime() const {
    if (data.dtOnStartGame.empty()) {
        Debug::Log("(GetTotalPlayTime)No save data");
        return std::to_string(SecondsSinceStartup());
    }
    int64_t seconds = 0;
    if (!SecondsSince(data.dtOnStartGame, seconds)) {
        Debug::Log("(GetTotalPlayTime)Error DateTime");
        return std::to_string(SecondsSinceStartup());
    }
    return std::to_string(seconds);
}

std::string PlayerSave::GetTimeParkLevelUp() const {
    if (data.dtOnParkLevelUp.empty()) {
        Debug::Log("(GetTimeParkLevelUp)No save data");
        return "0";
    }
    int64_t seconds = 0;
    if (!SecondsSince(data.dtOnParkLevelUp, seconds)) {
        Debug::Log("(GetTimeParkLevelUp)Error DateTime");
        return "0";
    }
    return std::to_string(seconds);
}

int PlayerSave::GetBoosterCount() const {
    return data.coinBoosterInventory.GetActiveBoosterCount();
}

float PlayerSave::GetActiveBoosterMultiplier() const {
    GameDataController* gdc = GameDataController::Instance.get();
    if (!gdc || !gdc->database) return 0.0f;
    float sum = 0.0f;
    for (const std::string& uid : data.coinBoosterInventory.GetActiveBoosterMultiplier()) {
        if (const BoosterContentData* booster = gdc->Database().data.boosterData.GetData(uid))
            sum += booster->data.Booster_Multiplier;
    }
    return sum;
}
