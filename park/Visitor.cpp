#include "park/Visitor.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/VisitorsData.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "park/GameDataController.h"
#include "park/PathLogic.h"
#include "park/Structures.h"
#include "rewards/Booster.h"
#include "rewards/SkinsPanel.h"
#include "ui/DebugTextWorldCanvas.h"

const char* ToString(Visitor::VisitorState s) {
    switch (s) {
        case Visitor::VisitorState::none:
            return "none";
        case Visitor::VisitorState::move:
            return "move";
        case Visitor::VisitorState::queue:
            return "queue";
        case Visitor::VisitorState::prepare:
            return "prepare";
        case Visitor::VisitorState::action:
            return "action";
    }
    return "none";
}

namespace {

::GameData* Tuning() {
    GameDataController* gdc = GameDataController::Instance.get();
    return gdc ? gdc->gameData : nullptr;
}

}  // namespace

void Visitor::Awake() {
    subscriptions_.push_back(
        SkinsPanel::onPause.Subscribe([this](bool isPause) { SetModelActive(!isPause, -1.0f, true); }));
    subscriptions_.push_back(Booster::onBoostVisitorEvent.Subscribe(
        [this](float multiplier, bool isOn, float timer) { OnBoosterBoostEvent(multiplier, isOn, timer); }));
    if (::GameData* g = Tuning()) OnDebugTextStateChanged(g->data.isHideVisitorsStateText);
}

void Visitor::SetModelActive(bool isOn, float distance, bool isFromSkinsSelect) {
    if (!isFromSkinsSelect) {
        isLastActive = isOn;
        if (isOn) PlaySpawnParticle();
    }
    bool show = isOn && isFromSkinsSelect ? isLastActive : isOn;
    if (model) model->gameObject()->SetActive(show);
    if (shadow) shadow->gameObject()->SetActive(show);
    if (distance >= 0) distanceTravelled = distance;
}

void Visitor::SetUsingStructure(bool isUsing, Structures* structure) {
    isUsingStructure = isUsing;
    structures = structure;
    if (!isUsing && !pathLogic && structure) pathLogic = structure->ReservePath();
    distanceTravelled = 0;
}

void Visitor::Initialize() {
    ResetAnimation();
    if (model) modelStartY = model->localPosition().y;
    if (shadow) shadowOriWidth = shadow->localScale().x;
}

void Visitor::ClearPathLogic() {
    queuePathLogic.reset();
    pathLogic.reset();
    previousPathLogic.reset();
}

void Visitor::RandomAnimation() {
    animationTime = engine::Random::Range(0.0f, 1.0f);
}

void Visitor::ResetAnimation() {
    if (model) {
        glm::vec3 p = model->localPosition();
        model->SetLocalPosition({p.x, modelStartY, p.z});
        model->SetLocalScale({1, 1, 1});
    }
    if (shadow) shadow->SetLocalScale({1.5f, 1.5f, 1});
}

void Visitor::PlaySpawnParticle() {
    if (spawnParticle) spawnParticle->Play();
    if (popUpAnim) {
        popUpAnim->ResetTrigger("Play");
        popUpAnim->SetTrigger("Play");
    }
}

void Visitor::PauseAndResetHop() {
    isPauseAnimation = true;
    ResetAnimation();
}

void Visitor::IsQueuePathExact() {
    if (!queuePathLogic) return;
    if (queuePathLogic != previousPathLogic) {
        isPauseAnimation = false;
        isPauseMovement = false;
        return;
    }
    isPauseMovement = true;
    PauseAndResetHop();
}

void Visitor::SetState(VisitorState s) {
    visitorState = s;
    switch (s) {
        case VisitorState::move:
            OnMoveEvent.Invoke();
            onMove.Invoke();
            break;
        case VisitorState::queue:
            OnQueueEvent.Invoke();
            onQueue.Invoke();
            break;
        case VisitorState::prepare:
            ClearPathLogic();
            isQueuingMovement = false;
            isPauseMovement = true;
            PlaySpawnParticle();
            OnPrepareEvent.Invoke();
            onPrepare.Invoke();
            break;
        case VisitorState::action:
            ClearPathLogic();
            isQueuingMovement = false;
            isPauseMovement = true;
            PauseAndResetHop();
            OnActionEvent.Invoke();
            onAction.Invoke();
            break;
        case VisitorState::none:
            break;
    }
    if (debugText) {
        int color = s == VisitorState::move ? 0 : (s == VisitorState::none ? 1 : 2);
        debugText->DebugState(ToString(s), color);
    }
}

void Visitor::TriggerSpawnAtPierEvent() {
    OnSpawnAtPierEvent.Invoke();
    onSpawnAtPier.Invoke();
    onSpawned.Invoke(transform());
}

void Visitor::TriggerEnterStructureEvent() {
    isQueuingMovement = false;
    isPauseMovement = true;
    ClearPathLogic();
    OnEnterStructureEvent.Invoke();
    onEnterStructure.Invoke();
    onEnterFacility.Invoke(transform());
}

void Visitor::TriggerExitStructureEvent() {
    isPauseAnimation = false;
    PlaySpawnParticle();
    OnExitStructureEvent.Invoke();
    onExitStructure.Invoke();
    onExitFacility.Invoke(transform());
}

void Visitor::TriggerBoostEvent() {
    OnBoostEvent.Invoke();
    onBoost.Invoke();
}

void Visitor::TriggerFinishBoostEvent() {
    OnFinishBoostEvent.Invoke();
    onFinishBoost.Invoke();
}

float Visitor::Speed() const {
    float base = visitorsData && visitorsData->speed > 0 ? visitorsData->speed : 0.0f;
    if (base <= 0) {
        ::GameData* g = Tuning();
        base = g ? g->data.visitorSpeed : 0.0f;
    }
    if (isBoosting) base *= boostMultiplier;
    if (SkinsPanel::IsSkinsSelecting() || IsDelayQueuing) return 0.0f;
    float speed = piersTapBoostMultiplier > 0 ? base + piersTapBoostMultiplier : base;
    return std::max(0.0f, speed);
}

void Visitor::OnBoosterBoostEvent(float multiplier, bool isOn, float) {
    if (isOn) {
        boostMultiplier = multiplier;
        TriggerBoostEvent();
    } else {
        boostMultiplier = 0;
        TriggerFinishBoostEvent();
    }
    isBoosting = isOn;
}

void Visitor::OnDebugTextStateChanged(bool isHide) {
    if (!debugText) return;
    ::GameData* g = Tuning();
    bool hideAll = g && g->data.isHideAllStateText;
    debugText->TurnOnOff(!isHide && !hideAll);
}
