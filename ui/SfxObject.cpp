/*
 * Takes one sound from its start to its release, with routines timed in real seconds. PlayOneShot
 * checks that there is something to play and starts Life, which starts the source and waits out
 * the main part while a fade-in may run beside it in its own slot. The play then ends directly or
 * through FadeOut; both reach End, which raises the end hook and lets OnClipFinished release the
 * object. The data, volume, fades and the source's clip must be set before PlayOneShot.
 */
#include "ui/SfxObject.h"

#include <algorithm>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/SfxController.h"
#include "ui/SfxData.h"
#include "ui/SfxPooler.h"

void SfxObject::Awake() {
    AS = gameObject()->GetComponent<engine::AudioSource>();
}

const char* SfxObject::StateName(SfxObjectState state) {
    switch (state) {
        case SfxObjectState::waiting:
            return "waiting";
        case SfxObjectState::fadingIn:
            return "fadingIn";
        case SfxObjectState::playing:
            return "playing";
        case SfxObjectState::fadingOut:
            return "fadingOut";
        case SfxObjectState::finished:
            return "finished";
    }
    return "";
}

void SfxObject::PlayOneShot() {
    if (!gameObject()->activeInHierarchy()) return;
    if (!AS) AS = gameObject()->GetComponent<engine::AudioSource>();
    if (!AS || !AS->clip || !data) {
        engine::Debug::LogError("Sound object has nothing to play (" + gameObject()->name() + ")");
        return;
    }
    if (debugMode) engine::Debug::Log("Sfx play: " + gameObject()->name());
    AS->time = data->TrimHead;
    // Set before Life starts, so that it cannot overwrite the fadingIn state of a fade that Life
    // begins.
    currentState = SfxObjectState::playing;
    StartRoutine(kLife, Life());
}

engine::Routine SfxObject::Life() {
    // What is left of the clip after the trimmed head: the source ends there.
    const float length = AS->clip->length() - data->TrimHead;
    bool fades = length >= fadeInDuration + fadeOutDuration;
    if (fades) {
        // A play that continues a loop starts at its full volume, so the sound does not dip at
        // each joint.
        const bool fadeIn = !looping && fadeInDuration > 0;
        AS->SetVolume(fadeIn ? 0.0f : volume);
        AS->Play();
        if (fadeIn) StartFadeIn();
        // A 5 s clip with a 1 s head leaves 4 s. With a 2 s fade-out and a 0.5 s tail the wait is
        // 1.5 s, and the fade ends at 3.5 s, just before the tail. Trims longer than the rest give
        // a wait of 0.
        co_await engine::RealSeconds{std::max(0.0f, length - fadeOutDuration - data->TrimTail)};
    } else {
        engine::Debug::LogError(
            "Fade in and out duration longer than the clip! Please modify if you want fade function.");
        AS->SetVolume(volume);
        AS->Play();
        co_await engine::RealSeconds{std::max(0.0f, length - data->TrimTail)};
    }
    if (fades && loop) {
        // The next play is requested while this object is still active; this one then ends without
        // a fade-out.
        if (SfxController* c = controller.get()) c->Playloop();
    } else if (fades && fadeOutDuration > 0) {
        StartFadeOut();
        // FadeOut calls End itself, so falling through would raise the end hook twice.
        co_return;
    }
    End();
}

void SfxObject::StartFadeIn() {
    StartRoutine(kFade, FadeIn());
}

void SfxObject::StartFadeOut() {
    StartRoutine(kFade, FadeOut());
}

// Fades run on real time, so a fade lasts its duration whatever the frame rate. They are
// measured against this play's volume: a play drawn quieter than the data's volume (or
// silent, behind the loading screen) still ends its fade.
engine::Routine SfxObject::FadeIn() {
    currentState = SfxObjectState::fadingIn;
    // Picks the fade up from the source's present level: at 0.4 of a volume of 0.8, a 2 s fade
    // starts at 1 s. A volume of 0 counts as already faded in, which also avoids dividing by it.
    float elapsed = volume > 0 ? AS->volume() / volume * fadeInDuration : fadeInDuration;
    while (true) {
        const float v = fadeInDuration > 0 ? std::min(volume, volume * elapsed / fadeInDuration) : volume;
        AS->SetVolume(v);
        if (elapsed >= fadeInDuration) break;
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
    }
    if (SfxController* c = controller.get()) c->Raise(SfxController::Hook::fadeInEnd);
    currentState = SfxObjectState::playing;
}

engine::Routine SfxObject::FadeOut() {
    currentState = SfxObjectState::fadingOut;
    if (SfxController* c = controller.get()) c->Raise(SfxController::Hook::fadeOutStart);
    // Here elapsed is the time left and runs down to 0. A source at half of this play's volume
    // needs half the fade; a silent play skips the loop and ends at once.
    float elapsed = volume > 0 ? std::min(1.0f, AS->volume() / volume) * fadeOutDuration : 0.0f;
    while (elapsed > 0 && fadeOutDuration > 0) {
        AS->SetVolume(std::max(0.0f, volume * elapsed / fadeOutDuration));
        co_await engine::NextFrame{};
        elapsed -= engine::Time::unscaledDeltaTime();
    }
    AS->SetVolume(0);
    End();
}

void SfxObject::End() {
    if (SfxController* c = controller.get()) c->Raise(SfxController::Hook::end);
    OnClipFinished();
}

void SfxObject::OnClipFinished() {
    currentState = SfxObjectState::finished;
    // The data and the controller are told first, while the object is still this play's. Going
    // inactive comes last, because from then on the pool may hand it out again.
    if (data) data->SfxFinished(this);
    if (SfxController* c = controller.get()) c->SfxFinished(this);
    if (AS) AS->Stop();
    if (SfxPooler::Instance()) {
        gameObject()->SetName("Sfx Object - Ready to use");
        gameObject()->SetActive(false);
    } else {
        engine::Destroy(gameObject());
    }
}
