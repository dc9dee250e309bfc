#include "save/PlayerSave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "core/LoadingHandler.h"
#include "core/SceneNameController.h"
#include "data/BoosterContentData.h"
#include "data/BoosterData.h"
#include "data/Database.h"
#include "data/GameDataController.h"
#include "data/GameServices.h"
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

// At most a short head of a stored text, for a log line.
std::string Head(std::string_view text) {
    return Debug::Head(text);
}

// The fields of the wrong type, for the line that says the text did not read.
std::string MismatchText(const std::vector<std::string>& mismatches) {
    std::string text = fmt::format("{}: {}", kRecordContext, mismatches.front());
    if (mismatches.size() > 1)
        text += fmt::format(" (and {} more fields of the wrong type)", mismatches.size() - 1);
    return text;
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

// Counts past what the game can reach would overflow where they are stepped back by one
// (the prestige row done, the level row shown); a hand-edited text can hold any integer.
constexpr int kMaxCount = 1'000'000;

// One line for every field that was put back in range.
void ClampToReach(PlayerSave::PlayerData& d) {
    std::vector<std::string> clamped;
    auto clamp = [&clamped](const std::string& name, int& value, int lo, int hi) {
        if (value >= lo && value <= hi) return;
        clamped.push_back(fmt::format("{} {} to {}", name, value, std::clamp(value, lo, hi)));
        value = std::clamp(value, lo, hi);
    };
    int maxPrestige = kMaxCount;
    int maxLevel = kMaxCount;
    GameDataController* gdc = GameServices::Owner();
    if (gdc != nullptr && gdc->database) {
        maxPrestige = gdc->Database().data.prestigeData.RowCount();
        if (!gdc->Database().data.experienceLevelDatas.empty())
            maxLevel = static_cast<int>(gdc->Database().data.experienceLevelDatas.size());
    }
    clamp("prestigeCount", d.prestigeCount, 0, maxPrestige);
    clamp("experience.lv", d.experience.lv, 0, maxLevel);
    for (auto& ride : d.inventorySaveStructures.data)
        clamp("lv of " + Head(ride.uniqueID), ride.lv, 0, kMaxCount);
    clamp("floatingBoxRewardOrder", d.floatingBoxRewardOrder, 0, kMaxCount);
    clamp("emojiRewardOrder", d.emojiRewardOrder, 0, kMaxCount);

    // A balance is never below zero nor past the largest named amount.
    const std::pair<const char*, SuperBigFloat*> balances[] = {
        {"softCurrency", &d.softCurrency},         {"hardCurrency", &d.hardCurrency},
        {"prestigeCurrency", &d.prestigeCurrency}, {"heartCurrency", &d.heartCurrency},
        {"coinCollect", &d.coinCollect},           {"experience.currentExp", &d.experience.currentExp}};
    const SuperBigFloat largest(999.0f, SuperBigFloat::kLastNamedNotation);
    for (const auto& [name, amount] : balances) {
        if (amount->value < 0) {
            clamped.push_back(fmt::format("{} {} to 0", name, amount->ToString()));
            amount->value = 0;
            amount->notation = 0;
        } else if (amount->notation > SuperBigFloat::kLastNamedNotation) {
            clamped.push_back(
                fmt::format("{} notation {} to the largest named amount", name, amount->notation));
            amount->value = largest.value;
            amount->notation = largest.notation;
        }
    }
    if (clamped.empty()) return;
    std::string list = clamped.front();
    for (size_t i = 1; i < clamped.size() && i < 5; ++i) list += ", " + clamped[i];
    if (clamped.size() > 5) list += fmt::format(" (and {} more)", clamped.size() - 5);
    Debug::LogWarning(
        fmt::format("PlayerSave >> Values past what the game can reach were put back in range: {}", list));
}

// Entries of rides the design data do not know can never be shown nor bought, yet each save
// would write them back; they go at load with one line (a newer version's text is kept whole
// in its own copy before this, and its own line says so).
void DropUnknownRides(PlayerSave::PlayerData& d, bool newer) {
    GameDataController* gdc = GameServices::Owner();
    if (gdc == nullptr || !gdc->database || gdc->Database().data.structuresDatas.empty()) return;
    std::unordered_set<std::string_view> known;
    for (const auto& ride : gdc->Database().data.structuresDatas) {
        if (ride) known.insert(ride->uniqueID);
    }
    std::vector<std::string> dropped;
    size_t count = 0;
    auto& rides = d.inventorySaveStructures.data;
    std::erase_if(rides, [&](const InventorySaveStructures::Data& ride) {
        if (known.contains(ride.uniqueID)) return false;
        if (++count <= 3) dropped.push_back(fmt::format("\"{}\"", Head(ride.uniqueID)));
        return true;
    });
    // A newer version's rides are expected; its own line says what was kept.
    if (count == 0 || newer) return;
    std::string list = dropped.front();
    for (size_t i = 1; i < dropped.size(); ++i) list += ", " + dropped[i];
    if (count > dropped.size()) list += fmt::format(" (and {} more)", count - dropped.size());
    Debug::LogWarning(fmt::format("PlayerSave >> Dropped {} ride {} of ids the design data do not know: {}",
                                  count, count == 1 ? "entry" : "entries", list));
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
    if (!isNoSaveDateTime) {
        // The timers ran while the game did: the time away starts at this save.
        data.dtOnAwayCounted = SaveDateTime::NowText();
        if (data.dtOnQuit.empty() || isCollectedOfflineIdleEarn) data.dtOnQuit = data.dtOnAwayCounted;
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
    lastLoadClean_ = false;
    lastLoadComplained_ = false;
    // A store a failed repair left without the save: the park is in the damaged copy.
    if (!slot.isFile) engine::PlayerPrefs::RestoreFromMovedAside(slot.name);
    if (SaveTextStore::ExistsWithBackup(slot)) {
        Debug::Log("PlayerSave >> Loaded");
        std::string newerText;
        // A text with a field of the wrong type is a damaged text, as one that does not parse:
        // taking it would put the new-game value of that field over both texts at the next
        // save. It is kept here in case no clean text is found.
        nlohmann::json damaged;
        std::vector<std::string> damagedFields;
        bool statesTutorial = false;
        auto apply = [&](const std::string& text, std::string* error) {
            nlohmann::json json;
            if (!engine::RecordJson::ParseObject(text, json, error, kRecordContext)) return false;
            std::vector<std::string> mismatches;
            {
                PlayerData probe;
                engine::RecordJson::OverwriteCollecting(probe, json, mismatches);
            }
            if (!mismatches.empty()) {
                if (error != nullptr) *error = MismatchText(mismatches);
                if (damaged.is_null()) {
                    damaged = std::move(json);
                    damagedFields = std::move(mismatches);
                }
                return false;
            }
            std::vector<std::string> none;
            engine::RecordJson::OverwriteCollecting(data, json, none);
            statesTutorial = json.contains("isTutorialSuccess");
            if (IsNewerVersion(data.saveVersion, saveVersion)) newerText = text;
            return true;
        };
        const SaveTextStore::ReadResult result = store_.Read(slot, apply);
        found = result.source != SaveTextStore::Source::none;
        if (!found && !damaged.is_null()) {
            // No clean text: every field that read is kept; the line names those that did not.
            std::vector<std::string> ignored;
            engine::RecordJson::OverwriteCollecting(data, damaged, ignored);
            found = true;
            lastLoadComplained_ = true;
            Debug::LogError(UnreadableLine(slot, result) + "; kept the fields that read");
        } else if (result.source != SaveTextStore::Source::main) {
            lastLoadComplained_ = true;
            Debug::LogError(UnreadableLine(slot, result));
        }
        lastLoadClean_ = result.source != SaveTextStore::Source::none && statesTutorial;
        if (found && !newerText.empty()) {
            // Saving drops what this version does not know; the newer game's text stays whole.
            const bool keptNewer = SaveTextStore::KeepNewer(slot, newerText);
            const std::string kept =
                keptNewer ? fmt::format("kept the whole text as \"{}\"", SaveTextStore::NewerName(slot))
                          : "the whole text could not be kept aside";
            Debug::LogWarning(fmt::format(
                "PlayerSave >> Save version \"{}\" is newer than this game's \"{}\": loaded the fields this "
                "version knows and {}",
                Head(data.saveVersion), saveVersion, kept));
            // What this game writes holds only its own fields: it is this version's text, so
            // the next load does not take it for the newer one and overwrite the whole copy.
            if (keptNewer) data.saveVersion = saveVersion;
        }
        if (found) {
            // The lists were rebuilt: the current quest no longer shares their entries.
            data.questInventory.Unshare();
            NormaliseAmounts(data);
            DropUnknownRides(data, !newerText.empty());
            ClampToReach(data);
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

void PlayerSave::DeleteSave(bool keepAside) {
    const std::string path = savePath();
    const SaveTextStore::Slot slot{!saveName.empty(), path};
    SaveTextStore::Aside aside;
    if (keepAside) aside = SaveTextStore::TakeAside(CurrentSlot());
    // Only the save's own entries: the store also keeps the settings and the store ledger.
    const SaveTextStore::Slot key{false, kSaveKey};
    for (const std::string& name : {key.name, SaveTextStore::BackupName(key), SaveTextStore::CorruptName(key),
                                    SaveTextStore::NewerName(key)}) {
        engine::PlayerPrefs::DeleteKey(name);
    }
    if (engine::AtomicFile::Exists(path)) {
        engine::AtomicFile::Remove(path);
        Debug::Log("Save deleted");
    } else {
        Debug::Log("Save do not exist");
    }
    // A backup left behind would bring the deleted park back after a bad write.
    store_.ForgetCompanions(slot);
    const SaveTextStore::Slot current = CurrentSlot();
    ClearRecord();
    if (keepAside && !SaveTextStore::RestoreAside(current, aside)) {
        Debug::LogError("PlayerSave >> The removed save could not be kept aside");
    }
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
    data.dtOnAwayCounted.clear();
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
    GameDataController* gdc = GameServices::Owner();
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
    GameDataController* gdc = GameServices::Owner();
    if (!gdc || !gdc->database) return 0.0f;
    float sum = 0.0f;
    for (const std::string& uid : data.coinBoosterInventory.GetActiveBoosterMultiplier()) {
        if (const BoosterContentData* booster = gdc->Database().data.boosterData.GetData(uid))
            sum += booster->data.Booster_Multiplier;
    }
    return sum;
}
