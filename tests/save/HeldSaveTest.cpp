// Saves held while a purchase's grant runs: whatever the grant's listeners ask for is written
// once, at the release, with everything the grant changed; and the store can tell whether its
// last save reached the disk.
#include <gtest/gtest.h>

#include <string>

#include "engine/PlayerPrefs.h"
#include "save/PlayerSave.h"
#include "tests/save/SaveFixture.h"

namespace {

class HeldSaveTest : public isle_test::SaveFixture {
protected:
    static std::string Stored() { return engine::PlayerPrefs::GetString(PlayerSave::kSaveKey); }
};

}  // namespace

TEST_F(HeldSaveTest, SavesAskedForWhileHeldAreWrittenOnceAtTheLastRelease) {
    store.Save();
    EXPECT_FALSE(store.LastSaveWritten()) << "ignored before the world is ready";
    Ready();
    int saved = 0, callbacks = 0;
    engine::Subscription s = store.onSaved.Subscribe([&](PlayerSave::PlayerData&) { ++saved; });

    store.HoldSaves();
    store.HoldSaves();
    store.data.prestigeCount = 1;
    store.Save(true, [&] { ++callbacks; });
    store.data.prestigeCount = 2;
    store.Save(true);
    store.ReleaseSaves();
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(Stored().empty());
    store.ReleaseSaves();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(store.LastSaveWritten());
    ReopenPrefs();
    EXPECT_NE(Stored().find(R"("prestigeCount":2)"), std::string::npos);
    EXPECT_TRUE(store.data.dtOnQuit.empty()) << "every held save asked to keep the quit time";

    // A release with nothing asked for writes nothing; one plain save renews the quit time.
    store.HoldSaves();
    store.ReleaseSaves();
    EXPECT_EQ(saved, 1);
    store.HoldSaves();
    store.Save(true);
    store.Save();
    store.ReleaseSaves();
    EXPECT_EQ(saved, 2);
    EXPECT_FALSE(store.data.dtOnQuit.empty());
}
