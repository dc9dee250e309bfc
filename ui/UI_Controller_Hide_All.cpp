/*
 * Listens to the fade results of each listed controller, keeps the latest report per list index,
 * and raises the group events from those reports. Starting a show or hide first sets the states
 * back to waiting, so results of an earlier round do not count.
 */
#include "ui/UI_Controller_Hide_All.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "ui/UIController.h"

void UI_Controller_Hide_All::Init() {
    // Dropping the old subscriptions first lets Init run again without a controller reporting
    // twice.
    hooks_.clear();
    if (collectFromChild) {
        list.clear();
        for (UIController* c : gameObject()->GetComponentsInChildren<UIController>(true))
            list.emplace_back(c);
    }
    states_.assign(list.size(), State::waiting);
    for (size_t i = 0; i < list.size(); ++i) {
        UIController* c = list[i].get();
        if (!c) continue;
        hooks_.push_back(c->onShowComplete.Subscribe([this, i] { ChildDone(i, State::shown); }));
        hooks_.push_back(c->onHideComplete.Subscribe([this, i] { ChildDone(i, State::hidden); }));
    }
}

void UI_Controller_Hide_All::OnEnable() {
    // SetActive in CallAllChildShow can land here; the flag stops a second, nested show.
    if (showAllUI_controllerOnEnable && !showing_) CallAllChildShow();
}

void UI_Controller_Hide_All::Reset() {
    std::fill(states_.begin(), states_.end(), State::waiting);
}

void UI_Controller_Hide_All::ChildDone(size_t index, State state) {
    if (index >= states_.size()) return;
    states_[index] = state;
    // Controllers that are gone no longer hold the group back.
    bool all = true;
    for (size_t i = 0; i < states_.size() && i < list.size(); ++i) {
        if (list[i] && states_[i] != state) all = false;
    }
    if (state == State::shown) {
        if (all) {
            onAllChildDoneShow.Invoke();
            OnAllChildDoneShow.Invoke();
        }
        // Raised for each report, the last included: three controllers give three of these and one
        // "all" event, which comes just before the third.
        onAnyChildDoneShow.Invoke();
        OnAnyChildDoneShow.Invoke();
    } else {
        if (all) {
            onAllChildDoneHide.Invoke();
            OnAllChildDoneHide.Invoke();
        }
        onAnyChildDoneHide.Invoke();
        OnAnyChildDoneHide.Invoke();
    }
}

void UI_Controller_Hide_All::CallAllChildShow() {
    showing_ = true;
    gameObject()->SetActive(true);
    showing_ = false;
    // Must come before the loop: a controller without a fade reports from inside Show, and a later
    // reset would wipe that report.
    Reset();
    // A copy: a completion handler may change the list.
    const std::vector<engine::Ref<UIController>> controllers = list;
    for (auto& ref : controllers) {
        if (UIController* c = ref.get()) c->Show();
    }
}

void UI_Controller_Hide_All::CallAllChildHide() {
    Reset();
    const std::vector<engine::Ref<UIController>> controllers = list;
    for (auto& ref : controllers) {
        if (UIController* c = ref.get()) c->Hide();
    }
}

void UI_Controller_Hide_All::HideAll() {
    Reset();
    const std::vector<engine::Ref<UIController>> controllers = list;
    for (auto& ref : controllers) {
        UIController* c = ref.get();
        if (!c) continue;
        // The children stay on at alpha 0; this object's own hide switches the group off.
        if (reusable && c->gameObject() != gameObject()) c->ClearHideAction();
        c->Hide();
    }
}
