/*
 * Checks the counting number text, the float asset it listens to and the price format of the
 * device language. The fixture builds a text with its counter on an engine of its own, then ticks
 * that engine by hand in fixed frames, so durations are measured in simulated time and not by the
 * clock. A change of the asset sets the counter's target, the ticks move the shown text towards
 * it, and the three callbacks feed the tallies the tests compare. The last two tests need no
 * engine frames.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/CurrentCulture.h"
#include "core/NumberLerp.h"
#include "core/ScriptableFloat.h"
#include "engine/Culture.h"
#include "engine/Debug.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ProcessRegistry.h"
#include "engine/UIWidgets.h"

using engine::GameObject;

namespace {

// Every duration below is turned into a number of ticks by dividing by this, so 2.5 seconds are
// about 75 frames.
constexpr float kFrame = 1.0f / 30;

// A counting text on its own object, with its three callbacks counted and the texts it
// showed recorded frame by frame.
struct CountingText : ::testing::Test {
    // Runs while the fixture's engine still exists, and clears process-wide state so that the next
    // test starts without it.
    void TearDown() override { engine::ProcessRegistry::ResetAll(); }

    // Builds a fresh object and points text and lerp at it. The asset and customUse are set
    // between BeginBuild and EndBuild because the component checks them as it starts; set later,
    // it would report a missing asset. A second call leaves the earlier object alive, and its
    // callbacks still raise the same tallies.
    NumberLerp* Make(ScriptableFloat* asset, bool customUse = false, std::string startText = "") {
        GameObject* go = GameObject::Create("Number");
        text = go->AddComponent<engine::Text>();
        text->text = std::move(startText);
        engine.BeginBuild();
        lerp = go->AddComponent<NumberLerp>();
        lerp->currency = asset;
        lerp->CustomUse = customUse;
        engine.EndBuild();
        subs.push_back(lerp->startLerp.Subscribe([this] { ++started; }));
        subs.push_back(lerp->onLerping.Subscribe([this] { ++lerpings; }));
        subs.push_back(lerp->endLerp.Subscribe([this] {
            ++ended;
            // The callback runs inside Tick, before elapsed is moved on, so this leaves out the
            // ending frame, while startedAt includes the starting one. The measured span is
            // therefore a frame short, which the tolerance of two frames covers.
            endedAt = elapsed;
        }));
        return lerp;
    }
    // Frames until the count ends (or the limit); returns the distinct texts shown.
    std::set<std::string> RunUntilEnd(float limitSeconds = 10) {
        std::set<std::string> shown;
        // The tally is compared with its value on entry, so the function can be called for one
        // count after another. Reaching the limit is no failure here; callers check ended
        // themselves.
        const int before = ended;
        for (int i = 0; i < static_cast<int>(limitSeconds / kFrame) && ended == before; ++i) {
            engine.Tick(kFrame);
            elapsed += kFrame;
            // The -1 is never restored, so only the first count of a test sets the start time.
            if (lerp->isLerping && startedAt < 0) startedAt = elapsed;
            shown.insert(text->text);
        }
        return shown;
    }

    // Declared first and so destroyed last: the subscriptions below go while the engine still
    // exists.
    engine::Engine engine;
    engine::Text* text = nullptr;
    NumberLerp* lerp = nullptr;
    std::vector<engine::Subscription> subs;
    int started = 0, lerpings = 0, ended = 0;
    float elapsed = 0, startedAt = -1, endedAt = -1;
};

}  // namespace

TEST_F(CountingText, ConstantModeCountsAHundredUnitsInTwoAndAHalfSeconds) {
    ScriptableFloat coins;
    Make(&coins);
    lerp->eventsFrequency = 10;
    EXPECT_EQ(text->text, "0");
    coins.Add(100);
    // The target moves at once with the asset, before any frame has run; only the text lags
    // behind.
    EXPECT_EQ(lerp->finalValue, 100);
    // A hundred units over about 75 frames is some 1.3 units a frame, so nearly every frame shows
    // a new whole number.
    const std::set<std::string> shown = RunUntilEnd();
    ASSERT_EQ(ended, 1);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(endedAt - startedAt, 2.5f, 2 * kFrame);
    EXPECT_EQ(text->text, "100");
    EXPECT_FALSE(lerp->isLerping);
    EXPECT_EQ(lerp->initialValue, 100);  // settled: the next change counts from here
    // Whole numbers all the way, with many steps between the ends.
    EXPECT_GT(shown.size(), 50u);
    for (const std::string& s : shown) EXPECT_EQ(s.find('.'), std::string::npos) << s;
    // One event per ten units counted.
    EXPECT_GE(lerpings, 9);
    // Frames do not land on exact tens, so nine events are accepted as well as ten.
    EXPECT_LE(lerpings, 10);

    // Halfway through a second count the text is halfway there.
    coins.Add(100);
    // 1.25 seconds are 37 whole frames, and one more is added for the frame that starts the count.
    // 37 frames of about 1.33 units give 49, close to 150 on top of the first hundred.
    for (int i = 0; i < static_cast<int>(1.25f / kFrame) + 1; ++i) engine.Tick(kFrame);
    EXPECT_NEAR(std::stof(text->text), 150, 3);
}

TEST_F(CountingText, GraphModeFollowsItsCurveOverTheDuration) {
    ScriptableFloat coins;
    Make(&coins);
    lerp->lerpType = NumberLerp::LerpType::Graph;
    lerp->duration = 2;
    // Holds at a quarter for the first half of the count, then finishes.
    lerp->graph = engine::AnimationCurve({{0, 0.25f, 0, 0}, {0.5f, 0.25f, 0, 0}, {1, 1, 0, 0}});
    coins.Add(400);
    engine.Tick(kFrame);  // starts
    // 0.9 of 2 seconds is 0.45 of the way, still on the flat part of the curve, so the text shows
    // 0.25 * 400 = 100.
    for (int i = 0; i < static_cast<int>(0.9f / kFrame); ++i) engine.Tick(kFrame);
    EXPECT_EQ(text->text, "100");
    RunUntilEnd();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(text->text, "400");
}

TEST_F(CountingText, DirectionDecidesWhetherAChangeCountsOrJumps) {
    struct Case {
        NumberLerp::LerpDirection direction;
        float from, to;
        bool counts;
    };
    using D = NumberLerp::LerpDirection;
    const Case cases[] = {
        {D::Up, 0, 40, true},    {D::Up, 40, 0, false},  {D::Down, 40, 0, true},
        {D::Down, 0, 40, false}, {D::Both, 0, 40, true}, {D::Both, 40, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "direction " << static_cast<int>(c.direction) << ", " << c.from << " to " << c.to);
        Make(nullptr, /*customUse=*/true);
        lerp->lerpDirection = c.direction;
        // With no asset the test plays its part. All three values start equal, so finalValue alone
        // makes the difference that sets off the count.
        lerp->lerpingValue = lerp->initialValue = lerp->lastFrameValue = c.from;
        lerp->finalValue = c.to;
        const int endedBefore = ended;
        const std::set<std::string> shown = RunUntilEnd();
        // A jump raises endLerp just as a count does, which is why RunUntilEnd returns early for
        // both.
        EXPECT_EQ(ended, endedBefore + 1);
        EXPECT_EQ(text->text, std::to_string(static_cast<int>(c.to)));
        // A jump can show the old and the new text at most; a third text means that values in
        // between were shown.
        EXPECT_EQ(shown.size() > 2, c.counts) << shown.size() << " texts";
        EXPECT_EQ(lerp->initialValue, c.to);
    }
}

