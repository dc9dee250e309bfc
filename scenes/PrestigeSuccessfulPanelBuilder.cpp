/*
 * Lays out the panel that follows a prestige and wires it to a PrestigeSuccessfulPanel component.
 * It starts from the common panel frame, takes away the usual ways to close it and leaves the
 * continue button as the way on. The multipliers and the ticket amount are created empty and
 * handed to the component through its fields.
 */
#include "scenes/PrestigeSuccessfulPanelBuilder.h"

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "progression/PrestigeSuccessfulPanel.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "ui/UI_Panel.h"

void PrestigeSuccessfulPanelBuilder::Build(GameSceneContext& context) {
    uibuild::PanelParts parts =
        uibuild::Panel("PrestigeSuccessfulPanel", context.canvas, {640, 520}, "Prestige Successful!");
    // Closing without continuing would leave the tickets ungranted.
    parts.panel->closeButtons.clear();
    // Clearing the list above drops the panel's references but leaves the button object on screen,
    // so the object is switched off as well.
    parts.close->gameObject()->SetActive(false);
    engine::Transform* body = &parts.body->transform();
    auto* panel = parts.root->AddComponent<PrestigeSuccessfulPanel>();
    panel->uiPanel = parts.panel;

    const glm::vec4 dark{0.15f, 0.2f, 0.35f, 1};
    uibuild::Text("MultiplierLabel", body, {0.5f, 1.0f}, {0, -110}, {400, 32}, "Ticket price", 24)->color =
        dark;
    panel->currentTicketPriceMultiplierText = uibuild::Text("currentTicketPriceMultiplierText", body,
                                                            {0.5f, 1.0f}, {-120, -165}, {200, 56}, "", 40);
    panel->currentTicketPriceMultiplierText->color = dark;
    uibuild::Text("Arrow", body, {0.5f, 1.0f}, {0, -165}, {60, 56}, "->", 40)->color = dark;
    panel->nextTicketPriceMultiplierText =
        uibuild::Text("nextTicketPriceMultiplierText", body, {0.5f, 1.0f}, {120, -165}, {200, 56}, "", 40);
    panel->nextTicketPriceMultiplierText->color = dark;
    uibuild::Text("RewardLabel", body, {0.5f, 1.0f}, {0, -235}, {400, 32}, "Silver tickets", 24)->color =
        dark;
    // The tickets won: their icon and the amount.
    panel->prestigeCurrencyIcon =
        uibuild::Image(uibuild::Box("prestigeCurrencyIcon", body, {0.5f, 1.0f}, {-40, -285}, {52, 52}),
                       engine::colors::white, "icons/currency/silver_ticket");
    panel->prestigeCurrencyIcon->raycastTarget = false;
    // Left-aligned so that the amount starts beside the icon whatever its length: with centred
    // boxes the icon ends at -40 + 26 = -14 and the text starts at 94 - 100 = -6.
    panel->prestigeRewardText =
        uibuild::Text("prestigeRewardText", body, {0.5f, 1.0f}, {94, -285}, {200, 56}, "", 44);
    panel->prestigeRewardText->color = dark;
    panel->prestigeRewardText->bold = true;
    panel->prestigeRewardText->alignment = engine::Text::Alignment::Left;
    panel->continueButton = uibuild::Button("continueButton", body, {0.5f, 0.0f}, {0, 70}, {280, 70},
                                            "Continue", {0.3f, 0.75f, 0.3f, 1});
    context.prewarmPanels->emplace_back(parts.panel);
}
