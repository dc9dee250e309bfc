/*
 * Asks for a panel frame of the size RewardOrderPanelBuilder lays its parts out for, adds the
 * chest component to the root, has that builder fill both, and queues the finished panel for
 * prewarming.
 */
#include "scenes/FloatingChestBoxPanelBuilder.h"

#include "engine/GameObject.h"
#include "rewards/Floating_Chest_Box_Panel.h"
#include "scenes/GameSceneContext.h"
#include "scenes/RewardOrderPanelBuilder.h"
#include "scenes/UIBuild.h"
#include "ui/UI_Panel.h"

void FloatingChestBoxPanelBuilder::Build(GameSceneContext& context) {
    uibuild::PanelParts parts =
        uibuild::Panel("Floating_Chest_Box_Panel", context.canvas,
                       {RewardOrderPanelBuilder::kWidth, RewardOrderPanelBuilder::kHeight}, "Treasure Chest");
    auto* panel = parts.root->AddComponent<Floating_Chest_Box_Panel>();
    RewardOrderPanelBuilder::Build(parts, *panel, "Open");
    context.prewarmPanels->emplace_back(parts.panel);
}
