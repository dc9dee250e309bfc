/*
 * Checks the UI widgets without drawing a frame: clicks and value changes are made by direct
 * calls, and rectangles are resolved for a screen size passed in. Each test builds its own Engine
 * first, before the objects it creates. Callbacks record into locals, so both the state and the
 * number of notifications can be checked.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"

using namespace engine;

TEST(UIWidgets, ButtonClicksOnlyWhenShownAndInteractable) {
    Engine engine;
    GameObject* panel = GameObject::Create("Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* go = GameObject::Create("Button", &panel->transform());
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    EXPECT_TRUE(button->Click());
    button->interactable = false;
    EXPECT_FALSE(button->Click());
    button->interactable = true;
    // The group sits on the parent, so this shows that a button also obeys a CanvasGroup above it.
    group->interactable = false;
    EXPECT_FALSE(button->Click());
    group->interactable = true;
    panel->SetActive(false);
    EXPECT_FALSE(button->Click());
    // Only the first click counts: a refused one must not raise onClick either.
    EXPECT_EQ(clicks, 1);
}

TEST(UIWidgets, ValueWidgetsRaiseOnChangeOnly) {
    Engine engine;
    GameObject* go = GameObject::Create("w");
    auto* slider = go->AddComponent<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> seen;
    slider->onValueChanged.Add([&](float v) { seen.push_back(v); });
    slider->SetValue(3.6f);
    slider->SetValue(4.2f);  // rounds to the same 4
    // Held to maxValue, so 10 is reported, not 99.
    slider->SetValue(99);
    EXPECT_EQ(seen, (std::vector<float>{4, 10}));
    auto* toggle = go->AddComponent<Toggle>();
    int flips = 0;
    toggle->onValueChanged.Add([&](bool) { ++flips; });
    toggle->Click();
    // Already on after the click, so this raises nothing.
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(flips, 1);
    EXPECT_FALSE(toggle->isOn);
}

TEST(UIWidgets, RectsResolveThroughAnchors) {
    Engine engine;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    GameObject* bar = GameObject::Create("Bar", &canvas->transform());
    auto* rt = bar->AddComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {-20, 60};  // full width less 10 px a side, 60 px high, at the top
    GameObject* icon = GameObject::Create("Icon", &bar->transform());
    icon->AddComponent<RectTransform>()->Place({0, 0.5f}, {30, 0}, {40, 40});
    // Width 800 - 20 = 780 centred on x 400 gives 10 to 790; the top pivot hangs the 60 px below y
    // 600.
    UIRect r = rt->ScreenRect({800, 600});
    EXPECT_EQ(r.min, glm::vec2(10, 540));
    EXPECT_EQ(r.max, glm::vec2(790, 600));
    UIRect ir = icon->GetComponent<RectTransform>()->ScreenRect({800, 600});
    // The bar's left middle is (10, 570); 30 px right of it is (40, 570).
    EXPECT_EQ(ir.center(), glm::vec2(40, 570));
    EXPECT_EQ(ir.size(), glm::vec2(40, 40));
}
