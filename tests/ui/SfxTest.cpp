// Sound effects: a play takes an object from the pool, fades in and out on real time and
// goes back; the controller's chance, cool-down, looping and stops; clip choice; the silent
// panel prewarm; and the shipped sounds load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioRecorder.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ProcessRegistry.h"
#include "ui/SfxController.h"
#include "ui/SfxData.h"
#include "ui/SfxLibrary.h"
#include "ui/SfxObject.h"
#include "ui/SfxPooler.h"
#include "ui/UI_Prewarm.h"

using engine::GameObject;
using State = SfxObject::SfxObjectState;

namespace {

// A frame of 10 ms is short against the 0.2 s fades, so a state change lands within a frame or so
// of its due time and the margins in the tests can absorb it.
constexpr float kDt = 0.01f;

// At 1000 samples a second the length follows directly from the sample count: 0.3 s gives 300
// samples.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->frequency = 1000;
    clip->samples.assign(static_cast<size_t>(seconds * 1000), 0.25f);
    return clip;
}

// The recorder takes the place of the audio output, so a test can ask which clips play and how
// loudly. Every test starts from one sound with a single 1 s clip at volume 0.8, and changes that
// data before playing it.
class SfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Audio::SetOutput(&recorder);
        data.name = "Beep";
        data.clips = {Clip("beep", 1.0f)};
        data.volume = 0.8f;
    }
    // The output is cleared while the recorder member still exists, so Audio is not left pointing
    // at a destroyed recorder.
    void TearDown() override {
        engine::Audio::SetOutput(nullptr);
        engine::ProcessRegistry::ResetAll();
    }
    // The size has to be set inside the build bracket, before the pooler wakes and fills
    // readyList. The first test relies on this when it finds two objects straight after Pool(2).
    SfxPooler* Pool(int size) {
        engine.BeginBuild();
        auto* pooler = GameObject::Create("SfxPooler")->AddComponent<SfxPooler>();
        pooler->initialPoolSize = size;
        engine.EndBuild();
        return pooler;
    }
    // The data is attached after AddComponent, which is early enough because Play looks it up at
    // the time of the call.
    SfxController* Controller() {
        auto* c = GameObject::Create("Player")->AddComponent<SfxController>();
        c->soundData = &data;
        return c;
    }
    // Adding 0.5 rounds to the nearest whole frame. Without it, a quotient such as 0.9 / 0.01 that
    // lands just under 90 would lose a frame.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) engine.Tick(kDt);
    }
    // Objects stay in readyList while they play, so the active flag is what tells a busy one from
    // a free one. Empty entries count as not active.
    int ActiveInPool(const SfxPooler* pooler) const {
        int n = 0;
        for (const auto& go : pooler->readyList) n += go && go->activeSelf() ? 1 : 0;
        return n;
    }

    engine::Engine engine;
    engine::AudioRecorder recorder;
    SfxData data;
};

}  // namespace

TEST_F(SfxTest, APlayComesFromThePoolAndGoesBackWhenItsClipEnds) {
    SfxPooler* pooler = Pool(2);
    ASSERT_EQ(pooler->readyList.size(), 2u);
    // Test plays the data directly, with no controller involved.
    SfxObject* sfx = data.Test();
    ASSERT_NE(sfx, nullptr);
    EXPECT_EQ(sfx->gameObject()->name(), "SFX - Beep");
    EXPECT_EQ(sfx->gameObject()->transform().parent(), pooler->transform());
    ASSERT_EQ(recorder.playing().size(), 1u);
    EXPECT_EQ(recorder.playing().begin()->second.clip, "beep");
    EXPECT_FLOAT_EQ(recorder.playing().begin()->second.volume, 0.8f);
    EXPECT_EQ(data.audioObjectsPlaying.size(), 1u);

    Seconds(0.9f);
    EXPECT_EQ(sfx->currentState, State::playing);
    // This brings the total to 1.1 s, past the end of the 1 s clip. The sfx pointer may still be
    // read afterwards, because a pooled object is only switched off and renamed.
    Seconds(0.2f);
    EXPECT_EQ(sfx->currentState, State::finished);
    EXPECT_FALSE(sfx->gameObject()->activeSelf());
    EXPECT_EQ(sfx->gameObject()->name(), "Sfx Object - Ready to use");
    EXPECT_TRUE(recorder.playing().empty());
    EXPECT_TRUE(data.audioObjectsPlaying.empty());

    // Busy pool: every object plays, and one more is made for the third sound.
    data.Test();
    data.Test();
    data.Test();
    EXPECT_EQ(pooler->readyList.size(), 3u);
    EXPECT_EQ(ActiveInPool(pooler), 3);
    EXPECT_EQ(recorder.playing().size(), 3u);
    Seconds(1.1f);
    EXPECT_EQ(ActiveInPool(pooler), 0);
    // The extra object stays in the pool after its play, so the list grows to the largest number
    // of sounds that overlapped.
    EXPECT_EQ(pooler->readyList.size(), 3u);
}

