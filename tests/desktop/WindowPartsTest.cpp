// The parts of the window that need no window: frame statistics, the pause and focus
// messages, and the queue of native alerts.
#include <gtest/gtest.h>

#include "app/desktop/render/AlertModal.h"
#include "app/desktop/render/AppLifecycle.h"
#include "app/desktop/render/FrameStats.h"
#include "app/desktop/render/VideoScreen.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

using namespace desktop;

namespace {

// Writes down each pause and focus message in the order it arrives, so a test can check the order
// as well as the content.
class Listener : public engine::Component {
public:
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

// The pause, focus and quit flags are static in engine::Application and outlive a single test, so
// they are reset on both sides of each one.
class AppLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
    }
    void TearDown() override { Reset(); }
    // Running and focused, no quit asked, before any listener exists.
    static void Reset() {
        engine::Application::SetPaused(false);
        engine::Application::SetFocused(true);
        engine::Application::ClearQuitRequest();
    }
    // Empties the record as it returns it, so each expectation sees only the messages sent since
    // the previous Take.
    std::vector<std::string> Take() { return std::exchange(listener->heard, {}); }

    // Declared first, so the engine exists before SetUp creates the listener's object and is
    // destroyed after the other members.
    engine::Engine engine;
    Listener* listener = nullptr;
    AppLifecycle lifecycle;
};

}  // namespace

TEST(FrameStats, PercentilesByNearestRank) {
    FrameStats stats;
    // With no samples a percentile is 0.
    EXPECT_EQ(stats.Percentile(FrameStats::kLogic, 0.5), 0.0);
    // Added from 100 down to 1, so the figures below hold only if the order of arrival does not
    // matter. Nearest rank picks a real sample: the median of 1 to 100 is the 50th smallest, 50,
    // where interpolation would give 50.5.
    for (int i = 100; i >= 1; --i) stats.Add(FrameStats::kLogic, i);
    EXPECT_DOUBLE_EQ(stats.Percentile(FrameStats::kLogic, 0.5), 50.0);
    EXPECT_DOUBLE_EQ(stats.Percentile(FrameStats::kLogic, 0.95), 95.0);
    EXPECT_DOUBLE_EQ(stats.Percentile(FrameStats::kLogic, 1.0), 100.0);
    // A fraction of 0 still lands on a sample, the smallest one.
    EXPECT_DOUBLE_EQ(stats.Percentile(FrameStats::kLogic, 0.0), 1.0);
    stats.Add(FrameStats::kScene, 3.0);
    EXPECT_DOUBLE_EQ(stats.Percentile(FrameStats::kScene, 0.95), 3.0);
    std::string report = stats.Report();
    EXPECT_NE(report.find("logic step   p50  50.00 ms  p95  95.00 ms  (100 samples)"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("start-up"), std::string::npos) << "no park frame yet";
    EXPECT_EQ(report.find(" sea "), std::string::npos) << "passes are listed only when timed";
    stats.Add(FrameStats::kSeaPass, 2.5);
    // The report is asked for again because the string above was built before this pass had a
    // sample.
    EXPECT_NE(stats.Report().find(" sea         p50   2.50 ms  p95   2.50 ms  (1 samples)"),
              std::string::npos)
        << stats.Report();
    // The start-up time is known once and survives the restart of the frame figures.
    stats.SetStartup(123.456);
    // Clear empties the samples but keeps the start-up time, which the report rounds from 123.456
    // to 123.46.
    stats.Clear();
    EXPECT_EQ(stats.count(FrameStats::kLogic), 0u);
    EXPECT_NE(stats.Report().find("start-up     123.46 ms to the first park frame"), std::string::npos)
        << stats.Report();
}

TEST_F(AppLifecycleTest, MinimisingOrLosingFocusPausesAndComingBackResumes) {
    lifecycle.OnMinimized();
    EXPECT_TRUE(engine::Application::isPaused());
    EXPECT_EQ(Take(), (std::vector<std::string>{"pause"}));
    lifecycle.OnRestored();
    EXPECT_FALSE(engine::Application::isPaused());
    EXPECT_EQ(Take(), (std::vector<std::string>{"resume"}));

    lifecycle.OnFocusLost();
    // The blur comes before the pause; on the way back the order is mirrored, resume and then
    // focus.
    EXPECT_EQ(Take(), (std::vector<std::string>{"blur", "pause"}));
    // Minimised while away, then restored but still without focus: the game stays paused.
    lifecycle.OnMinimized();
    // Being minimised and lacking focus are separate reasons to pause. Restoring ends only the
    // first, so no message goes out until focus returns.
    lifecycle.OnRestored();
    EXPECT_TRUE(engine::Application::isPaused());
    EXPECT_TRUE(Take().empty());
    lifecycle.OnFocusGained();
    EXPECT_EQ(Take(), (std::vector<std::string>{"resume", "focus"}));
    EXPECT_FALSE(lifecycle.paused());
}

TEST_F(AppLifecycleTest, ClosingPausesFirstSoTheGameSaves) {
    lifecycle.OnCloseRequested();
    // The listener hears only the pause; the wish to quit is left as a flag to be read.
    EXPECT_EQ(Take(), (std::vector<std::string>{"pause"}));
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST(AlertModal, ShowsEveryAlertOnceInOrder) {
    // The alert list belongs to the process, so tests run earlier may have left entries in it.
    size_t before = engine::Device::alerts().size();
    engine::Device::ShowAlert({"A", "first", "OK"});
    AlertModal modal;
    modal.Poll();
    // Alerts from before the window existed are shown too.
    ASSERT_TRUE(modal.open());
    // Skips those earlier alerts: with two of them, two dismissals bring up the third, "first".
    for (size_t i = 0; i < before; ++i) modal.Dismiss();
    ASSERT_NE(modal.current(), nullptr);
    EXPECT_EQ(modal.current()->message, "first");
    engine::Device::ShowAlert({"B", "second", "Close"});
    modal.Poll();
    // The second poll finds nothing new. Had it queued "second" again, the modal would still be
    // open after the last dismissal.
    modal.Poll();
    modal.Dismiss();
    ASSERT_NE(modal.current(), nullptr);
    EXPECT_EQ(modal.current()->message, "second");
    modal.Dismiss();
    EXPECT_FALSE(modal.open());
    modal.Poll();
    EXPECT_FALSE(modal.open());
}

TEST(VideoScreen, CountsWholeSecondsUpAndTakesEveryPressWhileItShows) {
    // Fractions round up, so 14.2 seconds show as 15 and 0.3 as 1; 0 appears only when no time is
    // left, and a negative rest stays at 0.
    struct Case {
        double left;
        const char* text;
    } cases[] = {{15.0, "15"}, {14.2, "15"}, {0.3, "1"}, {0.0, "0"}, {-1.0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(VideoScreen::Countdown(c.left), c.text) << c.left;

    const glm::vec2 screen(1280, 720);
    const engine::UIRect close = VideoScreen::CloseButton(screen);
    EXPECT_GT(close.min.x, screen.x * 0.8f);
    EXPECT_GT(close.min.y, screen.y * 0.7f);
    EXPECT_LE(close.max.x, screen.x);
    EXPECT_LE(close.max.y, screen.y);
    const VideoScreen::State playing{true, 15, 9};
    // The middle of the screen is far from the close button, which starts beyond x = 1024, yet the
    // press is still taken. With the default state the same press is let through.
    EXPECT_TRUE(VideoScreen::Press(playing, {640, 360}, screen));
    EXPECT_FALSE(VideoScreen::Press(VideoScreen::State{}, {640, 360}, screen));
}
