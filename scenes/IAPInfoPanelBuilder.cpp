/*
 * Builds the offer details panel once, empty, and hands its parts to an IAPInfoPanel component
 * that fills them for an offer. From top to bottom come a box for the copied shop view, a column
 * of reward lines, then the price and the shop button, with the count-down in the lower left
 * corner. Parts that depend on the offer start hidden. Offsets are measured from the anchor to the
 * centre of a part, so moving or resizing one means checking its neighbours' edges.
 */
#include "scenes/IAPInfoPanelBuilder.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "scenes/GameLauncher.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "store/IAPAdditionalDescription.h"
#include "store/IAPInfoPanel.h"
#include "ui/UI_Panel.h"

namespace {

using engine::GameObject;
using engine::Transform;

const glm::vec4 kInk{0.15f, 0.2f, 0.35f, 1};
const glm::vec4 kWhite{1, 1, 1, 1};

// The text starts empty, to be filled by the component that holds it. It is no raycast target, so
// a tap on it reaches what lies beneath.
engine::Text* Label(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                    float fontSize, engine::Text::Alignment align = engine::Text::Alignment::Left) {
    engine::Text* t = uibuild::Text(name, parent, anchor, offset, size, "", fontSize);
    t->color = kInk;
    t->alignment = align;
    t->raycastTarget = false;
    return t;
}

// Builds one hidden line, 800 wide. The icon spans x 10 to 54, the name 60 to 340, and the
// description starts at 350. The zero offset does not matter, as the column's layout group places
// the line.
IAPAdditionalDescription* RewardLine(int index, Transform* parent) {
    GameObject* line = uibuild::ImageBox("Line" + std::to_string(index), parent, {0.5f, 1}, {0, 0}, {800, 52},
                                         {0.95f, 0.96f, 1, 1});
    line->GetComponent<engine::Image>()->raycastTarget = false;
    Transform* t = &line->transform();
    auto* d = line->AddComponent<IAPAdditionalDescription>();
    GameObject* icon = uibuild::Box("Icon", t, {0, 0.5f}, {32, 0}, {44, 44});
    d->imgIcon = uibuild::Image(icon, kWhite);
    d->imgIcon->raycastTarget = false;
    d->txtName = Label("Name", t, {0, 0.5f}, {200, 0}, {280, 44}, 22);
    d->txtName->bold = true;
    d->txtDescription = Label("Description", t, {0, 0.5f}, {540, 0}, {380, 44}, 20);
    GameObject* amount = uibuild::Box("Amount", t, {1, 0.5f}, {-70, 0}, {120, 44});
    Label("Text", &amount->transform(), {0.5f, 0.5f}, {0, 0}, {120, 44}, 24, engine::Text::Alignment::Right);
    d->objRewardAmount = amount;
    d->txtRewardAmount = amount->transform().Find("Text")->gameObject()->GetComponent<engine::Text>();
    // The booster's tier: a bolt whose colour grows with the multiplier.
    const glm::vec4 tiers[] = {{0.55f, 0.8f, 0.5f, 1}, {0.3f, 0.55f, 0.95f, 1}, {0.8f, 0.35f, 0.9f, 1}};
    // The tier marks share the icon's centre and start hidden, so they stand in for the picture
    // rather than beside it. Both lists grow together: index i is the same tier in each.
    for (int i = 0; i < 3; ++i) {
        GameObject* tier = uibuild::Box("Tier" + std::to_string(i), t, {0, 0.5f}, {32, 0}, {48, 48});
        uibuild::Image(tier, tiers[i], "boost")->raycastTarget = false;
        engine::Text* m = Label("Multiplier", &tier->transform(), {0.5f, 0}, {0, 6}, {48, 20}, 16,
                                engine::Text::Alignment::Center);
        d->txtCoinBoosterMultiplier.emplace_back(m);
        tier->SetActive(false);
        d->objsCoinBoosterTier.emplace_back(tier);
    }
    // Hidden separately from the line, so showing a line does not by itself bring up an empty
    // amount.
    amount->SetActive(false);
    line->SetActive(false);
    return d;
}

}  // namespace

