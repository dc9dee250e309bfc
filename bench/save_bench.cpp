// Saving and loading a mid-game record: the text build and read on their own, and the whole
// Save and Load through the preferences store (a commit to its log; the flush to the disk is
// the store's worker's, off the measured thread) and a file, and the save each purchase makes
// over a played hour of the real game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchPark.h"
#include "bench/Percentiles.h"
#include "data/StructuresData.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Record.h"
#include "park/GameController.h"
#include "park/Structures.h"
#include "park/World.h"
#include "save/PlayerSave.h"

namespace {

// A park some weeks in: 30 rides, tasks, a quest with tutorial history, skins, boosters,
// chests, shop countdowns and caches, daily deliveries and unseen markers.
void FillMidGame(PlayerSave::PlayerData& d) {
    d.isTutorialSuccess = true;
    d.saveVersion = "1.0";
    d.softCurrency.Earn(SuperBigFloat(512.25f, 4), true);
    d.hardCurrency.Earn(1240.0f);
    d.prestigeCurrency.Earn(18.0f);
    d.heartCurrency.Earn(64.0f);
    for (int i = 0; i < 30; ++i) {
        const std::string uid = (i == 0 ? "BR" : "ST") + std::to_string(100 + i).substr(1);
        d.inventorySaveStructures.AddFirstStructureSaveData(uid, 1 + i % 25);
    }
    d.experience.UpdateExpSave(SuperBigFloat(81.5f, 2), 34, false);
    d.prestigeCount = 3;
    for (int i = 1; i <= 4; ++i) d.taskSave.UpdateTaskProgress("AC000" + std::to_string(i), i * 2);
    d.coinCollect.Add(SuperBigFloat(3.5f, 5), true);
    d.dtOnQuit = "03/04/2026 05:06:07";
    d.dtOnStartGame = "03/04/2026 04:00:00";
    d.dtOnParkLevelUp = "03/03/2026 22:15:00";
    const char* boosters[] = {"BC00", "BC01", "BC02", "BC04", "BC06"};
    for (int i = 0; i < 5; ++i) d.coinBoosterInventory.AddBooster(boosters[i], 600, i == 4 ? -1 : 900.5f * i);
    d.floatingChestBoxInventory.Add(0, 3);
    d.floatingBoxRewardOrder = 11;
    d.emojiRewardOrder = 7;
    d.floatingChestBoxTimePass = 93;
    for (int i = 0; i < 8; ++i) d.questInventory.NewQuest("QT0" + std::to_string(i), "Tutorial");
    d.questInventory.NewQuest("QD041", "Daily");
    d.questInventory.currentQuest.progress.Add(SuperBigFloat(27), true);
    d.rewardedVideoEmojiTimePass = 40;
    for (int i = 0; i < 40; ++i) {
        const std::string uid = "ST" + std::to_string(100 + i % 30).substr(1) + std::to_string(1 + i / 30);
        d.skinsInventory.UnlockSkin(uid);
        if (i % 3 == 0) d.skinsInventory.BoughtSkin(uid);
    }
    d.heartEmojiTimePass = 12;
    for (int i = 0; i < 6; ++i)
        d.iapCountdownInventory.Add("tideway_offer_" + std::to_string(i), 3600.0f * i);
    d.dailyRewardInventory.AddDailyReward("tideway_daily_gems", 30);
    d.dailyRewardInventory.AddDailyReward("tideway_daily_coins", 30);
    for (int i = 0; i < 5; ++i)
        d.iapBundleBoughtInventory.AddBoughtBundle("tideway_bundle_" + std::to_string(i));
    for (int i = 0; i < 7; ++i) d.unseenInventory.notificationsCoinBooster.Add("BC0" + std::to_string(i));
    for (int i = 0; i < 28; ++i) {
        const std::string sku = "tideway_product_" + std::to_string(i);
        d.unseenInventory.notificationsIAP.Add(sku);
        d.iapOfflineCatalogInventory.UpdateSku({sku, "Pack " + std::to_string(i), "$4.99", 4.99L});
    }
    d.unseenInventory.notificationsIAP.SeenAll();
    d.unseenInventory.forceShowIAPInfoData.Add("tideway_product_3");
}

// A scratch persistent folder with an open preferences store, for one benchmark run.
class Scratch {
public:
    Scratch() {
        engine::Debug::SetLogEnabled(false);
        path_ = std::filesystem::temp_directory_path() / ("isle-save-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        engine::PersistentData::SetFolder(path_.string());
        engine::PlayerPrefs::Open(path_.string());
    }
    ~Scratch() {
        engine::PlayerPrefs::Close();
        engine::PersistentData::ClearOverride();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path path_;
};

void BM_RecordToText(benchmark::State& state) {
    PlayerSave store;
    FillMidGame(store.data);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = engine::RecordJson::ToText(store.data);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_RecordToText);

void BM_RecordFromText(benchmark::State& state) {
    PlayerSave store;
    FillMidGame(store.data);
    const std::string text = engine::RecordJson::ToText(store.data);
    for (auto _ : state) {
        bool ok = engine::RecordJson::OverwriteFromText(store.data, text);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RecordFromText);

// The whole Save: text, backup of the previous text and one commit. The record changes every
// time so the store really writes.
void SaveLoop(benchmark::State& state, bool fileMode) {
    Scratch scratch;
    PlayerSave store;
    FillMidGame(store.data);
    store.isReadyToSave = true;
    store.isUseSavePath = fileMode;
    store.saveName = "bench.json";
    for (auto _ : state) {
        store.data.floatingChestBoxTimePass += 1;
        store.Save(true);
    }
    state.counters["bytes"] = static_cast<double>(engine::RecordJson::ToText(store.data).size());
}

void BM_SavePrefs(benchmark::State& state) {
    SaveLoop(state, false);
}
BENCHMARK(BM_SavePrefs)->Unit(benchmark::kMicrosecond);

void BM_SaveFile(benchmark::State& state) {
    SaveLoop(state, true);
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMicrosecond);

void BM_LoadPrefs(benchmark::State& state) {
    Scratch scratch;
    PlayerSave writer;
    FillMidGame(writer.data);
    writer.isReadyToSave = true;
    writer.Save(true);
    PlayerSave store;
    for (auto _ : state) {
        bool found = store.Load();
        benchmark::DoNotOptimize(found);
    }
    state.counters["bytes"] =
        static_cast<double>(engine::PlayerPrefs::GetString(PlayerSave::kSaveKey).size());
}
BENCHMARK(BM_LoadPrefs)->Unit(benchmark::kMicrosecond);

// One call at a time, so the spread shows: p50 and p95 of single Saves and Loads through
// the preferences store.
void BM_SaveLoadPercentiles(benchmark::State& state) {
    Scratch scratch;
    PlayerSave store;
    FillMidGame(store.data);
    store.isReadyToSave = true;
    std::vector<double> saves, loads;
    for (auto _ : state) {
        for (int i = 0; i < 400; ++i) {
            store.data.floatingChestBoxTimePass += 1;
            auto a = std::chrono::steady_clock::now();
            store.Save(true);
            auto b = std::chrono::steady_clock::now();
            bool found = store.Load();
            auto c = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(found);
            saves.push_back(std::chrono::duration<double, std::micro>(b - a).count());
            loads.push_back(std::chrono::duration<double, std::micro>(c - b).count());
        }
    }
    state.counters["save_p50_us"] = isle_bench::Percentile(saves, 0.50);
    state.counters["save_p95_us"] = isle_bench::Percentile(saves, 0.95);
    state.counters["load_p50_us"] = isle_bench::Percentile(loads, 0.50);
    state.counters["load_p95_us"] = isle_bench::Percentile(loads, 0.95);
    state.counters["bytes"] =
        static_cast<double>(engine::PlayerPrefs::GetString(PlayerSave::kSaveKey).size());
}
BENCHMARK(BM_SaveLoadPercentiles)->Iterations(1)->Unit(benchmark::kMillisecond);

// The save a purchase makes, on the frame thread, over a played hour of the shipped park: a
// returning player's park runs at the sim's step of 1/30 s and every 10 s of play buys the next
// level of a ride through the game's own purchase path (coins spent, level up, experience, the
// save). purchase_*: the whole purchase with its save; save_*: one more save of the record at
// that moment, alone.
//
//   cmake --preset release -DISLE_BUILD_TESTS=OFF && cmake --build --preset release --target save_bench
//   ./build/release/bench/save_bench --benchmark_filter=PlayedHour
void BM_SaveAtEveryPurchaseOverAPlayedHour(benchmark::State& state) {
    constexpr float kDt = 1.0f / 30.0f;
    const std::string root = ISLE_SOURCE_DIR;
    std::string saveText, error;
    if (!engine::AtomicFile::Read(root + "/tests/scenarios/saves/returning.json", saveText, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World* world = nullptr;
    auto sub = GameController::onWorldSpawned.Subscribe([&](World* w) { world = w; });
    isle_bench::BenchPark park("isle_save_hour", saveText, 30 * 5);
    if (!park.ok() || world == nullptr) {
        state.SkipWithError(park.ok() ? "no world" : park.error().c_str());
        return;
    }
    PlayerSave& save = GameLauncher::playerSave();
    std::vector<double> purchases, saves;
    size_t next = 0;
    for (auto _ : state) {
        for (int frame = 1; frame <= 30 * 3600; ++frame) {
            park.engine().Tick(kDt);
            if (frame % (30 * 10) != 0) continue;
            const std::vector<Structures*> rides = world->GetWorldStructures();
            Structures* ride = nullptr;
            for (size_t tried = 0; tried < rides.size() && ride == nullptr; ++tried) {
                Structures* candidate = rides[(next + tried) % rides.size()];
                if (candidate != nullptr && !candidate->IsLock() &&
                    candidate->GetStructureData().GetNextLevel())
                    ride = candidate;
            }
            ++next;
            if (ride == nullptr) continue;
            StructuresData& data = ride->GetStructureData();
            const SuperBigFloat price = data.GetNextLevel()->upgradeCostSoftCurrency;
            save.GiveMeSoftCurrency(price, true);
            const auto a = std::chrono::steady_clock::now();
            if (!save.data.softCurrency.Spend(price, false)) continue;
            data.Upgrade();
            ride->Upgrading(glm::vec3(0.0f));
            const auto b = std::chrono::steady_clock::now();
            save.Save(true);
            const auto c = std::chrono::steady_clock::now();
            purchases.push_back(std::chrono::duration<double, std::micro>(b - a).count());
            saves.push_back(std::chrono::duration<double, std::micro>(c - b).count());
        }
    }
    state.counters["purchases"] = static_cast<double>(purchases.size());
    state.counters["purchase_p50_us"] = isle_bench::Percentile(purchases, 0.50);
    state.counters["purchase_p95_us"] = isle_bench::Percentile(purchases, 0.95);
    state.counters["save_p50_us"] = isle_bench::Percentile(saves, 0.50);
    state.counters["save_p95_us"] = isle_bench::Percentile(saves, 0.95);
    state.counters["bytes"] = static_cast<double>(engine::PlayerPrefs::GetString("isleopolis").size());
    sub.Reset();
}
BENCHMARK(BM_SaveAtEveryPurchaseOverAPlayedHour)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
