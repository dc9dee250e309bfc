#pragma once
// The click of every button in the game, in one place: whichever button the player
// presses (a menu, a panel, a list entry), its click plays this object's sound once.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class SfxController;

class ButtonClickSound : public engine::Component {
public:
    engine::Ref<SfxController> sfx;  // empty: the one on this object

    void Awake() override;
    void OnDestroy() override;

private:
    void OnAnyClick();

    engine::Subscription click_;
};
