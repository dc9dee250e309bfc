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
#include <climits>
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
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/FolderLock.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Record.h"
#include "save/PlayerSave.h"
#include "save/SaveDateTime.h"
#include "scenes/GameLauncher.h"
#include "tests/engine/TempFolder.h"
#include "tests/park/ParkFixture.h"
#include "ui/TutorialManager.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// Save number n of a returning player (n gems): tutorial done, three rides built.
std::string GoodSave(int n) {
    // The gem count is the one value that varies, so it tells which text was loaded: 2 for the
    // main save, 1 for the backup. The rows cut and replace pieces of this exact compact spelling,
    // so a changed space or field order here would make their replacements miss. Doubled braces
    // are fmt's way to write one brace.
    return fmt::format(
        R"({{"isTutorialSuccess":true,"saveVersion":"1.0","softCurrency":{{"value":250,"notation":0}},)"
        R"("hardCurrency":{{"value":{},"notation":0}},)"
        R"("inventorySaveStructures":{{"data":[{{"uniqueID":"PR00","lv":1}},{{"uniqueID":"ST00","lv":2}},)"
        R"({{"uniqueID":"ST01","lv":1}}]}},)"
        R"("experience":{{"currentExp":{{"value":150,"notation":0}},"lv":2,"isGetReward":true}}}})",
        n);
}

// Changes the first match and leaves the text as it was when there is none. That is why rows
// search for `"lv":2,"isGetReward"`: a plain `"lv":2` would hit ride ST00 before the park level.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The warnings and errors of the log, with nothing else.
class Complaints {
public:
    // The sink keeps a pointer to this object, and each line is copied because a string_view need
    // not outlast the call.
    Complaints() {
        sink_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::info) lines_.emplace_back(line);
        });
    }
    ~Complaints() { engine::Debug::RemoveSink(sink_); }
    // A copy would remove the same sink a second time, while the sink went on filling the first
    // object.
    Complaints(const Complaints&) = delete;
    Complaints& operator=(const Complaints&) = delete;

    // Hands over the lines and leaves the list empty, so the launch and the pause are each judged
    // by their own lines.
    std::vector<std::string> Take() { return std::exchange(lines_, {}); }

private:
    int sink_ = 0;
    std::vector<std::string> lines_;
};

// It is also the gem count ExpectPark compares with, since a new park has none.
constexpr int kNewPark = 0;  // the tutorial starts on a new park

// Holds the staging tools the rows call and the launch cycle the tests run. The stage, repair and
// check functions are plain lambdas outside the class, so what they use is public. The tools act
// on `saveFolder` as it is at the call, so a row that moves the folder must do so before it stores
// a save.
class BadInputTable : public isle_test::ParkFixture {
public:
    using ParkFixture::save;
    // What the rows stage and repair.
    const fs::path& Root() const { return root_; }

protected:
    void SetUp() override {
        ParkFixture::SetUp();
        // A default only: the table test gives each row its own folder, and some rows move it
        // again.
        saveFolder = (root_ / "save").string();
        // Every ride of the small park with its default skin, so that a good launch says nothing.
        auto rides = nlohmann::json::parse(isle_test::SmallParkTexts()["database/structuresDatas.json"]);
        auto skins = nlohmann::json::array();
        for (auto& ride : rides) {
            const std::string uid = ride["uniqueID"].get<std::string>();
            // For ride PR00 the skin id is PR0000 and the model PR00_00. The ride lists the id and
            // the skin entry names the ride as its target, so the two files must be written as a
            // pair.
            ride["skinsDatas"] = {uid + "00"};
            skins.push_back({{"uniqueID", uid + "00"},
                             {"data", {{"Target_Structure", uid}, {"Effect_Type", "None"}}},
                             {"model", uid + "_00"}});
        }
        Write(root_ / "design/database/structuresDatas.json", rides.dump());
        Write(root_ / "design/database/structuresSkinsDatas.json", skins.dump());
    }
    // Runs after a failed assertion too, so any of these may still be active. Helpers and locks go
    // first, then the game, then the preferences. The disk is dropped once the store on it has
    // been closed.
    void TearDown() override {
        EndAnotherCopy();
        // A std::thread destroyed while joinable ends the process. After the join, the UnlockStore
        // below finds nothing left to release.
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
        // The store is closed again at the end, so the launch opens it afresh from disk. The
        // ASSERT lines leave this helper on failure, not the test that called it.
        PlayerPrefs::Open(saveFolder);
        PlayerPrefs::SetString("isleopolis", GoodSave(2));
        PlayerPrefs::SetString("isleopolis.bak", GoodSave(1));
        ASSERT_TRUE(PlayerPrefs::Save());
        // Extra entries go in with a second save, after the two save texts are already stored.
        // Other keys in an existing store are left alone.
        for (const auto& [key, value] : more) PlayerPrefs::SetString(key, value);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
    }
    void StoreSaveText(const std::string& text) {
        // Stores both good texts first, then overwrites the main one, so the backup is GoodSave(1)
        // again whatever it was before.
        StoreGoodSaves();
        PlayerPrefs::Open(saveFolder);
        PlayerPrefs::SetString("isleopolis", text);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
    }
    void StoreBackup(const std::string& text) {
        // Call it after StoreSaveText, which would put the good backup back.
        PlayerPrefs::Open(saveFolder);
        PlayerPrefs::SetString("isleopolis.bak", text);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
    }
    // A small disk as the save folder; false (the row is skipped) where mounting is refused.
    bool UseSmallDisk(const char* size) {
        // Moves `saveFolder` onto the mounted disk, so it has to come before any Store call. On
        // false the folder is unchanged.
        disk = std::make_unique<isle_test::SmallDisk>(size);
        if (!disk->mounted()) return false;
        saveFolder = disk->path();
        return true;
    }

