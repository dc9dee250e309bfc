/*
 * Puts a price label over a ride for each ticket it is paid and recycles the labels. A ticket
 * event takes a label from the free list, or makes one from the template, moves it to the showing
 * list and starts its countdown. When that ends, the label calls ReturnToPool and becomes free
 * again. A label should be in just one of the two lists, which the add and remove steps here keep
 * up.
 */
#include "rewards/RewardPopup.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "park/GameController.h"
#include "park/Structures.h"
#include "rewards/Reward.h"

void RewardPopup::Awake() {
    rewardPool.clear();
    rewardUsing.clear();
    subscriptions_.push_back(
        GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawned(w); }));
}

void RewardPopup::OnDestroy() {
    subscriptions_.clear();
    ticketPrice_.Reset();
}

void RewardPopup::OnWorldSpawned(World*) {
    ResetAllPool();  // labels over the rides of a world before this one
    // Each ride's start replaces the ticket event's subscribers, so this waits for the spawn.
    ticketPrice_ = Structures::onReceiveTicketPrice.Subscribe(
        [this](const SuperBigFloat& amount, Structures* s, Visitor* v) {
            OnStructuresReceiveTicketPrice(amount, s, v);
        });
}

void RewardPopup::OnStructuresReceiveTicketPrice(const SuperBigFloat& amount, Structures* structures,
                                                 Visitor*) {
    if (!structures) return;
    // A ride without a transaction point uses its own position.
    const engine::Transform* point = structures->transactionPosition.get();
    ShowRewardPopup(PopupText(amount), point ? point->position() : structures->transform()->position());
}

std::string RewardPopup::PopupText(const SuperBigFloat& amount) {
    return amount.IsGreater(1000.0f) ? amount.ToString() : amount.ToString("f0");
}

void RewardPopup::ShowRewardPopup(const std::string& msg, glm::vec3 position) {
    // The height goes on the y axis: a point at y 3 with the height of 2 puts the label at y 5.
    Reward* label = TakeLabel(position + glm::vec3(0.0f, popupHeight, 0.0f));
    if (!label) return;
    rewardUsing.emplace_back(label);
    label->ShowPopup(this, msg, kShowSeconds);
}

Reward* RewardPopup::TakeLabel(glm::vec3 at) {
    // The oldest free label goes first; entries whose label is gone are dropped on the way.
    while (!rewardPool.empty()) {
        Reward* label = rewardPool.front().get();
        rewardPool.erase(rewardPool.begin());
        if (!label) continue;
        label->transform()->SetPosition(at);
        return label;
    }
    if (!rewardPopup) {
        engine::Debug::Log("RewardPopup: no rewardPopup template");
        return nullptr;
    }
    engine::GameObject* go = rewardPopup.Instantiate(transform());
    Reward* label = go ? go->GetComponent<Reward>() : nullptr;
    if (!label) {
        engine::Debug::Log("RewardPopup: the rewardPopup template has no Reward");
        // A copy without a Reward could not be pooled and would stay in the scene.
        if (go) engine::Destroy(go);
        return nullptr;
    }
    go->transform().SetPositionAndRotation(at, glm::quat(1, 0, 0, 0));
    return label;
}

void RewardPopup::ReturnToPool(Reward* g) {
    if (!g) return;
    auto showing = std::find(rewardUsing.begin(), rewardUsing.end(), g);
    if (showing != rewardUsing.end()) rewardUsing.erase(showing);
    // A label listed twice could be handed to two tickets at once, the second overwriting the
    // first.
    if (std::find(rewardPool.begin(), rewardPool.end(), g) == rewardPool.end()) rewardPool.emplace_back(g);
}

void RewardPopup::ResetAllPool() {
    // A copy, because ReturnToPool erases from rewardUsing during the loop.
    const std::vector<engine::Ref<Reward>> showing = rewardUsing;
    for (const engine::Ref<Reward>& label : showing) {
        if (Reward* r = label.get()) {
            ReturnToPool(r);
            r->gameObject()->SetActive(false);
        }
    }
    // Removes what the loop skipped, the references to labels that are gone.
    rewardUsing.clear();
}
