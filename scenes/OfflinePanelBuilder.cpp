/*
 * Builds the window that tells what the park earned during an absence, and a separate object that
 * carries IdleEarn. The texts, the fill bar and the two buttons are handed to the OfflinePanel
 * component on the window's root, and the values set here are only placeholders. The context's
 * canvas and prewarm list must exist before Build is called.
 */
#include "scenes/OfflinePanelBuilder.h"

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/IdleEarn.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "ui/OfflinePanel.h"
#include "ui/UI_Panel.h"

void OfflinePanelBuilder::Build(GameSceneContext& context) {
    // Created without a parent, so switching the panel off does not switch this object off with
    // it.
    engine::GameObject::Create("IdleEarn")->AddComponent<IdleEarn>();

    uibuild::PanelParts parts =
        uibuild::Panel("OfflinePanel", context.canvas, {640, 520}, "Offline Earnings");
    engine::Transform* body = &parts.body->transform();
    auto* panel = parts.root->AddComponent<OfflinePanel>();
    panel->uiPanel = parts.panel;
    uibuild::Text("Caption", body, {0.5f, 1.0f}, {0, -100}, {560, 40}, "While you were away your park earned",
                  24)
        ->color = {0.25f, 0.3f, 0.4f, 1};
    panel->earningText = uibuild::Text("EarningText", body, {0.5f, 1.0f}, {0, -170}, {560, 80}, "0", 56);
    panel->earningText->color = {0.85f, 0.6f, 0.1f, 1};
    panel->timePassedText = uibuild::Text("TimePassedText", body, {0.5f, 0.5f}, {0, 10}, {560, 36}, "", 24);
    panel->timePassedText->color = {0.25f, 0.3f, 0.4f, 1};
    panel->maxMinFill =
        uibuild::FillBar("MaxMinFill", body, {0.5f, 0.5f}, {0, -40}, {480, 28}, {0.3f, 0.8f, 0.4f, 1});
    // Centred at 280, just beyond the bar's right end at 240 (half of 480); a wider bar needs this
    // moved too.
    panel->maxMinText = uibuild::Text("MaxMinText", body, {0.5f, 0.5f}, {280, -40}, {90, 28}, "", 20);
    panel->maxMinText->color = {0.25f, 0.3f, 0.4f, 1};
    panel->freeButton = uibuild::Button("FreeButton", body, {0.5f, 0.0f}, {-140, 70}, {240, 72}, "Collect",
                                        {0.3f, 0.7f, 0.35f, 1});
    panel->watchAdsButton = uibuild::Button("WatchAdsButton", body, {0.5f, 0.0f}, {140, 70}, {240, 72},
                                            "Collect x2", {0.9f, 0.55f, 0.15f, 1});
    context.prewarmPanels->emplace_back(parts.panel);
}
