/*
 * Builds the level-up window under the context's canvas and hands its widgets to the
 * ExperiencePanel component on the window's root. Build calls LevelUpPanel, which makes the three
 * reward slots through RewardSlot, adds the window to prewarmPanels and returns the component.
 * Build then publishes that component's uiPanel as context.levelUpPanel. The canvas and the
 * prewarm list must be in place beforehand, and the main menu's builder must run afterwards,
 * because it copies levelUpPanel.
 */
#include "scenes/LevelUpPanelBuilder.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "progression/ExperiencePanel.h"
#include "progression/LevelUpRewardSlot.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "ui/UI_Panel.h"

namespace {

using engine::GameObject;

constexpr glm::vec4 kDark{0.15f, 0.2f, 0.35f, 1};

// "RewardWrapperN/RewardSlot": icon with its shadow, name, and either the "new" badge or
// the amount.
LevelUpRewardSlot* RewardSlot(engine::Transform* rewards, int index) {
    // Slot centres lie 200 apart around the middle one: indices 0, 1 and 2 give x = -200, 0 and
    // 200. With cards 180 wide this leaves gaps of 20, and a fourth index would fall at 400,
    // outside the row of 640.
    const float x = -200.0f + 200.0f * static_cast<float>(index);
    GameObject* wrapper =
        uibuild::Box("RewardWrapper" + std::to_string(index), rewards, {0.5f, 0.5f}, {x, 0}, {180, 190});
    uibuild::Image(wrapper, {0.9f, 0.88f, 0.8f, 1});
    GameObject* slotObject =
        uibuild::Box("RewardSlot", &wrapper->transform(), {0.5f, 0.5f}, {0, 0}, {180, 190});
    auto* slot = slotObject->AddComponent<LevelUpRewardSlot>();
    slot->wrapper = wrapper;
    // The shadow is made before the icon so that it is drawn beneath it; the shift of 4 right and
    // 4 down leaves an edge of it visible.
    GameObject* shadow =
        uibuild::Box("IconShadow", &slotObject->transform(), {0.5f, 0.6f}, {4, -4}, {96, 96});
    slot->iconShadow = uibuild::Image(shadow, {0, 0, 0, 0.35f});
    GameObject* icon = uibuild::Box("Icon", &slotObject->transform(), {0.5f, 0.6f}, {0, 0}, {96, 96});
    slot->icon = uibuild::Image(icon, engine::colors::white);
    slot->nameText =
        uibuild::Text("NameText", &slotObject->transform(), {0.5f, 0.0f}, {0, 24}, {170, 36}, "", 20);
    slot->nameText->color = kDark;
    GameObject* badge = uibuild::Box("New", &slotObject->transform(), {1.0f, 1.0f}, {-30, -18}, {56, 28});
    uibuild::Image(badge, {0.9f, 0.25f, 0.3f, 1});
    uibuild::Text("Label", &badge->transform(), {0.5f, 0.5f}, {0, 0}, {56, 28}, "NEW", 16);
    slot->objNew = badge;
    GameObject* amount = uibuild::Box("Amount", &slotObject->transform(), {0.5f, 0.25f}, {0, 0}, {170, 32});
    slot->amountText =
        uibuild::Text("AmountText", &amount->transform(), {0.5f, 0.5f}, {0, 0}, {170, 32}, "", 22);
    slot->amountText->color = kDark;
    // Badge and amount are both still active at this point; the slot holds each as an object, so
    // that a whole group can be switched, background or text included.
    slot->objAmount = amount;
    return slot;
}

ExperiencePanel* LevelUpPanel(GameSceneContext& context) {
    uibuild::PanelParts parts = uibuild::Panel("LevelUpPanel", context.canvas, {720, 640}, "Park Level Up!");
    engine::Transform* body = &parts.body->transform();
    auto* panel = parts.root->AddComponent<ExperiencePanel>();
    panel->uiPanel = parts.panel;

    uibuild::Text("NextLevelLabel", body, {0.5f, 1.0f}, {0, -96}, {400, 32}, "Next park level", 22)->color =
        kDark;
    panel->nextParkLevelText =
        uibuild::Text("nextParkLevelText", body, {0.5f, 1.0f}, {0, -146}, {200, 64}, "", 52);
    panel->nextParkLevelText->color = kDark;

    GameObject* rewards = uibuild::Box("Rewards", body, {0.5f, 0.5f}, {0, 40}, {640, 200});
    // Slots are appended from left to right, so an index into levelUpRewardSlots is also the
    // position on screen.
    for (int i = 0; i < 3; ++i) panel->levelUpRewardSlots.emplace_back(RewardSlot(&rewards->transform(), i));

    panel->fireWorksDurationText =
        uibuild::Text("fireWorksDurationText", body, {0.5f, 0.5f}, {0, -90}, {600, 36}, "", 24);
    panel->fireWorksDurationText->color = {0.85f, 0.45f, 0.1f, 1};

    panel->normalLevelUp =
        uibuild::Button("normalLevelUp", body, {0.5f, 0.0f}, {-150, 70}, {260, 70}, "Level Up");
    panel->doubleRewardLevelUp = uibuild::Button("doubleRewardLevelUp", body, {0.5f, 0.0f}, {150, 70},
                                                 {260, 70}, "x2 Reward (Video)", {0.95f, 0.6f, 0.15f, 1});
    // This button spans x from -150 to 150 and so overlaps the two above, which cover -280 to -20
    // and 20 to 280. It is an alternative to them, not a third choice, and its holder is what gets
    // switched; nothing is hidden here.
    GameObject* noAds = uibuild::Box("objDoubleRewardLevelUpNoAds", body, {0.5f, 0.0f}, {0, 70}, {300, 70});
    panel->objDoubleRewardLevelUpNoAds = noAds;
    panel->doubleRewardLevelUpNoAds =
        uibuild::Button("doubleRewardLevelUpNoAds", &noAds->transform(), {0.5f, 0.5f}, {0, 0}, {300, 70},
                        "x2 Reward", {0.3f, 0.75f, 0.3f, 1});
    context.prewarmPanels->emplace_back(parts.panel);
    return panel;
}

}  // namespace

void LevelUpPanelBuilder::Build(GameSceneContext& context) {
    ExperiencePanel* panel = LevelUpPanel(context);
    context.levelUpPanel = panel->uiPanel;
}
