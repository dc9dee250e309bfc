/*
 * Gathers the objects when the collect mode says so, then switches them one by one in a routine
 * with a wait between them. On activation the collecting comes before Play, because the routine
 * copies the list when it runs.
 */
#include "ui/UI_TurnOnDelayOrder.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

void UI_TurnOnDelayOrder::Awake() {
    if (collectMode == CollectMode::CollectOnAwake) CollectChildren();
}

void UI_TurnOnDelayOrder::OnEnable() {
    if (collectMode == CollectMode::CollectOnEnable) CollectChildren();
    if (DoOnEnable) Play();
}

void UI_TurnOnDelayOrder::CollectChildren() {
    objects.clear();
    for (engine::Transform* child : transform()->children()) objects.emplace_back(child->gameObject());
}

void UI_TurnOnDelayOrder::Play() {
    StartRoutine(kOrder, Order());
}

engine::Routine UI_TurnOnDelayOrder::Order() {
    // A copy: activation may refill the list while this runs.
    const std::vector<engine::Ref<engine::GameObject>> list = objects;
    const bool show = !turnOffInstead;
    // Everything is hidden first, so objects that were already visible join the cascade too. Five
    // rows at 0.05 s need four waits, about 0.2 s in all.
    if (show) {
        for (auto& ref : list) {
            if (engine::GameObject* go = ref.get()) go->SetActive(false);
        }
    }
    for (size_t i = 0; i < list.size(); ++i) {
        engine::GameObject* go = list[i].get();
        if (!go) continue;
        if (onlyDoOnParentActive) {
            // An object without a parent is not skipped.
            engine::Transform* parent = go->transform().parent();
            if (parent && !parent->gameObject()->activeInHierarchy()) continue;
        }
        go->SetActive(show);
        if (i + 1 == list.size()) break;
        // Read again at each step, so a change of time scale affects the next wait.
        if (useRealTime && engine::Time::timeScale() != 0.0f) {
            co_await engine::Seconds{delayPerObject};
        } else {
            co_await engine::RealSeconds{delayPerObject};
        }
    }
}
