#pragma once
// One playing sound: an audio source that plays one clip through its life (fade in, play,
// fade out) and then goes back to the pool, or is destroyed when there is none.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
}
class SfxController;
class SfxData;

class SfxObject : public engine::Component {
public:
    enum class SfxObjectState { waiting = 0, fadingIn = 1, playing = 2, fadingOut = 3, finished = 4 };

    bool debugMode = false;
    SfxObjectState currentState = SfxObjectState::waiting;
    SfxData* data = nullptr;
    engine::Ref<SfxController> controller;
    bool loop = false;
    float volume = 1;  // the volume chosen for this play
    float fadeInDuration = 0;
    float fadeOutDuration = 0;
    engine::Ref<engine::AudioSource> AS;
    bool looping = false;  // this play continues a loop

    void Awake() override;

    void PlayOneShot();
    void StartFadeIn();
    void StartFadeOut();
    void EnableLoop() { loop = true; }
    void OnClipFinished();

    static const char* StateName(SfxObjectState state);

private:
    enum Slot { kLife, kFade };
    engine::Routine Life();
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    void End();  // the end hook, then finished
};
