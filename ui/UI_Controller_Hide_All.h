#pragma once
// Shows and hides a group of animated controllers together and tells when all of them
// (and when any of them) finished. Each moment has a scene-wired list (lower-case) and
// a code event of the same name (upper-case), invoked in that order.

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class UIController;

class UI_Controller_Hide_All : public engine::Component {
public:
    using NoArg = engine::Event<>;

    bool reusable = true;          // HideAll keeps the children on, so the group can show again
    bool collectFromChild = true;  // take the controllers on this object and below it
    bool showAllUI_controllerOnEnable = false;
    std::vector<engine::Ref<UIController>> list;

    NoArg onAllChildDoneShow;  // scene-wired
    NoArg onAllChildDoneHide;
    NoArg onAnyChildDoneShow;
    NoArg onAnyChildDoneHide;
    NoArg OnAllChildDoneShow;  // code
    NoArg OnAllChildDoneHide;
    NoArg OnAnyChildDoneShow;
    NoArg OnAnyChildDoneHide;

    void Awake() override { Init(); }
    void OnEnable() override;

    // Takes the list (from the children when collectFromChild) and hooks every controller.
    void Init();
    void CallAllChildShow();
    void CallAllChildHide();
    void HideAll();

private:
    enum class State { waiting, shown, hidden };
    void Reset();  // every controller waits for its next report
    void ChildDone(size_t index, State state);

    std::vector<State> states_;
    std::vector<engine::Subscription> hooks_;
    bool showing_ = false;  // inside CallAllChildShow, which may switch this object on
};
