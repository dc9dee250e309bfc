// The save store on the inputs the game does not write itself: a save from a newer version
// of the game, and a disk that fills up. Each gives one line and loses no park.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Record.h"
#include "tests/save/SaveFixture.h"

using engine::AtomicFile;
using engine::PlayerPrefs;

namespace {

class SaveBadInputTest : public isle_test::SaveFixture {};

TEST_F(SaveBadInputTest, ASaveFromANewerVersionIsLoadedAndKeptWhole) {
    struct Case {
        const char* version;
        bool newer;
    } cases[] = {{"2.0", true},  {"1.10", true}, {"1.0.1", true}, {"1.0", false},
                 {"0.9", false}, {"1", false},   {"", false},     {"2.0-beta", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        PlayerPrefs::DeleteAll();
        const std::string text = std::string(R"({"saveVersion":")") + c.version +
                                 R"(","prestigeCount":4,"futureField":{"a":[1,2]}})";
        PlayerPrefs::SetString("isleopolis", text);
        log.Clear();
        PlayerSave fresh;
        EXPECT_TRUE(fresh.Load());
        EXPECT_EQ(fresh.data.prestigeCount, 4);
        const std::string line = std::string("PlayerSave >> Save version \"") + c.version +
                                 "\" is newer than this game's \"1.0\": loaded the fields this version "
                                 "knows and kept the whole text as \"isleopolis.newer\"";
        EXPECT_EQ(log.Contains(line), c.newer);
        EXPECT_EQ(PlayerPrefs::HasKey("isleopolis.newer"), c.newer);
        if (!c.newer) continue;

        // Saving over it keeps the newer game's text aside, unknown field and all.
        fresh.isReadyToSave = true;
        fresh.data.prestigeCount = 5;
        fresh.Save(true);
        ReopenPrefs();
        EXPECT_EQ(PlayerPrefs::GetString("isleopolis").find("futureField"), std::string::npos);
        EXPECT_EQ(PlayerPrefs::GetString("isleopolis.newer"), text);
        // The text this version wrote is its own: loading it leaves the newer game's text whole.
        log.Clear();
        PlayerSave again;
        EXPECT_TRUE(again.Load());
        EXPECT_EQ(again.data.prestigeCount, 5);
        EXPECT_FALSE(log.AnyContains("is newer than")) << ::testing::PrintToString(log.lines());
        EXPECT_EQ(PlayerPrefs::GetString("isleopolis.newer"), text);
    }
}

// Cut anywhere, a save text never loads as half a park: the backup comes back whole.
TEST_F(SaveBadInputTest, ASaveCutShortAnywhereLoadsTheBackup) {
    Ready();
    store.data.saveVersion = "1.0";
    store.data.prestigeCount = 1;
    store.data.inventorySaveStructures.AddFirstStructureSaveData("ST00", 3);
    store.Save(true);
    const std::string backup = engine::RecordJson::ToText(store.data);
    store.data.prestigeCount = 2;
    store.data.questInventory.NewQuest("Q01", "Tutorial");
    store.Save(true);
    const std::string text = PlayerPrefs::GetString("isleopolis");
    for (size_t cut = 0; cut < text.size(); cut += 7) {
        SCOPED_TRACE(cut);
        PlayerPrefs::SetString("isleopolis", text.substr(0, cut));
        log.Clear();
        PlayerSave fresh;
        EXPECT_TRUE(fresh.Load());
        EXPECT_EQ(engine::RecordJson::ToText(fresh.data), backup);
        EXPECT_EQ(log.Count("PlayerSave >> Loaded"), 1);
        EXPECT_EQ(log.lines().size(), 2u) << "one line besides \"Loaded\"";
    }
}

TEST_F(SaveBadInputTest, NewerTextIsKeptBesideTheFileInFileMode) {
    store.isUseSavePath = true;
    store.saveName = "slot.json";
    const std::string text = R"({"saveVersion":"3.1","prestigeCount":2,"futureField":true})";
    isle_test::WriteBytes(store.savePath(), text);
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(isle_test::ReadBytes(temp / "slot.json.newer"), text);
    EXPECT_TRUE(log.AnyContains("kept the whole text as \"" + (temp / "slot.json.newer") + "\""));
    store.saveName = "slot.json";
    store.DeleteSave();
    EXPECT_FALSE(AtomicFile::Exists(temp / "slot.json.newer"));
}

// A full disk: the save fails with one line naming the reason, the game goes on with the park
// in memory, the last good save stays on disk, and the next save once there is room succeeds.
TEST_F(SaveBadInputTest, AFullDiskFailsTheSaveWithOneLineAndKeepsTheLastGoodSave) {
    struct Case {
        bool isFile;
        const char* reason;
    } cases[] = {{false, "(database or disk is full); the changes stay pending for the next save"},
                 {true, "No space left on device"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isFile ? "file mode" : "preferences");
        isle_test::SmallDisk disk("512k");
        if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.reason() << ")";
        PlayerPrefs::Close();
        engine::PersistentData::SetFolder(disk.path());
        PlayerPrefs::Open(disk.path());
        auto configure = [&](PlayerSave& s) {
            s.isUseSavePath = c.isFile;
            s.saveName = c.isFile ? "slot.json" : "";
        };
        PlayerSave game;
        configure(game);
        game.isReadyToSave = true;
        game.data.prestigeCount = 1;
        game.Save(true);
        game.data.prestigeCount = 2;
        game.Save(true);

        const std::string filler = disk.Fill();
        // More than the little room left in the files.
        for (int i = 0; i < 3000; ++i)
            game.data.inventorySaveStructures.AddFirstStructureSaveData("R" + std::to_string(i), i);
        game.data.prestigeCount = 3;
        log.Clear();
        game.Save(true);
        ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
        EXPECT_EQ(log.lines()[0].rfind("PlayerSave >> Save failed: ", 0), 0u) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
        EXPECT_EQ(game.data.prestigeCount, 3) << "the park stays in memory";

        // The next start finds the last good save.
        PlayerPrefs::Close();
        PlayerPrefs::Open(disk.path());
        PlayerSave next;
        configure(next);
        EXPECT_TRUE(next.Load());
        EXPECT_EQ(next.data.prestigeCount, 2);
        EXPECT_FALSE(log.AnyContains("unreadable"));

        // With room again the park in memory is saved.
        std::filesystem::remove(filler);
        log.Clear();
        game.Save(true);
        EXPECT_TRUE(log.Contains("PlayerSave >> Saved"));
        PlayerPrefs::Close();
        PlayerPrefs::Open(disk.path());
        PlayerSave last;
        configure(last);
        EXPECT_TRUE(last.Load());
        EXPECT_EQ(last.data.prestigeCount, 3);
        PlayerPrefs::Close();
        engine::PersistentData::SetFolder(temp.str());
    }
}

}  // namespace