TEST_F(SfxTest, WithoutAPoolTheObjectIsMadeAndDestroyed) {
    SfxObject* sfx = data.Test();
    ASSERT_NE(sfx, nullptr);
    // With no pool the object is destroyed when it ends, so the test watches it through a Ref,
    // which turns false, and leaves the raw pointer alone.
    engine::Ref<GameObject> go(sfx->gameObject());
    Seconds(1.1f);
    EXPECT_FALSE(go);
    EXPECT_TRUE(recorder.playing().empty());
}

TEST_F(SfxTest, FadesInAndOutOnTheControllersHooksAndReturns) {
    Pool(1);
    data.FadeInDuration = 0.2f;
    data.FadeOutDuration = 0.2f;
    SfxController* c = Controller();
    std::vector<std::string> hooks;
    c->OnSfxStartEvent.Add([&](SfxController*) { hooks.push_back("start"); });
    c->OnFadeInEnd.Add([&](SfxController*) { hooks.push_back("fadeInEnd"); });
    c->OnFadeOutStart.Add([&](SfxController*) { hooks.push_back("fadeOutStart"); });
    c->OnSfxEnd.Add([&](SfxController*) { hooks.push_back("end"); });
    c->Play();
    // The object is fetched while it is still listed, since the list drops it once the play ends.
    ASSERT_EQ(c->sfxFromThisPlayer.size(), 1u);
    SfxObject* sfx = c->sfxFromThisPlayer[0].get();
    EXPECT_EQ(sfx->currentState, State::fadingIn);
    EXPECT_FLOAT_EQ(sfx->AS->volume(), 0.0f);
    Seconds(0.1f);
    // Halfway through a 0.2 s fade to 0.8 the volume is about 0.4. One frame moves it by 0.04, so
    // the tolerance of 0.05 allows for a frame either way.
    EXPECT_NEAR(sfx->AS->volume(), 0.4f, 0.05f);
    Seconds(0.15f);
    EXPECT_EQ(sfx->currentState, State::playing);
    EXPECT_FLOAT_EQ(sfx->AS->volume(), 0.8f);
    Seconds(0.5f);  // 0.75 s: the fade-out began at 0.8 s less one frame's slack
    EXPECT_EQ(sfx->currentState, State::playing);
    // At 0.9 s the fade-out, which runs from about 0.8 s to 1.0 s, is near its middle, so the
    // volume lies strictly between silence and 0.8.
    Seconds(0.15f);
    EXPECT_EQ(sfx->currentState, State::fadingOut);
    EXPECT_LT(sfx->AS->volume(), 0.8f);
    EXPECT_GT(sfx->AS->volume(), 0.0f);
    Seconds(0.15f);
    EXPECT_EQ(sfx->currentState, State::finished);
    EXPECT_EQ(hooks, (std::vector<std::string>{"start", "fadeInEnd", "fadeOutStart", "end"}));
    EXPECT_TRUE(c->sfxFromThisPlayer.empty());
    EXPECT_TRUE(recorder.playing().empty());
}

// A fade-in has to aim at the volume of its own play. If it waited for the data's 0.8, a play at
// 0.3 or at zero would stay in fadingIn for good.
TEST_F(SfxTest, AQuieterPlayThanTheDataVolumeAndThePrewarmStillFinishTheirFadeIn) {
    Pool(2);
    data.FadeInDuration = 0.2f;
    data.rangeVolume = true;
    // Equal bounds make the random volume a fixed 0.3.
    data.volumeRange = {0.3f, 0.3f};
    SfxObject* quiet = data.Test();
    UI_Prewarm::isPrewarming = true;
    SfxObject* unheard = data.Test();
    // The flag is static, so it is put back at once. The second play stays silent afterwards,
    // which shows that the flag counts at the moment a play starts.
    UI_Prewarm::isPrewarming = false;
    Seconds(0.3f);
    EXPECT_EQ(quiet->currentState, State::playing);
    EXPECT_FLOAT_EQ(quiet->AS->volume(), 0.3f);
    EXPECT_EQ(unheard->currentState, State::playing);
    EXPECT_FLOAT_EQ(unheard->AS->volume(), 0.0f);
}

