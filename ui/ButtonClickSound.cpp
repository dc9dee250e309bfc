/*
 * Awake subscribes to the event shared by all buttons and OnDestroy drops it; clicks while this
 * component is inactive or disabled stay silent.
 */
#include "ui/ButtonClickSound.h"

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "ui/SfxController.h"

void ButtonClickSound::Awake() {
    if (!sfx) sfx = gameObject()->GetComponent<SfxController>();
    click_ = engine::Button::onAnyClick.Subscribe([this] { OnAnyClick(); });
}

void ButtonClickSound::OnDestroy() {
    click_.Reset();
}

void ButtonClickSound::OnAnyClick() {
    if (!isActiveAndEnabled()) return;
    if (SfxController* c = sfx.get()) c->Play();
}
