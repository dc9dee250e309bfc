#include "scenes/UpgradePanelBuilder.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Prefab.h"
#include "engine/UIWidgets.h"
#include "park/RapidUpgrade.h"
#include "park/UpgradeButton.h"
#include "park/UpgradePanel.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "ui/UI_Panel.h"

namespace {

using engine::GameObject;
using engine::Transform;

const glm::vec4 kInk{0.15f, 0.2f, 0.35f, 1};
const glm::vec2 kCardSize{820, 190};

engine::Text* Label(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                    const char* text = "", float fontSize = 22) {
    engine::Text* t = uibuild::Text(name, parent, anchor, offset, size, text, fontSize);
    t->color = kInk;
    return t;
}

GameObject* Part(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                 glm::vec4 color) {
    GameObject* go = uibuild::Box(name, parent, anchor, offset, size);
    uibuild::Image(go, color);
    return go;
}

// The parts both templates share: icon, name, level, the price button with its currency
// icons, and the can / cannot afford signs.
UpgradeButton* CardBase(const char* name, Transform* parent, glm::vec4 color) {
    GameObject* root = uibuild::Box(name, parent, {0.5f, 1.0f}, {0, 0}, kCardSize);
    uibuild::Image(root, color);
    Transform* t = &root->transform();
    auto* card = root->AddComponent<UpgradeButton>();
    card->structuresImage =
        uibuild::Image(uibuild::Box("Icon", t, {0, 0.5f}, {80, 0}, {120, 120}), {1, 1, 1, 1});
    card->nameText = {Label("Name", t, {0, 1}, {300, -30}, {300, 36}, "", 28)};
    card->levelTextShort = {Label("Level", t, {0, 1}, {520, -30}, {120, 36})};
    engine::Button* button = uibuild::Button("Button", t, {1, 0.5f}, {-120, -10}, {200, 80}, "");
    card->upgradeButton = button;
    card->upgradeCost = {
        button->gameObject()->transform().Find("Label")->gameObject()->GetComponent<engine::Text>()};
    Transform* bt = &button->gameObject()->transform();
    card->objsSoftCurrencyIcon = {uibuild::Box("CoinIcon", bt, {0, 0.5f}, {24, 0}, {32, 32})};
    uibuild::Image(card->objsSoftCurrencyIcon[0].get(), {1, 0.85f, 0.2f, 1}, "icons/coin");
    card->objsHardCurrencyIcon = {uibuild::Box("GemIcon", bt, {0, 0.5f}, {24, 0}, {32, 32})};
    uibuild::Image(card->objsHardCurrencyIcon[0].get(), {0.4f, 0.8f, 1, 1}, "icons/gem");
    card->canUpgradeDisplay = Part("Can", t, {1, 0}, {-120, 30}, {200, 24}, {0.3f, 0.75f, 0.35f, 1});
    card->cannotUpgradeDisplay = Part("Cannot", t, {1, 0}, {-120, 30}, {200, 24}, {0.75f, 0.3f, 0.3f, 1});
    return card;
}

GameObject* BuildUpgradeCard(Transform* parent) {
    UpgradeButton* card = CardBase("UpgradeCard", parent, {1, 1, 1, 1});
    card->isRapidTap = true;
    Transform* t = card->transform();
    card->durationText = Label("Duration", t, {0, 0.5f}, {230, 10}, {100, 28});
    card->durationTextAddition = Label("DurationAdd", t, {0, 0.5f}, {230, -20}, {100, 24}, "", 18);
    card->ticketPriceText = Label("TicketPrice", t, {0, 0.5f}, {340, 10}, {100, 28});
    card->ticketPriceTextAddition = Label("TicketPriceAdd", t, {0, 0.5f}, {340, -20}, {100, 24}, "", 18);
    card->capacityText = Label("Capacity", t, {0, 0.5f}, {450, 10}, {80, 28});
    card->capacityTextAddition = Label("CapacityAdd", t, {0, 0.5f}, {450, -20}, {80, 24}, "", 18);
    card->queueGroup = uibuild::Box("Queue", t, {0, 0.5f}, {540, 0}, {80, 60});
    card->queueText = Label("Text", &card->queueGroup->transform(), {0.5f, 0.5f}, {0, 10}, {80, 28});
    card->queueTextAddition =
        Label("Add", &card->queueGroup->transform(), {0.5f, 0.5f}, {0, -20}, {80, 24}, "", 18);
    card->unloadGroup = uibuild::Box("Unload", t, {0, 0.5f}, {620, 0}, {80, 60});
    card->unloadText = Label("Text", &card->unloadGroup->transform(), {0.5f, 0.5f}, {0, 10}, {80, 28});
    card->unloadTextAddition =
        Label("Add", &card->unloadGroup->transform(), {0.5f, 0.5f}, {0, -20}, {80, 24}, "", 18);

    card->milestoneRewardGroup = uibuild::Box("Milestone", t, {0, 0}, {400, 28}, {380, 40});
    Transform* m = &card->milestoneRewardGroup->transform();
    card->rewardAtLevelText = Label("RewardAtLevel", m, {0, 0.5f}, {40, 0}, {80, 28}, "", 18);
    card->rewardText = {Label("Reward", m, {1, 0.5f}, {-30, 0}, {60, 28}, "", 18)};
    GameObject* bar = Part("Bar", m, {0.5f, 0.5f}, {0, 0}, {200, 20}, {0.1f, 0.1f, 0.15f, 0.85f});
    card->expGainSlider = bar->AddComponent<engine::Slider>();
    card->levelTextShortInFill =
        Label("LevelInFill", &bar->transform(), {0.5f, 0.5f}, {0, 0}, {200, 20}, "", 16);
    card->expGainParticle = bar->AddComponent<engine::ParticleSystem>();

    card->maxUpgradeDisplay = Part("Max", t, {1, 0.5f}, {-120, -10}, {200, 80}, {0.6f, 0.5f, 0.9f, 1});
    Label("Text", &card->maxUpgradeDisplay->transform(), {0.5f, 0.5f}, {0, 0}, {200, 80}, "MAX", 30);
    card->maxUpgradeDisplay->SetActive(false);

    auto* rapid = card->upgradeButton->gameObject()->AddComponent<RapidUpgrade>();
    rapid->btn = card;
    return card->gameObject();
}

GameObject* BuildLockedCard(Transform* parent) {
    UpgradeButton* card = CardBase("UpgradeCardLocked", parent, {0.9f, 0.9f, 0.92f, 1});
    Transform* t = card->transform();
    card->rewardText = {Label("Reward", t, {0, 0.5f}, {420, -10}, {360, 60}, "", 20)};
    card->objUnlockedDisplay = Part("Unlocked", t, {0, 1}, {90, -20}, {80, 24}, {0.95f, 0.6f, 0.2f, 1});
    Label("Text", &card->objUnlockedDisplay->transform(), {0.5f, 0.5f}, {0, 0}, {80, 24}, "NEW", 16);
    card->noRequirementDisplay = Part("LevelReq", t, {0, 0}, {80, 28}, {120, 32}, {0.2f, 0.25f, 0.4f, 1});
    card->txtLevelReq =
        Label("Text", &card->noRequirementDisplay->transform(), {0.5f, 0.5f}, {0, 0}, {120, 32});
    card->txtLevelReq->color = {1, 1, 1, 1};
    card->objsLockedDisplay = {
        Part("Locked", t, {0.5f, 0.5f}, {0, 0}, kCardSize, {0.1f, 0.1f, 0.15f, 0.35f})};
    GameObject* special = Part("Special", t, {0.5f, 0.5f}, {0, 0}, kCardSize, {0.55f, 0.35f, 0.1f, 0.25f});
    card->objsSpecial = {special};
    card->btnRepair = uibuild::Button("Repair", &special->transform(), {1, 0.5f}, {-120, -10}, {200, 80},
                                      "Repair", {0.9f, 0.5f, 0.1f, 1});
    return card->gameObject();
}

}  // namespace

