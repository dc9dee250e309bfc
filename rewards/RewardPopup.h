#pragma once
// The price labels over the rides: every ticket a ride is paid shows its amount for two
// seconds a little above the ride's transaction point. Labels are pooled: a free one is
// reused, a new one is made from the template only when all are showing.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class Reward;
class Structures;
class Visitor;
class World;

class RewardPopup : public engine::Component {
public:
    static constexpr float kShowSeconds = 2.0f;

    engine::Prefab rewardPopup;                    // the template of one label (with a Reward)
    float popupHeight = 2;                         // world units above the ride's transaction point
    std::vector<engine::Ref<Reward>> rewardPool;   // free labels
    std::vector<engine::Ref<Reward>> rewardUsing;  // labels showing

    void Awake() override;
    void OnDestroy() override;

    void OnWorldSpawned(World* world);
    void OnStructuresReceiveTicketPrice(const SuperBigFloat& amount, Structures* structures,
                                        Visitor* visitor);
    void ShowRewardPopup(const std::string& msg, glm::vec3 position);
    void ReturnToPool(Reward* g);
    // Every label back to the pool, hidden.
    void ResetAllPool();

    // A ticket's label: the short form above 1000, a whole number up to it.
    static std::string PopupText(const SuperBigFloat& amount);

private:
    Reward* TakeLabel(glm::vec3 at);

    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription ticketPrice_;
};