    // Another copy of the game on the save folder: a process that holds its lock until killed.
    bool StartAnotherCopy() {
        // The pipe carries one byte from the child once it has tried for the lock. The parent
        // waits for it, so a launch cannot start before the lock is held.
        int fds[2];
        if (::pipe(fds) != 0) return false;
        holder = ::fork();
        // Being killed with its parent, the child cannot keep the folder locked after a crashed
        // test run. It sleeps with the lock held, and leaves through _exit so that the test
        // program's exit handlers do not run in it.
        if (holder == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const char ok = engine::FolderLock::Acquire(saveFolder, nullptr, nullptr) ? 'y' : 'n';
            if (::write(fds[1], &ok, 1) != 1) ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        ::close(fds[1]);
        // The parent has closed its own write end by now, so a child that dies early gives an end
        // of file instead of a read that never returns. The answer then stays 'n'.
        char ok = 'n';
        // A failed fork leaves -1 in `holder`, and the read is not tried.
        const bool started = holder > 0 && ::read(fds[0], &ok, 1) == 1 && ok == 'y';
        ::close(fds[0]);
        return started;
    }
    void EndAnotherCopy() {
        // The guard matters: kill with 0 signals the whole process group, and with -1 every
        // process it may reach. Waiting for the child makes sure its lock is gone before the next
        // launch, and the -1 set afterwards makes a second call do nothing.
        if (holder <= 0) return;
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        holder = -1;
    }

    // Another program (a backup or sync tool) holding prefs.db locked: nobody else may read it.
    void LockStore(bool exclusive = true) {
        sqlite3_open((fs::path(saveFolder) / "prefs.db").c_str(), &locker);
        // BEGIN EXCLUSIVE alone still lets others read when the database uses a write-ahead log;
        // the exclusive locking mode shuts them out there too. BEGIN IMMEDIATE takes just the
        // write lock, so the game can still read.
        sqlite3_exec(locker, exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(locker, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
    }
    void UnlockStore() {
        // Both the test and the release thread come here, so the mutex guards `locker`, and
        // whoever comes second finds null and returns.
        std::lock_guard<std::mutex> hold(lockerMutex);
        if (locker == nullptr) return;
        // In exclusive locking mode the commit keeps the file lock; closing the connection is what
        // gives it up.
        sqlite3_exec(locker, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(locker);
        locker = nullptr;
    }
    // Another program writing to prefs.db for a moment: it holds the write lock for 300 ms.
    void LockStoreBriefly() {
        // The lock is taken before the thread starts, so it is held when this returns and the
        // caller can save into it at once.
        LockStore(false);
        // Assigning over a thread that is still joinable ends the process, so call this once per
        // test; TearDown joins it.
        lockRelease = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            UnlockStore();
        });
    }
    // Play that the save must keep: one more gem.
    void EarnAGem() { save().GiveMeHardCurrency(SuperBigFloat(1.0f)); }

    std::string saveFolder;
    std::unique_ptr<isle_test::SmallDisk> disk;
    // The child's process id, or -1 when there is none.
    pid_t holder = -1;
    // Not null exactly while the lock connection is open.
    sqlite3* locker = nullptr;
    std::mutex lockerMutex;
    std::thread lockRelease;

protected:
    bool Start(std::string* error) {
        // The folder is set before the launcher is built, so a changed `saveFolder` takes effect
        // at the next Start.
        engine::PersistentData::SetFolder(saveFolder);
        launcher_ = std::make_unique<GameLauncher>(
            LaunchOptions{(root_ / "design").string(), (root_ / "world").string(), 3});
        // On failure `error` holds the message and the launcher stays in place; Quit or TearDown
        // shuts it down.
        if (!launcher_->Launch(error)) return false;
        // Two seconds of play let the park come up, so lines logged shortly after the launch are
        // counted with it.
        RunSeconds(2.0f);
        return true;
    }
    void Quit() {
        // A second call, or one before the first launch, does nothing.
        if (!launcher_) return;
        launcher_->Shutdown();
        launcher_.reset();
    }

    // The park the game shows: the save number, and every field of a returning player's save
    // (coins and experience may only have grown while playing), but for the one named `lost`.
    void ExpectPark(int expected, std::string_view lost = "") {
        const PlayerSave::PlayerData& d = save().data;
        // Compared exactly, unlike coins and experience, because the gems are the save's number.
        EXPECT_EQ(d.hardCurrency.value, static_cast<float>(expected));
        // A new park has no returning player's rides or balances to check, so the tutorial flag is
        // enough.
        if (expected == kNewPark) {
            EXPECT_TRUE(TutorialManager::inTutorial.get());
            return;
        }
        EXPECT_FALSE(TutorialManager::inTutorial.get());
        EXPECT_TRUE(d.isTutorialSuccess);
        // A lost field may hold any value here; the row's own `check` says what is left of it.
        if (lost != "softCurrency") {
            EXPECT_TRUE(d.softCurrency.IsGreaterOrEqual(250.0f)) << d.softCurrency.ToString();
        }
        if (lost != "experience") {
            EXPECT_GE(d.experience.lv, 2);
            EXPECT_TRUE(d.experience.currentExp.IsGreaterOrEqual(150.0f))
                << d.experience.currentExp.ToString();
        }
        for (const auto& [uid, lv] : {std::pair{"PR00", 1}, {"ST00", 2}, {"ST01", 1}}) {
            const auto* ride = d.inventorySaveStructures.GetStructureSaveData(uid);
            // Ends this function before the null is used; the calling test goes on with its next
            // step.
            ASSERT_NE(ride, nullptr) << uid;
            EXPECT_EQ(ride->lv, lv) << uid;
        }
    }
    // A backup that parses after a save reads whole: a damaged text never takes its place (a
    // backup that did not parse before is left as it was).
    void ExpectCleanBackup() {
        // Reads the store of the running game, so call it before Quit.
        if (!PlayerPrefs::HasKey("isleopolis.bak")) return;
        nlohmann::json json;
        std::string error;
        if (!engine::RecordJson::ParseObject(PlayerPrefs::GetString("isleopolis.bak"), json, &error)) return;
        std::vector<std::string> mismatches;
        // Reading into a fresh PlayerData collects each value of the wrong type instead of
        // stopping at the first. A level stored as "2" in quotes would put one entry in the list.
        PlayerSave::PlayerData probe;
        engine::RecordJson::OverwriteCollecting(probe, json, mismatches);
        EXPECT_TRUE(mismatches.empty()) << ::testing::PrintToString(mismatches);
    }
};

// One bad input and what is expected of it, used in the order stage, launch, check, beforePause,
// pause, repair, relaunch, check. When `launches` is false, the steps from the first check through
// the pause are passed over, and `park` and `saveLine` are not looked at.
struct Row {
    const char* name;
    // Puts the bad input in place; false when this machine cannot make it (the row is skipped).
    std::function<bool(BadInputTable&)> stage;
    const char* launchLine;  // a part of the one line at launch; "" for none
    bool launches;           // false: the game stops with launchLine as its message
    int park;                // the save number the game shows
    const char* saveLine;    // a part of the one line the pause's save gives; "" when it saves
    std::function<void(BadInputTable&)> repair;   // undoes what can be undone before the relaunch
    int parkAfter;                                // the save number after the relaunch
    const char* lost = "";                        // the field the row costs, checked by `check`
    // Runs in both sessions, so it must hold for the repaired or reloaded park as well as for the
    // first one.
    std::function<void(BadInputTable&)> check{};  // what else the row must keep, after each launch
    std::function<void(BadInputTable&)> beforePause = nullptr;  // what happens while playing
};

// The park numbers read as gems: 2 is the main text kept, 1 the backup, 3 the main text plus a gem
// earned while playing, 0 a new park. Save folders are separate, but the design folder is shared,
// so a row that changes a data file has to put it back in `repair`.
const Row kRows[] = {
    {"prefs.db cut short: the entries that still read come along",
     [](BadInputTable& t) {
         std::vector<std::pair<std::string, std::string>> filler;
         // Forty values of 1000 characters make the store large, so cutting it in half removes a
         // good part of it while the row still expects save 2.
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
         // An SQLite file begins with a fixed header, which a run of one letter does not have. The
         // temporary stream closes at the semicolon, so the bytes are written before the launch.
         std::ofstream(fs::path(t.saveFolder) / "prefs.db") << std::string(8192, 'z');
         return true;
     },
     "is not a usable preferences database (file is not a database); moved it to ", true, kNewPark, "",
     nullptr, kNewPark},
    {"an empty store left by a repair that was killed: the park from the moved-aside copy",
     [](BadInputTable& t) {
         // Three entries, the save, its backup and the volume, which is the count the expected
         // line gives.
         t.StoreGoodSaves({{"volume", "4"}});
         const fs::path db = fs::path(t.saveFolder) / "prefs.db";
         fs::rename(db, db.string() + ".corrupt-20260101T000000Z");
         // Opening and closing makes a store without any entries beside the renamed one.
         PlayerPrefs::Open(t.saveFolder);
         PlayerPrefs::Close();
         return true;
     },
     "had no \"isleopolis\"; restored 3 entries from ", true, 2, "", nullptr, 2},
    {"save text cut short: the backup",
     [](BadInputTable& t) {
         // The cut falls inside the key inventorySaveStructures, after both balances. The 2 gems
         // could still be seen in the text, yet the row expects the 1 of the backup.
         t.StoreSaveText(GoodSave(2).substr(0, 150));
         return true;
     },
     "PlayerSave >> Save unreadable (not valid JSON: ", true, 1, "", nullptr, 1},
    {"a text where a number belongs: a damaged text, the backup",
     [](BadInputTable& t) {
         // Still valid JSON, so it gets past the parser and is refused when the fields are read;
         // the line names the field by its path.
         t.StoreSaveText(Replace(GoodSave(2), R"("value":250)", R"("value":"lots")"));
         return true;
     },
     "Save unreadable (Save data: /softCurrency/value: expected a number, found a string), kept as "
     "\"isleopolis.corrupt\"; loaded \"isleopolis.bak\"",
     true, 1, "", nullptr, 1},
    {"coins as a text: the backup, and the backup stays",
     [](BadInputTable& t) {
         t.StoreSaveText(Replace(GoodSave(2), R"({"value":250,"notation":0})", R"("250")"));
         return true;
     },
     "Save unreadable (Save data: /softCurrency: expected an object, found a string)", true, 1, "", nullptr,
     1},
    {"the ride list as a text: the backup",
     [](BadInputTable& t) {
         const std::string good = GoodSave(2);
         // The ride list holds no inner array, so the first `]` after its start is its own end.
         // The + 1 takes that bracket out too.
         const size_t from = good.find(R"("data":[)");
         const size_t to = good.find("]", from) + 1;
         t.StoreSaveText(good.substr(0, from) + R"("data":"PR00,ST00,ST01")" + good.substr(to));
         return true;
     },
     "Save unreadable (Save data: /inventorySaveStructures/data: expected an array, found a string)", true, 1,
     "", nullptr, 1},
    {"the park level as a string: the backup",
     [](BadInputTable& t) {
         // The neighbour key makes the match the park level, not the level of ST00.
         t.StoreSaveText(Replace(GoodSave(2), R"("lv":2,"isGetReward")", R"("lv":"2","isGetReward")"));
         return true;
     },
     "Save unreadable (Save data: /experience/lv: expected an integer, found a string)", true, 1, "", nullptr,
     1},
    {"a wrong-typed field and no clean backup: every other field kept",
     [](BadInputTable& t) {
         t.StoreSaveText(Replace(GoodSave(2), R"("lv":2,"isGetReward")", R"("lv":"2","isGetReward")"));
         // With the backup broken as well, the main text is read field by field: the gems stay 2
         // and just the level falls back.
         t.StoreBackup("{cut");
         return true;
     },
     "/experience/lv: expected an integer, found a string), kept as \"isleopolis.corrupt\"; the backup did "
     "not "
     "read either (",
     true, 2, "", nullptr, 2, "experience",
     [](BadInputTable& t) {
         // The level did not read: the new-game level, the experience that did read stays.
         EXPECT_TRUE(t.save().data.experience.currentExp.IsGreaterOrEqual(150.0f));
     }},
    {"a tutorial flag of the wrong type: the backup, nothing deleted",
     [](BadInputTable& t) {
         // A plain `false` here makes the game start a new park, as a later row shows. The text
         // "true" must not be taken for that.
         t.StoreSaveText(
             Replace(GoodSave(2), R"("isTutorialSuccess":true)", R"("isTutorialSuccess":"true")"));
         return true;
     },
     "Save unreadable (Save data: /isTutorialSuccess: expected a boolean, found a string)", true, 1, "",
     nullptr, 1},
    {"a tutorial flag of the wrong type and no clean backup: the park kept",
     [](BadInputTable& t) {
         t.StoreSaveText(Replace(GoodSave(2), R"("isTutorialSuccess":true)", R"("isTutorialSuccess":1)"));
         t.StoreBackup("{cut");
         return true;
     },
     "/isTutorialSuccess: expected a boolean, found a number), kept as \"isleopolis.corrupt\"", true, 2, "",
     nullptr, 2},
    {"a misspelt tutorial flag: the park kept as past the tutorial",
     [](BadInputTable& t) {
         // The wrong key leaves the real flag absent, which must be told apart from a flag that
         // says false.
         t.StoreSaveText(Replace(GoodSave(2), R"("isTutorialSuccess":true)", R"("isTutorialSucess":true)"));
         return true;
     },
     "The save shows progress but no readable tutorial flag: kept the park as past the tutorial", true, 2, "",
     nullptr, 2},
    {"progress without a finished tutorial: a new park, the old texts kept aside",
     [](BadInputTable& t) {
         // Here the flag is readable and says false, so no line is expected and the park is
         // replaced.
         t.StoreSaveText(Replace(GoodSave(2), R"("isTutorialSuccess":true)", R"("isTutorialSuccess":false)"));
         return true;
     },
     "", true, kNewPark, "", nullptr, kNewPark, "",
     [](BadInputTable&) {
         // Checked after the relaunch as well, so the copies must outlive the new park's save and
         // a restart.
         ASSERT_TRUE(PlayerPrefs::HasKey("isleopolis.removed"));
         ASSERT_TRUE(PlayerPrefs::HasKey("isleopolis.removed.bak"));
         EXPECT_NE(PlayerPrefs::GetString("isleopolis.removed").find(R"("isTutorialSuccess":false)"),
                   std::string::npos);
         EXPECT_EQ(PlayerPrefs::GetString("isleopolis.removed.bak"), GoodSave(1));
     }},
    {"only the backup in the store: the backup",
     [](BadInputTable& t) {
         t.StoreGoodSaves();
         PlayerPrefs::Open(t.saveFolder);
         // The deletion is saved before the store closes; the launch then finds a backup and no
         // main text.
         PlayerPrefs::DeleteKey("isleopolis");
         if (!PlayerPrefs::Save()) return false;
         PlayerPrefs::Close();
         return true;
     },
     "Save unreadable (no save text, only the backup); loaded \"isleopolis.bak\"", true, 1, "", nullptr, 1},
    {"counts at the ends of the integer range: put back in range",
     [](BadInputTable& t) {
         // The inner call sets the park level to 2147483647; the outer one puts prestigeCount,
         // -2147483648, in front of the experience.
         t.StoreSaveText(Replace(Replace(GoodSave(2), R"("lv":2,"isGetReward")",
                                         fmt::format(R"("lv":{},"isGetReward")", INT_MAX)),
                                 R"("experience")",
                                 fmt::format(R"("prestigeCount":{},"experience")", INT_MIN)));
         return true;
     },
     "Values past what the game can reach were put back in range: prestigeCount -2147483648 to 0, "
     "experience.lv 2147483647 to ",
     true, 2, "", nullptr, 2, "",
     [](BadInputTable& t) {
         EXPECT_EQ(t.save().data.prestigeCount, 0);
         // The expected line stops before the new level, so the row accepts any cap up to 1000.
         EXPECT_LE(t.save().data.experience.lv, 1000);
     }},
    {"impossible balances: zero, or the largest named amount",
     [](BadInputTable& t) {
         // The coins become -5, and a heart balance with notation 900 is added before the
         // experience. They are expected to end as 0 and as notation 680.
         t.StoreSaveText(
             Replace(Replace(GoodSave(2), R"("value":250,"notation":0)", R"("value":-5,"notation":0)"),
                     R"("experience")", R"("heartCurrency":{"value":3,"notation":900},"experience")"));
         return true;
     },
     "put back in range: softCurrency -5 to 0, heartCurrency notation 900 to the largest named amount", true,
     2, "", nullptr, 2, "softCurrency",
     [](BadInputTable& t) {
         // Coins restart at 0 and may grow in play, so a wide upper bound stands in for the 250
         // that ExpectPark would ask.
         EXPECT_FALSE(t.save().data.softCurrency.IsGreater(1e6f));
         EXPECT_FALSE(t.save().data.softCurrency.value < 0);
         EXPECT_EQ(t.save().data.heartCurrency.notation, 680);
     }},
    {"NaN in the text: not JSON, the backup",
     [](BadInputTable& t) {
         t.StoreSaveText(Replace(GoodSave(2), R"("value":250)", R"("value":NaN)"));
         return true;
     },
     "PlayerSave >> Save unreadable (not valid JSON: ", true, 1, "", nullptr, 1},
    {"an infinite number in the text: not JSON to the parser, the backup",
     [](BadInputTable& t) {
         // 1e999 is beyond even a double, so the parser itself stops with an overflow.
         t.StoreSaveText(Replace(GoodSave(2), R"("value":250)", R"("value":1e999)"));
         return true;
     },
     "PlayerSave >> Save unreadable (not valid JSON: number overflow parsing '1e999'", true, 1, "", nullptr,
     1},
    {"a number no float holds: a damaged text, the backup",
     [](BadInputTable& t) {
         // -1e39 fits a double, so the text parses, but a float ends near 3.4e38. The check made
         // while reading the field has to catch it.
         t.StoreSaveText(Replace(GoodSave(2), R"("value":250)", R"("value":-1e39)"));
         return true;
     },
     "Save data: /softCurrency/value: expected a number in the float range, found -1e+39", true, 1, "",
     nullptr, 1},
    {"a save from a newer version: loaded, and kept whole",
     [](BadInputTable& t) {
         // Three changes: the version goes to 2.0, a key this game does not have is added, and
         // ride RC00 is put at the head of the list.
         t.StoreSaveText(
             Replace(Replace(Replace(GoodSave(2), R"("saveVersion":"1.0")", R"("saveVersion":"2.0")"),
                             R"("experience")", R"("rollerCoasters":[1,2],"experience")"),
                     R"("data":[)", R"("data":[{"uniqueID":"RC00","lv":4},)"));
         return true;
     },
     "PlayerSave >> Save version \"2.0\" is newer than this game's \"1.0\"", true, 2, "", nullptr, 2, "",
     [](BadInputTable& t) {
         // The newer version's ride goes from the park, and stays in its whole text.
         EXPECT_EQ(t.save().data.inventorySaveStructures.GetStructureSaveData("RC00"), nullptr);
         EXPECT_NE(PlayerPrefs::GetString("isleopolis.newer").find(R"({"uniqueID":"RC00","lv":4})"),
                   std::string::npos);
     }},
    {"ride entries of ids the design data do not know: dropped with one line",
     [](BadInputTable& t) {
         std::string unknown;
         // Five thousand entries must still give one line: three ids quoted and 4997 counted.
         for (int i = 0; i < 5000; ++i) unknown += fmt::format(R"({{"uniqueID":"ZZ{}","lv":3}},)", i);
         t.StoreSaveText(Replace(GoodSave(2), R"("data":[)", R"("data":[)" + unknown));
         return true;
     },
     R"(PlayerSave >> Dropped 5000 ride entries of ids the design data do not know: "ZZ0", "ZZ1", "ZZ2" )"
     "(and 4997 more)",
     true, 2, "", nullptr, 2, "",
     [](BadInputTable& t) {
         // PR00, ST00 and ST01 remain.
         EXPECT_EQ(t.save().data.inventorySaveStructures.data.size(), 3u);
         // At the relaunch the stored text is the one the pause wrote: without them.
         static int launch = 0;
         if (++launch % 2 == 0) {
             EXPECT_EQ(PlayerPrefs::GetString("isleopolis").find("ZZ"), std::string::npos);
         }
     }},
    {"a missing data file: the game does not start, the save waits",
     [](BadInputTable& t) {
         t.StoreGoodSaves();
         // Moved, not deleted, so that the repair can bring the same file back.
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
         // A folder under the file's name cannot be read as a file even by root, whom permission
         // bits would not stop.
         fs::create_directories(t.Root() / "design/gamedata.json");
         return true;
     },
     "gamedata.json: Cannot read ", false, 0, "",
     [](BadInputTable& t) {
         // The folder goes first, because a file cannot be renamed over a folder.
         fs::remove(t.Root() / "design/gamedata.json");
         fs::rename(t.Root() / "gamedata.json", t.Root() / "design/gamedata.json");
     },
     2},
    {"ride level rows numbered 1, 2, 2: the game does not start, the save waits",
     [](BadInputTable& t) {
         t.StoreGoodSaves();
         const fs::path file = t.Root() / "design/database/structuresDatas.json";
         fs::copy_file(file, t.Root() / "structuresDatas.good");
         auto rides = nlohmann::json::parse(std::ifstream(file));
         // Indexes count from 0: this is the second level row of the second ride, /1/levels/1 in
         // the message. It now says 1 where 2 belongs.
         rides[1]["levels"][1]["thisLevel"] = 1;
         std::ofstream(file, std::ios::trunc) << rides.dump();
         return true;
     },
     "structuresDatas.json: /1/levels/1/thisLevel: level 1 where level 2 belongs", false, 0, "",
     [](BadInputTable& t) {
         // The rename replaces the changed file, so later rows get the good table.
         fs::rename(t.Root() / "structuresDatas.good", t.Root() / "design/database/structuresDatas.json");
     },
     2},
    {"a negative upgrade price: the game does not start, the save waits",
     [](BadInputTable& t) {
         t.StoreGoodSaves();
         const fs::path file = t.Root() / "design/database/structuresDatas.json";
         fs::copy_file(file, t.Root() / "structuresDatas.good");
         auto rides = nlohmann::json::parse(std::ifstream(file));
         // All level rows of that ride get -20, and the expected message names the first,
         // /1/levels/0.
         for (auto& row : rides[1]["levels"]) row["upgradeCostSoftCurrency"] = -20;
         std::ofstream(file, std::ios::trunc) << rides.dump();
         return true;
     },
     "structuresDatas.json: /1/levels/0/upgradeCostSoftCurrency: a price below zero", false, 0, "",
     [](BadInputTable& t) {
         fs::rename(t.Root() / "structuresDatas.good", t.Root() / "design/database/structuresDatas.json");
     },
     2},
    {"a clock past the year 9999: the quit time still reads back",
     [](BadInputTable& t) {
         t.StoreGoodSaves();
         // The last second of 9999: any time added leads to a year of five digits. The clock stays
         // set through the relaunch and is reset when the next row starts.
         engine::Clock::SetFake(engine::DateTime::FromCivil(9999, 12, 31, 23, 59, 59));
         return true;
     },
     "", true, 2, "", nullptr, 2, "",
     [](BadInputTable& t) {
         engine::DateTime quit;
         // Either no time is stored or it reads back.
         EXPECT_TRUE(SaveDateTime::TryParse(t.save().data.dtOnAwayCounted, quit) ||
                     t.save().data.dtOnAwayCounted.empty())
             << t.save().data.dtOnAwayCounted;
         if (!t.save().data.dtOnQuit.empty()) {
             EXPECT_TRUE(SaveDateTime::TryParse(t.save().data.dtOnQuit, quit)) << t.save().data.dtOnQuit;
             // Where a quit time is stored, its year must have stayed at 9999.
             EXPECT_EQ(quit.Year(), 9999);
         }
     }},
    {"a second copy of the game on the save folder: it does not start, the first copy's save waits",
     [](BadInputTable& t) {
         t.StoreGoodSaves();
         // A child that could not start or did not get the lock gives false, and the row is
         // skipped.
         return t.StartAnotherCopy();
     },
     "Isleopolis is already running on the save folder ", false, 0, "",
     [](BadInputTable& t) { t.EndAnotherCopy(); }, 2},
    {"a store another program holds locked at start: the park it holds, the session's save lands once "
     "the lock is gone",
     [](BadInputTable& t) {
         t.StoreGoodSaves();
         // The lock comes after the good saves, since it would keep the staging out as well.
         t.LockStore();
         return true;
     },
     "is locked by another program", true, 2, "", nullptr, 3, "", nullptr,
     [](BadInputTable& t) {
         // The gem is earned during the session and the lock goes before the pause, so the save
         // should store 3 without a line.
         t.EarnAGem();
         t.UnlockStore();
     }},
    {"a save while another program writes to the store: it does not wait, and lands when the lock goes",
     [](BadInputTable& t) {
         t.StoreGoodSaves();
         return true;
     },
     "", true, 2, "PlayerSave >> Save failed: saving to ", nullptr, 3, "", nullptr,
     [](BadInputTable& t) {
         // The gem comes before the lock, so the pause has something new to save while the store
         // is held. One failure line is expected, and the relaunch must still show 3 gems.
         t.EarnAGem();
         t.LockStoreBriefly();
     }},
    {"a save with progress but no finished tutorial: deleted, and only its own entries",
     [](BadInputTable& t) {
         t.StoreGoodSaves({{"volume", "4"}});
         // StoreSaveText stores the good saves again but leaves `volume` in place, so both a
         // foreign entry and a backup are there at launch.
         t.StoreSaveText(Replace(GoodSave(2), R"("isTutorialSuccess":true)", R"("isTutorialSuccess":false)"));
         return true;
     },
     "", true, kNewPark, "", nullptr, kNewPark, "", nullptr,
     [](BadInputTable&) {
         // Looked at before the pause, while nothing has yet been saved by it for the new park.
         EXPECT_EQ(PlayerPrefs::GetString("volume"), "4") << "a preference that is not the save's";
         EXPECT_FALSE(PlayerPrefs::HasKey("isleopolis.bak")) << "the deleted park's backup";
     }},
    {"a save folder that cannot be written: the park in memory, the save on disk untouched",
     [](BadInputTable& t) {
         // The disk must be in place first, so that the good saves land on it.
         if (!t.UseSmallDisk("1m")) return false;
         t.StoreGoodSaves();
         // A file system cannot be made read-only while a file on it is open for writing;
         // StoreGoodSaves has closed the store by now.
         return t.disk->RemountReadOnly();
     },
     "preferences are kept in memory for this session", true, 2,
     "PlayerSave >> Save failed: the preferences are kept in memory",
     [](BadInputTable& t) { t.disk->RemountWritable(); }, 2},
    {"a save folder that cannot be made: a new park in memory",
     [](BadInputTable& t) {
         std::ofstream(t.Root() / "blocker") << "a file where the folder's parent should be";
         // A folder cannot be made below a plain file, whatever rights the user has. Nothing
         // repairs this, so the relaunch gives a new park too.
         t.saveFolder = (t.Root() / "blocker/save").string();
         return true;
     },
     "cannot use the folder", true, kNewPark, "PlayerSave >> Save failed: the preferences are kept in memory",
     nullptr, kNewPark},
    {"a disk that fills up while playing: the save fails, the last good save stays",
     [](BadInputTable& t) {
         // Staging only prepares the small disk; the test fills it just before the pause.
         if (!t.UseSmallDisk("512k")) return false;
         t.StoreGoodSaves();
         return true;
     },
     "", true, 2, "(database or disk is full)", nullptr, 2},
};

// Runs the rows one after another in one process. An ASSERT that fails in this body ends the whole
// table, while an EXPECT lets the other checks and rows go on.
TEST_F(BadInputTable, EachBadInputGivesOneLineAndThePark) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // A fresh save folder and process state for every row.
        Quit();
        // The store is closed before the disk it may lie on is taken away.
        PlayerPrefs::Close();
        disk.reset();
        // The loop variable is a reference into kRows, so the subtraction gives the row's index:
        // save-0, save-1 and so on.
        saveFolder = (root_ / ("save-" + std::to_string(&row - kRows))).string();
        // Also takes back the year 9999 that one row sets.
        engine::Clock::SetFake(engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0));
        if (!row.stage(*this)) {
            std::printf("[ skipped  ] %s: this machine cannot make it\n", row.name);
            continue;
        }
        // Made after the staging, so lines logged by the Store helpers do not count. It also hears
        // the relaunch, but those lines are not judged.
        Complaints complaints;