void UpgradePanelBuilder::Build(GameSceneContext& context) {
    uibuild::PanelParts parts = uibuild::Panel("UpgradePanel", context.canvas, {900, 800}, "Attractions");
    Transform* body = &parts.body->transform();
    auto* panel = parts.root->AddComponent<UpgradePanel>();
    panel->uiPanel = parts.panel;
    panel->parkLevelText = Label("ParkLevel", body, {0, 1}, {180, -90}, {300, 36}, "", 26);
    panel->parkLevelExpText = Label("ParkExp", body, {1, 1}, {-180, -90}, {300, 36});
    GameObject* expBar = Part("ExpBar", body, {0.5f, 1}, {0, -125}, {780, 18}, {0.1f, 0.1f, 0.15f, 0.85f});
    panel->expGainSlider = expBar->AddComponent<engine::Slider>();
    panel->expGainParticle = expBar->AddComponent<engine::ParticleSystem>();

    GameObject* list = uibuild::Box("List", body, {0.5f, 0.5f}, {0, -60}, {840, 620});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->content = list;
    auto* layout = list->AddComponent<engine::LayoutGroup>();
    layout->spacing = 12;
    Transform* l = &list->transform();

    // Hidden until a prestige is offered.
    GameObject* prestige = Part("PrestigeCard", l, {0.5f, 1}, {0, 0}, kCardSize, {0.85f, 0.85f, 0.95f, 1});
    Transform* p = &prestige->transform();
    Label("Title", p, {0, 1}, {200, -36}, {360, 40}, "Prestige", 30);
    panel->prestigeAtLevelText = Label("AtLevel", p, {0, 0.5f}, {260, -20}, {480, 32});
    panel->prestigeButton = uibuild::Button("PrestigeButton", p, {1, 0.5f}, {-120, 0}, {200, 80}, "Prestige",
                                            {0.55f, 0.4f, 0.85f, 1});
    panel->prestigeLockButton = Part("Lock", p, {0.5f, 0.5f}, {0, 0}, kCardSize, {0.1f, 0.1f, 0.15f, 0.4f});
    panel->prestigeCard = prestige;
    prestige->SetActive(false);

    panel->objCurrentAttractions =
        Label("CurrentAttractions", l, {0.5f, 1}, {0, 0}, {820, 40}, "Current Attractions", 26)->gameObject();
    panel->objAttractions =
        Label("Attractions", l, {0.5f, 1}, {0, 0}, {820, 40}, "Attractions", 26)->gameObject();
    panel->objSecretAttractions =
        Label("SecretAttractions", l, {0.5f, 1}, {0, 0}, {820, 40}, "Secret Attractions", 26)->gameObject();
    panel->objSecretAttractions->SetActive(false);
    panel->parentCurrentAttractions = l;
    panel->parentAttractions = l;
    panel->parentSecretAttractions = l;
    panel->upgradeContent = engine::Prefab("UpgradeCard", BuildUpgradeCard);
    panel->upgradeContentLocked = engine::Prefab("UpgradeCardLocked", BuildLockedCard);
    context.prewarmPanels->emplace_back(parts.panel);
    context.upgradePanel = parts.panel;
    context.upgradeList = panel;
    context.upgradeScroll = scroll;
}
