/*
 * Checks the preferences store from its typed values in memory down to the SQLite file prefs.db:
 * what a save writes, what a new start reads back, and what happens when the file is damaged,
 * locked, read-only or on a full disk. PlayerPrefs keeps static state, so the fixture closes it
 * around each test and fixes the clock that stamps moved-aside files. The usual path is set, save,
 * reopen, then compare the getters and often the file itself, read over a separate connection. Log
 * lines are captured because their number and wording are checked too.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <thread>

#include "engine/DateTime.h"
#include "engine/Debug.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "tests/engine/TempFolder.h"

using engine::DateTime;
using engine::LogCapture;
using engine::PlayerPrefs;
using isle_test::TempFolder;
namespace fs = std::filesystem;

namespace {

// Runs SQL on a database file with a connection of its own; returns the first column
// of the first row ("" when there is none), or "error: ..." on failure.
std::string Sql(const std::string& file, const std::string& sql) {
    // Opening creates a missing file, so this helper builds databases as well as reading them.
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        result = std::string("error: ") + sqlite3_errmsg(db);
    } else {
        char* message = nullptr;
        // Runs once per result row and keeps the first non-empty value, over all statements in the
        // text. It has no captures, so it converts to the C callback SQLite wants; returning
        // anything but 0 would abort the query.
        auto first = [](void* out, int columns, char** values, char**) {
            auto* s = static_cast<std::string*>(out);
            if (s->empty() && columns > 0 && values[0] != nullptr) *s = values[0];
            return 0;
        };
        if (sqlite3_exec(db, sql.c_str(), first, &result, &message) != SQLITE_OK) {
            result = std::string("error: ") + (message ? message : "?");
            // The message is allocated by SQLite and has to be released with its own free
            // function.
            sqlite3_free(message);
        }
    }
    // Also needed after a failed open, since SQLite normally hands out a handle even then. Closing
    // the last connection to a write-ahead store also folds its log into the main file and removes
    // the log.
    sqlite3_close(db);
    return result;
}

uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is static, so whatever an earlier user left open is dropped before the test
        // starts.
        PlayerPrefs::Close();
        // With this fixed time a damaged file is moved to a name ending in
        // ".corrupt-20260304T050607Z", which the tests can then spell out.
        PlayerPrefs::SetTimeSource([] { return DateTime::FromCivil(2026, 3, 4, 5, 6, 7); });
    }
    void TearDown() override {
        PlayerPrefs::Close();
        // An empty function brings back the real clock.
        PlayerPrefs::SetTimeSource({});
        engine::PersistentData::ClearOverride();
    }
    // Drops what is in memory and loads the file again, so a value read afterwards must have come
    // from the disk. Changes that were not saved are lost here.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(temp.str());
    }
    std::string File() const { return temp / "prefs.db"; }

    TempFolder temp;
};

// Runs without a single save: kinds, defaults and deletes take effect in memory at once.
TEST_F(PlayerPrefsTest, KindsDefaultsAndDeletes) {
    PlayerPrefs::Open(temp.str());
    PlayerPrefs::SetString("name", "Isle");
    PlayerPrefs::SetInt("lv", 7);
    PlayerPrefs::SetFloat("volume", 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Isle");
    EXPECT_EQ(PlayerPrefs::GetInt("lv"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);

    // A key read as another kind, or a missing key, gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("lv", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("lv", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);

    // Setting another kind replaces the value and its kind.
    PlayerPrefs::SetInt("name", 3);
    // "name" held a string until the line above made it an int, so asking for a string now gives
    // the default.
    EXPECT_EQ(PlayerPrefs::GetString("name", "gone"), "gone");
    EXPECT_EQ(PlayerPrefs::GetInt("name"), 3);

    EXPECT_TRUE(PlayerPrefs::HasKey("lv"));
    PlayerPrefs::DeleteKey("lv");
    EXPECT_FALSE(PlayerPrefs::HasKey("lv"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

TEST_F(PlayerPrefsTest, OnlySavedChangesReachTheDiskAndReadBackExactly) {
    PlayerPrefs::Open(temp.str());
    EXPECT_EQ(PlayerPrefs::FilePath(), File());
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    PlayerPrefs::SetString("unsaved", "x");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved")) << "Close without Save writes nothing";

    // The length is given because the text has a zero byte after the "a"; without it the string
    // would end there. It counts 30 bytes, the last two being one UTF-8 letter.
    const std::string awkward("a\0b'\"; DROP TABLE prefs; -- \xC3\xA9", 30);
    // This key would close the quoted text and run a second statement if it were pasted into SQL,
    // so it survives only if keys are handled as data.
    const std::string hostileKey = "k'); DELETE FROM prefs; --";
    // Values that a detour through text or a plain comparison tends to lose: an inexact fraction,
    // a signed zero, the smallest and largest magnitudes, infinity, and NaN, which SQLite turns
    // into NULL when it is bound as a number.
    const float floats[] = {0.1f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    PlayerPrefs::SetString("isleopolis", awkward);
    PlayerPrefs::SetString(hostileKey, "v");
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    for (size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), awkward);
    EXPECT_EQ(PlayerPrefs::GetString(hostileKey), "v");
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The default 123 is not among the stored values, so a lost entry cannot pass for a stored
        // one.
        float f = PlayerPrefs::GetFloat("f" + std::to_string(i), 123.0f);
        // NaN is unequal even to itself, so it is tested by kind and not by value or bits.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(f));
        } else {
            EXPECT_EQ(Bits(f), Bits(floats[i])) << floats[i];
        }
    }
    EXPECT_EQ(Sql(File(), "SELECT kind FROM prefs WHERE key = 'min'"), "int");
    EXPECT_EQ(Sql(File(), "SELECT kind FROM prefs WHERE key = 'f0'"), "float");
    EXPECT_EQ(Sql(File(), "SELECT kind FROM prefs WHERE key = 'isleopolis'"), "string");

    // Deletes are pending changes too; DeleteAll followed by a set keeps only the new key.
    PlayerPrefs::DeleteKey("min");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("min"));
    EXPECT_TRUE(PlayerPrefs::HasKey("max"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    // group_concat joins the keys of all rows with commas, so the bare "after" proves that one row
    // is left.
    EXPECT_EQ(Sql(File(), "SELECT group_concat(key) FROM prefs"), "after");
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST_F(PlayerPrefsTest, UsesWriteAheadLogAndTheExpectedTable) {
    PlayerPrefs::Open(temp.str());
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The journal mode is recorded in the database file, which is why a second connection can see
    // it.
    EXPECT_EQ(Sql(File(), "PRAGMA journal_mode"), "wal");
    // SQLite keeps the text of the CREATE statement, so this comparison is sensitive to spacing
    // and column order.
    EXPECT_EQ(Sql(File(), "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)");
}

TEST_F(PlayerPrefsTest, FirstUseOpensThePersistentDataFolder) {
    engine::PersistentData::SetFolder(temp / "saves");
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // No Open comes before this: the query itself has to open the store in the folder set above.
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::FilePath(), temp / "saves/prefs.db");
    EXPECT_TRUE(fs::exists(temp / "saves/prefs.db"));
}

TEST_F(PlayerPrefsTest, UnusableFolderKeepsWorkingInMemoryWithOneLogLine) {
    // Two ways to fail: a regular file where a parent folder is needed, and a folder that already
    // has the name of the database.
    isle_test::WriteBytes(temp / "file", "x");
    fs::create_directories(temp / "dbIsFolder/prefs.db");
    struct Case {
        std::string folder;
        std::string expectedStart;
    };
    const Case cases[] = {
        {temp / "file/saves", "PlayerPrefs: cannot use the folder " + (temp / "file/saves") + " ("},
        {temp / "dbIsFolder", "PlayerPrefs: cannot open " + (temp / "dbIsFolder/prefs.db") + " ("},
    };
    for (const Case& c : cases) {
        LogCapture log;
        PlayerPrefs::Open(c.folder);
        EXPECT_TRUE(PlayerPrefs::IsOpen());
        EXPECT_FALSE(PlayerPrefs::IsPersistent());
        PlayerPrefs::SetString("k", "v");
        EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
        // The store counts as open but not persistent, so each save reports failure. The reason
        // was logged at Open, and the two failed saves must add no line of their own.
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_FALSE(PlayerPrefs::Save());
        ASSERT_EQ(log.lines().size(), 1u) << c.folder;
        EXPECT_EQ(log.lines()[0].rfind(c.expectedStart, 0), 0u) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("preferences are kept in memory for this session"), std::string::npos);
        PlayerPrefs::Close();
    }
    EXPECT_TRUE(fs::is_directory(temp / "dbIsFolder/prefs.db")) << "a folder in the way is left alone";
}

// Each way a prefs.db can be unusable; `make` builds the damaged file.
struct CorruptCase {
    // Becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores.
    const char* name;
    void (*make)(const std::string& file);
};

// Builds a valid store with rows k0, k1 and so on, each carrying 1000 random bytes. Forty of them
// make about 40 KB, enough pages that cutting the file in half loses some.
void MakeStore(const std::string& file, int entries) {
    Sql(file, "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)");
    for (int i = 0; i < entries; ++i) {
        Sql(file, "INSERT INTO prefs VALUES('k" + std::to_string(i) + "', 'string', randomblob(1000))");
    }
    // Moves what is in the log into the main file and empties the log, so that shortening the main
    // file really removes data.
    Sql(file, "PRAGMA wal_checkpoint(TRUNCATE)");
}

// The first three are damaged bytes; the last four are sound SQLite files whose "prefs" is absent
// or has the wrong shape, and these count as unusable too.
const CorruptCase kCorruptCases[] = {
    {"garbage", [](const std::string& f) { isle_test::WriteBytes(f, std::string(5000, '\x5a')); }},
    {"truncated",
     [](const std::string& f) {
         // The header and the early pages survive the cut, so the file still looks like a database
         // until the missing pages are needed.
         MakeStore(f, 40);
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"shortHeader",
     [](const std::string& f) {
         MakeStore(f, 1);
         // An SQLite header takes 100 bytes, so 40 cut through the middle of it.
         fs::resize_file(f, 40);
     }},
    {"noPrefsTable", [](const std::string& f) { Sql(f, "CREATE TABLE other(a)"); }},
    {"missingColumn",
     [](const std::string& f) { Sql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); }},
    {"keyNotPrimary", [](const std::string& f) { Sql(f, "CREATE TABLE prefs(key TEXT, kind TEXT, value)"); }},
    {"prefsIsView",
     [](const std::string& f) { Sql(f, "CREATE VIEW prefs AS SELECT 1 AS key, 2 AS kind, 3 AS value"); }},
};

class PlayerPrefsCorruptTest : public PlayerPrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

// Runs once per damaged file: the file and its log must move aside unchanged under a stamped name,
// and a new store must start that can be saved and reopened.
TEST_P(PlayerPrefsCorruptTest, IsMovedAsideWithItsJournalAndAFreshStoreStarts) {
    GetParam().make(File());
    isle_test::WriteBytes(File() + "-wal", "stale journal");  // must never be replayed into the new file
    // Read before Open, while the damaged file is still in place, to compare with the moved copy
    // later.
    const std::string original = isle_test::ReadBytes(File());
    const std::string aside = File() + ".corrupt-20260304T050607Z";

    LogCapture log;
    PlayerPrefs::Open(temp.str());
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_EQ(line.rfind("PlayerPrefs: " + File() + " is not a usable preferences database (", 0), 0u)
        << line;
    EXPECT_NE(line.find("; moved it to " + aside + " and started a fresh store"), std::string::npos) << line;

    EXPECT_EQ(isle_test::ReadBytes(aside), original);
    // The log takes the copy's name plus "-wal", the name SQLite looks for beside a database, so
    // the pair stays together.
    EXPECT_EQ(isle_test::ReadBytes(aside + "-wal"), "stale journal");
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    PlayerPrefs::SetString("k", "fresh");
    ASSERT_TRUE(PlayerPrefs::Save());
    // A second start must accept the new store as it is and leave the moved copy alone.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "fresh");
    EXPECT_EQ(isle_test::ReadBytes(aside), original) << "the moved file is never overwritten";
}

INSTANTIATE_TEST_SUITE_P(BadFiles, PlayerPrefsCorruptTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The fixed clock gives both moves the same stamp, so the second copy needs the "-2" suffix to
// keep the first from being overwritten.
TEST_F(PlayerPrefsTest, SecondCorruptionInTheSameSecondGetsItsOwnName) {
    isle_test::WriteBytes(File(),
                          "first garbage that is long enough to be a header.............................");
    PlayerPrefs::Open(temp.str());
    // The first Open left a working store here; it has to be closed before its file is overwritten
    // with bad bytes.
    PlayerPrefs::Close();
    isle_test::WriteBytes(File(),
                          "second garbage that is long enough to be a header............................");
    PlayerPrefs::Open(temp.str());
    EXPECT_EQ(isle_test::ReadBytes(File() + ".corrupt-20260304T050607Z").substr(0, 5), "first");
    EXPECT_EQ(isle_test::ReadBytes(File() + ".corrupt-20260304T050607Z-2").substr(0, 6), "second");
}

TEST_F(PlayerPrefsTest, DefaultTimeSourceStampsTheCurrentUtcTime) {
    PlayerPrefs::SetTimeSource({});
    isle_test::WriteBytes(File(), std::string(1000, 'g'));
    PlayerPrefs::Open(temp.str());
    int found = 0;
    for (auto& entry : fs::directory_iterator(temp.path())) {
        std::string name = entry.path().filename().string();
        // regex_match needs the whole name to fit, so a companion such as a "-wal" file is not
        // counted.
        if (std::regex_match(name, std::regex(R"(prefs\.db\.corrupt-20\d{6}T\d{6}Z)"))) ++found;
    }
    EXPECT_EQ(found, 1);
}

TEST_F(PlayerPrefsTest, EntriesThatDoNotFitTheirKindAreSkippedAndLeftOnDisk) {
    MakeStore(File(), 0);
    // One good row and three bad ones: text under an int, a number above the int maximum of
    // 2147483647, and a kind that the store does not know.
    Sql(File(),
        "INSERT INTO prefs VALUES('good', 'int', 5), ('wrongType', 'int', 'abc'), "
        "('tooBig', 'int', 5000000000), ('unknownKind', 'blob', 1)");
    LogCapture log;
    PlayerPrefs::Open(temp.str());
    EXPECT_TRUE(
        log.Contains("PlayerPrefs: " + File() +
                     ": ignored 3 entries whose value does not match their kind (first key \"wrongType\")"))
        << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("wrongType"));
    PlayerPrefs::SetInt("good", 6);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Still four rows after the save: it writes the changed key and does not rebuild the table
    // from memory, which would drop the three skipped rows.
    EXPECT_EQ(Sql(File(), "SELECT count(*) FROM prefs"), "4");
}

TEST_F(PlayerPrefsTest, DiskFullSaveFailsKeepsTheStoredValuesAndRetriesLater) {
    isle_test::SmallDisk disk("1m");
    // Mounting needs rights that the machine running the tests may not grant, so the test is
    // skipped there and does not fail.
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.reason() << ")";
    const std::string file = disk.path() + "/prefs.db";
    PlayerPrefs::Open(disk.path());
    PlayerPrefs::SetString("save", "old");
    ASSERT_TRUE(PlayerPrefs::Save());

    const std::string filler = disk.Fill();
    PlayerPrefs::SetString("save", "new");
    // At 300000 bytes this value cannot fit on the filled disk, and it shares a transaction with
    // the small change to "save".
    PlayerPrefs::SetString("big", std::string(300000, 'b'));
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("PlayerPrefs: saving to " + file + " failed (", 0), 0u) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("(database or disk is full); the changes stay pending for the next save"),
              std::string::npos);
    EXPECT_EQ(PlayerPrefs::GetString("save"), "new") << "the session keeps its values";

    // Frees the space again; the filler's path was kept for this.
    fs::remove(filler);
    // Neither change of the failed transaction reached the file.
    EXPECT_EQ(Sql(file, "SELECT value FROM prefs WHERE key = 'save'"), "old");
    // The save is all or nothing: "save" still has its old value and "big" has no row.
    EXPECT_EQ(Sql(file, "SELECT count(*) FROM prefs WHERE key = 'big'"), "0");

    // Nothing was set again since the failure, so this writes the changes that stayed pending.
    ASSERT_TRUE(PlayerPrefs::Save()) << "the pending changes are written once there is room";
    PlayerPrefs::Close();
    PlayerPrefs::Open(disk.path());
    EXPECT_EQ(PlayerPrefs::GetString("save"), "new");
    EXPECT_EQ(PlayerPrefs::GetString("big").size(), 300000u);
    // The disk is a local that goes away before TearDown runs, so the store has to let go of its
    // file here.
    PlayerPrefs::Close();
}

// A damaged file, a read-only folder and a full disk all still hold the player's entries:
// the session starts from them rather than from nothing.
TEST_F(PlayerPrefsTest, EntriesThatStillReadComeAlongFromADamagedFile) {
    MakeStore(File(), 0);
    // These two rows go in before the filler, which puts them in the early part of the file, the
    // half that survives the cut below.
    Sql(File(),
        R"(INSERT INTO prefs VALUES('isleopolis', 'string', '{"prestigeCount":3}'), ('volume', 'float', 0.5))");
    for (int i = 0; i < 40; ++i) {
        Sql(File(), "INSERT INTO prefs VALUES('k" + std::to_string(i) + "', 'string', randomblob(1000))");
    }
    Sql(File(), "PRAGMA wal_checkpoint(TRUNCATE)");
    fs::resize_file(File(), fs::file_size(File()) / 2);

    LogCapture log;
    PlayerPrefs::Open(temp.str());
    ASSERT_EQ(log.lines().size(), 1u);
    // The number of rescued entries is left open, since it depends on how rows fall on the pages.
    EXPECT_NE(log.lines()[0].find("and started a fresh store with the "), std::string::npos)
        << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(" entries that could still be read"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), R"({"prestigeCount":3})");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    // There was no save in this test, so Open itself must have written the rescued entries to the
    // new file.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), R"({"prestigeCount":3})") << "written to the fresh file";
}

TEST_F(PlayerPrefsTest, AFolderThatCannotBeWrittenStartsFromWhatItsFileHolds) {
    isle_test::SmallDisk disk("1m");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.reason() << ")";
    PlayerPrefs::Open(disk.path());
    PlayerPrefs::SetString("isleopolis", "park");
    ASSERT_TRUE(PlayerPrefs::Save());
    // A file system cannot be remounted read-only while a file on it is open for writing.
    PlayerPrefs::Close();
    if (!disk.RemountReadOnly()) GTEST_SKIP() << "cannot remount the tmpfs read-only here";

    LogCapture log;
    PlayerPrefs::Open(disk.path());
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_EQ(line.rfind("PlayerPrefs: cannot open " + disk.path() + "/prefs.db (", 0), 0u) << line;
    EXPECT_NE(line.find("; read its 1 entry, and preferences are kept in memory for this session"),
              std::string::npos)
        << line;
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "park");

    PlayerPrefs::SetString("isleopolis", "more park");
    std::string error;
    // With a string passed in, the reason for the failure goes there; the log count checked below
    // stays at the one line from Open.
    EXPECT_FALSE(PlayerPrefs::Save(&error));
    EXPECT_EQ(error.rfind("the preferences are kept in memory for this session (cannot open ", 0), 0u)
        << error;
    EXPECT_EQ(log.lines().size(), 1u) << "with an error string the reason is not logged as well";
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "more park");
    PlayerPrefs::Close();
}

TEST_F(PlayerPrefsTest, AFullDiskAtStartStillReadsTheStore) {
    isle_test::SmallDisk disk("256k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.reason() << ")";
    PlayerPrefs::Open(disk.path());
    PlayerPrefs::SetString("isleopolis", "park");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    // The filler's path is not kept, because this disk stays full to the end.
    disk.Fill();

    LogCapture log;
    PlayerPrefs::Open(disk.path());
    // Either outcome is accepted: Open may manage on a full disk, or log once and go on in memory.
    // In both cases the old value must be readable and the save must fail with a reason.
    EXPECT_LE(log.lines().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "park");
    PlayerPrefs::SetString("isleopolis", "more park");
    std::string error;
    EXPECT_FALSE(PlayerPrefs::Save(&error));
    EXPECT_FALSE(error.empty());
    PlayerPrefs::Close();
}

}  // namespace

namespace {

// The steps of a repair that a kill can stop between: the repaired store beside the damaged
// one, the damaged one moved aside, the repaired one in its place.
TEST_F(PlayerPrefsTest, ARepairStoppedByAKillIsFinishedOrStartedOverByTheNextStart) {
    // The name under which a repair builds its new store; the test makes this file by hand to
    // imitate a stopped repair.
    const std::string repaired = File() + ".repair";
    // Killed after moving the damaged file aside: the repaired store takes its place.
    MakeStore(repaired, 0);
    // Leaves write-ahead mode, so the finished repair is one file with no log that would have to
    // move with it.
    Sql(repaired, "PRAGMA journal_mode=DELETE");
    Sql(repaired, R"(INSERT INTO prefs VALUES('isleopolis', 'string', 'park'))");
    {
        LogCapture log;
        // There is no prefs.db at this point, which is how the start can tell that the damaged
        // file was already moved away.
        PlayerPrefs::Open(temp.str());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("finished the repair of "), std::string::npos) << log.lines()[0];
        EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "park");
        EXPECT_FALSE(fs::exists(repaired));
    }
    // Gives the store in place a value that differs from both repair files, so the last check
    // shows which one was used.
    PlayerPrefs::SetString("isleopolis", "more park");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    // Killed while building it: the store in place is the one that counts.
    MakeStore(repaired, 0);
    Sql(repaired, R"(INSERT INTO prefs VALUES('isleopolis', 'string', 'half a repair'))");
    // Now prefs.db and the repair file both exist: the repair file is discarded together with its
    // log, and its "half a repair" value must not appear.
    PlayerPrefs::Open(temp.str());
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "more park");
    EXPECT_FALSE(fs::exists(repaired));
    EXPECT_FALSE(fs::exists(repaired + "-wal"));
}

// Killed while moving the damaged store aside, after the file and before its log: the log left
// behind belongs to the moved-aside copy and must not be replayed into the repaired store.
TEST_F(PlayerPrefsTest, ADamagedStoresLogLeftBehindByAKillJoinsItsCopyNotTheRepairedStore) {
    const std::string repaired = File() + ".repair";
    const std::string aside = File() + ".corrupt-20260304T050607Z";
    isle_test::WriteBytes(aside, std::string(5000, '\x5a'));
    {
        // The damaged store's log: another store's pages, written while its connection was open.
        const std::string other = temp / "other.db";
        sqlite3* db = nullptr;
        // This connection stays open until its log is copied, since closing it would fold the log
        // into the file and delete it.
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
                     "INSERT INTO prefs VALUES('isleopolis', 'string', 'the damaged park')",
                     nullptr, nullptr, nullptr);
        fs::copy_file(other + "-wal", File() + "-wal");
        sqlite3_close(db);
    }
    // Kept from before the start, to show later that the log was moved byte for byte.
    const std::string stray = isle_test::ReadBytes(File() + "-wal");
    MakeStore(repaired, 0);
    Sql(repaired, "PRAGMA journal_mode=DELETE");
    Sql(repaired, R"(INSERT INTO prefs VALUES('isleopolis', 'string', 'park'))");

    LogCapture log;
    PlayerPrefs::Open(temp.str());
    // Searches all lines, because this start reports two things and their order is not part of the
    // check.
    const auto logged = [&log](const std::string& part) {
        for (const std::string& line : log.lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("finished the repair of "));
    EXPECT_TRUE(logged("beside the file it belongs to"));
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "park");
    // Compared inside EXPECT_TRUE, so a mismatch does not print the binary contents.
    EXPECT_TRUE(isle_test::ReadBytes(aside + "-wal") == stray) << "the log goes with its file";
    // A replayed log would bring in "the damaged park"; the second start shows that the repaired
    // file itself is free of it.
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "park");
}

// A store that an earlier build left empty after a failed repair: the park is in the copy.
TEST_F(PlayerPrefsTest, AStoreWithoutTheKeyTakesItFromTheNewestMovedAsideCopyOnce) {
    // Two copies whose names carry different stamps, January with "old" and March with "park"; the
    // later one must be chosen.
    MakeStore(File() + ".corrupt-20260101T000000Z", 0);
    Sql(File() + ".corrupt-20260101T000000Z", R"(INSERT INTO prefs VALUES('isleopolis', 'string', 'old'))");
    MakeStore(File() + ".corrupt-20260301T000000Z", 0);
    Sql(File() + ".corrupt-20260301T000000Z",
        R"(INSERT INTO prefs VALUES('isleopolis', 'string', 'park'), ('volume', 'int', 4), ('ledger', 'string', 'x'))");
    PlayerPrefs::Open(temp.str());
    PlayerPrefs::SetString("ledger", "kept");
    ASSERT_TRUE(PlayerPrefs::Save());
    {
        LogCapture log;
        // The copy holds three entries but two are restored, "isleopolis" and "volume": the store
        // already has its own "ledger", and that one wins.
        EXPECT_TRUE(PlayerPrefs::RestoreFromMovedAside("isleopolis"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("had no \"isleopolis\"; restored 2 entries from "), std::string::npos)
            << log.lines()[0];
    }
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "park");
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("ledger"), "kept") << "what the store holds is not replaced";
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "park") << "written at once";

    // Deleted on purpose later: neither copy brings it back again.
    PlayerPrefs::DeleteKey("isleopolis");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::RestoreFromMovedAside("isleopolis"));
    Reopen();
    // Asked again after a reopen, so the fact that the restore was already done has to outlast the
    // session.
    EXPECT_FALSE(PlayerPrefs::RestoreFromMovedAside("isleopolis"));
    EXPECT_FALSE(PlayerPrefs::HasKey("isleopolis"));
}

}  // namespace

namespace {

// Another program's connection to the store that holds it locked until it is closed.
class Locker {
public:
    // exclusive: nobody may even read (a backup tool's lock); else a writer's lock.
    Locker(const std::string& file, bool exclusive) {
        sqlite3_open(file.c_str(), &db_);
        // In this mode SQLite keeps its file locks after a transaction ends, so the commit below
        // does not let others in.
        if (exclusive) sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        // Takes the write lock at once; a plain BEGIN would wait until the first statement needs
        // it.
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "INSERT OR REPLACE INTO prefs VALUES('theirs', 'int', 1)", nullptr, nullptr,
                     nullptr);
        // The exclusive locker commits its row now and then holds an empty transaction. The plain
        // one leaves its row uncommitted until Release, while others can still read the old
        // contents.
        if (exclusive) {
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        }
    }
    ~Locker() { Release(); }
    // Commits the open transaction, which makes the "theirs" row permanent, and closes the
    // connection. It may be called twice: the null pointer makes the destructor's later call do
    // nothing.
    void Release() {
        if (db_ == nullptr) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(PlayerPrefsTest, AStoreLockedAtStartIsTakenUpOnceTheLockGoes) {
    PlayerPrefs::Open(temp.str());
    PlayerPrefs::SetString("isleopolis", "park");
    ASSERT_TRUE(PlayerPrefs::Save());
    // The store's own connection has to go first, or the locker could not get the file to itself.
    PlayerPrefs::Close();

    Locker other(File(), true);
    LogCapture log;
    PlayerPrefs::Open(temp.str());
    ASSERT_EQ(log.lines().size(), 1u) << log.lines().size();
    EXPECT_NE(log.lines()[0].find("is locked by another program"), std::string::npos) << log.lines()[0];
    // The count is 1 although the locker has committed a row of its own: that row is not among the
    // entries read, and turns up once the store is taken over.
    EXPECT_NE(log.lines()[0].find("the game starts from the 1 entry it holds"), std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "park");

    PlayerPrefs::SetString("isleopolis", "more park");
    PlayerPrefs::DeleteKey("gone");
    std::string error;
    EXPECT_FALSE(PlayerPrefs::Save(&error));
    EXPECT_NE(error.find("is still locked by another program"), std::string::npos) << error;
    // The argument is a time in seconds. This try fails and starts the pause before the next:
    // 100.5 is refused as too early, while 101.0, a full second later, is accepted.
    PlayerPrefs::RetryPending(100.0);  // still locked

    other.Release();
    PlayerPrefs::RetryPending(100.5);  // too soon after the last try: nothing yet
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    PlayerPrefs::RetryPending(101.0);
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    // Taking over the file merges: rows found there are kept, and the session's own pending
    // changes are written on top.
    EXPECT_EQ(PlayerPrefs::GetInt("theirs"), 1) << "what the other program wrote is kept";
    Reopen();
    // No save followed the release, so the retry must have written this value.
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "more park");
    EXPECT_EQ(PlayerPrefs::GetInt("theirs"), 1);
}

// The save does not wait out another writer on the frame: it fails at once, keeps the change
// pending and lands at the next save or retry. (The lock here goes after 300 ms; a save that
// waited for it would succeed.)
TEST_F(PlayerPrefsTest, ASaveThatMeetsAWriterDoesNotWaitAndLandsLater) {
    PlayerPrefs::Open(temp.str());
    PlayerPrefs::SetString("isleopolis", "park");
    ASSERT_TRUE(PlayerPrefs::Save());

    Locker other(File(), false);
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Release();
    });
    PlayerPrefs::SetString("isleopolis", "more park");
    std::string error;
    // Made while the lock is held, with about 300 ms to go; the result is kept and checked after
    // the thread has ended.
    const bool saved = PlayerPrefs::Save(&error);
    // The thread uses the locker by reference, so it must finish before the test can return.
    release.join();
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("database is locked"), std::string::npos) << error;
    // The lock is gone and Save is not called again, so this retry alone has to write the pending
    // change.
    PlayerPrefs::RetryPending(50.0);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "more park");
}

// A save returns before the disk has it (no flush on the frame); the worker then checkpoints the
// log into the database file, which alone (copied without its log) holds the save afterwards.
TEST_F(PlayerPrefsTest, TheWorkerFlushesEachSaveIntoTheDatabaseFile) {
    PlayerPrefs::Open(temp.str());
    EXPECT_TRUE(PlayerPrefs::IsDurable()) << "nothing saved yet";
    for (int i = 1; i <= 3; ++i) {
        PlayerPrefs::SetString("isleopolis", "park " + std::to_string(i));
        ASSERT_TRUE(PlayerPrefs::Save());
        // The limit of 30 seconds turns a worker that never flushes into a failure and not a hang.
        ASSERT_TRUE(PlayerPrefs::WaitUntilDurable(30.0)) << "save " << i << " was never flushed";
        EXPECT_TRUE(PlayerPrefs::IsDurable());
        TempFolder copy;
        // Copies the main file without its "-wal", so a save that still sat in the log would be
        // missing from the query below.
        fs::copy_file(File(), copy / "prefs.db");
        EXPECT_EQ(Sql(copy / "prefs.db", "SELECT value FROM prefs WHERE key = 'isleopolis'"),
                  "park " + std::to_string(i));
    }
    // At a pause or an exit the flush is made on the spot.
    PlayerPrefs::SetString("isleopolis", "paused park");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Does the flush in the calling thread, so IsDurable holds right after it without a wait for
    // the worker.
    EXPECT_TRUE(PlayerPrefs::MakeDurable());
    EXPECT_TRUE(PlayerPrefs::IsDurable());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "paused park");
}

TEST_F(PlayerPrefsTest, ChangesPendingOnALockedFileAreWrittenAtExit) {
    PlayerPrefs::Open(temp.str());
    PlayerPrefs::SetString("isleopolis", "park");
    ASSERT_TRUE(PlayerPrefs::Save());
    auto other = std::make_unique<Locker>(File(), false);
    PlayerPrefs::SetString("isleopolis", "more park");
    // The writer's lock makes this save fail at once and leaves the change pending for the exit.
    EXPECT_FALSE(PlayerPrefs::Save(nullptr));
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other->Release();
    });
    // Unlike Save, this waits for the other writer: the lock goes after about 200 ms, and the call
    // must then succeed with the pending change written.
    EXPECT_TRUE(PlayerPrefs::SaveBeforeExit());
    release.join();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis"), "more park");
}

}  // namespace