TEST_F(SfxTest, AClipShorterThanItsFadesPlaysWithoutThemAndSaysSo) {
    Pool(1);
    data.clips = {Clip("blip", 0.3f)};
    // The two fades add up to 0.4 s against a 0.3 s clip, so both are dropped and the sound starts
    // at full volume.
    data.FadeInDuration = 0.2f;
    data.FadeOutDuration = 0.2f;
    engine::LogCapture log;
    SfxObject* sfx = data.Test();
    EXPECT_TRUE(log.Contains(
        "Fade in and out duration longer than the clip! Please modify if you want fade function."));
    EXPECT_FLOAT_EQ(sfx->AS->volume(), 0.8f);
    EXPECT_EQ(sfx->currentState, State::playing);
    Seconds(0.32f);
    EXPECT_EQ(sfx->currentState, State::finished);
}

TEST_F(SfxTest, MissingDataOrClipsAreLoggedAndNothingPlays) {
    Pool(1);
    engine::LogCapture log;
    SfxController* c = Controller();
    // Two separate guards are covered: the controller checks for missing data, and the data checks
    // for an empty clip list and returns null.
    c->soundData = nullptr;
    c->Play();
    EXPECT_TRUE(log.Contains("Sound Data Missing! Please Check"));
    data.clips.clear();
    EXPECT_EQ(data.Test(), nullptr);
    EXPECT_TRUE(log.Contains("No clip is attached to this Sound Object"));
    EXPECT_EQ(recorder.plays(), 0);
}

TEST_F(SfxTest, ChanceAndCoolDownDecideWhetherAPlayGoesOn) {
    Pool(4);
    SfxController* c = Controller();
    c->chance = 0;  // plays only on a roll of 0
    int plays = 0;
    c->OnSfxStart.Add([&](SfxController*) { ++plays; });
    // About one call in a hundred passes, so 2000 calls without a single play are practically
    // impossible, and 60 is three times the expected count. No frame runs in the loop, so
    // ForceStop has to clear the sounds that piled up.
    for (int i = 0; i < 2000; ++i) c->Play();
    EXPECT_GT(plays, 0);
    EXPECT_LT(plays, 60);  // about 20 in 2000
    c->ForceStop();

    plays = 0;
    c->chance = 100;
    c->coolDown = 0.5f;
    c->Play();
    c->Play();  // within the cool-down
    EXPECT_EQ(plays, 1);
    Seconds(0.6f);
    c->Play();
    EXPECT_EQ(plays, 2);
    // Hidden during its cool-down, the controller plays again when shown.
    c->gameObject()->SetActive(false);
    c->gameObject()->SetActive(true);
    c->Play();
    EXPECT_EQ(plays, 3);
}

TEST_F(SfxTest, DelayedPlayAndPlayOnEnable) {
    Pool(2);
    SfxController* c = Controller();
    c->delayStart = 0.2f;
    c->Play();
    EXPECT_EQ(recorder.plays(), 0);
    Seconds(0.25f);
    EXPECT_EQ(recorder.plays(), 1);

    engine.BeginBuild();
    GameObject* panel = GameObject::Create("Panel");
    auto* shown = panel->AddComponent<SfxController>();
    shown->soundData = &data;
    shown->playOnEnable = true;
    // The panel is switched off before the build ends, so playOnEnable has nothing to react to
    // until the panel is shown.
    panel->SetActive(false);
    engine.EndBuild();
    EXPECT_EQ(recorder.plays(), 1);
    panel->SetActive(true);
    EXPECT_EQ(recorder.plays(), 2);
}

TEST_F(SfxTest, ALoopingControllerStartsTheNextPlayWithoutAFadeIn) {
    Pool(2);
    data.FadeInDuration = 0.2f;
    SfxController* c = Controller();
    c->loop = true;
    c->Play();
    SfxObject* first = c->sfxFromThisPlayer[0].get();
    EXPECT_EQ(first->currentState, State::fadingIn);
    // The first clip ends at about 1.0 s, so the next play is roughly 0.05 s old here. With a 0.2
    // s fade-in it would still be fading; instead it is already at full volume.
    Seconds(1.05f);
    ASSERT_EQ(c->sfxFromThisPlayer.size(), 1u);
    SfxObject* next = c->sfxFromThisPlayer[0].get();
    EXPECT_TRUE(next->looping);
    EXPECT_EQ(next->currentState, State::playing);
    EXPECT_FLOAT_EQ(next->AS->volume(), 0.8f);
    EXPECT_EQ(recorder.plays(), 2);
    // Clearing loop lets the current play run out and only prevents another from following.
    c->loop = false;
    Seconds(1.05f);
    EXPECT_TRUE(c->sfxFromThisPlayer.empty());
}

