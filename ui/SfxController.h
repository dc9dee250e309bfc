#pragma once
// Decides when a scene object's sound plays: when the object is shown or hidden, or on
// request; with a chance, a cool-down, a delay, and looping.

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class SfxData;
class SfxObject;

class SfxController : public engine::Component {
public:
    using SfxEvents = engine::Event<SfxController*>;
    enum class Hook { start, fadeInEnd, fadeOutStart, end };

    bool debugMode = false;
    SfxData* soundData = nullptr;
    bool thisControllerDontDestroyOnLoad = false;
    bool clipDontDestroyOnLoad = false;
    bool playOnEnable = false;
    bool playOnDisable = false;
    bool loop = false;
    float delayStart = 0;
    float coolDown = 0;
    bool doneCoolDown = true;
    int chance = 100;  // percent
    bool overrideFade = false;
    float FadeInDuration = 0;
    float FadeOutDuration = 0;
    float shortestClipDuration = 0;

    // Scene-wired lists, then the code events of the same name.
    SfxEvents OnSfxStartEvent, OnFadeInEndEvent, OnFadeOutStartEvent, OnSfxEndEvent;
    SfxEvents OnSfxStart, OnFadeInEnd, OnFadeOutStart, OnSfxEnd;

    std::vector<engine::Ref<SfxObject>> sfxFromThisPlayer;

    void OnEnable() override;
    void OnDisable() override;
    void OnValidate();

    void Play();
    void Playloop();
    void StartPlay(bool looping);
    void HardStop();
    void ForceFadeOut();
    void ForceStop();
    void SfxFinished(SfxObject* sfx);
    void Raise(Hook hook);

private:
    enum Slot { kCoolDown, kDelay };
    engine::Routine CoolDown();
    engine::Routine DelayedPlay(bool looping);
    std::vector<engine::Ref<SfxObject>> TakePlaying();
};
