#pragma once
// A ride's or pier's progress bar: shown while a cycle runs, filled at the cycle's
// speed (taps and boosts included), hidden when full.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class UI_Process : public engine::Component {
public:
    using FillArg = engine::Event<float>;

    engine::Ref<engine::GameObject> bar;  // shown only while filling
    engine::Ref<engine::Image> fillImage;
    bool isFacility = false;
    float timer = 0;
    float currentTimer = 0;
    bool isTapBoost = false;
    bool isBoost = false;
    float tapBoostPower = 0;
    float boostPower = 0;
    FillArg onFillAmountChange;

    void Initialize();
    void PlayFillAnimation(float fillTimer, bool facility);
    void AddTimer(float t) { currentTimer += t; }
    void TapBoost(bool isOn, float power);
    void Boost(bool isOn, float power);
    float fillAmount() const;

private:
    enum Slot { kFill };
    engine::Routine Fill();
    void SetFill(float f);
};
