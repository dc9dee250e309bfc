/*
 * Rebuilds the earning-rate text from the current world whenever an idle check, upgrade or
 * purchase event arrives.
 */
#include "ui/IdleEarningDisplay.h"

#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "park/Structures.h"
#include "park/UpgradePanel.h"
#include "park/World.h"

void IdleEarningDisplay::Awake() {
    // Only stores the world; the label changes at the next of the events below.
    subscriptions_.push_back(GameController::onWorldSpawned.Subscribe([this](World* w) { world = w; }));
    subscriptions_.push_back(GameController::onCheckIdleEarning.Subscribe([this] { OnUpgradeStructures(); }));
    subscriptions_.push_back(UpgradePanel::onUpgrade.Subscribe([this] { OnUpgradeStructures(); }));
    subscriptions_.push_back(Structures::onPurchaseSuccess.Subscribe([this] { OnUpgradeStructures(); }));
}

void IdleEarningDisplay::OnUpgradeStructures() {
    // Without a world or label the old text stays.
    if (!world || !idleEarningDisplay) return;
    idleEarningDisplay->SetText(world->GetIdleEarning(true).ToString() + "<size=75%>/s</size>");
}
