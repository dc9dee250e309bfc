// The game launched on each bad input it can meet: a damaged preferences store, damaged or
// odd save texts, a missing or unreadable data file, a folder it may not write, a disk that
// fills up. Each row gives one clear line (a warning or an error; or the launch's message when
// the game cannot start), keeps the last good save, and the park comes back; nothing crashes.
//
// Each row: stage the input, launch, check the line and the park, pause (the game saves),
// check what the save said, quit, undo what can be undone, launch again and check the park.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FolderLock.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"
#include "tests/engine/TempFolder.h"
#include "tests/park/ParkFixture.h"
#include "ui/TutorialManager.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// Save number n of a returning player (n gems): tutorial done, three rides built.
std::string GoodSave(int n) {
    return fmt::format(
        R"({{"isTutorialSuccess":true,"saveVersion":"1.0","softCurrency":{{"value":250,"notation":0}},)"
        R"("hardCurrency":{{"value":{},"notation":0}},)"
        R"("inventorySaveStructures":{{"data":[{{"uniqueID":"PR00","lv":1}},{{"uniqueID":"ST00","lv":2}},)"
        R"({{"uniqueID":"ST01","lv":1}}]}},)"
        R"("experience":{{"currentExp":{{"value":150,"notation":0}},"lv":2,"isGetReward":true}}}})",
        n);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The warnings and errors of the log, with nothing else.
class Complaints {
public:
    Complaints() {
        sink_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::info) lines_.emplace_back(line);
        });
    }
    ~Complaints() { engine::Debug::RemoveSink(sink_); }
    Complaints(const Complaints&) = delete;
    Complaints& operator=(const Complaints&) = delete;

    std::vector<std::string> Take() { return std::exchange(lines_, {}); }

private:
    int sink_ = 0;
    std::vector<std::string> lines_;
};

constexpr int kNewPark = 0;  // the tutorial starts on a new park

class BadInputTable : public isle_test::ParkFixture {
public:
    // What the rows stage and repair.
    const fs::path& Root() const { return root_; }

protected:
    void SetUp() override {
        ParkFixture::SetUp();
        saveFolder = (root_ / "save").string();
        // Every ride of the small park with its default skin, so that a good launch says nothing.
        auto rides = nlohmann::json::parse(isle_test::SmallParkTexts()["database/structuresDatas.json"]);
        auto skins = nlohmann::json::array();
        for (auto& ride : rides) {
            const std::string uid = ride["uniqueID"].get<std::string>();
            ride["skinsDatas"] = {uid + "00"};
            skins.push_back({{"uniqueID", uid + "00"},
                             {"data", {{"Target_Structure", uid}, {"Effect_Type", "None"}}},
                             {"model", uid + "_00"}});
        }
        Write(root_ / "design/database/structuresDatas.json", rides.dump());
        Write(root_ / "design/database/structuresSkinsDatas.json", skins.dump());
    }
    void TearDown() override {
        EndAnotherCopy();
        if (lockRelease.joinable()) lockRelease.join();
        UnlockStore();
        if (launcher_) launcher_->Shutdown();
        PlayerPrefs::Close();
        disk.reset();
        ParkFixture::TearDown();
    }

public:
    // The save folder as the game left it: the last good save (2) and the one before (1).
    void StoreGoodSaves(const std::vector<std::pair<std::string, std::string>>& more = {}) {
        PlayerPrefs::Open(saveFolder);
        PlayerPrefs::SetString("isleopolis", GoodSave(2));
        PlayerPrefs::SetString("isleopolis.bak", GoodSave(1));
        ASSERT_TRUE(PlayerPrefs::Save());
        for (const auto& [key, value] : more) PlayerPrefs::SetString(key, value);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
    }
    void StoreSaveText(const std::string& text) {
        StoreGoodSaves();
        PlayerPrefs::Open(saveFolder);
        PlayerPrefs::SetString("isleopolis", text);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
    }
    // A small disk as the save folder; false (the row is skipped) where mounting is refused.
    bool UseSmallDisk(const char* size) {
        disk = std::make_unique<isle_test::SmallDisk>(size);
        if (!disk->mounted()) return false;
        saveFolder = disk->path();
        return true;
    }

