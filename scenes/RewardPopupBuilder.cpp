/*
 * Creates the object that owns the reward labels and gives it the recipe for one label. MakeLabel
 * builds a small world-space canvas with a coin and an empty text, and links that text to the
 * Reward component on the label's root. The recipe is passed as a function inside a Prefab, so
 * further labels can be made from it under a chosen parent.
 */
#include "scenes/RewardPopupBuilder.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "park/FaceCameraEntity.h"
#include "rewards/Reward.h"
#include "rewards/RewardPopup.h"
#include "scenes/UIBuild.h"

namespace {

using engine::GameObject;

// World units per canvas unit: a label 240 units wide is 8.4 units over the ride.
constexpr float kLabelScale = 0.035f;

GameObject* MakeLabel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("Reward", parent);
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {240, 80};
    rect->pivot = {0.5f, 0.0f};  // standing on its point, clear of the ride's queue counter below
    root->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    // Everything below is laid out in canvas units and shrunk here: the height of 80 becomes 80 *
    // 0.035 = 2.8 world units.
    root->transform().SetLocalScale(glm::vec3(kLabelScale));
    root->AddComponent<FaceCameraEntity>();
    auto* label = root->AddComponent<Reward>();
    GameObject* coin = uibuild::Box("Icon", &root->transform(), {0, 0.5f}, {40, 0}, {60, 60});
    uibuild::Image(coin, {1, 1, 1, 1}, "icon_coin")->raycastTarget = false;
    engine::Text* text = uibuild::Text("Text", &root->transform(), {0.5f, 0.5f}, {30, 0}, {170, 80}, "", 48);
    text->bold = true;
    text->color = {1.0f, 0.86f, 0.25f, 1};
    text->alignment = engine::Text::Alignment::Left;
    text->raycastTarget = false;
    // The amount is written through this field, so the text has to be linked before the label is
    // used.
    label->popupText = text;
    return root;
}

}  // namespace

void RewardPopupBuilder::Build(GameSceneContext&) {
    GameObject* go = GameObject::Create("RewardPopup");
    auto* popup = go->AddComponent<RewardPopup>();
    popup->rewardPopup = engine::Prefab("RewardPopupLabel", MakeLabel);
}
