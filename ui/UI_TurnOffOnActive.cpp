/*
 * Applies one flag to a list of objects on every activation, skipping the empty references.
 */
#include "ui/UI_TurnOffOnActive.h"

#include "engine/GameObject.h"

void UI_TurnOffOnActive::Awake() {
    if (!CollectChildren) return;
    objects.clear();
    for (engine::Transform* child : transform()->children()) objects.emplace_back(child->gameObject());
}

void UI_TurnOffOnActive::ShowEverything() {
    // The flag is kept, so later activations repeat this choice until HideEverything changes it.
    ShowInstead = true;
    Apply();
}

void UI_TurnOffOnActive::HideEverything() {
    ShowInstead = false;
    Apply();
}

void UI_TurnOffOnActive::Apply() {
    for (auto& ref : objects) {
        if (engine::GameObject* go = ref.get()) go->SetActive(ShowInstead);
    }
}
