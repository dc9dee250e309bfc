// The real game under SIGKILL at the two moments where a player spends for something lasting:
// right after buying a ride, and anywhere in a prestige (the price paid, the park reset and
// saved, the restart through the loading scene, the success panel's tickets). A child process
// launches the small park and does it; the parent kills it at a random moment, then reads the
// save the next start would read. A purchase is on disk with its price or not at all; a
// prestige leaves the old park, or the prestiged park with its success panel still to come,
// or the tickets paid once. ISLE_SAVE_CRASH_PARK_KILLS sets the count of each.
//
// The child is a plain fork (see SaveCrashTest): the parent holds no engine and no open
// database across the fork, and reads the save with the store alone.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/PlayerPrefs.h"
#include "park/Structures.h"
#include "progression/PrestigeSuccessfulPanel.h"
#include "save/PlayerSave.h"
#include "tests/progression/ProgressionFixture.h"
#include "tests/robust/TeacupsForSale.h"
#include "ui/UpgradePanel.h"

using engine::PlayerPrefs;

namespace {

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// A returning park at park level 3 (prestige ready, price 100, 7 tickets) with 500 coins,
// one ticket, and the teacups offered for 40 coins.
const char* kPark = R"({"isTutorialSuccess": true, "prestigeCount": 0,
    "softCurrency": {"value": 500, "notation": 0}, "prestigeCurrency": {"value": 1, "notation": 0},
    "dtOnQuit": "03/01/2026 11:00:00",
    "inventorySaveStructures": {"data": [{"uniqueID": "PR00", "lv": 1}, {"uniqueID": "ST00", "lv": 2},
        {"uniqueID": "PM00", "lv": 7}, {"uniqueID": "ST01", "lv": 0}]},
    "experience": {"currentExp": {"value": 250, "notation": 0}, "lv": 3, "isGetReward": true}})";

// What the child reports, in order: the step it reached and the coins at that moment.
struct Note {
    int32_t step;
    float coins;
};

class SaveCrashParkTest : public isle_test::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        Design("database/structuresDatas.json", isle_test::TeacupsForSaleRides());
    }

    // The save as the next start finds it; the parent's own store is closed again after.
    void Seed() {
        PlayerPrefs::Open((root_ / "save").string());
        PlayerPrefs::DeleteKey("isleopolis.bak");
        PlayerPrefs::SetString(PlayerSave::kSaveKey, kPark);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
    }
    bool ReadBack(PlayerSave& stored) {
        PlayerPrefs::Open((root_ / "save").string());
        const bool found = stored.Load();
        PlayerPrefs::Close();
        return found;
    }

    // Forks a child that launches the game and runs `steps`, telling the parent each step it
    // finished; the parent kills it `delay` after the first note (0: at the first note).
    template <class Steps>
    std::vector<Note> RunAndKill(Steps steps, std::chrono::microseconds delay) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            auto tell = [out = fds[1], this](int step) {
                const Note note{step, Coins()};
                if (::write(out, &note, sizeof note) != sizeof note) ::_exit(4);
            };
            Launch();
            RunSeconds(4.0f);
            tell(0);
            steps(tell);
            ::pause();
            ::_exit(0);
        }
        ::close(fds[1]);
        std::vector<Note> notes;
        Note note{};
        if (::read(fds[0], &note, sizeof note) == sizeof note) notes.push_back(note);
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        while (::read(fds[0], &note, sizeof note) == sizeof note) notes.push_back(note);
        ::close(fds[0]);
        return notes;
    }
};

TEST_F(SaveCrashParkTest, AKillRightAfterBuyingARideKeepsTheRideWithItsPriceOrNeither) {
    const int kills = EnvInt("ISLE_SAVE_CRASH_PARK_KILLS", 30);
    std::mt19937 random(static_cast<unsigned>(EnvInt("ISLE_SAVE_CRASH_SEED", 20260304)));
    std::uniform_int_distribution<int> delayMicros(0, 40000);
    int bought = 0, kept = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(fmt::format("kill {} of {}", kill + 1, kills));
        Seed();
        const auto notes = RunAndKill(
            [](auto& tell) {
                auto* go = engine::GameObject::Find("WorldSpawn/TestWorld/Island1/ST01");
                if (go == nullptr) ::_exit(5);
                go->GetComponent<Structures>()->OnPurchase();
                tell(1);
            },
            std::chrono::microseconds(delayMicros(random)));
        ASSERT_FALSE(notes.empty()) << "the child never got to the purchase";
        PlayerSave stored;
        ASSERT_TRUE(ReadBack(stored));
        const auto* ride = stored.data.inventorySaveStructures.GetStructureSaveData("ST01");
        ASSERT_NE(ride, nullptr);
        const bool reported = notes.size() > 1;
        bought += reported;
        if (reported) {
            ASSERT_EQ(ride->lv, 1) << "the child had bought the ride";
        }
        if (ride->lv == 1) {
            ++kept;
            ASSERT_FLOAT_EQ(SuperBigFloat::ToFloat(stored.data.softCurrency), notes[0].coins - 40)
                << "the ride without its price";
        } else {
            ASSERT_EQ(ride->lv, 0);
        }
    }
    std::printf("[ purchase ] %d kills: %d after the purchase was made, %d with the ride on disk\n", kills,
                bought, kept);
    EXPECT_GT(bought, 0);
}