TEST_F(SfxTest, StopsEndAtOnceOrFadeOut) {
    SfxPooler* pooler = Pool(3);
    data.FadeOutDuration = 0.2f;
    SfxController* c = Controller();
    c->Play();
    c->Play();
    c->ForceStop();
    EXPECT_EQ(ActiveInPool(pooler), 0);
    EXPECT_TRUE(c->sfxFromThisPlayer.empty());

    c->Play();
    // The pointer is taken before ForceFadeOut, which empties the controller's list at once
    // although the sound goes on fading for 0.2 s.
    SfxObject* sfx = c->sfxFromThisPlayer[0].get();
    c->ForceFadeOut();
    EXPECT_TRUE(c->sfxFromThisPlayer.empty());
    EXPECT_EQ(sfx->currentState, State::fadingOut);
    Seconds(0.25f);
    EXPECT_EQ(sfx->currentState, State::finished);

    c->Play();
    data.Test();  // played by the data alone: HardStop ends it too
    c->HardStop();
    EXPECT_EQ(ActiveInPool(pooler), 0);
    EXPECT_TRUE(data.audioObjectsPlaying.empty());
    EXPECT_TRUE(recorder.playing().empty());
}

TEST_F(SfxTest, RandomUniqueNeverRepeatsAClipAndRandomPitchStaysInRange) {
    Pool(1);
    data.clips = {Clip("a", 0.1f), Clip("b", 0.1f)};
    data.shuffleMode = SfxData::ShuffleMode::randomUnique;
    data.randomPitch = true;
    data.pitchRange = {0.9f, 1.1f};
    std::string last;
    int repeats = 0;
    // With two clips and no repeats the choice must alternate. The empty start value of last keeps
    // the first play from counting as a repeat.
    for (int i = 0; i < 200; ++i) {
        SfxObject* sfx = data.Test();
        const std::string clip = sfx->AS->clip->name;
        repeats += clip == last ? 1 : 0;
        last = clip;
        EXPECT_GE(sfx->AS->pitch, 0.9f);
        EXPECT_LE(sfx->AS->pitch, 1.1f);
        // Ending the play by hand returns the pool's single object without running any frames.
        sfx->OnClipFinished();
    }
    EXPECT_EQ(repeats, 0);

    // Can repeat: the same clip twice in a row happens.
    data.shuffleMode = SfxData::ShuffleMode::canRepeat;
    last.clear();
    // If both clips are equally likely, 50 plays without one repeat have a chance of 1 in 2 to the
    // power 49.
    for (int i = 0; i < 50; ++i) {
        SfxObject* sfx = data.Test();
        repeats += sfx->AS->clip->name == last ? 1 : 0;
        last = sfx->AS->clip->name;
        sfx->OnClipFinished();
    }
    EXPECT_GT(repeats, 0);
}

TEST_F(SfxTest, ASecondPoolerGivesWayToTheFirst) {
    SfxPooler* first = Pool(1);
    engine::Ref<GameObject> second(Pool(1)->gameObject());
    // The surplus pooler is gone after a frame, so the Ref is checked only after this tick.
    engine.Tick(kDt);
    EXPECT_EQ(SfxPooler::Instance(), first);
    EXPECT_FALSE(second);
}

TEST(SfxLibrary, TheShippedSoundsLoadWithTheirClips) {
    std::string error;
    ASSERT_TRUE(SfxLibrary::Load(std::string(ISLE_SOURCE_DIR) + "/assets/audio", &error)) << error;
    ASSERT_FALSE(SfxLibrary::All().empty());
    for (const auto& data : SfxLibrary::All()) {
        EXPECT_FALSE(data->clips.empty()) << data->name;
        // The clip must be strictly longer than both fades together, or the sound would play
        // without them.
        EXPECT_GT(data->shortestClipDuration, data->FadeInDuration + data->FadeOutDuration) << data->name;
    }
    const SfxData* fireworks = SfxLibrary::Get("Fireworks");
    ASSERT_NE(fireworks, nullptr);
    EXPECT_EQ(fireworks->clips.size(), 3u);
    EXPECT_EQ(fireworks->clips[0]->frequency, 22050);
    EXPECT_EQ(SfxLibrary::Get("NoSuchSound"), nullptr);

    // A JSON file stands in for a broken sound: the loader returns null and explains why in error.
    EXPECT_EQ(
        engine::AudioClip::LoadWav(std::string(ISLE_SOURCE_DIR) + "/assets/audio/sfx.json", "x", &error),
        nullptr);
    EXPECT_NE(error.find("not a WAV file"), std::string::npos);
}