void IAPInfoPanelBuilder::Build(GameSceneContext& context) {
    uibuild::PanelParts parts = uibuild::Panel("IAPInfoPanel", context.canvas, {880, 780}, "");
    auto* info = parts.root->AddComponent<IAPInfoPanel>();
    info->uiPanel = parts.panel;
    info->m_PlayerSave = &GameLauncher::playerSave();
    info->txtHeader = parts.title;
    Transform* body = &parts.body->transform();

    // 820 by 230 matches the big offer view in IAPPanelBuilder.cpp (kListWidth by kBigHeight);
    // change them together. The box reaches from 85 to 315 below the body's top.
    GameObject* content = uibuild::Box("Content", body, {0.5f, 1}, {0, -200}, {820, 230});
    content->AddComponent<engine::LayoutGroup>();  // the copy stands at its top
    info->toParentIAPContent = &content->transform();

    // Five lines of 52 with four gaps of 6 make 284, so the column runs from 318 to 602 below the
    // top, just under the copied view. Another line needs a new height here as well as a new loop
    // bound.
    GameObject* rewards = uibuild::Box("Rewards", body, {0.5f, 1}, {0, -460}, {800, 5 * 52 + 4 * 6});
    auto* column = rewards->AddComponent<engine::LayoutGroup>();
    column->spacing = 6;
    for (int i = 0; i < 5; ++i)
        info->iapAdditionalDescriptions.emplace_back(RewardLine(i, &rewards->transform()));

    GameObject* countdown =
        uibuild::ImageBox("Countdown", body, {0, 0}, {150, 60}, {200, 40}, {0.2f, 0.25f, 0.4f, 0.85f});
    countdown->GetComponent<engine::Image>()->raycastTarget = false;
    info->txtCountdownTimer = Label("Timer", &countdown->transform(), {0.5f, 0.5f}, {0, 0}, {200, 40}, 24,
                                    engine::Text::Alignment::Center);
    info->txtCountdownTimer->color = kWhite;
    countdown->SetActive(false);
    info->objCountdown = countdown;

    // The price row covers 92 to 132 above the bottom edge and the shop button 16 to 88, leaving 4
    // between them.
    GameObject* price = uibuild::Box("Price", body, {0.5f, 0}, {0, 112}, {300, 40});
    GameObject* original =
        uibuild::Box("OriginalPrice", &price->transform(), {0.5f, 0.5f}, {-50, 0}, {140, 36});
    info->txtOriginalPrice = Label("Label", &original->transform(), {0.5f, 0.5f}, {0, 0}, {140, 36}, 24,
                                   engine::Text::Alignment::Center);
    info->txtOriginalPrice->color = {0.5f, 0.5f, 0.55f, 1};
    // A child of the former price, so the line through it hides and shows together with the text.
    uibuild::ImageBox("Strike", &original->transform(), {0.5f, 0.5f}, {0, 0}, {80, 2}, {0.6f, 0.2f, 0.2f, 1})
        ->GetComponent<engine::Image>()
        ->raycastTarget = false;
    GameObject* discount = uibuild::ImageBox("Discount", &price->transform(), {0.5f, 0.5f}, {80, 0}, {80, 36},
                                             {0.98f, 0.75f, 0.1f, 1});
    discount->GetComponent<engine::Image>()->raycastTarget = false;
    info->txtDiscountPercent = Label("Percent", &discount->transform(), {0.5f, 0.5f}, {0, 0}, {80, 36}, 22,
                                     engine::Text::Alignment::Center);
    original->SetActive(false);
    discount->SetActive(false);
    // The former price and the discount badge go in one list because they belong to the same
    // state: a reduced offer has both.
    info->objsDiscount = {original, discount};

    engine::Button* shop =
        uibuild::Button("ShopButton", body, {0.5f, 0}, {0, 52}, {260, 72}, "", {0.2f, 0.6f, 0.28f, 1});
    // The button's own caption becomes the price text. It is looked up by name, so the child must
    // go on being called "Label".
    auto* label = shop->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    label->fontSize = 28;
    label->bold = true;
    label->raycastTarget = false;
    info->txtRealPrice = label;
    // Spans x 16 to 56 inside the button and stays hidden until a price in gems needs it.
    GameObject* gem = uibuild::Box("Gem", shop->transform(), {0, 0.5f}, {36, 0}, {40, 40});
    uibuild::Image(gem, kWhite, "icon_gem")->raycastTarget = false;
    gem->SetActive(false);
    info->objCurrencyIcon = gem;
    info->btnShop = shop;

    context.prewarmPanels->emplace_back(parts.panel);
}