TEST_F(SaveCrashParkTest, AKillDuringAPrestigeLeavesTheOldParkOrThePrestigedOneAndPaysTheTicketsOnce) {
    const int kills = EnvInt("ISLE_SAVE_CRASH_PARK_KILLS", 30);
    std::mt19937 random(static_cast<unsigned>(EnvInt("ISLE_SAVE_CRASH_SEED", 20260304)));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int64_t prestigeMicros = 400000;  // the window the kill falls in after the first note
    int old = 0, prestiged = 0, paid = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(fmt::format("kill {} of {}", kill + 1, kills));
        Seed();
        const auto notes = RunAndKill(
            [this](auto& tell) {
                // A moment for the kills meant to come before or during the confirm's save.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // The upgrade panel's prestige card, then the confirm panel's button.
                UpgradePanel::onShowConfirmPrestige.Invoke(SuperBigFloat(7), SuperBigFloat(1000),
                                                           SuperBigFloat(50), SuperBigFloat(100));
                if (!Click("UI/PrestigeConfirmPanel/Body/Enough/confirmButton")) ::_exit(6);
                tell(1);
                RunSeconds(5.0f);  // the restart
                tell(2);
                if (!Click("UI/PrestigeSuccessfulPanel/Body/continueButton")) ::_exit(7);
                tell(3);
            },
            // One kill in three falls around the confirm and its save.
            std::chrono::microseconds(
                static_cast<int64_t>(unit(random) * (kill % 3 == 0 ? 8000.0 : 1.2 * prestigeMicros))));
        // Kills after the tickets prove the least: the window shrinks while they are common.
        prestigeMicros = notes.size() == 4 ? prestigeMicros * 4 / 5 : prestigeMicros * 11 / 10;
        ASSERT_FALSE(notes.empty());
        const int reached = static_cast<int>(notes.size()) - 1;
        PlayerSave stored;
        ASSERT_TRUE(ReadBack(stored));
        const float tickets = SuperBigFloat::ToFloat(stored.data.prestigeCurrency);
        if (stored.data.prestigeCount == 0) {
            ++old;
            ASSERT_EQ(reached, 0) << "the prestige was confirmed";
            ASSERT_FLOAT_EQ(SuperBigFloat::ToFloat(stored.data.softCurrency), notes[0].coins)
                << "the price without the prestige";
            ASSERT_FLOAT_EQ(tickets, 1);
            ASSERT_FALSE(stored.data.isShowPrestigeSuccessful);
            continue;
        }
        ASSERT_EQ(stored.data.prestigeCount, 1);
        ASSERT_EQ(stored.data.inventorySaveStructures.GetStructureSaveData("ST01"), nullptr)
            << "a half reset";
        if (stored.data.isShowPrestigeSuccessful) {
            ++prestiged;
            ASSERT_LT(reached, 3) << "continue was pressed";
            ASSERT_FLOAT_EQ(tickets, 1) << "the tickets before continue";
            // The next start shows the success panel, whose continue pays the tickets once.
            Launch();
            RunSeconds(4.0f);
            ASSERT_TRUE(Shown("UI/PrestigeSuccessfulPanel/Body"));
            ASSERT_TRUE(Click("UI/PrestigeSuccessfulPanel/Body/continueButton"));
            EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(save().data.prestigeCurrency), 1 + 7);
            launcher_->Shutdown();
            launcher_.reset();
        } else {
            ++paid;
            ASSERT_FLOAT_EQ(tickets, 1 + 7) << "the tickets lost or paid twice";
        }
    }
    std::printf(
        "[ prestige ] %d kills: %d left the old park, %d the prestiged one before its tickets, %d after\n",
        kills, old, prestiged, paid);
    EXPECT_GT(prestiged, 0);
    EXPECT_GT(old, 0) << "no kill came before the prestige was saved";
}

}  // namespace
