/*
 * Builds the upgrade panel's widget tree and fills in the references that UpgradePanel and the
 * UpgradeButton cards work through; no game figures are read here, so most texts start empty.
 * Build lays out the header, the experience bar and one scrolling list, then registers two card
 * templates as builder functions. Both templates start from CardBase, which makes the ride's name,
 * level and price button, and then add their own parts. Siblings made later are drawn over earlier
 * ones, so the order of creation matters wherever parts overlap. At the end the finished panel is
 * published through the context.
 */
#include "scenes/UpgradePanelBuilder.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "ui/RapidUpgrade.h"
#include "ui/UI_Panel.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"

namespace {

using engine::GameObject;
using engine::Transform;

const glm::vec4 kInk{0.15f, 0.2f, 0.35f, 1};
const glm::vec4 kGain{0.18f, 0.6f, 0.25f, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec2 kCardSize{820, 190};
// The price button at the card's right end; the figures stand in columns left of it.
constexpr float kButtonWidth = 180;
constexpr float kColumnWidth = 84;
// Column centres are measured from the card's left edge. The fifth figure is centred at 205 + 4 *
// 88 = 557 and ends at 599, short of the price button, which starts at 820 - 200 = 620. Widening a
// column or adding a sixth breaks that.
constexpr float kFirstColumn = 205;
constexpr float kColumnStep = 88;

// Text in the panel's ink colour; callers that need another colour or alignment change the
// returned component.
engine::Text* Label(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                    const char* text = "", float fontSize = 22) {
    engine::Text* t = uibuild::Text(name, parent, anchor, offset, size, text, fontSize);
    t->color = kInk;
    return t;
}

engine::Image* Icon(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 offset, float side,
                    const char* sprite, glm::vec4 tint = kWhite) {
    engine::Image* image =
        uibuild::Image(uibuild::Box(name, parent, anchor, offset, {side, side}), tint, sprite);
    // Icons are decoration: with this off, a tap on one reaches the button beneath it.
    image->raycastTarget = false;
    return image;
}

// A price text beside the currency icon, clear of it.
void PriceLabel(engine::Text* text) {
    auto* rt = text->gameObject()->GetComponent<engine::RectTransform>();
    rt->Stretch();
    // Narrowing by 56 and shifting by 22 moves the left edge in by 28 + 22 = 50 and the right edge
    // by 28 - 22 = 6. The icon is centred at 30 and 36 wide, so it ends at 48, just before the
    // text.
    rt->sizeDelta.x = -56;
    rt->anchoredPosition.x = 22;
    text->fontSize = 26;
    text->bold = true;
}

// One figure of the card: its sign above, the value, and the gain of the next level below,
// centred on `x`. Parts are named <name>Icon, <name> and <name>Add, or within a group of
// their own Icon, Text and Add.
struct Figure {
    engine::Text* value;
    engine::Text* gain;
};
// The three parts stack around the anchor's height without overlapping: the icon covers 11 to 43,
// the value -18 to 10 and the gain -38 to -18. Changing one height means moving its neighbours.
Figure FigureParts(const std::string& icon, const std::string& value, const std::string& gain,
                   Transform* parent, glm::vec2 anchor, float x, const char* sprite) {
    Icon(icon.c_str(), parent, anchor, {x, 27}, 32, sprite);
    engine::Text* v = Label(value.c_str(), parent, anchor, {x, -4}, {kColumnWidth, 28});
    v->bold = true;
    engine::Text* g = Label(gain.c_str(), parent, anchor, {x, -28}, {kColumnWidth, 20}, "", 17);
    g->color = kGain;
    return {v, g};
}
float Column(int column) {
    return kFirstColumn + kColumnStep * static_cast<float>(column);
}
// For figures that stay on the card: the parts are direct children of the card, and x counts from
// its left edge.
Figure CardFigure(const std::string& name, Transform* card, int column, const char* sprite) {
    return FigureParts(name + "Icon", name, name + "Add", card, {0, 0.5f}, Column(column), sprite);
}
// A figure the card shows only for some rides: its parts in a group the card switches.
GameObject* FigureGroup(const char* name, Transform* card, int column, const char* sprite,
                        engine::Ref<engine::Text>& value, engine::Ref<engine::Text>& gain) {
    // The group's box takes the column position, and its parts sit at x 0 from the box's centre,
    // so the figure lands where CardFigure would put it. The two texts go back through the
    // reference parameters and the group is returned for the card to switch.
    GameObject* group = uibuild::Box(name, card, {0, 0.5f}, {Column(column), 0}, {kColumnWidth, 80});
    Figure f = FigureParts("Icon", "Text", "Add", &group->transform(), {0.5f, 0.5f}, 0, sprite);
    value = f.value;
    gain = f.gain;
    return group;
}

// The parts both templates share: icon, name, level, the price button with its currency
// icons, and its can / cannot afford looks.
UpgradeButton* CardBase(const char* name, Transform* parent, glm::vec4 color) {
    // Anchored at the top centre with no offset, because the card is a row of a list that has a
    // LayoutGroup.
    GameObject* root = uibuild::Box(name, parent, {0.5f, 1.0f}, {0, 0}, kCardSize);
    uibuild::Image(root, color);
    Transform* t = &root->transform();
    auto* card = root->AddComponent<UpgradeButton>();
    card->structuresImage =
        uibuild::Image(uibuild::Box("Icon", t, {0, 0.5f}, {80, 0}, {110, 110}), {1, 1, 1, 1});
    card->structuresImage->raycastTarget = false;
    engine::Text* rideName = Label("Name", t, {0, 1}, {310, -32}, {300, 40}, "", 28);
    rideName->alignment = engine::Text::Alignment::Left;
    rideName->bold = true;
    // The name, level, price and currency icon fields are lists, so one value can be shown in
    // several places; the price and the icons get a second entry below.
    card->nameText = {rideName};
    engine::Text* level = Label("Level", t, {0, 1}, {520, -32}, {100, 40}, "", 24);
    level->alignment = engine::Text::Alignment::Left;
    card->levelTextShort = {level};

    // The button: blue while it cannot be used (a locked ride shows its price greyed), a
    // green face when the player can pay, grey with the price in red when not.
    engine::Button* button =
        uibuild::Button("Button", t, {1, 0.5f}, {-kButtonWidth * 0.5f - 20, -10}, {kButtonWidth, 84}, "");
    card->upgradeButton = button;
    Transform* bt = &button->gameObject()->transform();
    card->canUpgradeDisplay =
        uibuild::ImageBox("Can", bt, {0.5f, 0.5f}, {0, 0}, {kButtonWidth, 84}, {0.2f, 0.6f, 0.28f, 1});
    card->canUpgradeDisplay->GetComponent<engine::Image>()->raycastTarget = false;
    // The green face is created after the button's label, so it would cover the price; as first
    // sibling it is drawn beneath the label and the icons.
    card->canUpgradeDisplay->transform().SetAsFirstSibling();
    // Depends on uibuild::Button naming its text child "Label"; the button was made with an empty
    // caption so that this text can serve as the price.
    auto* price = bt->Find("Label")->gameObject()->GetComponent<engine::Text>();
    PriceLabel(price);
    card->upgradeCost = {price};
    // Coin and gem occupy the same spot, so just one of the two is meant to be visible at a time.
    card->objsSoftCurrencyIcon = {Icon("CoinIcon", bt, {0, 0.5f}, {30, 0}, 36, "icons/coin")->gameObject()};
    card->objsHardCurrencyIcon = {Icon("GemIcon", bt, {0, 0.5f}, {30, 0}, 36, "icons/gem")->gameObject()};
    GameObject* cannot =
        uibuild::ImageBox("Cannot", bt, {0.5f, 0.5f}, {0, 0}, {kButtonWidth, 84}, {0.8f, 0.8f, 0.82f, 1});
    cannot->GetComponent<engine::Image>()->raycastTarget = false;
    // Being the last child, this face covers the label and icons beneath it, which is why it
    // carries its own price and icons.
    card->cannotUpgradeDisplay = cannot;
    Transform* ct = &cannot->transform();
    const glm::vec4 faded{0.75f, 0.75f, 0.75f, 1};
    // Appended to the same lists as the icons on the green face, so a switch of currency reaches
    // both faces.
    card->objsSoftCurrencyIcon.emplace_back(
        Icon("CoinIcon", ct, {0, 0.5f}, {30, 0}, 36, "icons/coin", faded)->gameObject());
    card->objsHardCurrencyIcon.emplace_back(
        Icon("GemIcon", ct, {0, 0.5f}, {30, 0}, 36, "icons/gem", faded)->gameObject());
    engine::Text* cannotPrice = uibuild::Text("Price", ct, {0.5f, 0.5f}, {0, 0}, {kButtonWidth, 84}, "");
    PriceLabel(cannotPrice);
    cannotPrice->color = {0.78f, 0.1f, 0.1f, 1};
    // Both faces' prices are in this list; leaving this one out would keep the red price empty.
    card->upgradeCost.emplace_back(cannotPrice);
    return card;
}

// Template for a ride that can be upgraded: the shared base plus five figures, the milestone row,
// the "MAX" face and rapid tapping.
GameObject* BuildUpgradeCard(Transform* parent) {
    UpgradeButton* card = CardBase("UpgradeCard", parent, {1, 1, 1, 1});
    // Goes with the RapidUpgrade component added at the end of this function; the locked card has
    // neither.
    card->isRapidTap = true;
    Transform* t = card->transform();
    Figure duration = CardFigure("Duration", t, 0, "icons/stat/duration");
    card->durationText = duration.value;
    card->durationTextAddition = duration.gain;
    Figure ticket = CardFigure("TicketPrice", t, 1, "icons/stat/ticket");
    card->ticketPriceText = ticket.value;
    card->ticketPriceTextAddition = ticket.gain;
    Figure capacity = CardFigure("Capacity", t, 2, "icons/stat/capacity");
    card->capacityText = capacity.value;
    card->capacityTextAddition = capacity.gain;
    // Queue and unload are groups, unlike the first three figures, so each can be hidden with its
    // icon and gain in one go. Hiding one leaves its column blank, since the positions are fixed.
    card->queueGroup =
        FigureGroup("Queue", t, 3, "icons/stat/queue", card->queueText, card->queueTextAddition);
    card->unloadGroup =
        FigureGroup("Unload", t, 4, "icons/stat/unload", card->unloadText, card->unloadTextAddition);

    // The next milestone: the bar towards it with the level inside, its level, and its gems.
    // The next milestone: the level now, the bar towards the milestone, its level and gems.
    card->milestoneRewardGroup = uibuild::Box("Milestone", t, {0, 0}, {375, 30}, {430, 36});
    Transform* m = &card->milestoneRewardGroup->transform();
    // Offsets in this row count from the left edge of its 430 units: the level covers 0 to 60, the
    // bar 66 to 266, the milestone's level 274 to 344, the gem 348 to 376 and the reward 382 to
    // 428. The row itself ends at 590 on the card, before the price button.
    card->levelTextShortInFill = Label("LevelInFill", m, {0, 0.5f}, {30, 0}, {60, 32}, "", 20);
    card->levelTextShortInFill->alignment = engine::Text::Alignment::Left;
    GameObject* bar = uibuild::ImageBox("Bar", m, {0, 0.5f}, {166, 0}, {200, 22}, {0.2f, 0.22f, 0.3f, 1});
    // The slider and the particles share the bar's object, so hiding the milestone group takes
    // them along.
    card->expGainSlider = bar->AddComponent<engine::Slider>();
    card->expGainSlider->interactable = false;  // it shows progress; nothing to drag
    card->expGainParticle = bar->AddComponent<engine::ParticleSystem>();
    card->rewardAtLevelText = Label("RewardAtLevel", m, {0, 0.5f}, {309, 0}, {70, 32}, "", 21);
    card->rewardAtLevelText->bold = true;
    Icon("GemIcon", m, {0, 0.5f}, {362, 0}, 28, "icons/currency/gem");
    engine::Text* gems = Label("Reward", m, {0, 0.5f}, {405, 0}, {46, 32}, "", 21);
    gems->alignment = engine::Text::Alignment::Left;
    gems->bold = true;
    card->rewardText = {gems};

    // Same place and size as the price button and created after it, so it hides the button
    // completely when shown.
    card->maxUpgradeDisplay = uibuild::ImageBox("Max", t, {1, 0.5f}, {-kButtonWidth * 0.5f - 20, -10},
                                                {kButtonWidth, 84}, {0.6f, 0.5f, 0.9f, 1});
    engine::Text* max = Label("Text", &card->maxUpgradeDisplay->transform(), {0.5f, 0.5f}, {0, 0},
                              {kButtonWidth, 84}, "MAX", 30);
    max->color = kWhite;
    max->bold = true;
    card->maxUpgradeDisplay->SetActive(false);

    // The component sits on the button's object, where the presses arrive, and reaches the card
    // through btn.
    auto* rapid = card->upgradeButton->gameObject()->AddComponent<RapidUpgrade>();
    rapid->btn = card;
    return card->gameObject();
}

// Template for a ride not yet owned: the shared base plus a descriptive text, badges and two
// overlays as large as the card.
GameObject* BuildLockedCard(Transform* parent) {
    UpgradeButton* card = CardBase("UpgradeCardLocked", parent, {0.9f, 0.9f, 0.92f, 1});
    Transform* t = card->transform();
    engine::Text* about = Label("Reward", t, {0, 0.5f}, {385, -22}, {440, 70}, "", 20);
    about->alignment = engine::Text::Alignment::Left;
    // The same field as the upgrade card's gem figure, but here it feeds a text 440 units wide,
    // from 165 to 605 on the card, so the two templates expect different content in it.
    card->rewardText = {about};
    card->objUnlockedDisplay =
        uibuild::ImageBox("Unlocked", t, {0, 1}, {90, -20}, {80, 26}, {0.88f, 0.35f, 0.12f, 1});
    // Label hands back its text, so the ink colour can be replaced by white in the same statement.
    Label("Text", &card->objUnlockedDisplay->transform(), {0.5f, 0.5f}, {0, 0}, {80, 26}, "NEW", 17)->color =
        kWhite;
    // The badge is the parent of txtLevelReq, so switching it also switches the level text.
    card->noRequirementDisplay =
        uibuild::ImageBox("LevelReq", t, {0, 0}, {80, 22}, {120, 30}, {0.2f, 0.25f, 0.4f, 1});
    card->txtLevelReq =
        Label("Text", &card->noRequirementDisplay->transform(), {0.5f, 0.5f}, {0, 0}, {120, 30});
    card->txtLevelReq->color = kWhite;
    card->txtLevelReq->bold = true;
    // A translucent veil over the entire card; coming after the base parts and the badges, it dims
    // them all, the price button included.
    card->objsLockedDisplay = {
        uibuild::ImageBox("Locked", t, {0.5f, 0.5f}, {0, 0}, kCardSize, {0.1f, 0.1f, 0.15f, 0.35f})};
    // Made after the veil and therefore drawn over it. The repair button is its child, placed
    // exactly over the price button, so it comes and goes with this overlay.
    GameObject* special =
        uibuild::ImageBox("Special", t, {0.5f, 0.5f}, {0, 0}, kCardSize, {0.55f, 0.35f, 0.1f, 0.25f});
    card->objsSpecial = {special};
    card->btnRepair =
        uibuild::Button("Repair", &special->transform(), {1, 0.5f}, {-kButtonWidth * 0.5f - 20, -10},
                        {kButtonWidth, 84}, "Repair", {0.9f, 0.5f, 0.1f, 1});
    return card->gameObject();
}

}  // namespace

// Needs context.canvas to exist and context.prewarmPanels to point at a list, as both are used
// directly.
void UpgradePanelBuilder::Build(GameSceneContext& context) {
    uibuild::PanelParts parts = uibuild::Panel("UpgradePanel", context.canvas, {900, 800}, "Attractions");
    Transform* body = &parts.body->transform();
    auto* panel = parts.root->AddComponent<UpgradePanel>();
    panel->uiPanel = parts.panel;
    panel->parkLevelText = Label("ParkLevel", body, {0, 1}, {180, -90}, {300, 36}, "", 26);
    panel->parkLevelExpText = Label("ParkExp", body, {1, 1}, {-180, -90}, {300, 36});
    GameObject* expBar =
        uibuild::ImageBox("ExpBar", body, {0.5f, 1}, {0, -125}, {780, 18}, {0.1f, 0.1f, 0.15f, 0.85f});
    panel->expGainSlider = expBar->AddComponent<engine::Slider>();
    // Shows progress only, like the bar on the cards; the player cannot drag it.
    panel->expGainSlider->interactable = false;
    panel->expGainParticle = expBar->AddComponent<engine::ParticleSystem>();

    // With the body 800 high, the list runs from 250 above its centre to 370 below. The experience
    // bar ends at 266, which leaves 16 between them, and the 820 wide cards keep 10 free on each
    // side.
    GameObject* list = uibuild::Box("List", body, {0.5f, 0.5f}, {0, -60}, {840, 620});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    // The list is its own scroll content: ScrollRect and LayoutGroup share one object, and the
    // rows are its direct children.
    scroll->content = list;
    auto* layout = list->AddComponent<engine::LayoutGroup>();
    layout->spacing = 12;
    Transform* l = &list->transform();

    // Hidden until a prestige is offered.
    GameObject* prestige =
        uibuild::ImageBox("PrestigeCard", l, {0.5f, 1}, {0, 0}, kCardSize, {0.85f, 0.85f, 0.95f, 1});
    Transform* p = &prestige->transform();
    Label("Title", p, {0, 1}, {200, -36}, {360, 40}, "Prestige", 30);
    panel->prestigeAtLevelText = Label("AtLevel", p, {0, 0.5f}, {260, -20}, {480, 32});
    panel->prestigeButton = uibuild::Button("PrestigeButton", p, {1, 0.5f}, {-120, 0}, {200, 80}, "Prestige",
                                            {0.55f, 0.4f, 0.85f, 1});
    // Covers the whole prestige card and is made after the button, so it dims the button too while
    // shown.
    panel->prestigeLockButton =
        uibuild::ImageBox("Lock", p, {0.5f, 0.5f}, {0, 0}, kCardSize, {0.1f, 0.1f, 0.15f, 0.4f});
    panel->prestigeCard = prestige;
    prestige->SetActive(false);

    panel->objCurrentAttractions =
        Label("CurrentAttractions", l, {0.5f, 1}, {0, 0}, {820, 40}, "Current Attractions", 26)->gameObject();
    panel->objAttractions =
        Label("Attractions", l, {0.5f, 1}, {0, 0}, {820, 40}, "Attractions", 26)->gameObject();
    panel->objSecretAttractions =
        Label("SecretAttractions", l, {0.5f, 1}, {0, 0}, {820, 40}, "Secret Attractions", 26)->gameObject();
    // The secret group's header starts hidden, while the other two headers are visible from the
    // beginning.
    panel->objSecretAttractions->SetActive(false);
    // All three groups have the same parent, so what assigns a card to a group is its place among
    // the siblings, after that group's header. Code that adds cards has to set that order.
    panel->parentCurrentAttractions = l;
    panel->parentAttractions = l;
    panel->parentSecretAttractions = l;
    // A template is a name and a function that builds the card under a given parent and returns
    // its root object; both builders must keep that signature.
    panel->upgradeContent = engine::Prefab("UpgradeCard", BuildUpgradeCard);
    panel->upgradeContentLocked = engine::Prefab("UpgradeCardLocked", BuildLockedCard);
    context.prewarmPanels->emplace_back(parts.panel);
    // Two different components on one root: upgradePanel is the UI_Panel that opens and closes,
    // upgradeList the UpgradePanel that holds the content's references.
    context.upgradePanel = parts.panel;
    context.upgradeList = panel;
    context.upgradeScroll = scroll;
}
