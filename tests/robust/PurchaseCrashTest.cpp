// Real-money purchases under SIGKILL: a child process starts the store and buys a daily
// delivery again and again (each grant adds 30 days to one count, so the save holds exactly
// how many times the offer was granted) and is killed at a random moment: while it starts up
// (and takes the purchases an earlier child left unfinished) or while a purchase goes from
// payment to grant to completion. After every kill the parent reads what is on disk: every
// purchase the store has been told is complete must have been granted, and an unfinished one
// granted at most once. On two kills in three the parent then starts the game the way the
// next start would and checks that every purchase the store took money for is granted
// exactly once and finished; on the third it leaves the recovery to the next child.
//
// The ctest run kills 1,000 children; ISLE_PURCHASE_CRASH_KILLS=10000 (or any count) makes a
// longer run, ISLE_PURCHASE_CRASH_SEED another sequence of moments. The child is a plain fork
// (see SaveCrashTest): the parent holds no open database and no engine across the fork.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "data/Database.h"
#include "data/GameData.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProcessRegistry.h"
#include "platform/SandboxStore.h"
#include "save/PlayerSave.h"
#include "store/IAPController.h"
#include "store/IAPPanel.h"
#include "tests/engine/TempFolder.h"

using engine::PlayerPrefs;
using platform::SandboxStore;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 1.0f / 30.0f;
constexpr const char* kOffer = "DD0100";
constexpr int kDaysPerGrant = 30;

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

int64_t MicrosSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// The game as far as a purchase needs it: the save, the catalogue, the store controller and
// the shop's grant, started the way the game scene starts them (load, park ready, store).
class StoreRun {
public:
    StoreRun() {
        IAPContentData offer;
        offer.Use = true;
        offer.UID = kOffer;
        offer.Name = "Daily Munni";
        offer.StoreType = IAPContentRewardData::StoreType::BundlePack;
        offer.BundleType = IAPContentRewardData::BundleType::DailyDeals;
        offer.PurchaseType = IAPContentRewardData::PurchaseType::IAP;
        offer.PurchaseCost = "2.99";
        offer.Sku = IAPController::tideway_dailydelivery_1;
        database_.data.iapData.iapContents.push_back(offer);
        SandboxStore::SetPrice(offer.Sku, 2.99, offer.Name);

        save_.Load();
        save_.isReadyToSave = true;
        engine::GameObject* go = engine::GameObject::Create("Store");
        controller_ = go->AddComponent<IAPController>();
        controller_->playerSave = &save_;
        controller_->database = &database_;
        shop_ = go->AddComponent<IAPPanel>();
        shop_->m_PlayerSave = &save_;
        shop_->database = &database_;
        controller_->iapPanel = shop_;
        controller_->Initialize();
        engine_.Tick(kDt);  // the store answers, then hands over what was left unfinished
    }

    void Buy() {
        controller_->BuyProductID(IAPController::tideway_dailydelivery_1, nullptr, kOffer);
        engine_.Tick(kDt);
    }
    void Tick() { engine_.Tick(kDt); }
    PlayerSave& save() { return save_; }

private:
    engine::Engine engine_;
    Database database_;
    PlayerSave save_;
    IAPController* controller_ = nullptr;
    IAPPanel* shop_ = nullptr;
};

// How many times the save says the offer was granted.
int Granted(PlayerSave& save) {
    const auto* entry = save.data.dailyRewardInventory.GetData(kOffer);
    return entry ? entry->maxDay / kDaysPerGrant : 0;
}

struct Note {
    enum Kind : int32_t { loaded, started, done };
    int32_t kind;
    int32_t value;   // loaded: the grants found; started, done: the purchase's number
    int64_t micros;  // loaded: time to start up; done: time the purchase took
};

class PurchaseCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        SandboxStore::Reset();
        SandboxStore::ResetSettings();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        engine::ProcessRegistry::ResetAll();
    }

    [[noreturn]] void Child(int out) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const auto start = Clock::now();
        auto tell = [out](int32_t kind, int value, int64_t micros) {
            const Note note{kind, value, micros};
            if (::write(out, &note, sizeof note) != sizeof note) ::_exit(4);
        };
        PlayerPrefs::Open(temp.str());
        auto run = std::make_unique<StoreRun>();
        tell(Note::loaded, Granted(run->save()), MicrosSince(start));
        for (int i = 1; i <= 50; ++i) {
            const auto begin = Clock::now();
            tell(Note::started, i, 0);
            run->Buy();
            tell(Note::done, i, MicrosSince(begin));
        }
        // The parent always kills: a child done with its purchases waits for it, since a kill
        // after the last one is a case of its own and an early exit would look like a fault.
        for (;;) ::pause();
    }

    // What is on disk now: the purchases paid, those the store still holds unfinished, and
    // how many of those the save has already granted.
    struct OnDisk {
        int paid = 0;
        int unfinished = 0;
        int unfinishedGranted = 0;
        int granted = 0;
    };
    OnDisk Read() {
        PlayerPrefs::Open(temp.str());
        OnDisk disk;
        disk.paid = SandboxStore::PaidCount();
        PlayerSave save;
        save.Load();
        disk.granted = Granted(save);
        for (const SandboxStore::Transaction& t : SandboxStore::Transactions()) {
            if (t.state != SandboxStore::TransactionState::Unfinished) continue;
            ++disk.unfinished;
            if (save.data.iapPurchaseInventory.IsGranted(t.transactionID)) ++disk.unfinishedGranted;
        }
        PlayerPrefs::Close();
        return disk;
    }

    // The next start of the game, in this process; then the process "ends".
    void Recover() {
        PlayerPrefs::Open(temp.str());
        {
            StoreRun run;
            run.Tick();
        }
        PlayerPrefs::Close();
        engine::ProcessRegistry::ResetAll();
    }

    isle_test::TempFolder temp;
};