TEST_F(CountingText, ShowingAgainSettlesOnTheAssetWithoutCounting) {
    ScriptableFloat coins(5);
    Make(&coins);
    EXPECT_EQ(text->text, "5");
    lerp->gameObject()->SetActive(false);
    // The change comes while the object is inactive, so the new amount has to be picked up when it
    // is shown again.
    coins.Add(70);
    lerp->gameObject()->SetActive(true);
    EXPECT_EQ(text->text, "75");
    // One frame is enough for a count to begin if the change had left one pending.
    engine.Tick(kFrame);
    EXPECT_FALSE(lerp->isLerping);
    EXPECT_EQ(started, 0);
    // The next count measures its events from where it settled: five units, under one event.
    lerp->eventsFrequency = 10;
    // Measured from the old 5 instead of 75, this would be 75 units and events would fire.
    coins.Add(5);
    RunUntilEnd();
    EXPECT_EQ(text->text, "80");
    EXPECT_EQ(lerpings, 0);

    // Once destroyed it no longer hears the asset.
    engine::Destroy(lerp->gameObject());
    // The listeners are counted after a frame, which gives the destruction time to be carried out.
    engine.Tick(kFrame);
    EXPECT_EQ(coins.OnAmountChanged.Count(), 0u);
}

TEST_F(CountingText, LogLines) {
    {
        // The capture has to exist before Make, since the line is written while the object is
        // being built.
        engine::LogCapture log;
        Make(nullptr);
        EXPECT_TRUE(log.Contains("SCRIPTABLE NUMBER MISSING IN PUBLIC REFERENCE"));
    }
    {
        engine::LogCapture log;
        Make(nullptr, /*customUse=*/true);
        EXPECT_FALSE(log.AnyContains("SCRIPTABLE NUMBER MISSING"));
    }
    ScriptableFloat coins;
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug mode" : "quiet");
        Make(&coins);
        lerp->debugMode = debug;
        lerp->eventsFrequency = 5;
        // Opened after Make, so it holds the lines of the count alone. In the second round the
        // first object still follows the same asset, but its debugMode is false and it adds no
        // lines.
        engine::LogCapture log;
        coins.Add(10);
        RunUntilEnd();
        EXPECT_EQ(log.Count("StartLerp"), debug ? 1 : 0);
        EXPECT_EQ(log.Count("EndLerp"), debug ? 1 : 0);
        EXPECT_EQ(log.Count("OnLerping") > 0, debug);
        // The event counter as it fires: a number of at least the frequency.
        int counters = 0;
        for (const std::string& line : log.lines()) {
            // An empty line also has no character outside the set, and std::stof would throw on
            // it, hence the check before the search.
            if (!line.empty() && line.find_first_not_of("0123456789.") == std::string::npos) {
                EXPECT_GE(std::stof(line), 5) << line;
                ++counters;
            }
        }
        EXPECT_EQ(counters > 0, debug);
    }
}

