#pragma once
// A text that counts to its value instead of jumping: either at a fixed time per unit or
// along a curve over a fixed duration. It follows a ScriptableFloat, or (CustomUse) the
// values other code sets. The display may start with a sprite tag ("<sprite=3>"), which
// is kept in front of the number.

#include <string>
#include <string_view>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Text;
}
class ScriptableFloat;

class NumberLerp : public engine::Component {
public:
    enum class LerpType { Constant = 0, Graph = 1 };
    enum class LerpDirection { Up = 0, Down = 1, Both = 2 };

    bool CustomUse = false;
    bool debugMode = false;
    LerpType lerpType = LerpType::Constant;
    LerpDirection lerpDirection = LerpDirection::Up;
    ScriptableFloat* currency = nullptr;  // a data asset; outlives the scene

    float finalValue = 0;
    float initialValue = 0;
    float lerpingValue = 0;
    float lastFrameValue = 0;
    float eventsFrequency = 1;  // shown-value change between two onLerping events

    bool useTMP = true;
    engine::Ref<engine::Text> TMPtext;  // taken from this object when not set
    float waitPerNum = 0.025f;          // Constant: seconds per unit
    engine::AnimationCurve graph = engine::AnimationCurve::Linear(0, 0, 1, 1);  // Graph: the profile
    float duration = 1;                                                         // Graph: seconds of a count

    // Scene-wired callbacks.
    engine::Event<> startLerp;
    engine::Event<> onLerping;
    engine::Event<> endLerp;

    bool isLerping = false;
    float lerpTime = 0;
    float eventFQholder = 0;
    std::string cleanText;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Finds the display and starts following the asset (logged when there is neither an asset
    // nor CustomUse).
    void SetUpVariable();
    // Settles on the asset's amount (or the shown value without one) and stops counting.
    void Reset();
    void DoLerp();
    void FinishLerp();
    // Shows x after the display's leading sprite tag.
    void SetTMPText(float x);
    // The display's whole number (sprite tag left out) becomes initialValue.
    void ReadTMP();
    // White space removed; then the first "<name=digits>" tag itself (getSpriteText), or the
    // text without it.
    static std::string RemoveSpriteIDText(std::string_view displayText, bool getSpriteText);

private:
    void Show(float value);
    bool ShouldContinue() const;

    engine::Subscription amountChanged_;
};
