/*
 * Builds the shop panel and the not-enough-gems panel that lies over it. The shop's scrolling list
 * gets its empty, hidden groups straight away, while offers exist only as prefabs: View wraps
 * BuildView with a look and a tint, and IAPPanel receives one such template per kind of offer.
 * BuildView makes both the wide and the small layout and gives the parts to an IAPContent
 * component, with the optional ones switched off. Sizes depend on each other across the helpers,
 * so a change to a width or spacing has to be checked against the constants at the top.
 */
#include "scenes/IAPPanelBuilder.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "progression/LevelUpRewardSlot.h"
#include "scenes/GameLauncher.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "store/CannotBuyPanel.h"
#include "store/IAPAdditionalDescription.h"
#include "store/IAPContent.h"
#include "store/IAPContentRow.h"
#include "store/IAPController.h"
#include "store/IAPGroupContent.h"
#include "store/IAPPanel.h"
#include "ui/UI_Panel.h"

namespace {

using engine::GameObject;
using engine::Transform;

const glm::vec4 kInk{0.15f, 0.2f, 0.35f, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kBuy{0.2f, 0.6f, 0.28f, 1};
const glm::vec4 kHot{0.9f, 0.25f, 0.2f, 1};
const glm::vec4 kGroupTint{0.93f, 0.95f, 1, 1};
constexpr float kListWidth = 820;
// Three small views and the two gaps of 11 set in BuildRow fill the list exactly: 3 * 266 + 2 * 11
// = 820.
constexpr float kSmallWidth = 266;
constexpr float kSmallHeight = 300;
constexpr float kBigHeight = 230;

// Starts empty, for the owning component to fill, and lets taps through, so a caption does not
// block the button under it.
engine::Text* Label(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                    float fontSize, engine::Text::Alignment align = engine::Text::Alignment::Left) {
    engine::Text* t = uibuild::Text(name, parent, anchor, offset, size, "", fontSize);
    t->color = kInk;
    t->alignment = align;
    t->raycastTarget = false;
    return t;
}

// An 8 high strip with its centre 4 below the top edge, so it sits flush with that edge. It stops
// 4 short of either side: 812 wide on a big view, 258 on a small one.
GameObject* Frame(const char* name, Transform* parent, glm::vec2 size, glm::vec4 color) {
    GameObject* frame = uibuild::ImageBox(name, parent, {0.5f, 1}, {0, -4}, {size.x - 8, 8}, color);
    frame->GetComponent<engine::Image>()->raycastTarget = false;
    return frame;
}

// What a template carries beyond the parts every view has.
struct ViewLook {
    bool big = false;      // wide, with a description
    // Read for big views alone; on a small view it has no effect.
    bool slots = false;    // reward slots (the ride it unlocks, or its amounts) in place of bonus lines
    bool booster = false;  // the booster's multiplier over the picture
};

// The booster multiplier's four fonts, each outlined in its booster's colour.
std::vector<engine::Font> BoosterFonts() {
    // Ordered by rising multiplier. Views without the booster look are not given this list.
    return {{"booster_x2", {0.02f, 0.55f, 0.12f, 1}, 0.09f},
            {"booster_x4", {0.16f, 0.36f, 0.75f, 1}, 0.09f},
            {"booster_x8", {0.75f, 0.2f, 0.35f, 1}, 0.09f},
            {"booster_x10", {0.7f, 0.18f, 0.65f, 1}, 0.09f}};
}

// One reward slot: the picture, the amount (or the "NEW" badge of a ride) and the name.
LevelUpRewardSlot* RewardSlot(Transform* parent, int index) {
    // Centres at 98, 278 and 458 with a width of 176 give slots from 10 to 186, 190 to 366 and 370
    // to 546. The last one ends before the buy button, which starts at 590 on a big view.
    GameObject* go = uibuild::ImageBox("Slot" + std::to_string(index), parent, {0, 0},
                                       {98 + index * 180.0f, 38}, {176, 52}, {1, 1, 1, 0.75f});
    go->GetComponent<engine::Image>()->raycastTarget = false;
    Transform* t = &go->transform();
    auto* slot = go->AddComponent<LevelUpRewardSlot>();
    GameObject* icon = uibuild::Box("Icon", t, {0, 0.5f}, {24, 0}, {42, 42});
    slot->icon = uibuild::Image(icon, kWhite);
    slot->icon->raycastTarget = false;
    // The amount takes the upper half of the 52 high slot, from x 52, and the name the lower half.
    GameObject* amount = uibuild::Box("Amount", t, {0, 1}, {112, -14}, {120, 26});
    slot->amountText = Label("Text", &amount->transform(), {0.5f, 0.5f}, {0, 0}, {120, 26}, 21);
    slot->amountText->bold = true;
    slot->objAmount = amount;
    // Lies on the amount's line, starting at x 53, so the two would cover each other if shown
    // together. Both are active as built; just the slot around them is hidden.
    GameObject* badge = uibuild::ImageBox("New", t, {0, 1}, {80, -14}, {54, 24}, kHot);
    badge->GetComponent<engine::Image>()->raycastTarget = false;
    engine::Text* newText = Label("Label", &badge->transform(), {0.5f, 0.5f}, {0, 0}, {54, 24}, 16,
                                  engine::Text::Alignment::Center);
    newText->SetText("NEW");
    newText->color = kWhite;
    newText->bold = true;
    slot->objNew = badge;
    slot->nameText = Label("Name", t, {0, 0}, {112, 14}, {120, 24}, 17);
    go->SetActive(false);
    return slot;
}

// The parts every offer view has; big views are wide and carry a description and the
// bonus lines or reward slots.
GameObject* BuildView(Transform* parent, ViewLook look, glm::vec4 tint) {
    const bool big = look.big;
    const glm::vec2 size = big ? glm::vec2(kListWidth, kBigHeight) : glm::vec2(kSmallWidth, kSmallHeight);
    // The root is named "IAPContent" whichever template it comes from, and the offer panel's
    // documented path to its copy uses that name. The zero offset is a placeholder, since a layout
    // group positions the view.
    GameObject* root = uibuild::ImageBox("IAPContent", parent, {0.5f, 1.0f}, {0, 0}, size, tint);
    Transform* t = &root->transform();
    auto* view = root->AddComponent<IAPContent>();
    // A booster offer's colour runs along the bottom edge.
    GameObject* outline =
        uibuild::ImageBox("Outline", t, {0.5f, 0}, {0, 4}, {size.x - 8, 8}, {0.85f, 0.87f, 0.9f, 1});
    view->imgOutlineColor = outline->GetComponent<engine::Image>();
    view->imgOutlineColor->raycastTarget = false;

    // The rarity frame along the top.
    view->objCommon = Frame("Common", t, size, {0.55f, 0.75f, 0.55f, 1});
    view->objRare = Frame("Rare", t, size, {0.3f, 0.5f, 0.95f, 1});
    view->objEpic = Frame("Epic", t, size, {0.7f, 0.3f, 0.9f, 1});

    // Measured from the top left corner. The big picture covers x 26 to 154; the small one is
    // centred, at 133 of 266.
    const glm::vec2 iconAt = big ? glm::vec2(90, -100) : glm::vec2(size.x * 0.5f, -92);
    GameObject* icon = uibuild::Box("Icon", t, {0, 1}, iconAt, {big ? 128.0f : 96.0f, big ? 128.0f : 96.0f});
    view->imgIcon = uibuild::Image(icon, kWhite);
    view->imgIcon->raycastTarget = false;

    if (big) {
        // Offsets point at centres, so texts of different widths need different ones to share a
        // left edge: 375 - 330 / 2 and 420 - 420 / 2 both give 210. Keep that sum when changing a
        // width.
        view->txtName = Label("Name", t, {0, 1}, {375, -34}, {330, 40}, 30);
        GameObject* desc = uibuild::Object("Description", t);
        desc->AddComponent<engine::RectTransform>()->Place({0, 1}, {420, -76}, {420, 34});
        view->objDescription = desc;
        view->txtDesc = Label("Text", &desc->transform(), {0.5f, 0.5f}, {0, 0}, {420, 34}, 20);
        view->txtGives = Label("Gives", t, {0, 1}, {420, -116}, {420, 40}, 21);
        // Up to three bonus lines (coins, gems, hearts) or reward slots under the description.
        for (int i = 0; i < 3 && look.slots; ++i) view->objsRewardBonus.emplace_back(RewardSlot(t, i));
        // Runs when the loop above did not, so a big view has either slots or bonus lines and the
        // other list stays empty. The lines cover x 190 to 310, 310 to 430 and 430 to 550, again
        // clear of the buy button at 590.
        for (int i = 0; i < 3 && !look.slots; ++i) {
            GameObject* line =
                uibuild::Box("Bonus" + std::to_string(i), t, {0, 0}, {250 + i * 120.0f, 38}, {120, 40});
            auto* d = line->AddComponent<IAPAdditionalDescription>();
            GameObject* li = uibuild::Box("Icon", &line->transform(), {0, 0.5f}, {18, 0}, {34, 34});
            d->imgIcon = uibuild::Image(li, kWhite);
            d->imgIcon->raycastTarget = false;
            d->txtDescription = Label("Amount", &line->transform(), {0, 0.5f}, {82, 0}, {90, 34}, 22);
            line->SetActive(false);
            view->objsAdditionalBonus.emplace_back(d);
        }
    } else {
        // A small view has no description object, description text, slots or bonus lines. Code
        // that fills a view has to allow for those members being unset or empty.
        view->txtName =
            Label("Name", t, {0.5f, 1}, {0, -164}, {size.x - 16, 34}, 24, engine::Text::Alignment::Center);
        view->txtGives =
            Label("Gives", t, {0.5f, 1}, {0, -200}, {size.x - 16, 40}, 18, engine::Text::Alignment::Center);
    }
    view->txtName->bold = true;

    if (look.booster) {
        // The multiplier across the foot of the picture, in its booster's outlined font.
        const glm::vec2 at = iconAt + glm::vec2(0, big ? -48.0f : -38.0f);
        // Uses the picture's anchor and is made after it, so it draws across its lower edge. On a
        // big view the text covers 126 to 170 below the top, while the picture ends at 164.
        view->txtBoosterMultiplier = Label("Multiplier", t, {0, 1}, at, {140, 44}, big ? 40.0f : 34.0f,
                                           engine::Text::Alignment::Center);
        view->txtBoosterMultiplier->color = kWhite;
        view->txtBoosterMultiplier->bold = true;
        view->fonts = BoosterFonts();
    }

    // "HOT" in the top left corner.
    GameObject* hot = uibuild::ImageBox("Hot", t, {0, 1}, {40, -28}, {68, 32}, kHot);
    hot->GetComponent<engine::Image>()->raycastTarget = false;
    engine::Text* hotText = Label("Label", &hot->transform(), {0.5f, 0.5f}, {0, 0}, {68, 32}, 20,
                                  engine::Text::Alignment::Center);
    hotText->SetText("HOT");
    hotText->color = kWhite;
    hotText->bold = true;
    // Hidden like the other optional marks below (discount, count-down, former price, gem), so a
    // fresh view shows no claim about its offer until one is switched on.
    hot->SetActive(false);
    view->objHot = hot;

    // The discount percentage in the top right corner.
    GameObject* discount =
        uibuild::ImageBox("Discount", t, {1, 1}, {-44, -28}, {76, 34}, {0.98f, 0.75f, 0.1f, 1});
    discount->GetComponent<engine::Image>()->raycastTarget = false;
    view->txtDiscountPercent = Label("Percent", &discount->transform(), {0.5f, 0.5f}, {0, 0}, {76, 34}, 22,
                                     engine::Text::Alignment::Center);
    discount->SetActive(false);
    view->discountObj = discount;

    // The count-down of a limited offer.
    GameObject* countdown = uibuild::ImageBox("Countdown", t, big ? glm::vec2(1, 1) : glm::vec2(0.5f, 1),
                                              big ? glm::vec2(-180, -28) : glm::vec2(0, -140), {150, 30},
                                              {0.2f, 0.25f, 0.4f, 0.85f});
    // On a big view the box runs from x 565 to 715, between the name, which ends at 540, and the
    // discount badge, which starts at 738.
    countdown->GetComponent<engine::Image>()->raycastTarget = false;
    view->txtCountdownTimer = Label("Timer", &countdown->transform(), {0.5f, 0.5f}, {0, 0}, {150, 30}, 20,
                                    engine::Text::Alignment::Center);
    view->txtCountdownTimer->color = kWhite;
    countdown->SetActive(false);
    view->countdownObj = countdown;

    // Price: the struck-through former price above the buy button.
    const glm::vec2 buyAt = big ? glm::vec2(-130, 60) : glm::vec2(0, 40);
    // Big views have the button in the lower right corner, small ones at the bottom centre. The
    // former price uses the same anchor and so follows the button.
    const glm::vec2 buyAnchor = big ? glm::vec2(1, 0) : glm::vec2(0.5f, 0);
    // 56 between the centres leaves a gap of 10, as the button reaches 32 up and this box 14 down.
    GameObject* original = uibuild::Box("OriginalPrice", t, buyAnchor, buyAt + glm::vec2(0, 56), {120, 28});
    view->txtOriginalPrice = Label("Label", &original->transform(), {0.5f, 0.5f}, {0, 0}, {120, 28}, 20,
                                   engine::Text::Alignment::Center);
    view->txtOriginalPrice->color = {0.5f, 0.5f, 0.55f, 1};
    // Made after the text so that it draws over it, and as its sibling under one parent so that
    // hiding the former price hides both.
    uibuild::ImageBox("Strike", &original->transform(), {0.5f, 0.5f}, {0, 0}, {70, 2}, {0.6f, 0.2f, 0.2f, 1})
        ->GetComponent<engine::Image>()
        ->raycastTarget = false;
    original->SetActive(false);
    view->originalPriceObj = original;

    engine::Button* buy = uibuild::Button("BuyButton", t, buyAnchor, buyAt, {200, 64}, "", kBuy);
    Transform* b = buy->transform();
    // The price replaces the button's empty caption. The lookup relies on uibuild::Button naming
    // that child "Label".
    auto* price = b->Find("Label")->gameObject()->GetComponent<engine::Text>();
    price->fontSize = 26;
    price->bold = true;
    // Keeps the text from taking the tap meant for the button around it.
    price->raycastTarget = false;
    view->txtNewPrice = price;
    GameObject* gem = uibuild::Box("Gem", b, {0, 0.5f}, {30, 0}, {36, 36});
    uibuild::Image(gem, kWhite, "icon_gem")->raycastTarget = false;
    gem->SetActive(false);
    view->objCurrencyIcon = gem;
    view->buy = buy;

    // Sits under the discount badge, which ends 45 below the top edge: this button starts at 58 on
    // a big view and at 52 on a small one.
    engine::Button* info = uibuild::Button("InfoButton", t, {1, 1}, {-30, big ? -78.0f : -72.0f}, {40, 40},
                                           "i", {0.35f, 0.45f, 0.7f, 1});
    view->btnInfo = info;
    return root;
}

// An empty strip that lines up small views side by side, since a group by itself stacks its
// children downwards. It is as high as a small view.
GameObject* BuildRow(Transform* parent) {
    GameObject* row = uibuild::Box("Row", parent, {0.5f, 1}, {0, 0}, {kListWidth, kSmallHeight});
    row->AddComponent<IAPContentRow>();
    auto* layout = row->AddComponent<engine::LayoutGroup>();
    layout->direction = engine::LayoutGroup::Direction::Horizontal;
    // Part of the sum that fills the list width; see kSmallWidth.
    layout->spacing = 11;
    return row;
}

// Makes one shop section with its caption. It starts hidden, so a section without offers leaves no
// lone title in the list.
IAPGroupContent* Group(const char* name, const char* title, Transform* list) {
    GameObject* go = uibuild::Box(name, list, {0.5f, 1}, {0, 0}, {kListWidth, 60});
    auto* layout = go->AddComponent<engine::LayoutGroup>();
    layout->spacing = 10;
    engine::Text* t = Label("Title", &go->transform(), {0.5f, 1}, {0, -20}, {kListWidth, 40}, 28);
    t->SetText(title);
    t->bold = true;
    auto* group = go->AddComponent<IAPGroupContent>();
    // Offers are added to the object that already holds the title, so the title stays the first
    // child and the layout keeps it on top.
    group->parentTo = &go->transform();
    go->SetActive(false);
    return group;
}

// Builds nothing yet: the prefab runs the function for every copy it makes. Look and tint are
// captured by value because the function outlives this call, and references to its parameters
// would dangle.
engine::Prefab View(const char* name, ViewLook look, glm::vec4 tint) {
    return engine::Prefab(name, [look, tint](Transform* parent) { return BuildView(parent, look, tint); });
}

}  // namespace

void IAPPanelBuilder::Build(GameSceneContext& context) {
    uibuild::PanelParts parts = uibuild::Panel("IAPPanel", context.canvas, {900, 800}, "Shop");
    auto* shop = parts.root->AddComponent<IAPPanel>();
    shop->uiPanel = parts.panel;
    // The component keeps a pointer to the save object, which GameLauncher replaces on the next
    // launch; the panel must not outlive the run.
    shop->m_PlayerSave = &GameLauncher::playerSave();

    GameObject* list = uibuild::Box("List", &parts.body->transform(), {0.5f, 0.5f}, {0, -36}, {840, 664});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    // The list is its own scroll content: the groups are direct children of the object that
    // carries both the ScrollRect and the column layout.
    scroll->content = list;
    shop->scrollRect = scroll;
    auto* column = list->AddComponent<engine::LayoutGroup>();
    column->spacing = 18;
    shop->verticalLayoutGroup = column;
    Transform* l = &list->transform();
    // The order of these calls is the order of the sections on screen, because the column stacks
    // children as they were made. The captions tell which section is which:
    // groupQuibboMunniContent is "Gems" and groupQuibboCoinsContent is "Coins".
    shop->groupPopularContent = Group("Popular", "Popular", l);
    shop->groupEventSeasonContent = Group("EventSeason", "Event Season", l);
    shop->groupSpecialOffersContent = Group("SpecialOffers", "Special Offers", l);
    shop->groupQuibboMunniContent = Group("Gems", "Gems", l);
    shop->groupDailyDealsContent = Group("DailyDeals", "Daily Deals", l);
    shop->groupBoosterContent = Group("Boosters", "Coin Boosters", l);
    shop->groupQuibboCoinsContent = Group("Coins", "Coins", l);
    shop->groupChestsContent = Group("Chests", "Chests", l);

    // Passed as a plain function, since a row takes no look or tint.
    shop->contentRow = engine::Prefab("IAPContentRow", BuildRow);
    // Popular and event bundles show their rewards in slots (a ride with its "new" badge);
    // starter packs and daily deliveries in bonus lines (a delivery's thirty-day total).
    shop->contentBigPopular = View("contentBigPopular", {.big = true, .slots = true}, {1, 0.95f, 0.85f, 1});
    shop->contentBigEventSeason =
        View("contentBigEventSeason", {.big = true, .slots = true}, {0.88f, 0.95f, 1, 1});
    shop->contentBigSpecialOffers = View("contentBigSpecialOffers", {.big = true}, {1, 0.9f, 0.93f, 1});
    shop->contentBigDailyDeals = View("contentBigDailyDeals", {.big = true}, {0.9f, 1, 0.9f, 1});
    // Flags left out stay false. Those given must follow the order in which ViewLook declares
    // them, or the designated initialisers do not compile.
    shop->contentBigCoinBooster =
        View("contentBigCoinBooster", {.big = true, .slots = true, .booster = true}, {1, 0.97f, 0.8f, 1});
    // Empty braces mean every flag is false: the small layout, without a multiplier.
    shop->contentSmallQuibboMunni = View("contentSmallQuibboMunni", {}, kWhite);
    shop->contentSmallQuibboCoins = View("contentSmallQuibboCoins", {}, kWhite);
    shop->contentSmallChests = View("contentSmallChests", {}, kWhite);
    shop->contentSmallCoinBooster = View("contentSmallCoinBooster", {.booster = true}, kGroupTint);
    // The store controller is made with the game controller, before any panel.
    if (GameObject* controller = GameObject::Find("GameController"))
        shop->iapController = controller->GetComponent<IAPController>();

    context.prewarmPanels->emplace_back(parts.panel);
    // Published so that builders running later can wire something to the shop; the panel below
    // goes into the prewarm list alone.
    context.iapPanel = parts.panel;

    // Over the shop: the not-enough-gems panel.
    uibuild::PanelParts cannot =
        uibuild::Panel("CannotBuyPanel", context.canvas, {620, 340}, "Not enough gems");
    // Made after the shop on the same canvas, which is what puts it in front. Building it first
    // would leave it behind the shop.
    auto* cannotBuy = cannot.root->AddComponent<CannotBuyPanel>();
    cannotBuy->uiPanel = cannot.panel;
    cannotBuy->txtTitle = cannot.title;
    // Does not go through Label, which would start it empty and align it left; this text has its
    // wording from the start.
    engine::Text* desc = uibuild::Text("Description", &cannot.body->transform(), {0.5f, 0.5f}, {0, -10},
                                       {540, 120}, "You need more gems for this offer.", 28);
    desc->color = kInk;
    desc->raycastTarget = false;
    cannotBuy->txtDescription = desc;
    context.prewarmPanels->emplace_back(cannot.panel);
}
