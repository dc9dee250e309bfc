/*
 * Builds two separate pieces of quest UI on the game canvas: the panel with the current goal and
 * its reward, and the banner for a completed quest. The panel's widgets go into the fields of a
 * QuestPanel, the banner's into a QuestCompletePanel, and both sets of texts start empty where
 * they depend on the quest. The claim button has two faces laid over each other, and its starting
 * state is the one for a quest still in progress.
 */
#include "scenes/QuestPanelBuilder.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "progression/QuestCompletePanel.h"
#include "progression/QuestPanel.h"
#include "scenes/GameLauncher.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "ui/UI_Panel.h"

namespace {

using engine::GameObject;
using engine::Transform;

constexpr glm::vec4 kDark{0.15f, 0.2f, 0.35f, 1};
constexpr glm::vec4 kNavy{0.1f, 0.16f, 0.32f, 1};
constexpr glm::vec4 kClaim{0.3f, 0.72f, 0.32f, 1};
constexpr glm::vec4 kWaiting{0.62f, 0.64f, 0.68f, 1};

// One face of the claim button, filling it: what it looks like while it can or cannot pay.
GameObject* ClaimFace(const std::string& name, Transform* button, glm::vec4 color, const std::string& label) {
    GameObject* face = uibuild::Object(name, button);
    face->GetComponent<engine::RectTransform>()->Stretch(3);
    // The faces cover the button, so neither the picture nor its label may catch the tap meant for
    // the button under them.
    uibuild::Image(face, color)->raycastTarget = false;
    engine::Text* text =
        uibuild::Text("Label", &face->transform(), {0.5f, 0.5f}, {0, 0}, {260, 60}, label, 28);
    text->bold = true;
    text->raycastTarget = false;
    return face;
}

void Panel(GameSceneContext& context) {
    uibuild::PanelParts parts = uibuild::Panel("QuestPanel", context.canvas, {640, 500}, "Quest");
    Transform* body = &parts.body->transform();
    auto* quest = parts.root->AddComponent<QuestPanel>();
    quest->uiPanel = parts.panel;
    quest->mainObj = parts.body;
    // A pointer to the launcher's save, not a copy, so the panel works on the same progress as the
    // rest of the game.
    quest->playerSave = &GameLauncher::playerSave();

    // The goal on a dark card, so that its gold figures read well.
    GameObject* goal = uibuild::Box("Goal", body, {0.5f, 1.0f}, {0, -130}, {560, 96});
    uibuild::Image(goal, kNavy);
    quest->questDescription =
        uibuild::Text("questDescription", &goal->transform(), {0.5f, 0.5f}, {0, 0}, {530, 88}, "", 28);
    quest->questDescription->bold = true;

    quest->progress = uibuild::FillBar("progress", body, {0.5f, 1.0f}, {0, -212}, {520, 40}, kClaim);
    // Same anchor, offset and size as the bar, so the figures lie on top of it. Move or resize the
    // two together.
    quest->progressText = uibuild::Text("progressText", body, {0.5f, 1.0f}, {0, -212}, {520, 40}, "", 24);
    quest->progressText->bold = true;

    // The reward: its picture and what it pays.
    GameObject* reward = uibuild::Box("Reward", body, {0.5f, 1.0f}, {0, -296}, {520, 84});
    uibuild::Image(reward, {0.9f, 0.88f, 0.8f, 1});
    Transform* r = &reward->transform();
    uibuild::Text("Caption", r, {0.0f, 0.5f}, {70, 0}, {120, 40}, "Reward", 24)->color = kDark;
    GameObject* icon = uibuild::Box("rewardImage", r, {0.0f, 0.5f}, {178, 0}, {64, 64});
    engine::Image* image = uibuild::Image(icon, engine::colors::white);
    image->raycastTarget = false;
    // The picture and amount fields are lists, and this layout gives each of them one entry, both
    // from the same reward row.
    quest->rewardImage.emplace_back(image);
    // The row is 520 wide and is filled from its left edge: with centred boxes the caption covers
    // 10 to 130, the picture 146 to 210 and the amount 220 to 510. A wider amount would leave the
    // card.
    engine::Text* amount = uibuild::Text("rewardText", r, {0.0f, 0.5f}, {365, 0}, {290, 56}, "", 28);
    amount->color = kDark;
    amount->bold = true;
    amount->alignment = engine::Text::Alignment::Left;
    quest->rewardText.emplace_back(amount);

    // "Body/Claim": green while the quest is complete, grey (and not interactable) until then.
    engine::Button* claim = uibuild::Button("Claim", body, {0.5f, 0.0f}, {0, 66}, {300, 76}, "", kDark);
    // The button's own label is hidden because each face brings its own. The lookup depends on the
    // button helper naming that child "Label".
    claim->gameObject()->transform().Find("Label")->gameObject()->SetActive(false);
    quest->claim = claim;
    quest->claimAvailableObj = ClaimFace("claimAvailableObj", claim->transform(), kClaim, "Claim");
    quest->claimNotAvailableObj =
        ClaimFace("claimNotAvailableObj", claim->transform(), kWaiting, "In progress");
    // The visible face and the interactable flag have to agree: here the grey face is left showing
    // and the button is off. Changing one without the other would show a green button that ignores
    // taps, or a grey one that takes them.
    quest->claimAvailableObj->SetActive(false);
    claim->interactable = false;

    // Published in the context so that builders that run later can reach the panel.
    context.questPanel = parts.panel;
    context.prewarmPanels->emplace_back(parts.panel);
}

// Over the top of the park, below the menu's top strip; taps go through it to the park.
void Banner(GameSceneContext& context) {
    // With a centred box 104 high, the offset of 60 leaves 60 - 52 = 8 units between the menu's
    // top strip and the banner's upper edge.
    GameObject* root = uibuild::Box("QuestCompletePanel", context.canvas, {0.5f, 1.0f},
                                    {0, -(uibuild::kMenuTop + 60)}, {720, 104});
    auto* banner = root->AddComponent<QuestCompletePanel>();
    // The visible part is a child of the object that carries the component, so it can be switched
    // off while the component's own object stays active.
    GameObject* show = uibuild::Object("showObj", &root->transform());
    show->GetComponent<engine::RectTransform>()->Stretch();
    uibuild::Image(show, {0.2f, 0.55f, 0.3f, 1})->raycastTarget = false;
    engine::Text* title =
        uibuild::Text("Title", &show->transform(), {0.5f, 1.0f}, {0, -24}, {680, 36}, "Quest complete!", 28);
    title->bold = true;
    title->color = {1.0f, 0.85f, 0.3f, 1};
    title->raycastTarget = false;
    banner->progressText =
        uibuild::Text("progressText", &show->transform(), {0.5f, 0.0f}, {0, 32}, {680, 44}, "", 24);
    banner->progressText->raycastTarget = false;
    banner->showObj = show;
}

}  // namespace

// The panel joins the prewarm list; the banner does not, as it has no UI_Panel of its own.
void QuestPanelBuilder::Build(GameSceneContext& context) {
    Panel(context);
    Banner(context);
}
