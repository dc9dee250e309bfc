// A purchase's save costs the frame no disk flush, and still reaches the disk: the store's worker
// flushes it shortly after, and a pause flushes it at once. The database file alone (its log left
// behind, as a power cut before the flush could) is read back to show the worker's checkpoint
// really ran; the wait has a generous bound and the test asserts what is on disk, not the time.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "park/Structures.h"
#include "save/PlayerSave.h"
#include "tests/progression/ProgressionFixture.h"
#include "tests/robust/TeacupsForSale.h"

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// A returning park with 500 coins and the teacups offered for 40.
const char* kPark = R"({"isTutorialSuccess": true, "prestigeCount": 0,
    "softCurrency": {"value": 500, "notation": 0}, "dtOnQuit": "03/01/2026 11:00:00",
    "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 2},
        {"uniqueID": "ST01", "lv": 0}]},
    "experience": {"currentExp": {"value": 50, "notation": 0}, "lv": 1, "isGetReward": true}})";

class SaveDurabilityTest : public isle_test::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        Design("database/structuresDatas.json", isle_test::TeacupsForSaleRides());
    }

    void Buy(const std::string& path) {
        auto* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<Structures>()->OnPurchase();
    }

    // The save in a copy of prefs.db made without its log: what the database file itself holds.
    nlohmann::json SaveInTheFileAlone() {
        const fs::path copy = root_ / "copy";
        fs::remove_all(copy);
        fs::create_directories(copy);
        fs::copy_file(root_ / "save" / "prefs.db", copy / "prefs.db");
        sqlite3* db = nullptr;
        std::string text;
        if (sqlite3_open((copy / "prefs.db").string().c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(st, 1, PlayerSave::kSaveKey, -1, SQLITE_STATIC);
                if (sqlite3_step(st) == SQLITE_ROW)
                    text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return nlohmann::json::parse(text, nullptr, false);
    }
    static int Level(const nlohmann::json& save, const std::string& uid) {
        if (!save.is_object()) return -1;
        for (const auto& ride : save["inventorySaveStructures"]["data"]) {
            if (ride.value("uniqueID", "") == uid) return ride.value("lv", -1);
        }
        return -1;
    }
};

TEST_F(SaveDurabilityTest, APurchaseIsFlushedToTheDatabaseFileByTheWorkerAndAtAPause) {
    Start(kPark);
    ASSERT_EQ(Level(SaveInTheFileAlone(), "ST01"), 0);

    Buy("WorldSpawn/TestWorld/Island1/ST01");
    ASSERT_TRUE(PlayerPrefs::WaitUntilDurable(30.0)) << "the worker never flushed the purchase";
    EXPECT_TRUE(PlayerPrefs::IsDurable());
    const nlohmann::json flushed = SaveInTheFileAlone();
    EXPECT_EQ(Level(flushed, "ST01"), 1) << "the purchase is not in the database file";
    ASSERT_TRUE(flushed.is_object());
    EXPECT_EQ(flushed["softCurrency"]["value"].get<float>(), Coins()) << "the ride without its price";

    // A pause flushes what it saved before it returns.
    save().GiveMeSoftCurrency(SuperBigFloat(7), true);
    engine::Application::SetPaused(true);
    EXPECT_TRUE(PlayerPrefs::IsDurable());
    engine::Application::SetPaused(false);
}

}  // namespace
