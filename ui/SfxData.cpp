/*
 * Picks a clip, prepares an object to play it and keeps track of what is sounding. Test does the
 * main work: it takes an object from the pooler or builds one, draws clip, pitch and volume
 * through RandomRange, starts the sound and returns it for the controller to finish setting up.
 * audioObjectsPlaying gains an entry there and loses it through SfxFinished or TestStop. All draws
 * advance one shared random state, so an added or removed draw shifts the results that follow.
 */
#include "ui/SfxData.h"

#include <algorithm>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "ui/SfxObject.h"
#include "ui/SfxPooler.h"
#include "ui/UI_Prewarm.h"

namespace {

uint64_t NextRandom(uint64_t& state) {
    // splitmix64: small, and the same numbers everywhere.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

int SfxData::RandomRange(int minInclusive, int maxExclusive) {
    // An empty or reversed range gives the minimum without using up a draw, and keeps the
    // remainder below from dividing by zero.
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint64_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(NextRandom(randomState.get()) % span);
}

float SfxData::RandomRange(float minInclusive, float maxInclusive) {
    // The top 53 bits, as many as a double holds exactly, give a value from 0 up to just below 1.
    // Narrowing it to float can round up to 1, so the maximum can be reached. A unit of 0.5
    // between 0.8 and 1.2 gives about 1.0.
    const double unit =
        static_cast<double>(NextRandom(randomState.get()) >> 11) / static_cast<double>(1ull << 53);
    return minInclusive + static_cast<float>(unit) * (maxInclusive - minInclusive);
}

void SfxData::OnValidate() {
    FadeInDuration = std::max(0.0f, FadeInDuration);
    FadeOutDuration = std::max(0.0f, FadeOutDuration);
    TrimHead = std::max(0.0f, TrimHead);
    TrimTail = std::max(0.0f, TrimTail);
    shortestClipDuration = 0;
    bool first = true;
    for (const auto& clip : clips) {
        if (!clip) continue;
        // The first clip is taken as it is, since the starting 0 would win every comparison.
        // Lengths of 2 and 0.5 give 0.5; with no clips the result stays 0.
        shortestClipDuration = first ? clip->length() : std::min(shortestClipDuration, clip->length());
        first = false;
    }
}

SfxObject* SfxData::Test(bool looping) {
    if (clips.empty()) {
        engine::Debug::LogError("No clip is attached to this Sound Object");
        return nullptr;
    }
    engine::GameObject* go = nullptr;
    if (SfxPooler* pooler = SfxPooler::Instance()) {
        go = pooler->Fetch();
    } else {
        go = engine::GameObject::Create("SFX");
        // Set at once, so the new source does not start by itself before it has a clip.
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        go->AddComponent<SfxObject>();
    }
    auto* sfx = go->GetComponent<SfxObject>();
    auto* source = go->GetComponent<engine::AudioSource>();
    if (!sfx || !source) {
        engine::Debug::LogError("A sound object without its audio source");
        return nullptr;
    }
    go->SetName("SFX - " + name);

    size_t pick = static_cast<size_t>(RandomRange(0, static_cast<int>(clips.size())));
    if (shuffleMode == ShuffleMode::randomUnique && clips.size() > 1) {
        // Redraws while the clip repeats, up to 20 draws in all. The limit ends the loop even if
        // every entry is the same clip; with two different clips a repeat gets through about once
        // in a million.
        for (int draw = 1; draw < 20 && clips[pick] == lastPlayedClip; ++draw)
            pick = static_cast<size_t>(RandomRange(0, static_cast<int>(clips.size())));
    }
    const auto& clip = clips[pick];

    // A pooled object may carry state from its last use, so the source is stopped and its settings
    // are written afresh before playing.
    source->Stop();
    source->clip = clip;
    source->outputAudioMixerGroup = audioMixer;
    source->pitch = randomPitch ? RandomRange(pitchRange.min, pitchRange.max) : pitch;
    sfx->data = this;
    sfx->controller = nullptr;
    sfx->loop = false;
    sfx->looping = looping;
    sfx->volume = rangeVolume ? RandomRange(volumeRange.min, volumeRange.max) : volume;
    // Panels open unseen behind the loading screen at start-up; so are their sounds unheard.
    if (UI_Prewarm::isPrewarming) sfx->volume = 0;
    sfx->fadeInDuration = FadeInDuration;
    sfx->fadeOutDuration = FadeOutDuration;
    // Listed before playing starts, so a finish reported during PlayOneShot would find its entry.
    audioObjectsPlaying.emplace_back(sfx);
    // Recorded in every shuffle mode, so a switch to randomUnique already knows which clip to
    // avoid.
    lastPlayedClip = clip;
    sfx->PlayOneShot();
    return sfx;
}

void SfxData::TestStop() {
    // A copy is walked because finishing a sound can lead back to SfxFinished, which erases from
    // the member list.
    const auto playing = audioObjectsPlaying;
    for (const auto& sfx : playing) {
        if (sfx) sfx->OnClipFinished();
    }
    audioObjectsPlaying.clear();
}

void SfxData::SfxFinished(SfxObject* sfx) {
    std::erase_if(audioObjectsPlaying,
                  [sfx](const engine::Ref<SfxObject>& r) { return !r || r.get() == sfx; });
}
