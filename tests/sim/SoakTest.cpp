// The soak's judges: the gauge watch holds growth after the baseline hour to its bounds, and
// the park checks name the promise a running park breaks.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/ProcessMemory.h"
#include "app/sim/SoakInvariants.h"
#include "app/sim/SoakWatch.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "park/Piers.h"
#include "park/Spawner.h"
#include "park/Visitor.h"
#include "park/World.h"
#include "save/PlayerSave.h"
#include "scenes/GameLauncher.h"

namespace {

constexpr size_t MiB = size_t{1} << 20;

TEST(SoakWatch, HoldsEachGaugeToItsBaselineAfterTheWarmUp) {
    struct Case {
        const char* what;
        std::function<SoakSample(double minute)> at;
        const char* failure;  // a part of the message, or nullptr: the run passes
        // Checked only when above 0; a case with 0 here either passes or may fail at any minute.
        double failsAtMinute;
    };
    // The steady park the other cases start from. They call it for a sample and change just the
    // gauge they are about.
    auto flat = [](double m) {
        SoakSample s;
        s.simSeconds = m * 60;
        s.rssBytes = 200 * MiB;
        s.heapBytes = 50 * MiB;
        s.routines = 40;
        s.subscriptions = 500;
        s.objects = 2000;
        return s;
    };
    // The warm-up case climbs to 60 MiB and 1900 objects at minute 60, then stays level. The heap
    // step comes at minute 200, hence 03:20:00 in the message. One subscriber every ten minutes
    // adds up to 432 over three days, a slow leak that has to be caught although no single step
    // stands out. Going from 40 routines to 90 must still be tolerated.
    const Case cases[] = {
        {"flat gauges", flat, nullptr, 0},
        {"growth during the warm-up only",
         [&](double m) {
             SoakSample s = flat(m);
             s.heapBytes = static_cast<size_t>(std::min(m, 60.0)) * MiB;
             s.objects = 100 + static_cast<size_t>(std::min(m, 60.0)) * 30;
             return s;
         },
         nullptr, 0},
        {"a heap step after the baseline hour",
         [&](double m) {
             SoakSample s = flat(m);
             if (m >= 200) s.heapBytes = 70 * MiB;
             return s;
         },
         "live heap grew: 70.0 MiB at 03:20:00, over its bound of 63.0 MiB", 200},
        {"one subscriber more every ten minutes",
         [&](double m) {
             SoakSample s = flat(m);
             s.subscriptions = 500 + static_cast<size_t>(m / 10);
             return s;
         },
         "event subscribers grew", 0},
        {"routines within the slack",
         [&](double m) {
             SoakSample s = flat(m);
             if (m >= 150) s.routines = 40 + 50;
             return s;
         },
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SoakWatch watch;
        std::string failure;
        double failedAt = -1;
        // One sample for each simulated minute, stopping at the first failure so that failedAt
        // holds the minute it was reported. The bound is inclusive because the sample at minute
        // 4320 is the one that completes the third day.
        for (double m = 0; m <= 3 * 24 * 60 && failure.empty(); ++m) {
            failure = watch.Add(c.at(m));
            if (!failure.empty()) failedAt = m;
        }
        if (!c.failure) {
            EXPECT_EQ(failure, "") << c.what;
            EXPECT_TRUE(watch.checking()) << c.what;
            // Three days, the last sample at midnight closing the third.
            const SoakWatch::Gauge& routines = watch.gauge(SoakWatch::routines);
            ASSERT_EQ(routines.dayPeaks.size(), 3u) << c.what;
            // In the slack case the rise at minute 150 falls on the first day, so the second day
            // already runs at the overall peak and the third ends on it.
            EXPECT_EQ(routines.dayPeaks[1], routines.peak) << c.what;
            EXPECT_EQ(routines.dayPeaks[2], routines.last) << c.what;
            continue;
        }
        EXPECT_NE(failure.find(c.failure), std::string::npos) << c.what << ": " << failure;
        if (c.failsAtMinute > 0) {
            EXPECT_EQ(failedAt, c.failsAtMinute) << c.what;
        }
    }
}

TEST(SoakWatch, AnUncheckedResidentSetIsOnlyReported) {
    SoakBounds bounds;
    // Only the resident set is exempted from its bound; its figures are still collected, as the
    // checks at the end show.
    bounds.checkRss = false;
    SoakWatch watch(bounds);
    for (double m = 0; m <= 300; ++m) {
        SoakSample s;
        s.simSeconds = m * 60;
        s.rssBytes = static_cast<size_t>(200 + m) * MiB;  // the sanitizer's quarantine filling up
        ASSERT_EQ(watch.Add(s), "") << m;
    }
    // The last sample, at minute 300, is 200 + 300 = 500 MiB.
    EXPECT_EQ(watch.gauge(SoakWatch::rss).peak, 500 * MiB);
    // 319 MiB is the sample of minute 119, so the baseline still follows the gauge through the
    // second hour and no longer moves from minute 120 on.
    EXPECT_EQ(watch.gauge(SoakWatch::rss).baseline, 319 * MiB);
}

// The memory watch reads the right figures: a block touched and held shows in the live heap
// and the resident set, and the high-water mark keeps it after the block is freed.
TEST(ProcessMemory, SeesABlockHeldAndKeepsItsPeak) {
    constexpr size_t kBlock = 64 * MiB;
    const size_t heapBefore = ProcessMemory::LiveHeapBytes();
    const size_t rssBefore = ProcessMemory::ResidentBytes();
    ASSERT_GT(rssBefore, 0u);
    auto block = std::make_unique<char[]>(kBlock);
    // Writes once every 4096 bytes so that pages of that size are really backed by memory;
    // untouched pages would not show in the resident set.
    for (size_t i = 0; i < kBlock; i += 4096) block[i] = static_cast<char>(i);
    const size_t heapHeld = ProcessMemory::LiveHeapBytes();
    const size_t rssHeld = ProcessMemory::ResidentBytes();
    // The live heap must rise by the full block, while the resident set is given half a block of
    // leeway.
    EXPECT_GE(heapHeld, heapBefore + kBlock);
    EXPECT_GE(rssHeld, rssBefore + kBlock / 2);
    // The kernel's counters are kept per CPU and read approximately, so no byte-exact compare.
    EXPECT_GE(ProcessMemory::PeakResidentBytes(), rssBefore + kBlock / 2);
    block.reset();
    // Half a block is enough to prove the release without depending on other small allocations.
    EXPECT_LT(ProcessMemory::LiveHeapBytes(), heapHeld - kBlock / 2);
    EXPECT_GE(ProcessMemory::PeakResidentBytes(), rssBefore + kBlock / 2);
}

// The shipped park with every ride and pier built, a minute after it opened.
class SoakParkTest : public ::testing::Test {
protected:
    // Launches twice: the first launch brings the game up on an empty folder, the saved park is
    // then written into the preferences, and the second launch starts with that record in place.
    // The folder, the clock and the random seed are set before the first launch, so runs start
    // from the same state.
    void SetUp() override {
        const std::string root = ISLE_SOURCE_DIR;
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("isle_soak_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        engine::PersistentData::SetFolder(folder_.string());
        engine::Clock::UseFake(engine::DateTime::FromCivil(2026, 1, 1, 9, 0, 0));
        engine::Random::InitState(3);
        launcher_ =
            std::make_unique<GameLauncher>(LaunchOptions{root + "/assets/design", root + "/assets/world", 3});
        std::string error;
        ASSERT_TRUE(launcher_->Launch(&error)) << error;
        Run(3);
        engine::Application::SetPaused(true);
        std::string save;
        ASSERT_TRUE(
            engine::AtomicFile::Read(root + "/tests/scenarios/saves/park_everything.json", save, &error));
        engine::PlayerPrefs::SetString("isleopolis", save);
        // Written and saved before the shutdown and the second launch, so the record is there when
        // the game starts again.
        engine::PlayerPrefs::Save();
        launcher_->Shutdown();
        ASSERT_TRUE(launcher_->Launch(&error)) << error;
        Run(60);
        for (engine::GameObject* r : engine::SceneManager::GetActiveScene().roots()) {
            // Keeps the first World found among the scene's roots. This has to follow the second
            // launch, since the pointer must belong to the scene now running.
            if (!world_) world_ = r->GetComponentInChildren<World>();
        }
        ASSERT_NE(world_, nullptr);
    }

    void TearDown() override {
        // The launcher goes first, while the folder override and the fake clock still hold, so its
        // teardown cannot reach the real save folder. The folder is deleted last.
        launcher_.reset();
        engine::PersistentData::ClearOverride();
        engine::Clock::UseSystem();
        std::filesystem::remove_all(folder_);
    }

    // Advances the game in ticks of a quarter second, so Run(60) makes 240 ticks. A remainder
    // shorter than a tick is dropped.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 4); ++i) launcher_->engine().Tick(0.25f);
    }

    std::filesystem::path folder_;
    std::unique_ptr<GameLauncher> launcher_;
    // Borrowed from the running scene and not owned here; it must not be used once the launcher is
    // gone.
    World* world_ = nullptr;
};

// Breaks one promise at a time in a live park, expects the matching check to name it, then mends
// it and expects silence. No tick runs in between, so the game cannot react to the damage.
TEST_F(SoakParkTest, ChecksNameEachBrokenPromise) {
    PlayerSave& save = GameLauncher::playerSave();
    // At least one visitor is needed so that counting one too few stays at 0 or above and is
    // reported as a miscount rather than as a count out of range.
    ASSERT_GT(world_->currentVisitor, 0);
    // Both checks must be silent beforehand, or a message below could stem from the park itself.
    ASSERT_EQ(SoakInvariants::CheckVisitors(*world_), "");
    ASSERT_EQ(SoakInvariants::CheckWallet(save), "");
    Piers* pier = world_->m_Piers()[0].get();
    ASSERT_NE(pier, nullptr);
    Spawner* spawner = pier->spawner.get();
    ASSERT_NE(spawner, nullptr);

    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::function<void()> mend;
        bool wallet;
        const char* message;
    };
    const int count = world_->currentVisitor;
    // A copy of the whole amount, because the NaN case overwrites the value and it could not be
    // worked out again.
    const SuperBigFloat soft = save.data.softCurrency;
    // Mending need not bring back the old figure, only a state the check accepts: the hard balance
    // and the waiting visitors go to 0, and the coins are normalised from 4000 by NotationUpdate.
    // The lambdas refer to locals of this test, so they must run before it returns.
    const Case cases[] = {
        {"a visitor not counted", [&] { world_->currentVisitor = count - 1; },
         [&] { world_->currentVisitor = count; }, false, "the world counts"},
        {"a count above the cap", [&] { world_->currentVisitor = world_->maximumVisitor + 1; },
         [&] { world_->currentVisitor = count; }, false, "is outside 0.."},
        {"a pier owing visitors", [&] { pier->waitingForSpawnVisitorAmount = -1; },
         [&] { pier->waitingForSpawnVisitorAmount = 0; }, false, "waits for -1 visitors"},
        {"a destroyed visitor still pooled", [&] { spawner->visitorsPool.push_back(engine::Ref<Visitor>()); },
         [&] { spawner->visitorsPool.pop_back(); }, false, "lists 1 destroyed visitors"},
        {"a NaN balance", [&] { save.data.softCurrency.value = std::numeric_limits<float>::quiet_NaN(); },
         [&] { save.data.softCurrency.Clone(soft); }, true, "the soft balance is not a finite amount"},
        {"a negative balance", [&] { save.data.hardCurrency.value = -2; },
         [&] { save.data.hardCurrency.value = 0; }, true, "the hard balance is below zero"},
        {"an amount left unnormalised", [&] { save.data.coinCollect.value = 4000; },
         [&] { save.data.coinCollect.NotationUpdate(); }, true, "the coins collected is not normalised"},
    };
    for (const Case& c : cases) {
        c.breakIt();
        std::string message =
            c.wallet ? SoakInvariants::CheckWallet(save) : SoakInvariants::CheckVisitors(*world_);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        c.mend();
        // Proves that the mend worked, so that the next case does not meet this one's fault.
        EXPECT_EQ(c.wallet ? SoakInvariants::CheckWallet(save) : SoakInvariants::CheckVisitors(*world_), "")
            << c.what;
    }
}

}  // namespace