    // Another copy of the game on the save folder: a process that holds its lock until killed.
    bool StartAnotherCopy() {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        holder = ::fork();
        if (holder == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const char ok = engine::FolderLock::Acquire(saveFolder, nullptr, nullptr) ? 'y' : 'n';
            if (::write(fds[1], &ok, 1) != 1) ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        ::close(fds[1]);
        char ok = 'n';
        const bool started = holder > 0 && ::read(fds[0], &ok, 1) == 1 && ok == 'y';
        ::close(fds[0]);
        return started;
    }
    void EndAnotherCopy() {
        if (holder <= 0) return;
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        holder = -1;
    }

    // Another program (a backup or sync tool) holding prefs.db locked: nobody else may read it.
    void LockStore(bool exclusive = true) {
        sqlite3_open((fs::path(saveFolder) / "prefs.db").c_str(), &locker);
        sqlite3_exec(locker, exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(locker, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
    }
    void UnlockStore() {
        std::lock_guard<std::mutex> hold(lockerMutex);
        if (locker == nullptr) return;
        sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(locker);
        locker = nullptr;
    }
    // Another program writing to prefs.db for a moment: it holds the write lock for 300 ms.
    void LockStoreBriefly() {
        LockStore(false);
        lockRelease = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            UnlockStore();
        });
    }
    // Play that the save must keep: one more gem.
    void EarnAGem() { save().GiveMeHardCurrency(SuperBigFloat(1.0f)); }

    std::string saveFolder;
    std::unique_ptr<isle_test::SmallDisk> disk;
    pid_t holder = -1;
    sqlite3* locker = nullptr;
    std::mutex lockerMutex;
    std::thread lockRelease;

protected:
    bool Start(std::string* error) {
        engine::PersistentData::SetFolder(saveFolder);
        launcher_ = std::make_unique<GameLauncher>(
            LaunchOptions{(root_ / "design").string(), (root_ / "world").string(), 3});
        if (!launcher_->Launch(error)) return false;
        RunSeconds(2.0f);
        return true;
    }
    void Quit() {
        if (!launcher_) return;
        launcher_->Shutdown();
        launcher_.reset();
    }

    // The park the game shows: the save number, and the rides of a returning player.
    void ExpectPark(int expected) {
        EXPECT_EQ(save().data.hardCurrency.value, static_cast<float>(expected));
        if (expected == kNewPark) {
            EXPECT_TRUE(TutorialManager::inTutorial.get());
            return;
        }
        EXPECT_FALSE(TutorialManager::inTutorial.get());
        EXPECT_TRUE(save().data.isTutorialSuccess);
        const auto* ride = save().data.inventorySaveStructures.GetStructureSaveData("ST00");
        ASSERT_NE(ride, nullptr);
        EXPECT_EQ(ride->lv, 2);
    }
};

struct Row {
    const char* name;
    // Puts the bad input in place; false when this machine cannot make it (the row is skipped).
    std::function<bool(BadInputTable&)> stage;
    const char* launchLine;  // a part of the one line at launch; "" for none
    bool launches;           // false: the game stops with launchLine as its message
    int park;                // the save number the game shows
    const char* saveLine;    // a part of the one line the pause's save gives; "" when it saves
    std::function<void(BadInputTable&)> repair;  // undoes what can be undone before the relaunch
    int parkAfter;                               // the save number after the relaunch
    std::function<void(BadInputTable&)> beforePause = nullptr;  // what happens while playing
};

const Row kRows[] = {
    {"prefs.db cut short: the entries that still read come along",
     [](BadInputTable& t) {
         std::vector<std::pair<std::string, std::string>> filler;
         for (int i = 0; i < 40; ++i)
             filler.emplace_back("filler" + std::to_string(i), std::string(1000, 'f'));
         t.StoreGoodSaves(filler);
         const fs::path db = fs::path(t.saveFolder) / "prefs.db";
         fs::resize_file(db, fs::file_size(db) / 2);
         return true;
     },
     "that could still be read", true, 2, "", nullptr, 2},
    {"prefs.db that is no database: kept aside, a new park",
     [](BadInputTable& t) {
         fs::create_directories(t.saveFolder);
         std::ofstream(fs::path(t.saveFolder) / "prefs.db") << std::string(8192, 'z');
         return true;
     },
     "is not a usable preferences database (file is not a database); moved it to ", true, kNewPark, "",
     nullptr, kNewPark},
    {"an empty store left by a repair that was killed: the park from the moved-aside copy",
     [](BadInputTable& t) {
         t.StoreGoodSaves({{"volume", "4"}});
         const fs::path db = fs::path(t.saveFolder) / "prefs.db";
         fs::rename(db, db.string() + ".corrupt-20260101T000000Z");
         PlayerPrefs::Open(t.saveFolder);
         PlayerPrefs::Close();
         return true;
     },
     "had no \"isleopolis\"; restored 3 entries from ", true, 2, "", nullptr, 2},
    {"save text cut short: the backup",
     [](BadInputTable& t) {
         t.StoreSaveText(GoodSave(2).substr(0, 150));
         return true;
     },
     "PlayerSave >> Save unreadable (not valid JSON: ", true, 1, "", nullptr, 1},
    {"a text where a number belongs: that field keeps its value",
     [](BadInputTable& t) {
         t.StoreSaveText(Replace(GoodSave(2), R"("value":250)", R"("value":"lots")"));
         return true;
     },
     "Save data: /softCurrency/value: expected a number, found a string; kept the current value", true, 2, "",
     nullptr, 2},
    {"NaN in the text: not JSON, the backup",
     [](BadInputTable& t) {
         t.StoreSaveText(Replace(GoodSave(2), R"("value":250)", R"("value":NaN)"));
         return true;
     },
     "PlayerSave >> Save unreadable (not valid JSON: ", true, 1, "", nullptr, 1},
    {"an infinite number in the text: not JSON to the parser, the backup",
     [](BadInputTable& t) {
         t.StoreSaveText(Replace(GoodSave(2), R"("value":250)", R"("value":1e999)"));
         return true;
     },
     "PlayerSave >> Save unreadable (not valid JSON: number overflow parsing '1e999'", true, 1, "", nullptr,
     1},
    {"a number no float holds: that field keeps its value",
     [](BadInputTable& t) {
         t.StoreSaveText(Replace(GoodSave(2), R"("value":250)", R"("value":-1e39)"));
         return true;
     },
     "Save data: /softCurrency/value: expected a number in the float range, found -1e+39", true, 2, "",
     nullptr, 2},
    {"a save from a newer version: loaded, and kept whole",
     [](BadInputTable& t) {
         t.StoreSaveText(Replace(Replace(GoodSave(2), R"("saveVersion":"1.0")", R"("saveVersion":"2.0")"),
                                 R"("experience")", R"("rollerCoasters":[1,2],"experience")"));
         return true;
     },
     "PlayerSave >> Save version \"2.0\" is newer than this game's \"1.0\"", true, 2, "", nullptr, 2},
    {"a missing data file: the game does not start, the save waits",
     [](BadInputTable& t) {
         t.StoreGoodSaves();
         fs::rename(t.Root() / "design/database/questData.json", t.Root() / "questData.json");
         return true;
     },
     "questData.json", false, 0, "",
     [](BadInputTable& t) {
         fs::rename(t.Root() / "questData.json", t.Root() / "design/database/questData.json");
     },
     2},
    {"an unreadable data file: the game does not start, the save waits",
     [](BadInputTable& t) {
         t.StoreGoodSaves();
         fs::rename(t.Root() / "design/gamedata.json", t.Root() / "gamedata.json");
         fs::create_directories(t.Root() / "design/gamedata.json");
         return true;
     },
     "gamedata.json: Cannot read ", false, 0, "",
     [](BadInputTable& t) {
         fs::remove(t.Root() / "design/gamedata.json");
         fs::rename(t.Root() / "gamedata.json", t.Root() / "design/gamedata.json");
     },
     2},
    {"a second copy of the game on the save folder: it does not start, the first copy's save waits",
     [](BadInputTable& t) {
         t.StoreGoodSaves();
         return t.StartAnotherCopy();
     },
     "Isleopolis is already running on the save folder ", false, 0, "",
     [](BadInputTable& t) { t.EndAnotherCopy(); }, 2},
    {"a store another program holds locked at start: the park it holds, the session's save lands once "
     "the lock is gone",
     [](BadInputTable& t) {
         t.StoreGoodSaves();
         t.LockStore();
         return true;
     },
     "is locked by another program", true, 2, "", nullptr, 3,
     [](BadInputTable& t) {
         t.EarnAGem();
         t.UnlockStore();
     }},
    {"a save while another program writes to the store: it does not wait, and lands when the lock goes",
     [](BadInputTable& t) {
         t.StoreGoodSaves();
         return true;
     },
     "", true, 2, "PlayerSave >> Save failed: saving to ", nullptr, 3,
     [](BadInputTable& t) {
         t.EarnAGem();
         t.LockStoreBriefly();
     }},
    {"a save with progress but no finished tutorial: deleted, and only its own entries",
     [](BadInputTable& t) {
         t.StoreGoodSaves({{"volume", "4"}});
         t.StoreSaveText(Replace(GoodSave(2), R"("isTutorialSuccess":true)", R"("isTutorialSuccess":false)"));
         return true;
     },
     "", true, kNewPark, "", nullptr, kNewPark,
     [](BadInputTable&) {
         EXPECT_EQ(PlayerPrefs::GetString("volume"), "4") << "a preference that is not the save's";
         EXPECT_FALSE(PlayerPrefs::HasKey("isleopolis.bak")) << "the deleted park's backup";
     }},
    {"a save folder that cannot be written: the park in memory, the save on disk untouched",
     [](BadInputTable& t) {
         if (!t.UseSmallDisk("1m")) return false;
         t.StoreGoodSaves();
         return t.disk->RemountReadOnly();
     },
     "preferences are kept in memory for this session", true, 2,
     "PlayerSave >> Save failed: the preferences are kept in memory",
     [](BadInputTable& t) { t.disk->RemountWritable(); }, 2},
    {"a save folder that cannot be made: a new park in memory",
     [](BadInputTable& t) {
         std::ofstream(t.Root() / "blocker") << "a file where the folder's parent should be";
         t.saveFolder = (t.Root() / "blocker/save").string();
         return true;
     },
     "cannot use the folder", true, kNewPark, "PlayerSave >> Save failed: the preferences are kept in memory",
     nullptr, kNewPark},
    {"a disk that fills up while playing: the save fails, the last good save stays",
     [](BadInputTable& t) {
         if (!t.UseSmallDisk("512k")) return false;
         t.StoreGoodSaves();
         return true;
     },
     "", true, 2, "(database or disk is full)", nullptr, 2},
};

TEST_F(BadInputTable, EachBadInputGivesOneLineAndThePark) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // A fresh save folder and process state for every row.
        Quit();
        PlayerPrefs::Close();
        disk.reset();
        saveFolder = (root_ / ("save-" + std::to_string(&row - kRows))).string();
        if (!row.stage(*this)) {
            std::printf("[ skipped  ] %s: this machine cannot make it\n", row.name);
            continue;
        }
        Complaints complaints;

