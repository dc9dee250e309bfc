/*
 * Exercises small UI behaviour components on object trees built by hand, and checks what they
 * leave behind: active flags, alphas, log lines and event counts. The fixture gives each test its
 * own Engine, steps it in fixed frames through Run and resets process-wide state afterwards.
 * Components whose settings matter on waking are added between BeginBuild and EndBuild, so their
 * fields are set before they wake. Where a delay or fade matters, one check falls before the
 * expected moment and another after it. The group tests share ControllerGroup, which builds the
 * controllers and counts the events they cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ProcessRegistry.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "ui/AnimExtensions.h"
#include "ui/ButtonExtention.h"
#include "ui/GameobjectEvents.h"
#include "ui/LayoutFix.h"
#include "ui/SmallNotification.h"
#include "ui/UIController.h"
#include "ui/UI_ChildCycling.h"
#include "ui/UI_Controller_Hide_All.h"
#include "ui/UI_SizeFollowTarget.h"
#include "ui/UI_TurnOffOnActive.h"
#include "ui/UI_TurnOnDelayOrder.h"

using engine::GameObject;

namespace {

struct UiComponents : ::testing::Test {
    void TearDown() override { engine::ProcessRegistry::ResetAll(); }
    // The frame count is rounded, so Run(0.14f) at the default 50 frames a second is exactly 7
    // frames. A test can pass its own dt when its timing should scale with a delay.
    void Run(float seconds, float dt = 1.0f / 50) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) engine.Tick(dt);
    }
    // The children are created in index order, so position i in the returned list matches child i
    // of the parent.
    static std::vector<GameObject*> Children(GameObject* parent, int count) {
        std::vector<GameObject*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(GameObject::Create("Child" + std::to_string(i), &parent->transform()));
        return out;
    }
    // Gives one digit per object, so "010" means that only the second is on. It reads each
    // object's own flag and ignores whether a parent is hidden.
    static std::string Shown(const std::vector<GameObject*>& objects) {
        std::string s;
        for (GameObject* go : objects) s += go->activeSelf() ? '1' : '0';
        return s;
    }
    engine::Engine engine;
};

}  // namespace

TEST_F(UiComponents, BadgeShowsItsCountOrAMark) {
    GameObject* go = GameObject::Create("QuestButton");
    GameObject* badge = GameObject::Create("Badge", &go->transform());
    auto* note = go->AddComponent<SmallNotification>();
    note->objToSetActive = badge;
    note->notificationCountText = badge->AddComponent<engine::Text>();
    struct Case {
        bool isOn;
        int count;
        bool shown;
        const char* text;
    } cases[] = {{true, 0, true, "!"}, {true, 3, true, "3"}, {true, -2, true, "!"}, {false, 5, false, "5"}};
    // A count of zero or below turns into "!", since the badge then has no useful number. The last
    // case shows that the text is updated even when the badge is being hidden.
    for (const Case& c : cases) {
        note->SetNotification(c.isOn, c.count);
        EXPECT_EQ(badge->activeSelf(), c.shown) << c.count;
        EXPECT_EQ(note->notificationCountText->text, c.text) << c.count;
    }
}

TEST_F(UiComponents, ChildCyclingMovesBetweenPages) {
    GameObject* go = GameObject::Create("Tutorial");
    std::vector<GameObject*> pages = Children(go, 3);
    engine.BeginBuild();
    auto* cycling = go->AddComponent<UI_ChildCycling>();
    // Must be set before the build ends, because the pages are collected when the component is
    // activated.
    cycling->collectOnEnabled = true;
    engine.EndBuild();
    EXPECT_EQ(cycling->currentPageIndex, -1);
    EXPECT_EQ(Shown(pages), "111");  // nothing shown on activation without showPageOneOnEnabled

    cycling->Show(1);
    EXPECT_EQ(Shown(pages), "010");
    cycling->Show(7);  // out of range: only the index moves
    EXPECT_EQ(cycling->currentPageIndex, 7);
    EXPECT_EQ(Shown(pages), "010");
    cycling->ShowNext();  // past the end wraps to the first page
    EXPECT_EQ(cycling->currentPageIndex, 0);
    EXPECT_EQ(Shown(pages), "100");
    // Two steps lead from page 0 to page 2, the last one, so the next ShowNext tests the wrap from
    // a valid index rather than from the stray 7 above.
    cycling->ShowNext();
    cycling->ShowNext();
    EXPECT_EQ(Shown(pages), "001");
    cycling->ShowNext();
    EXPECT_EQ(Shown(pages), "100");

    cycling->CloseCurrent();
    EXPECT_EQ(Shown(pages), "000");
    cycling->Show(2);
    // The index is pushed out of range by hand while page 2 is on. CloseCurrent then cannot tell
    // which page to close, so page 2 stays visible and only the index is repaired.
    cycling->currentPageIndex = -1;
    cycling->CloseCurrent();  // out of range: the index goes back to the first page
    EXPECT_EQ(cycling->currentPageIndex, 0);
    EXPECT_EQ(Shown(pages), "001");
    cycling->Show(1);
    // CloseAll hides every page but keeps the index, unlike ResetThis below, which moves it as
    // well.
    cycling->CloseAll();
    EXPECT_EQ(Shown(pages), "000");
    EXPECT_EQ(cycling->currentPageIndex, 1);

    cycling->Show(2);
    cycling->ResetThis();  // without showPageOneOnEnabled: no page, index -1
    EXPECT_EQ(cycling->currentPageIndex, -1);
    EXPECT_EQ(Shown(pages), "000");
    cycling->showPageOneOnEnabled = true;
    cycling->Show(2);
    cycling->ResetThis();
    EXPECT_EQ(cycling->currentPageIndex, 0);
    EXPECT_EQ(Shown(pages), "100");

    // Activation refills the list from the children and, with showPageOneOnEnabled, shows page 0.
    go->SetActive(false);
    // The child is added while the parent is off, so it can enter the list only through the refill
    // on activation.
    GameObject* added = GameObject::Create("Child3", &go->transform());
    go->SetActive(true);
    ASSERT_EQ(cycling->pages.size(), 4u);
    EXPECT_EQ(Shown({pages[0], pages[1], pages[2], added}), "1000");
}

TEST_F(UiComponents, ChildCyclingLogsAMissingPageAndCarriesOn) {
    GameObject* go = GameObject::Create("Pages");
    std::vector<GameObject*> pages = Children(go, 3);
    auto* cycling = go->AddComponent<UI_ChildCycling>();
    // The list is filled by hand here, so the destroyed page leaves an empty slot instead of being
    // collected away, and page 2 keeps its index.
    for (GameObject* p : pages) cycling->pages.emplace_back(p);
    engine::Destroy(pages[1]);
    // Destruction takes effect during the frame. From here on pages[1] is a dangling pointer, and
    // the test reads only the other two.
    engine.Tick(1.0f / 50);
    engine::LogCapture log;
    cycling->Show(2);
    EXPECT_EQ(log.Count("UI_ChildCycling : Pages - index at 1 is null."), 1);
    EXPECT_FALSE(pages[0]->activeSelf());
    EXPECT_TRUE(pages[2]->activeSelf());
    log.Clear();
    // Asking for the missing page itself still moves the index and hides the page that was on, so
    // nothing is left showing.
    cycling->Show(1);
    EXPECT_TRUE(log.Contains("UI_ChildCycling : Pages - index at 1 is null."));
    EXPECT_EQ(cycling->currentPageIndex, 1);
    EXPECT_FALSE(pages[2]->activeSelf());
}

// The cascade waits the delay between objects: in game time, or in real time while the game stands still.
TEST_F(UiComponents, DelayOrderShowsObjectsOneAfterAnother) {
    // At half speed a delay of 0.1 game seconds takes 0.1 / 0.5 = 0.2 real seconds. At zero speed
    // game time would never pass, so the wait is 0.1 real seconds.
    struct Case {
        float timeScale;
        float realDelay;  // real seconds between two objects for a delay of 0.1
    } cases[] = {{1.0f, 0.1f}, {0.5f, 0.2f}, {0.0f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        GameObject* go = GameObject::Create("Rows");
        std::vector<GameObject*> rows = Children(go, 3);
        // The parent is off during the build, so the cascade starts at the SetActive below and not
        // when the build ends.
        go->SetActive(false);
        engine.BeginBuild();
        auto* order = go->AddComponent<UI_TurnOnDelayOrder>();
        order->collectMode = UI_TurnOnDelayOrder::CollectMode::CollectOnAwake;
        order->DoOnEnable = true;
        order->delayPerObject = 0.1f;
        engine.EndBuild();
        go->SetActive(true);
        EXPECT_EQ(Shown(rows), "100");  // the others were hidden at once
        // Ten frames per delay keep the checks at the same relative points in each case.
        const float dt = c.realDelay / 10;
        // The runs add up to 0.8, 1.2, 1.8 and 2.5 delays. The second row is due at 1 delay and
        // the third at 2, so each is checked just before and after it appears.
        Run(c.realDelay * 0.8f, dt);
        EXPECT_EQ(Shown(rows), "100");
        Run(c.realDelay * 0.4f, dt);
        EXPECT_EQ(Shown(rows), "110");
        Run(c.realDelay * 0.6f, dt);
        EXPECT_EQ(Shown(rows), "110");
        Run(c.realDelay * 0.7f, dt);
        EXPECT_EQ(Shown(rows), "111");
        // The finished rows are removed so that each case starts with objects of its own.
        engine::Destroy(go);
    }
}

TEST_F(UiComponents, DelayOrderHidesInTurnAndSkipsRowsUnderHiddenParents) {
    GameObject* go = GameObject::Create("Rows");
    GameObject* closedGroup = GameObject::Create("Closed");
    GameObject* skipped = GameObject::Create("Skipped", &closedGroup->transform());
    closedGroup->SetActive(false);
    std::vector<GameObject*> rows = Children(go, 2);
    engine.BeginBuild();
    auto* order = go->AddComponent<UI_TurnOnDelayOrder>();
    // The row under the closed parent comes first on purpose: if skipping it cost a delay, rows[0]
    // would still be on right after Play.
    order->objects = {skipped, rows[0], rows[1]};
    order->turnOffInstead = true;
    order->onlyDoOnParentActive = true;
    order->delayPerObject = 0.1f;
    engine.EndBuild();
    order->Play();
    // The skipped row costs no wait: the first row goes at once, the second a delay later.
    EXPECT_TRUE(skipped->activeSelf());
    EXPECT_EQ(Shown(rows), "01");
    Run(0.06f);
    EXPECT_EQ(Shown(rows), "01");
    // The total is now 0.12 s, past the 0.1 s delay, so the last row goes too.
    Run(0.06f);
    EXPECT_EQ(Shown(rows), "00");
}

TEST_F(UiComponents, TurnOffOnActiveAppliesOnEachActivation) {
    GameObject* go = GameObject::Create("Markers");
    std::vector<GameObject*> markers = Children(go, 2);
    engine.BeginBuild();
    auto* turnOff = go->AddComponent<UI_TurnOffOnActive>();
    // Set within the build, because the markers are collected and hidden as soon as the component
    // is activated.
    turnOff->CollectChildren = true;
    engine.EndBuild();
    EXPECT_EQ(Shown(markers), "00");
    // Both calls act at once and also decide what later activations do.
    turnOff->ShowEverything();
    EXPECT_EQ(Shown(markers), "11");
    go->SetActive(false);
    go->SetActive(true);  // ShowInstead stays set
    EXPECT_EQ(Shown(markers), "11");
    turnOff->HideEverything();
    EXPECT_EQ(Shown(markers), "00");
}

namespace {

// A group object, with a controller of its own when ownFade is set, over child controllers.
struct ControllerGroup {
    // The group component is added last, once the controllers it will list are in place. With
    // ownFade above zero, controllers[0] belongs to the root and the children start at index 1;
    // with zero, the children start at index 0.
    ControllerGroup(engine::Engine& engine, float ownFade, std::vector<float> childFades) {
        root = GameObject::Create("Group");
        engine.BeginBuild();
        if (ownFade > 0) Add(root, ownFade);
        for (size_t i = 0; i < childFades.size(); ++i)
            Add(GameObject::Create("Item" + std::to_string(i), &root->transform()), childFades[i]);
        group = root->AddComponent<UI_Controller_Hide_All>();
        engine.EndBuild();
        // The two event names differ only in the case of their first letter. They are separate
        // events and are counted separately, so that their order can be checked below.
        subscriptions.push_back(group->onAllChildDoneShow.Subscribe([this] { ++wiredAllShown; }));
        subscriptions.push_back(group->OnAllChildDoneShow.Subscribe([this] { ++allShown; }));
        subscriptions.push_back(group->OnAnyChildDoneShow.Subscribe([this] {
            ++anyShown;
            EXPECT_EQ(allShown, wiredAllShown);  // the scene's list goes first, "any" after "all"
        }));
        subscriptions.push_back(group->OnAllChildDoneHide.Subscribe([this] { ++allHidden; }));
        subscriptions.push_back(group->OnAnyChildDoneHide.Subscribe([this] { ++anyHidden; }));
    }
    void Add(GameObject* go, float fade) {
        auto* c = go->AddComponent<UIController>();
        c->fadeDuration = fade;
        controllers.push_back(c);
    }
    // A controller without a canvas group has nothing to dim it, so it counts as fully opaque.
    float Alpha(size_t i) const {
        return controllers[i]->canvasGroup ? controllers[i]->canvasGroup->alpha : 1.0f;
    }
    GameObject* Object(size_t i) const { return controllers[i]->gameObject(); }

    GameObject* root = nullptr;
    std::vector<UIController*> controllers;
    UI_Controller_Hide_All* group = nullptr;
    // The callbacks capture this, so a ControllerGroup has to stay where it was built; a copy
    // would not receive the counts.
    std::vector<engine::Subscription> subscriptions;
    int wiredAllShown = 0, allShown = 0, anyShown = 0, allHidden = 0, anyHidden = 0;
};

}  // namespace

TEST_F(UiComponents, ControllerGroupTellsWhenAnyAndWhenAllAreDone) {
    ControllerGroup g(engine, 0, {0.1f, 0.3f});
    ASSERT_EQ(g.group->list.size(), 2u);
    // Both start hidden, so that showing them runs a real fade instead of finishing at once.
    for (size_t i = 0; i < 2; ++i) g.Object(i)->SetActive(false);

    g.group->CallAllChildShow();
    EXPECT_TRUE(g.Object(0)->activeSelf());
    EXPECT_FLOAT_EQ(g.Alpha(0), 0.0f);  // a hidden controller fades in from nothing
    // At 0.14 s the 0.1 s fade is over and the 0.3 s fade is a little under halfway. The next run
    // brings the total to 0.34 s, past both.
    Run(0.14f);
    EXPECT_EQ(g.anyShown, 1);
    EXPECT_EQ(g.allShown, 0);
    EXPECT_GT(g.Alpha(1), 0.0f);
    EXPECT_LT(g.Alpha(1), 1.0f);
    Run(0.2f);
    EXPECT_EQ(g.anyShown, 2);
    EXPECT_EQ(g.allShown, 1);
    EXPECT_EQ(g.wiredAllShown, 1);
    // Showing again counts afresh: "all" comes with the last report, not with the first.
    g.group->CallAllChildShow();  // both are shown already: each is done at once
    // Two more reports take the "any" count from 2 to 4, while "all" rises by just one, from 1 to
    // 2.
    EXPECT_EQ(g.anyShown, 4);
    EXPECT_EQ(g.allShown, 2);

    // Fades run in real time, so a stopped game still hides its panels.
    engine::Time::SetTimeScale(0.0f);
    g.group->CallAllChildHide();
    Run(0.14f);
    EXPECT_EQ(g.anyHidden, 1);
    EXPECT_EQ(g.allHidden, 0);
    EXPECT_FALSE(g.Object(0)->activeSelf());  // a finished hide switches its object off
    Run(0.2f);
    EXPECT_EQ(g.anyHidden, 2);
    EXPECT_EQ(g.allHidden, 1);
    EXPECT_FALSE(g.Object(1)->activeSelf());
}

TEST_F(UiComponents, ReusableHideAllKeepsChildrenOnForTheNextShow) {
    ControllerGroup g(engine, 0.1f, {0.1f, 0.3f});
    ASSERT_EQ(g.group->list.size(), 3u);  // its own controller and its children's
    // The root's own fade of 0.1 s ends first and hides the whole group, while the last child
    // would have needed 0.3 s. That child still reports, which makes three single reports and one
    // for all.
    g.group->HideAll();
    Run(0.14f);
    // The group's own hide switched the group off under the slow child: that counts as hidden.
    EXPECT_FALSE(g.root->activeSelf());
    EXPECT_EQ(g.anyHidden, 3);
    EXPECT_EQ(g.allHidden, 1);
    // Starts at 1 because index 0 is the root. The children keep their own active flag and rest at
    // alpha 0, so switching the root on again is enough to make them ready for the next fade-in.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(g.Object(i)->activeSelf());
        EXPECT_FLOAT_EQ(g.Alpha(i), 0.0f);
    }
    g.group->CallAllChildShow();
    EXPECT_TRUE(g.root->activeInHierarchy());
    // 0.4 s outlasts the slowest fade of 0.3 s, so even the last child is fully visible.
    Run(0.4f);
    EXPECT_EQ(g.allShown, 1);
    EXPECT_FLOAT_EQ(g.Alpha(2), 1.0f);
}

TEST_F(UiComponents, ControllerGroupShowsAllOnActivationWhenAsked) {
    GameObject* root = GameObject::Create("Popup");
    GameObject* item = GameObject::Create("Item", &root->transform());
    // With the root off during the build, the subscription below is in place before the first
    // activation, and the count misses nothing.
    root->SetActive(false);
    engine.BeginBuild();
    item->AddComponent<UIController>();
    auto* group = root->AddComponent<UI_Controller_Hide_All>();
    group->showAllUI_controllerOnEnable = true;
    engine.EndBuild();
    int anyShown = 0;
    auto sub = group->OnAnyChildDoneShow.Subscribe([&] { ++anyShown; });
    root->SetActive(true);
    EXPECT_EQ(anyShown, 1);  // the item was shown already: done at once
    root->SetActive(false);
    group->CallAllChildShow();  // switches the group on itself: that activation must not show twice
    EXPECT_EQ(anyShown, 2);
}

TEST_F(UiComponents, ButtonCoolsDownAfterAClick) {
    GameObject* go = GameObject::Create("Buy");
    GameObject* lock = GameObject::Create("Lock", &go->transform());
    GameObject* mark = GameObject::Create("Mark", &go->transform());
    auto* button = go->AddComponent<engine::Button>();
    int clicks = 0;
    auto sub = button->onClick.Subscribe([&] { ++clicks; });
    engine.BeginBuild();
    auto* extension = go->AddComponent<ButtonExtention>();
    // The lock and the marker objects are wired up before the component wakes; their state is
    // applied on the first frame.
    extension->isLocked = true;
    extension->lockObj = lock;
    extension->notificationObj = mark;
    engine.EndBuild();
    engine.Tick(1.0f / 50);  // the first frame binds the button and applies the marks
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_FALSE(mark->activeSelf());
    extension->ToggleNotifications(true);
    EXPECT_TRUE(mark->activeSelf());

    EXPECT_TRUE(button->Click());
    EXPECT_FALSE(button->interactable);
    EXPECT_FALSE(button->Click());  // a second tap within the cool-down does nothing
    EXPECT_EQ(clicks, 1);
    engine::Time::SetTimeScale(0.0f);  // the cool-down runs in real time
    // The cool-down is about one second: the button is still blocked at 0.9 s and usable again at
    // 1.1 s.
    Run(0.9f);
    EXPECT_FALSE(button->interactable);
    Run(0.2f);
    EXPECT_TRUE(button->interactable);

    // Hiding the button mid cool-down leaves it usable, now and after the cool-down would have ended.
    EXPECT_TRUE(button->Click());
    // A hidden button must not wait for its cool-down to run out, or it could come back in a state
    // that ignores taps.
    go->SetActive(false);
    EXPECT_TRUE(button->interactable);
    go->SetActive(true);
    EXPECT_TRUE(button->Click());
    EXPECT_FALSE(button->interactable);
    // Disabling just the extension releases the button in the same way as hiding the whole object.
    extension->SetEnabled(false);
    EXPECT_TRUE(button->interactable);
    Run(1.2f);
    EXPECT_TRUE(button->interactable);
    // Three clicks got through: the first, the one before hiding and the one after showing again.
    // The blocked tap is not counted.
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiComponents, LayoutFixSwitchesItsGroupsOffUntilTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("List");
    auto* rows = go->AddComponent<engine::LayoutGroup>();
    auto* off = go->AddComponent<engine::LayoutGroup>();
    // One group is off from the start, so the test can tell whether only the groups that LayoutFix
    // switched off are switched on again.
    off->SetEnabled(false);
    go->SetActive(false);
    go->AddComponent<LayoutFix>();
    bool offWhileDrawn = false;
    // The render hook samples the state while the frame is drawn, between the switch-off on
    // activation and the switch-on at the end of the frame.
    engine.render = [&] { offWhileDrawn = !rows->enabled(); };
    go->SetActive(true);
    EXPECT_FALSE(rows->enabled());
    engine.Tick(1.0f / 50);
    EXPECT_TRUE(offWhileDrawn);
    EXPECT_TRUE(rows->enabled());
    EXPECT_FALSE(off->enabled());  // the scene's own choice stays
    // Hidden again before the end of the frame: the groups do not stay off.
    go->SetActive(false);
    go->SetActive(true);
    go->SetActive(false);
    EXPECT_TRUE(rows->enabled());
}

TEST_F(UiComponents, SizeFollowTargetInsetsTheTargetByThePadding) {
    const engine::UIRect parent{{0, 0}, {400, 300}};
    GameObject* targetGo = GameObject::Create("Button");
    auto* target = targetGo->AddComponent<engine::RectTransform>();
    target->Place({0.25f, 0.5f}, {10, 20}, {100, 50}, {0, 1});
    GameObject* go = GameObject::Create("Highlight");
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->Place({0.25f, 0.5f}, {0, 0}, {1, 1});
    auto* follow = go->AddComponent<UI_SizeFollowTarget>();
    follow->target = target;
    // Four different paddings make a mix-up of sides show. The highlight ends up 5 + 7 = 12
    // narrower and 6 + 8 = 14 lower than its target.
    follow->paddingLeft = 5;
    follow->paddingBottom = 6;
    follow->paddingRight = 7;
    follow->paddingTop = 8;
    follow->UpdateRT();
    // Both rects are resolved against the same parent, so their edges can be compared directly
    // although they were placed differently.
    const engine::UIRect from = target->Resolve(parent);
    const engine::UIRect to = rt->Resolve(parent);
    EXPECT_FLOAT_EQ(to.min.x, from.min.x + 5);
    EXPECT_FLOAT_EQ(to.min.y, from.min.y + 6);
    EXPECT_FLOAT_EQ(to.max.x, from.max.x - 7);
    EXPECT_FLOAT_EQ(to.max.y, from.max.y - 8);
}

TEST_F(UiComponents, GameobjectEventsLogAndRunEachMoment) {
    GameObject* go = GameObject::Create("Hook");
    std::vector<std::string> ran;
    engine::LogCapture log;
    engine.BeginBuild();
    auto* events = go->AddComponent<GameobjectEvents>();
    std::vector<engine::Subscription> subs;
    // Subscribed before the build ends, since the awake and enable events fire then and would
    // otherwise be missed.
    subs.push_back(events->awake.Subscribe([&] { ran.push_back("awake"); }));
    subs.push_back(events->enable.Subscribe([&] { ran.push_back("enable"); }));
    subs.push_back(events->start.Subscribe([&] { ran.push_back("start"); }));
    subs.push_back(events->disable.Subscribe([&] { ran.push_back("disable"); }));
    subs.push_back(events->destroy.Subscribe([&] { ran.push_back("destroy"); }));
    engine.EndBuild();
    // Start waits for the first frame. The destruction below likewise needs one more frame, in
    // which the disable event comes before the destroy event.
    engine.Tick(1.0f / 50);
    engine::Destroy(go);
    engine.Tick(1.0f / 50);
    EXPECT_EQ(ran, (std::vector<std::string>{"awake", "enable", "start", "disable", "destroy"}));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Hook | Awake", "Hook | OnEnable", "Hook | Start",
                                                     "Hook | OnDisable", "Hook | OnDestroy"}));
}

TEST_F(UiComponents, ClipLengthIsTheFirstClipOfThatName) {
    auto* animator = GameObject::Create("Ride")->AddComponent<engine::Animator>();
    // With two clips named "Spin" the earlier one decides, so the length is 0.5 and not 2.0. An
    // unknown name or a null animator gives 0, so callers need no check of their own.
    animator->clips = {{"Idle", 1.0f}, {"Spin", 0.5f}, {"Spin", 2.0f}};
    EXPECT_FLOAT_EQ(AnimExtensions::ClipLength(animator, "Spin"), 0.5f);
    EXPECT_FLOAT_EQ(AnimExtensions::ClipLength(animator, "Jump"), 0.0f);
    EXPECT_FLOAT_EQ(AnimExtensions::ClipLength(nullptr, "Spin"), 0.0f);
}
