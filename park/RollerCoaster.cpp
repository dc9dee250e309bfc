/*
 * Drives a train of carts by sending a speed through onSpeedChange whenever the ride's animation
 * state changes. SetStructuresData and a skin change ask the cart controller for carts, which come
 * back through OnCartCreated as the seat lists. The controller also keeps the train's place:
 * SetLastAnimationKeyframe saves it and ResetAllCartPosition applies it.
 */
#include "park/RollerCoaster.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/GameServices.h"
#include "data/StructuresData.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "park/CartController.h"
#include "park/Skins.h"

// Clip length over duration plays the clip once per cycle: a 10 s clip on a 20 s ride gives 0.5,
// and a speed factor of 3 gives 10 / (20 / 3) = 1.5. A boosted ride ignores the tuning's pause.
float RollerCoaster::CycleSpeed() const {
    const float duration = GetStructureData().Duration();
    if (duration <= 0) return 0.0f;
    if (isTapBoosting || isBoosting) return ClipLength() / (duration / SpeedFactor());
    const ::GameData::Data* t = GameServices::TuningValues();
    return t && t->isPauseAutomaticFacility ? 0.0f : ClipLength() / duration;
}

engine::Transform* RollerCoaster::GetCartParentTransform() const {
    if (skins && skins->model) return &skins->model->transform();
    return mainModel ? &mainModel->transform() : transform();
}

void RollerCoaster::SetStructuresData() {
    // The base calls the overrides below, so on the first run they work before Initialize has made
    // carts.
    Structures::SetStructuresData();
    if (!cartController) {
        engine::Debug::LogError(gameObject()->name() + ": no cart controller");
        return;
    }
    cartController->Initialize([this](auto& seats) { OnCartCreated(seats); }, this);
}

void RollerCoaster::OnCartCreated(std::vector<engine::Ref<engine::Transform>>& seats) {
    m_Seats = seats;
    // This list keeps the cart order while the other two are reversed: carts A, B, C give seats C,
    // B, A. Hiding by capacity goes through the reversed list, so the seats left showing are those
    // filled first.
    seatsForCapacity.clear();
    for (auto& seat : m_Seats) seatsForCapacity.emplace_back(seat ? seat->gameObject() : nullptr);
    std::reverse(m_Seats.begin(), m_Seats.end());
    playingSeats = m_Seats;  // the first rider takes the last cart
    RefreshSeatsByCapacity();
}

void RollerCoaster::RefreshSeatsByCapacity() {
    const ::GameData::Data* t = GameServices::TuningValues();
    if (t && t->isHideSeatMatchCapacity) {
        const int capacity = GetStructureData().Capacity();
        for (size_t i = 0; i < m_Seats.size(); ++i) {
            if (m_Seats[i]) m_Seats[i]->gameObject()->SetActive(static_cast<int>(i) < capacity);
        }
    }
    if (!cartController) return;
    // An upgrade in the middle of a ride must not send the running train back to rest; a
    // saved place (a pause or a new model) is applied whatever the state.
    if (!isAnimationOn || cartController->isSetLastAnimationKeyFrame) cartController->ResetAllCartPosition();
}

void RollerCoaster::LevelCheckingVisualize(bool) {
    Structures::LevelCheckingVisualize(false);
    if (!isAnimationOn && cartController) cartController->ResetAllCartPosition();
}

void RollerCoaster::SetAnimationState(bool isOn) {
    isAnimationOn = isOn;
    float speed = CycleSpeed();
    if (!isOn) {
        if (cartController) cartController->ResetAllCartPosition();
        speed = 0.0f;
    }
    onSpeedChange.Invoke(speed);
}

void RollerCoaster::ForcePauseAnimation(bool isPause) {
    float speed = 0.0f;
    if (isPause) {
        if (cartController) cartController->SetLastAnimationKeyframe();
    } else {
        const float s = CycleSpeed();
        // Puts the train back at the place saved by the pause before the speed goes out.
        if (cartController) cartController->ResetAllCartPosition();
        speed = isAnimationOn ? s : 0.0f;
    }
    onSpeedChange.Invoke(speed);
}

void RollerCoaster::SetAnimationAfterChangedSkins(float animationKeyFrame) {
    if (cartController) {
        // Saved before the new carts are made, because the OnCartCreated that follows applies the
        // saved place to them.
        cartController->SetLastAnimationKeyframe();
        cartController->Initialize([this](auto& seats) { OnCartCreated(seats); }, this);
    }
    Structures::SetAnimationAfterChangedSkins(animationKeyFrame);
}

void RollerCoaster::OnFocusWhileSkinsSelected(bool isOn) {
    // Plain speed on purpose of the view alone: boosts and the tuning's pause are not consulted.
    const float duration = GetStructureData().Duration();
    onSpeedChange.Invoke(isOn && duration > 0 ? ClipLength() / duration : 0.0f);
}