        std::string error;
        const bool started = Start(&error);
        std::vector<std::string> lines = complaints.Take();
        if (!row.launches) {
            EXPECT_FALSE(started);
            EXPECT_NE(error.find(row.launchLine), std::string::npos) << error;
            std::printf("[ launch   ] %s\n             %s\n", row.name, error.c_str());
            EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
        } else {
            ASSERT_TRUE(started) << error;
            if (*row.launchLine == '\0') {
                EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
            } else {
                ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
                EXPECT_NE(lines[0].find(row.launchLine), std::string::npos) << lines[0];
                std::printf("[ launch   ] %s\n             %s\n", row.name, lines[0].c_str());
            }
            ExpectPark(row.park);

            // The game saves when it is paused.
            if (disk && std::string(row.saveLine).find("full") != std::string::npos) {
                disk->Fill();
                // More than the room the store's files still have.
                for (int i = 0; i < 3000; ++i) {
                    save().data.inventorySaveStructures.AddFirstStructureSaveData("R" + std::to_string(i), 0);
                }
            }
            if (row.beforePause) row.beforePause(*this);
            engine::Application::SetPaused(true);
            RunSeconds(0.2f);
            lines = complaints.Take();
            if (*row.saveLine == '\0') {
                EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
            } else {
                ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
                EXPECT_NE(lines[0].find(row.saveLine), std::string::npos) << lines[0];
                std::printf("[ save     ] %s\n             %s\n", row.name, lines[0].c_str());
            }
            engine::Application::SetPaused(false);
        }
        Quit();
        if (row.repair) row.repair(*this);
        if (disk) {
            // The disk full again only by the save's own files.
            std::error_code ec;
            fs::remove(fs::path(saveFolder) / "filler", ec);
        }

        ASSERT_TRUE(Start(&error)) << error;
        ExpectPark(row.parkAfter);
        Quit();
    }
}

}  // namespace
