#pragma once
// A sound description: its clips and how each play picks its clip, volume, pitch, fades and
// trims. Sound data are assets shared by every controller that plays them (SfxLibrary
// holds them); the last clip and the playing objects are run-time state.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ProcessStatic.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
}
class SfxObject;

class SfxData {
public:
    enum class ShuffleMode { canRepeat = 0, randomUnique = 1 };
    struct Range {
        float min = 1;
        float max = 1;
    };

    std::string name;
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    bool rangeVolume = false;
    Range volumeRange;
    float volume = 1;
    bool randomPitch = false;
    Range pitchRange;
    float pitch = 1;
    ShuffleMode shuffleMode = ShuffleMode::canRepeat;
    std::string audioMixer;
    float FadeInDuration = 0;
    float FadeOutDuration = 0;
    float TrimHead = 0;
    float TrimTail = 0;
    float shortestClipDuration = 0;

    // Run time.
    std::shared_ptr<const engine::AudioClip> lastPlayedClip;
    std::vector<engine::Ref<SfxObject>> audioObjectsPlaying;

    // Fades and trims at least 0, and the shortest clip's length, after an edit or a load.
    void OnValidate();

    // Plays one clip now and returns its object (null with a log line when there are no
    // clips). `looping`: this play continues a loop, so it starts without a fade-in.
    SfxObject* Test(bool looping = false);
    void TestStop();  // every playing object of this data finishes at once
    void SfxFinished(SfxObject* sfx);

    // The sounds' own random stream: choosing clips and pitches must not shift the park's
    // random sequence, or opening a panel would change where visitors walk.
    static int RandomRange(int minInclusive, int maxExclusive);
    static float RandomRange(float minInclusive, float maxInclusive);

private:
    static inline engine::ProcessStatic<uint64_t> randomState{"SfxData.randomState", 0x5EED5EEDull};
};