        std::string error;
        const bool started = Start(&error);
        std::vector<std::string> lines = complaints.Take();
        if (!row.launches) {
            EXPECT_FALSE(started);
            // When the game cannot start, the reason comes through `error`, and the log is
            // expected to stay free of warnings.
            EXPECT_NE(error.find(row.launchLine), std::string::npos) << error;
            std::printf("[ launch   ] %s\n             %s\n", row.name, error.c_str());
            EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
        } else {
            ASSERT_TRUE(started) << error;
            if (*row.launchLine == '\0') {
                EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
            } else {
                // Exactly one line is wanted, and the assertion also makes lines[0] valid below.
                ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
                EXPECT_NE(lines[0].find(row.launchLine), std::string::npos) << lines[0];
                std::printf("[ launch   ] %s\n             %s\n", row.name, lines[0].c_str());
            }
            ExpectPark(row.park, row.lost);
            if (row.check) row.check(*this);

            // The game saves when it is paused.
            if (disk && std::string(row.saveLine).find("full") != std::string::npos) {
                // Done for the row whose save line contains "full". The read-only row has a disk
                // too but does not come here.
                disk->Fill();
                // More than the room the store's files still have.
                for (int i = 0; i < 3000; ++i) {
                    // SQLite can reuse free pages inside files it already has, so a full disk
                    // alone need not stop a save. In GoodSave's spelling these entries take at
                    // least 24 characters each, over 72,000 together.
                    save().data.inventorySaveStructures.AddFirstStructureSaveData("R" + std::to_string(i), 0);
                }
            }
            // Comes last before the pause, so a lock taken here is still fresh when the game
            // saves.
            if (row.beforePause) row.beforePause(*this);
            engine::Application::SetPaused(true);
            // Gives the game time to act on the pause. The earlier Take emptied the list, so what
            // is taken next came from play and this save.
            RunSeconds(0.2f);
            lines = complaints.Take();
            if (*row.saveLine == '\0') {
                EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
            } else {
                ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
                EXPECT_NE(lines[0].find(row.saveLine), std::string::npos) << lines[0];
                std::printf("[ save     ] %s\n             %s\n", row.name, lines[0].c_str());
            }
            // After a failed save the stored backup is not examined.
            if (*row.saveLine == '\0') ExpectCleanBackup();
            // The pause is static state of the application and would otherwise last into the
            // relaunch.
            engine::Application::SetPaused(false);
        }
        Quit();
        // The game has quit, so files can be moved, locks ended or the disk remounted without it
        // holding them.
        if (row.repair) row.repair(*this);
        if (disk) {
            // The disk full again only by the save's own files.
            std::error_code ec;
            // The error code form does not throw; a missing filler is no failure.
            fs::remove(fs::path(saveFolder) / "filler", ec);
        }

