/*
 * Checks that a damaged save does not cost the player the park: each save keeps the text before it
 * under ".bak", a text that does not read is set aside under ".corrupt", and loading turns to the
 * backup. The same rules are tried on preference entries and, with isUseSavePath set, on files in
 * the fixture's folder. Most tests save numbered records, damage the current copy and load into a
 * new PlayerSave. A backup exists only from the second save on, and saving needs Ready() where
 * loading does not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Record.h"
#include "tests/save/SaveFixture.h"

using engine::AtomicFile;
using engine::PlayerPrefs;

namespace {

class SaveBackupTest : public isle_test::SaveFixture {
protected:
    // Saves with a given number of prestiges, so each text is told apart by it.
    std::string SaveWith(int prestigeCount) {
        // Save(true) leaves the quit time alone, so two texts differ by this number and not by a
        // time stamp.
        store.data.prestigeCount = prestigeCount;
        store.Save(true);
        return engine::RecordJson::ToText(store.data);
    }

    // A new process: a cleared store that loads.
    bool LoadFresh(PlayerSave& fresh) {
        // Mode and name are not stored in the record, so the new store must be given both. Without
        // them it would look in the preferences even when the save is a file.
        fresh.isUseSavePath = store.isUseSavePath;
        fresh.saveName = store.saveName;
        return fresh.Load();
    }
};

TEST_F(SaveBackupTest, EverySaveKeepsThePreviousTextAsTheBackup) {
    Ready();
    const std::string first = SaveWith(1);
    // The first save had no earlier text to keep.
    EXPECT_FALSE(PlayerPrefs::HasKey("isleopolis.bak"));
    const std::string second = SaveWith(2);
    SaveWith(3);
    // Only one generation is kept: after saves 1, 2 and 3 the backup holds 2, and 1 is gone.
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis.bak"), second);

    // Both landed in the one flush.
    ReopenPrefs();
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis.bak"), second);
    EXPECT_NE(first, second);
}

TEST_F(SaveBackupTest, UnreadableSaveFallsBackToTheBackupAndIsKept) {
    Ready();
    SaveWith(1);
    SaveWith(2);
    const std::string broken = R"({"prestigeCount":7,"softCur)";
    // Written past the store, so it replaces text 2 without moving it to the backup, which still
    // holds 1.
    PlayerPrefs::SetString("isleopolis", broken);
    PlayerPrefs::Save();

    PlayerSave fresh;
    int loaded = 0;
    fresh.onLoaded.Add([&](PlayerSave::PlayerData&) { ++loaded; });
    EXPECT_TRUE(LoadFresh(fresh));
    EXPECT_EQ(loaded, 1);
    // The broken text has a readable 7 before the cut, so 1 shows that nothing was taken from it.
    EXPECT_EQ(fresh.data.prestigeCount, 1);
    EXPECT_EQ(fresh.data.saveVersion, "1.0");
    // Two texts were tried, but listeners and log see a single load.
    EXPECT_EQ(log.Count("PlayerSave >> Loaded"), 1);
    EXPECT_TRUE(
        log.AnyContains(R"(PlayerSave >> Save unreadable (not valid JSON: parse error at line 1, column)"));
    EXPECT_TRUE(log.AnyContains(R"(, kept as "isleopolis.corrupt"; loaded "isleopolis.bak")"));
    EXPECT_FALSE(log.Contains("PlayerSave >> Load failed"));

    // The unreadable text is kept on disk, and the next save does not make it the backup.
    ReopenPrefs();
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis.corrupt"), broken);
    fresh.isReadyToSave = true;
    fresh.data.prestigeCount = 5;
    fresh.Save(true);
    // The backup still holds 1. If Save had copied the unreadable text over it, the only good copy
    // would be lost.
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis.bak").find(R"("prestigeCount":1,)") != std::string::npos,
              true);
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis.corrupt"), broken);
}

TEST_F(SaveBackupTest, UnreadableSaveWithoutAGoodBackupStartsANewPark) {
    struct Case {
        const char* backup;  // nullptr: none
        const char* outcome;
    } cases[] = {
        {nullptr, "; no backup"},
        {"{oops", "; the backup did not read either (not valid JSON: parse error at line 1, column 2"},
    };
    for (const Case& c : cases) {
        // Removes the backup and the ".corrupt" entry left by the case before.
        PlayerPrefs::DeleteAll();
        // This is valid JSON but not an object, so it is refused for its shape and not for a parse
        // error.
        PlayerPrefs::SetString("isleopolis", "[1,2]");
        if (c.backup) PlayerPrefs::SetString("isleopolis.bak", c.backup);
        log.Clear();
        PlayerSave fresh;
        fresh.data.emojiRewardOrder = 4;  // whatever the record held stays
        int loaded = 0;
        fresh.onLoaded.Add([&](PlayerSave::PlayerData&) { ++loaded; });
        EXPECT_FALSE(fresh.Load());
        // The event fires although both texts failed, so the game can start with the record as it
        // is.
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(fresh.data.emojiRewardOrder, 4);
        EXPECT_EQ(fresh.data.saveVersion, "1.0");
        EXPECT_TRUE(log.Contains("PlayerSave >> Load failed"));
        EXPECT_TRUE(
            log.AnyContains("PlayerSave >> Save unreadable (expected a JSON object at the top level, "
                            "found an array), kept as \"isleopolis.corrupt\""));
        EXPECT_TRUE(log.AnyContains(c.outcome)) << c.outcome;
        EXPECT_EQ(PlayerPrefs::GetString("isleopolis.corrupt"), "[1,2]");
    }
}

// A field of the wrong type makes a damaged text: the backup when it reads, and the damaged
// text never becomes the backup; without a clean backup the fields that read are kept.
TEST_F(SaveBackupTest, FieldsOfTheWrongTypeMakeADamagedText) {
    const std::string damaged =
        R"({"isTutorialSuccess":true,"prestigeCount":"x","floatingBoxRewardOrder":4})";
    PlayerPrefs::SetString("isleopolis", damaged);
    PlayerPrefs::SetString("isleopolis.bak", R"({"isTutorialSuccess":true,"prestigeCount":1})");
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(store.data.prestigeCount, 1);
    // The damaged text had 4 here. The 0 shows that its readable fields are not mixed into the
    // backup's record.
    EXPECT_EQ(store.data.floatingBoxRewardOrder, 0);
    // This describes the text that was finally used, so a load from a good backup counts as clean.
    EXPECT_TRUE(store.LastLoadClean());
    EXPECT_TRUE(
        log.AnyContains("Save unreadable (Save data: /prestigeCount: expected an integer, found a string)"));
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis.corrupt"), damaged);
    Ready();
    store.Save();
    EXPECT_EQ(PlayerPrefs::GetString("isleopolis.bak"), R"({"isTutorialSuccess":true,"prestigeCount":1})");

    // Empties the record, so that values from the first half cannot pass for fields read in the
    // second.
    store.ClearRecord();
    PlayerPrefs::SetString("isleopolis", damaged);
    PlayerPrefs::DeleteKey("isleopolis.bak");
    store.data.prestigeCount = 2;
    EXPECT_TRUE(store.Load());
    // The field that did not read keeps the 2 set before the load, while floatingBoxRewardOrder is
    // taken from the text.
    EXPECT_EQ(store.data.prestigeCount, 2);
    EXPECT_EQ(store.data.floatingBoxRewardOrder, 4);
    // Load returned true here too, so this flag is what tells a partial load from a full one.
    EXPECT_FALSE(store.LastLoadClean());
    EXPECT_TRUE(log.AnyContains("no backup; kept the fields that read"));
}

TEST_F(SaveBackupTest, FileModeWritesTheFileWithItsBackup) {
    Ready();
    store.isUseSavePath = true;
    store.saveName = "slot.json";
    EXPECT_EQ(store.savePath(), temp / "slot.json");
    const std::string first = SaveWith(1);
    const std::string second = SaveWith(2);
    std::string text;
    ASSERT_TRUE(AtomicFile::Read(temp / "slot.json", text));
    EXPECT_EQ(text, second);
    ASSERT_TRUE(AtomicFile::Read(temp / "slot.json.bak", text));
    EXPECT_EQ(text, first);
    // In file mode the save goes to the file alone and leaves no copy in the preferences.
    EXPECT_FALSE(PlayerPrefs::HasKey("isleopolis"));

    PlayerSave fresh;
    EXPECT_TRUE(LoadFresh(fresh));
    EXPECT_EQ(fresh.data.prestigeCount, 2);
}

TEST_F(SaveBackupTest, FileModeFallsBackToTheBackupFile) {
    Ready();
    store.isUseSavePath = true;
    store.saveName = "slot.json";
    SaveWith(1);
    SaveWith(2);
    // The hex escape ends at the "g", which is no hex digit, so the file starts with a single byte
    // of value 1.
    isle_test::WriteBytes(temp / "slot.json", "\x01garbage");

    PlayerSave fresh;
    EXPECT_TRUE(LoadFresh(fresh));
    EXPECT_EQ(fresh.data.prestigeCount, 1);
    EXPECT_EQ(isle_test::ReadBytes(temp / "slot.json.corrupt"), "\x01garbage");
    EXPECT_TRUE(log.AnyContains("kept as \"" + (temp / "slot.json.corrupt") + "\"; loaded \"" +
                                (temp / "slot.json.bak") + "\""));
}

TEST_F(SaveBackupTest, FailedWriteIsLoggedAndTheFlowGoesOn) {
    Ready();
    store.isUseSavePath = true;
    store.saveName = "taken";
    std::filesystem::create_directories(temp.path() / "taken");  // a folder where the file should go
    int saved = 0;
    int callbacks = 0;
    store.onSaved.Add([&](PlayerSave::PlayerData&) { ++saved; });
    store.Save(true, [&] { ++callbacks; });
    EXPECT_TRUE(log.AnyContains("PlayerSave >> Save failed: "));
    EXPECT_FALSE(log.Contains("PlayerSave >> Saved"));
    // Event and callback run even when the write fails, so code waiting for them is not held up.
    // Neither one proves that the save reached the disk.
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SaveBackupTest, FileModeNameCannotLeaveTheFolder) {
    Ready();
    store.isUseSavePath = true;
    store.saveName = "../outside/slot";
    // The slashes turn into dashes, so the name stays one file inside the folder and its leading
    // dots no longer lead out of it.
    EXPECT_EQ(store.savePath(), temp / "..-outside-slot");
    SaveWith(1);
    EXPECT_TRUE(AtomicFile::Exists(temp / "..-outside-slot"));
}

TEST_F(SaveBackupTest, FileModeGeneratesItsNameOnTheFirstSave) {
    Ready();
    store.isUseSavePath = true;
    // The save name is still empty here, so Save must generate it before it builds the path to
    // write to.
    SaveWith(1);
    EXPECT_TRUE(AtomicFile::Exists(temp / "NewSave_3-4-2026"));
}

TEST_F(SaveBackupTest, DeleteSaveRemovesTheFileAndItsCompanions) {
    Ready();
    store.isUseSavePath = true;
    store.saveName = "slot.json";
    SaveWith(1);
    SaveWith(2);
    isle_test::WriteBytes(temp / "slot.json.corrupt", "x");
    // Taken before the delete, which clears the save name that savePath is built from.
    const std::string path = store.savePath();
    store.DeleteSave();
    EXPECT_TRUE(log.Contains("Save deleted"));
    EXPECT_FALSE(AtomicFile::Exists(path));
    EXPECT_FALSE(AtomicFile::Exists(path + ".bak"));
    EXPECT_FALSE(AtomicFile::Exists(path + ".corrupt"));
    EXPECT_FALSE(store.isReadyToSave);

    // The cleared record has no save name, so the same file is looked for by name again.
    log.Clear();
    store.saveName = "slot.json";
    // The name is right this time but the file is already gone, so the other message is logged.
    store.DeleteSave();
    EXPECT_TRUE(log.Contains("Save do not exist"));
}

}  // namespace
