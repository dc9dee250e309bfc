/*
 * Sits between a scene object and its SfxData. Play applies the cool-down, the chance and the
 * delay, then StartPlay asks the data for a sounding SfxObject and stamps it with this
 * controller's settings. The sounds started are kept in sfxFromThisPlayer, which the stop and fade
 * calls empty and SfxFinished prunes. doneCoolDown is the gate for Play, so whatever cuts the
 * cool-down routine short must set it again.
 */
#include "ui/SfxController.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "ui/SfxData.h"
#include "ui/SfxObject.h"

void SfxController::OnEnable() {
    if (thisControllerDontDestroyOnLoad && !gameObject()->transform().parent())
        engine::SceneManager::DontDestroyOnLoad(gameObject());
    if (playOnEnable) Play();
}

void SfxController::OnDisable() {
    // Hiding the object stops its cool-down routine; left unset, the sound would never
    // play again.
    doneCoolDown = true;
    if (playOnDisable) Play();
}

void SfxController::OnValidate() {
    delayStart = std::max(0.0f, delayStart);
    FadeInDuration = std::max(0.0f, FadeInDuration);
    FadeOutDuration = std::max(0.0f, FadeOutDuration);
}

void SfxController::Play() {
    if (!doneCoolDown) return;
    if (debugMode) engine::Debug::Log(gameObject()->name());
    const int roll = SfxData::RandomRange(0, 100);
    // The roll runs from 0 to 99, so the default chance of 100 always plays. A failed roll returns
    // before the cool-down starts, and the next Play may try again at once.
    if (chance < roll) return;
    const bool active = gameObject()->activeInHierarchy();
    // Routines are started only on an active object. A sound played while the object is being
    // hidden therefore skips both cool-down and delay. The cool-down starts together with the
    // delay, not after it.
    if (active && coolDown > 0) StartRoutine(kCoolDown, CoolDown());
    if (active && delayStart > 0) {
        StartRoutine(kDelay, DelayedPlay(false));
    } else {
        StartPlay(false);
    }
}

void SfxController::Playloop() {
    // A repeat passes neither the chance nor the cool-down; only the delay applies again.
    if (!loop) return;
    if (delayStart > 0 && gameObject()->activeInHierarchy()) {
        StartRoutine(kDelay, DelayedPlay(true));
    } else {
        StartPlay(true);
    }
}

engine::Routine SfxController::CoolDown() {
    doneCoolDown = false;
    co_await engine::Seconds{coolDown};
    doneCoolDown = true;
}

engine::Routine SfxController::DelayedPlay(bool looping) {
    co_await engine::Seconds{delayStart};
    StartPlay(looping);
}

void SfxController::StartPlay(bool looping) {
    if (!soundData) {
        engine::Debug::LogError("Sound Data Missing! Please Check");
        return;
    }
    SfxObject* sfx = soundData->Test(looping);
    if (!sfx) return;
    // SfxData::Test clears the controller and the loop flag on the object it returns, so both have
    // to be set after that call.
    sfx->controller = this;
    Raise(Hook::start);
    sfxFromThisPlayer.emplace_back(sfx);
    if (overrideFade) {
        sfx->fadeInDuration = FadeInDuration;
        sfx->fadeOutDuration = FadeOutDuration;
    }
    if (clipDontDestroyOnLoad && !sfx->gameObject()->transform().parent())
        engine::SceneManager::DontDestroyOnLoad(sfx->gameObject());
    sfx->loop = loop;
    sfx->looping = looping;
}

std::vector<engine::Ref<SfxObject>> SfxController::TakePlaying() {
    std::vector<engine::Ref<SfxObject>> playing;
    // Emptying the member first lets SfxFinished be called during the caller's walk without
    // changing the list being walked.
    playing.swap(sfxFromThisPlayer);
    return playing;
}

void SfxController::HardStop() {
    StopAllRoutines();
    // Stopping all routines also kills a running cool-down, which would otherwise leave Play
    // blocked.
    doneCoolDown = true;
    // This goes through the data's own list, so it also ends sounds that other controllers started
    // from the same data.
    if (soundData) soundData->TestStop();
    sfxFromThisPlayer.clear();
}

void SfxController::ForceFadeOut() {
    for (const auto& sfx : TakePlaying()) {
        if (!sfx) continue;
        // Ends whatever the sound was timing, so that only the fade-out runs on it from here.
        sfx->StopAllRoutines();
        sfx->StartFadeOut();
    }
}

void SfxController::ForceStop() {
    for (const auto& sfx : TakePlaying()) {
        if (!sfx) continue;
        Raise(Hook::end);
        sfx->OnClipFinished();
    }
}

void SfxController::SfxFinished(SfxObject* sfx) {
    // References whose object is already gone are dropped in the same pass.
    std::erase_if(sfxFromThisPlayer, [sfx](const engine::Ref<SfxObject>& r) { return !r || r.get() == sfx; });
}

void SfxController::Raise(Hook hook) {
    switch (hook) {
        case Hook::start:
            OnSfxStartEvent.Invoke(this);
            OnSfxStart.Invoke(this);
            break;
        case Hook::fadeInEnd:
            OnFadeInEndEvent.Invoke(this);
            OnFadeInEnd.Invoke(this);
            break;
        case Hook::fadeOutStart:
            OnFadeOutStartEvent.Invoke(this);
            OnFadeOutStart.Invoke(this);
            break;
        case Hook::end:
            OnSfxEndEvent.Invoke(this);
            OnSfxEnd.Invoke(this);
            break;
    }
}
