/*
 * Sets up the guests' gift bubbles and the panel that goes with them. The bubble is described by a
 * prefab around a building function and given to the emoji manager. The panel reuses the reward
 * order layout and adds a "No Thanks" button to it.
 */
#include "scenes/EmojiPanelBuilder.h"

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "rewards/Emoji.h"
#include "rewards/EmojiPanel.h"
#include "rewards/GuestEmojiManager.h"
#include "scenes/GameSceneContext.h"
#include "scenes/RewardOrderPanelBuilder.h"
#include "scenes/UIBuild.h"
#include "ui/UI_Panel.h"

namespace {

using engine::GameObject;
using engine::Transform;

// The bubble in layout units; the manager scales the bubble to a tenth, so 18 units are
// 1.8 metres over the visitor's head.
constexpr float kBubble = 18.0f;

// A look of the bubble: the speech bubble and the picture in it.
GameObject* Look(const char* name, Transform* bubble, glm::vec4 color, const char* picture,
                 engine::Image** pictureImage = nullptr) {
    GameObject* look = uibuild::Object(name, bubble);
    look->GetComponent<engine::RectTransform>()->Stretch();
    uibuild::Image(look, color, "emoji/bubble");
    // Wrapped in std::string so that the characters are compared; comparing two char pointers
    // would test addresses.
    GameObject* inner =
        uibuild::Object(name == std::string("normalEmoji") ? "emojiImage" : "Picture", &look->transform());
    auto* rect = inner->GetComponent<engine::RectTransform>();
    // A margin of 18 * 0.2 = 3.6 units keeps the picture inside the bubble, and the next line
    // lifts it by 1.08.
    rect->Stretch(kBubble * 0.2f);
    rect->anchoredPosition.y = kBubble * 0.06f;
    engine::Image* image = uibuild::Image(inner, engine::colors::white, picture);
    // Only the normal look asks for its image back, so that Emoji can reach it; the video and
    // heart pictures stay as built.
    if (pictureImage) *pictureImage = image;
    return look;
}

GameObject* MakeBubble(Transform* parent) {
    GameObject* root = GameObject::Create("Emoji", parent);
    root->SetTag("Emoji");
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {kBubble, kBubble};
    // The pivot at the bottom centre makes the bubble rise from its object's position. The
    // collider's centre, 9 units up, matches that.
    rect->pivot = {0.5f, 0.0f};
    root->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->center = {0, kBubble * 0.5f, 0};
    collider->size = glm::vec3(kBubble);
    auto* emoji = root->AddComponent<Emoji>();
    engine::Image* picture = nullptr;
    emoji->normalEmoji =
        Look("normalEmoji", &root->transform(), engine::colors::white, "emoji/happy", &picture);
    emoji->emojiImage = picture;
    emoji->videoEmoji = Look("videoEmoji", &root->transform(), {1.0f, 0.93f, 0.6f, 1}, "video");
    emoji->heartEmoji = Look("heartEmoji", &root->transform(), {1.0f, 0.9f, 0.92f, 1}, "icon_heart");
    return root;
}

}  // namespace

engine::Prefab EmojiPanelBuilder::BubbleTemplate() {
    // Wraps the function, not a finished bubble, so nothing is created in the scene at this point.
    return engine::Prefab("EmojiBubble", MakeBubble);
}

void EmojiPanelBuilder::Build(GameSceneContext& context) {
    auto* manager = GameObject::Create("GuestEmojiManager")->AddComponent<GuestEmojiManager>();
    manager->bubbleTemplate = BubbleTemplate();

    uibuild::PanelParts parts =
        uibuild::Panel("EmojiPanel", context.canvas,
                       {RewardOrderPanelBuilder::kWidth, RewardOrderPanelBuilder::kHeight}, "A Guest's Gift");
    auto* panel = parts.root->AddComponent<EmojiPanel>();
    // Lays out the shared parts first; the prompt area fetched next is where the refusal button
    // goes.
    RewardOrderPanelBuilder::Build(parts, *panel, "Collect");
    GameObject* noThanks = uibuild::Object("noThanksObj", RewardOrderPanelBuilder::Prompt(parts));
    // Fills the prompt, so the button's bottom anchor refers to the prompt's lower edge.
    noThanks->GetComponent<engine::RectTransform>()->Stretch();
    panel->noThanksObj = noThanks;
    panel->noThanksButton = uibuild::Button("noThanksButton", &noThanks->transform(), {0.5f, 0.0f}, {0, 42},
                                            {220, 52}, "No Thanks", {0.62f, 0.64f, 0.68f, 1});
    // Hiding this parent hides the button with it.
    noThanks->SetActive(false);
    // The context gets no pointer of its own to this panel here, just the prewarm entry.
    context.prewarmPanels->emplace_back(parts.panel);
}