        ASSERT_TRUE(Start(&error)) << error;
        // The second session shows what really reached the disk, not what the first one held in
        // memory.
        ExpectPark(row.parkAfter, row.lost);
        if (row.check) row.check(*this);
        Quit();
    }
}

}  // namespace

namespace {

// Every text of a saved park 64 KB long (the version, the dates, every uid of a ride,
// quest, skin or offer): the game plays on, and no line it logs quotes more than a head of one.
TEST_F(BadInputTable, NoLogLineQuotesAWholeStoredText) {
    saveFolder = (Root() / "save-long").string();
    StoreGoodSaves();
    std::string error;
    ASSERT_TRUE(Start(&error)) << error;
    // A park that has played a while, so that the save holds every list it can.
    RunSeconds(20.0f);
    // The pause writes the played park to the store, and the Quit below ends the game before the
    // test opens that store itself.
    engine::Application::SetPaused(true);
    RunSeconds(0.2f);
    Quit();

    PlayerPrefs::Open(saveFolder);
    nlohmann::json saved = nlohmann::json::parse(PlayerPrefs::GetString("isleopolis"));
    PlayerPrefs::Close();
    // 1 << 16 is 65536 characters.
    const std::string filler(1 << 16, 'Q');
    int lengthened = 0;
    // Held in a std::function so that it can call itself by name.
    std::function<void(nlohmann::json&)> lengthen = [&](nlohmann::json& node) {
        if (node.is_string()) {
            // The filler is added at the end, so PR00 becomes PR00QQQ and so on: an id the design
            // data do not know. Keys are not changed, just values.
            node = node.get<std::string>() + filler;
            ++lengthened;
        }
        // Covers objects and arrays alike; for an object the loop gives its values.
        if (node.is_structured()) {
            for (auto& child : node) lengthen(child);
        }
    };
    lengthen(saved);
    // Guards against a test that proves nothing because the save held hardly any text.
    ASSERT_GT(lengthened, 8);
    // Stores GoodSave(1) as the backup again, so the short text is there if the long one is
    // refused.
    StoreSaveText(saved.dump());

    // Started after the staging, so it hears the launch, the play, the pause's save and the quit.
    engine::LogCapture log;
    ASSERT_TRUE(Start(&error)) << error;
    RunSeconds(5.0f);
    engine::Application::SetPaused(true);
    RunSeconds(0.2f);
    engine::Application::SetPaused(false);
    Quit();
    for (const std::string& line : log.lines()) {
        // One stored text is over 65,000 characters, so a line that quoted it whole would pass 600
        // many times over. A failure prints just the first 300.
        EXPECT_LE(line.size(), 600u) << line.substr(0, 300);
    }
}

}  // namespace
