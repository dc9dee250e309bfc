#include "scenes/SoundBuilder.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "scenes/GameSceneContext.h"
#include "ui/ButtonClickSound.h"
#include "ui/SfxController.h"
#include "ui/SfxLibrary.h"
#include "ui/SfxPooler.h"
#include "ui/UI_Panel.h"

SfxController* SoundBuilder::Player(engine::GameObject* target, const char* sound, bool onEnable) {
    SfxData* data = SfxLibrary::Get(sound);
    if (!target || !data) {
        // A game without its sound files plays silently; the library said so once.
        if (target && !SfxLibrary::All().empty()) engine::Debug::Log(std::string("Unknown sound: ") + sound);
        return nullptr;
    }
    auto* controller = target->AddComponent<SfxController>();
    controller->soundData = data;
    controller->playOnEnable = onEnable;
    return controller;
}

void SoundBuilder::Build(GameSceneContext& context) {
    engine::GameObject::Create("SfxPooler")->AddComponent<SfxPooler>();
    // Every button's click: the sound first, so the listener finds it when it wakes.
    engine::GameObject* clicks = engine::GameObject::Create("ButtonClickSound");
    if (Player(clicks, "Click", false)) clicks->AddComponent<ButtonClickSound>();
    if (!context.prewarmPanels) return;
    for (const auto& panel : *context.prewarmPanels) {
        if (!panel) continue;
        engine::GameObject* shown = panel->panel ? panel->panel.get() : panel->gameObject();
        // A short cool-down: a panel that opens and shuts in one click does not stutter.
        if (SfxController* c = Player(shown, "PanelOpen", true)) c->coolDown = 0.1f;
    }
}