TEST_F(PurchaseCrashTest, AKilledPurchaseIsGrantedExactlyOnceAfterTheRestart) {
    const int kills = EnvInt("ISLE_PURCHASE_CRASH_KILLS", 1000);
    const unsigned seed = static_cast<unsigned>(EnvInt("ISLE_PURCHASE_CRASH_SEED", 20260412));
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> whichPurchase(1, 3);

    int64_t startUpMicros = 20000, purchaseMicros = 5000;
    int paidNotGranted = 0, grantedNotFinished = 0, duringStartUp = 0, redelivered = 0, recovered = 0;
    int expectedAtLoad = 0;  // the grants the next child must find
    const auto start = Clock::now();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(fmt::format("kill {} of {} (seed {})", kill + 1, kills, seed));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const auto forked = Clock::now();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Child(fds[1]);
        }
        ::close(fds[1]);

        std::vector<Note> notes;
        Note note{};
        if (unit(random) < 0.2) {
            std::this_thread::sleep_for(
                std::chrono::microseconds(static_cast<int64_t>(unit(random) * 1.2 * startUpMicros)));
        } else {
            const int target = whichPurchase(random);
            while (::read(fds[0], &note, sizeof note) == sizeof note) {
                notes.push_back(note);
                if (note.kind == Note::loaded) startUpMicros = MicrosSince(forked);
                if (note.kind == Note::done) purchaseMicros = (3 * purchaseMicros + note.micros) / 4;
                if (note.kind == Note::started && note.value == target) break;
            }
            std::this_thread::sleep_for(
                std::chrono::microseconds(static_cast<int64_t>(unit(random) * 1.2 * purchaseMicros)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        while (::read(fds[0], &note, sizeof note) == sizeof note) notes.push_back(note);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended with " << status;
        bool loaded = false;
        for (const Note& n : notes) {
            if (n.kind != Note::loaded) continue;
            loaded = true;
            // A child that starts after unfinished purchases grants them as it starts.
            ASSERT_GE(n.value, expectedAtLoad);
        }
        if (!loaded) ++duringStartUp;

        // Finished purchases were all granted; an unfinished one at most once.
        const OnDisk disk = Read();
        ASSERT_EQ(disk.granted, disk.paid - (disk.unfinished - disk.unfinishedGranted))
            << disk.paid << " paid, " << disk.unfinished << " unfinished of which " << disk.unfinishedGranted
            << " granted";
        ASSERT_LE(disk.unfinished, 1);
        paidNotGranted += disk.unfinished - disk.unfinishedGranted;
        grantedNotFinished += disk.unfinishedGranted;
        expectedAtLoad = disk.granted;

        if (disk.unfinished > 0 && kill % 3 == 2) {
            // The next child finds it at its start.
            ++redelivered;
            expectedAtLoad = disk.paid;
            continue;
        }
        Recover();
        ++recovered;
        const OnDisk after = Read();
        ASSERT_EQ(after.unfinished, 0) << "the restart left a paid purchase unfinished";
        ASSERT_EQ(after.granted, after.paid)
            << "granted " << after.granted << " times for " << after.paid << " payments";
        expectedAtLoad = after.granted;
    }
    Recover();
    const OnDisk last = Read();
    EXPECT_EQ(last.unfinished, 0);
    EXPECT_EQ(last.granted, last.paid);

    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf(
        "[ purchases ] %d kills in %.1f s (%.1f ms each): %d payments, %d killed after the payment and "
        "before the "
        "grant, %d after the grant and before the store heard, %d during start-up; %d left to the next "
        "child, %d "
        "recovered in the parent; start-up %.1f ms, purchase %.1f ms\n",
        kills, seconds, 1000 * seconds / kills, last.paid, paidNotGranted, grantedNotFinished, duringStartUp,
        redelivered, recovered, startUpMicros / 1000.0, purchaseMicros / 1000.0);
    // The test proves little unless kills land on both sides of the grant.
    EXPECT_GT(paidNotGranted, kills / 50);
    EXPECT_GT(grantedNotFinished, kills / 50);
    EXPECT_GT(last.paid, kills / 2);
}

}  // namespace
