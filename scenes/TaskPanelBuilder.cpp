/*
 * Builds the task panel: a titled frame, a scrolling list and the prefab for the list's entries.
 * Build only prepares the container and gives TaskPanel the list's transform and the prefab; it
 * creates no entry itself. BuildEntry makes one entry with its progress bar, claim button, greyed
 * twin and finished mark, and stores them in the entry's TaskContent, so nobody has to search for
 * them by name. The context's canvas and prewarm list must be set beforehand.
 */
#include "scenes/TaskPanelBuilder.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/UIWidgets.h"
#include "progression/TaskContent.h"
#include "progression/TaskPanel.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "ui/UI_Panel.h"

namespace {

using engine::GameObject;
using engine::Transform;

const glm::vec4 kInk{0.15f, 0.2f, 0.35f, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec2 kEntrySize{820, 150};
// The reward button at the entry's right end; the goal and its bar fill the room left of it.
const glm::vec2 kButtonSize{220, 104};
// The centre is -220 / 2 - 20 = -130 from the entry's right edge, a margin of 20. The button's
// left edge is then at 820 - 240 = 580, 15 past the name and the bar, which end at 565.
const glm::vec2 kButtonAt{-kButtonSize.x * 0.5f - 20, 0};

engine::Text* Label(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                    const char* text = "", float fontSize = 24) {
    engine::Text* t = uibuild::Text(name, parent, anchor, offset, size, text, fontSize);
    t->color = kInk;
    t->raycastTarget = false;
    return t;
}

void Icon(const char* name, Transform* parent, glm::vec2 offset, float side, const char* sprite,
          glm::vec4 tint) {
    engine::Image* image =
        uibuild::Image(uibuild::Box(name, parent, {0, 0.5f}, offset, {side, side}), tint, sprite);
    image->raycastTarget = false;
}

// A reward button: the coins on the upper line, the gems below, each beside its icon.
struct RewardButton {
    engine::Button* button;
    engine::Text* coins;
    engine::Text* gems;
};
// Both looks of the button come from here and differ only in colours, so the amounts stay in the
// same place when one look replaces the other.
RewardButton Reward(const char* name, Transform* entry, glm::vec4 face, glm::vec4 ink, glm::vec4 iconTint) {
    GameObject* go = uibuild::ImageBox(name, entry, {1, 0.5f}, kButtonAt, kButtonSize, face);
    auto* button = go->AddComponent<engine::Button>();
    Transform* t = &go->transform();
    // One row of icon and amount, with y measured from the button's middle. At 23 and -23 the
    // 40-high texts reach 43 either way, inside the half height of 52.
    auto line = [&](const char* icon, const char* sprite, const char* text, float y) {
        Icon(icon, t, {34, y}, 36, sprite, iconTint);
        engine::Text* amount = Label(text, t, {0, 0.5f}, {132, y}, {150, 40}, "", 26);
        amount->alignment = engine::Text::Alignment::Left;
        amount->bold = true;
        amount->color = ink;
        return amount;
    };
    engine::Text* coins = line("CoinIcon", "icon_coin", "CoinText", 23);
    engine::Text* gems = line("GemIcon", "icon_gem", "GemText", -23);
    return {button, coins, gems};
}

GameObject* BuildEntry(Transform* parent) {
    // The zero offset is only a starting value: the list's LayoutGroup places the entry.
    GameObject* root = uibuild::ImageBox("TaskEntry", parent, {0.5f, 1.0f}, {0, 0}, kEntrySize, kWhite);
    Transform* t = &root->transform();
    auto* entry = root->AddComponent<TaskContent>();
    Icon("Icon", t, {70, 0}, 86, "icon_star", kWhite);

    engine::Text* name = Label("Name", t, {0, 1}, {355, -42}, {420, 44}, "", 28);
    name->alignment = engine::Text::Alignment::Left;
    name->bold = true;
    entry->taskName = name;
    // Shared by the bar and its text, so the value lies exactly over the bar; the text is created
    // second to be drawn on top.
    const glm::vec2 barAt{355, 44}, barSize{420, 36};
    entry->taskProcessFill = uibuild::FillBar("Process", t, {0, 0}, barAt, barSize, {0.3f, 0.7f, 0.35f, 1});
    engine::Text* process = Label("ProcessText", t, {0, 0}, barAt, barSize, "", 22);
    process->color = kWhite;
    process->bold = true;
    entry->taskProcess = process;

    // Green while the rank can be claimed; greyed, with the same reward, until then.
    RewardButton ready = Reward("ReadyButton", t, {0.2f, 0.6f, 0.28f, 1}, kWhite, kWhite);
    entry->taskGetRewardReadyButton = ready.button;
    entry->taskGetCoinRewardReadyText = ready.coins;
    entry->taskGetGemRewardReadyText = ready.gems;
    RewardButton notReady = Reward("NotReadyButton", t, {0.8f, 0.8f, 0.82f, 1}, {0.4f, 0.42f, 0.48f, 1},
                                   {0.75f, 0.75f, 0.75f, 1});
    notReady.button->interactable = false;  // nothing to claim yet
    entry->taskGetRewardNotReadyButton = notReady.button;
    entry->taskGetCoinRewardText = notReady.coins;
    entry->taskGetGemRewardText = notReady.gems;

    // Every rank collected: the mark stands where the buttons were.
    GameObject* max =
        uibuild::ImageBox("MaxLevel", t, {1, 0.5f}, kButtonAt, kButtonSize, {0.6f, 0.5f, 0.9f, 1});
    engine::Text* maxText = Label("Text", &max->transform(), {0.5f, 0.5f}, {0, 0}, kButtonSize, "MAX", 30);
    maxText->color = kWhite;
    maxText->bold = true;
    max->SetActive(false);
    entry->maxLevelObject = max;
    return root;
}

}  // namespace

void TaskPanelBuilder::Build(GameSceneContext& context) {
    uibuild::PanelParts parts = uibuild::Panel("TaskPanel", context.canvas, {900, 800}, "Achievements");
    auto* panel = parts.root->AddComponent<TaskPanel>();

    // Moved down by 36 in the 800-high body, the list leaves 104 free above it for the title and
    // 32 below.
    GameObject* list = uibuild::Box("List", &parts.body->transform(), {0.5f, 0.5f}, {0, -36}, {840, 664});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->content = list;
    // Each entry takes 150 + 12: four need 636 and fit into the list's 664, while a fifth has to
    // be scrolled to.
    list->AddComponent<engine::LayoutGroup>()->spacing = 12;
    panel->contentAcheivementParent = &list->transform();
    panel->taskContent = engine::Prefab("TaskEntry", BuildEntry);

    context.prewarmPanels->emplace_back(parts.panel);
    context.taskPanel = parts.panel;
}
