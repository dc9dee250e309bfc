/*
 * Creates one root object and hangs three controllers beneath it, each on a child object of its
 * own, without reading the scene context.
 */
#include "scenes/AnalyticsBuilder.h"

#include "analytics/FunnelAnalyticsController.h"
#include "analytics/PurchaseAttributionController.h"
#include "analytics/SocialEventsController.h"
#include "engine/GameObject.h"
#include "scenes/GameSceneContext.h"

void AnalyticsBuilder::Build(GameSceneContext&) {
    using engine::GameObject;
    // Has to come first, since the children below take its transform as their parent.
    GameObject* root = GameObject::Create("Analytics");
    GameObject::Create("FunnelAnalyticsController", &root->transform())
        ->AddComponent<FunnelAnalyticsController>();
    GameObject::Create("PurchaseAttributionController", &root->transform())
        ->AddComponent<PurchaseAttributionController>();
    GameObject::Create("SocialEventsController", &root->transform())->AddComponent<SocialEventsController>();
}