TEST_F(CountingText, SpriteTagStaysInFrontOfTheNumber) {
    struct Case {
        const char* text;
        const char* sprite;
        const char* rest;
    };
    // With true the call returns the tag, wherever it stands in the text; with false it returns
    // the rest with its white space removed. The size tag that SuperBigFloat puts before its
    // suffix is left alone.
    const Case cases[] = {
        {"<sprite=2> 15", "<sprite=2>", "15"},
        {"15", "", "15"},
        {" 1 2\t3 ", "", "123"},
        {"12<icon=7>", "<icon=7>", "12"},
        {"<sprite=1><sprite=2>9", "<sprite=1>", "<sprite=2>9"},  // only the first tag
        {"<b>12", "", "<b>12"},                                  // not a sprite tag
        {"<size=75%>K", "", "<size=75%>K"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberLerp::RemoveSpriteIDText(c.text, true), c.sprite) << c.text;
        EXPECT_EQ(NumberLerp::RemoveSpriteIDText(c.text, false), c.rest) << c.text;
    }

    ScriptableFloat gems(3);
    Make(&gems, false, "<sprite=4> 0");
    // The tag is taken from the text the object was built with and put back before each number,
    // without the space that followed it.
    EXPECT_EQ(text->text, "<sprite=4>3");
    gems.Add(4);
    RunUntilEnd();
    EXPECT_EQ(text->text, "<sprite=4>7");

    text->text = "<sprite=4> 42";
    lerp->ReadTMP();
    EXPECT_EQ(lerp->initialValue, 42);
    EXPECT_EQ(lerp->cleanText, "42");
    text->text = "many";
    engine::LogCapture log;
    lerp->ReadTMP();
    // A text that is no number leaves the last value read in place and is quoted in the log.
    EXPECT_EQ(lerp->initialValue, 42);
    EXPECT_TRUE(log.AnyContains("\"many\""));
}

TEST(ScriptableFloatTest, AddSpendAndCheckEnough) {
    ScriptableFloat tickets(10);
    std::vector<float> heard;
    auto sub = tickets.OnAmountChanged.Subscribe([&](float v) { heard.push_back(v); });
    tickets.Add(5);
    EXPECT_TRUE(tickets.CheckEnough(15));
    EXPECT_FALSE(tickets.CheckEnough(15.5f));
    EXPECT_FALSE(tickets.Spend(16));
    EXPECT_EQ(tickets.amount, 15);
    EXPECT_TRUE(tickets.Spend(15));
    EXPECT_EQ(tickets.amount, 0);
    // Listeners hear the new total and not the difference: 10 + 5 = 15, then 15 - 15 = 0. The
    // refused Spend(16) told them nothing.
    EXPECT_EQ(heard, (std::vector<float>{15, 0}));

    engine::LogCapture log;
    EXPECT_FALSE(tickets.Spend(-3));
    tickets.Add(-3);
    EXPECT_EQ(tickets.amount, 0);
    EXPECT_EQ(heard.size(), 2u);
    // One line for each refused negative amount, with neither the amount nor the listeners
    // touched.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(CurrentCultureTest, PricesInTheCultureOfTheDeviceLanguage) {
    // The device language is shared by the whole process. The old one is read when this object is
    // made and put back by its destructor, however the test ends.
    struct RestoreLanguage {
        std::string was = engine::Device::systemLanguage();
        ~RestoreLanguage() { engine::Device::SetSystemLanguage(was); }
    } restore;
    EXPECT_EQ(CurrentCulture::GetCultureDefualt("English").Name(), "en");
    EXPECT_EQ(CurrentCulture::GetCultureDefualt("German").Name(), "de");
    // The addresses are compared because the fallback returns the current culture object itself,
    // not an equal one.
    EXPECT_EQ(&CurrentCulture::GetCultureDefualt("Klingon"), &engine::Culture::Current());
    EXPECT_EQ(&CurrentCulture::GetCultureDefualt("ChineseSimplified"), &engine::Culture::Current());

    engine::Device::SetSystemLanguage("German");
    // German format groups with a point and uses a decimal comma; a no-break space stands before
    // the euro sign.
    EXPECT_EQ(CurrentCulture::ConvertToLocalizedPrice(1234.5), "1.234,50\u00A0\u20AC");
    engine::Device::SetSystemLanguage("English");
    EXPECT_EQ(CurrentCulture::ConvertToLocalizedPrice(0.99), "$0.99");
    // No culture of that name: the current one (en-US unless changed).
    engine::Device::SetSystemLanguage("Klingon");
    EXPECT_EQ(CurrentCulture::ConvertToLocalizedPrice(4.99), "$4.99");
}
