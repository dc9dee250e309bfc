#include "ui/LayoutFix.h"

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"

void LayoutFix::OnEnable() {
    EnableAgain();
    for (engine::LayoutGroup* group : gameObject()->GetComponents<engine::LayoutGroup>()) {
        if (!group->enabled()) continue;  // the scene's own choice stays
        group->SetEnabled(false);
        switchedOff_.emplace_back(group);
    }
    StartRoutine(kRestore, Restore());
}

engine::Routine LayoutFix::Restore() {
    co_await engine::EndOfFrame{};
    EnableAgain();
}

void LayoutFix::OnDisable() {
    // Hidden before the end of the frame: the routine stopped, the groups must not stay off.
    EnableAgain();
}

void LayoutFix::EnableAgain() {
    for (auto& ref : switchedOff_) {
        if (engine::LayoutGroup* group = ref.get()) group->SetEnabled(true);
    }
    switchedOff_.clear();
}
