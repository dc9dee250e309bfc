/*
 * Lays out the dialog that asks for a prestige and wires its widgets into a PrestigeConfirmPanel
 * component. Build makes the frame first, because its root carries the component and its body is
 * the parent of the rows. Texts that depend on the player's state are created empty and stored in
 * the component's fields, to be filled at run time. The footers for enough and not enough coins
 * share one rectangle, with the first one showing at the start.
 */
#include "scenes/PrestigeConfirmPanelBuilder.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "progression/PrestigeConfirmPanel.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "ui/UI_Panel.h"

namespace {

constexpr glm::vec4 kDark{0.15f, 0.2f, 0.35f, 1};

// The anchor is the middle of the parent's top edge, so a negative y in offset moves the line
// down.
engine::Text* Line(const char* name, engine::Transform* parent, glm::vec2 offset, const char* text,
                   float size = 24) {
    engine::Text* t = uibuild::Text(name, parent, {0.5f, 1.0f}, offset, {300, 36}, text, size);
    t->color = kDark;
    return t;
}

// Replaces the 300 by 36 box that Line gives. The text's object must carry a RectTransform.
// Returning the same text lets the caller go on setting it.
engine::Text* Fit(engine::Text* text, glm::vec2 size, engine::Text::Alignment alignment) {
    text->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta = size;
    text->alignment = alignment;
    return text;
}

// A line of a currency the offer names: its icon and its name.
engine::GameObject* RewardLine(const char* name, engine::Transform* body, float x, const char* icon,
                               engine::Ref<engine::Text>& text, const char* textName) {
    // Both reward lines hang at the same height and x sets them side by side: at -180 and 180 with
    // a width of 300 they cover -330 to -30 and 30 to 330 around the centre, 60 units apart.
    engine::GameObject* line = uibuild::Box(name, body, {0.5f, 1.0f}, {x, -364}, {300, 40});
    uibuild::Image(uibuild::Box("Icon", &line->transform(), {0, 0.5f}, {20, 0}, {36, 36}),
                   engine::colors::white, icon)
        ->raycastTarget = false;
    text = uibuild::Text(textName, &line->transform(), {0, 0.5f}, {170, 0}, {250, 40}, "", 22);
    text->color = kDark;
    text->alignment = engine::Text::Alignment::Left;
    return line;
}

}  // namespace

void PrestigeConfirmPanelBuilder::Build(GameSceneContext& context) {
    uibuild::PanelParts parts =
        uibuild::Panel("PrestigeConfirmPanel", context.canvas, {720, 620}, "Prestige");
    engine::Transform* body = &parts.body->transform();
    auto* panel = parts.root->AddComponent<PrestigeConfirmPanel>();
    panel->uiPanel = parts.panel;

    Line("ResetText", body, {0, -100}, "Your park starts over; premium rides stay.", 22);
    Line("MultiplierLabel", body, {0, -150}, "Ticket price");
    panel->currentTicketPriceMultiplierText =
        Line("currentTicketPriceMultiplierText", body, {-120, -200}, "", 40);
    Line("Arrow", body, {0, -200}, "->", 40);
    panel->nextTicketPriceMultiplierText = Line("nextTicketPriceMultiplierText", body, {120, -200}, "", 40);
    Line("RewardLabel", body, {0, -260}, "You win");
    // The tickets won: their icon, the amount and the currency's name in one line.
    panel->prestigeCurrencyIcon =
        uibuild::Image(uibuild::Box("prestigeCurrencyIcon", body, {0.5f, 1.0f}, {-130, -308}, {48, 48}),
                       engine::colors::white, "icons/currency/silver_ticket");
    panel->prestigeCurrencyIcon->raycastTarget = false;
    panel->prestigeRewardText = Line("prestigeRewardText", body, {-54, -308}, "", 38);
    // Right-aligned next to a left-aligned name, so the two stay together whatever the length of
    // the amount: with centred boxes the amount ends at -54 + 50 = -4 and the name starts at 131 -
    // 125 = 6.
    Fit(panel->prestigeRewardText.get(), {100, 48}, engine::Text::Alignment::Right)->bold = true;
    panel->prestigeCurrencyText = Line("prestigeCurrencyText", body, {131, -308}, "", 26);
    Fit(panel->prestigeCurrencyText.get(), {250, 48}, engine::Text::Alignment::Left);
    // The offer's coins and gems: their lines, hidden by the panel while no prestige pays them.
    panel->objSoftCurrencyReward = RewardLine("SoftCurrencyReward", body, -180, "icons/currency/coin",
                                              panel->softCurrencyText, "softCurrencyText");
    panel->objHardCurrencyReward = RewardLine("HardCurrencyReward", body, 180, "icons/currency/gem",
                                              panel->hardCurrencyText, "hardCurrencyText");

    engine::GameObject* enough = uibuild::Box("Enough", body, {0.5f, 0.0f}, {0, 80}, {640, 110});
    panel->objEnough = enough;
    // Each footer has its own price text: entry 0 of the list belongs to this one, entry 1 to the
    // not-enough part. The colour is set through back(), so it has to follow the matching
    // emplace_back.
    panel->prestigePriceText.emplace_back(
        uibuild::Text("prestigePriceText", &enough->transform(), {0.5f, 1.0f}, {0, -16}, {300, 30}, "", 22));
    panel->prestigePriceText.back()->color = kDark;
    panel->confirmButton = uibuild::Button("confirmButton", &enough->transform(), {0.5f, 0.0f}, {0, 36},
                                           {280, 64}, "Prestige!", {0.55f, 0.35f, 0.85f, 1});

    engine::GameObject* notEnough = uibuild::Box("NotEnough", body, {0.5f, 0.0f}, {0, 80}, {640, 110});
    panel->objNotEnough = notEnough;
    panel->prestigePriceText.emplace_back(uibuild::Text("prestigePriceText", &notEnough->transform(),
                                                        {0.5f, 1.0f}, {0, -16}, {300, 30}, "", 22));
    panel->prestigePriceText.back()->color = {0.8f, 0.2f, 0.2f, 1};
    uibuild::Text("NotEnoughText", &notEnough->transform(), {0.5f, 0.0f}, {0, 36}, {400, 40},
                  "Not enough coins", 24)
        ->color = {0.8f, 0.2f, 0.2f, 1};
    // The two footers would be drawn over each other if both were active, so this one starts
    // hidden.
    notEnough->SetActive(false);

    context.prewarmPanels->emplace_back(parts.panel);
}
