/*
 * Counts a displayed number from initialValue to finalValue over several frames. Update starts a
 * count when the two differ, and on later frames DoLerp works out the next value, shows it and
 * raises events until FinishLerp settles the state through Reset. A change of the asset moves only
 * finalValue, so it either starts a count or retargets the running one.
 */
#include "core/NumberLerp.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

#include "core/ScriptableFloat.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"

void NumberLerp::Awake() {
    SetUpVariable();
}

void NumberLerp::OnEnable() {
    // With CustomUse a Reset here would overwrite a finalValue already set by other code and lose
    // its count.
    if (!CustomUse) Reset();
}

void NumberLerp::OnDestroy() {
    // The callback captures this and the asset outlives the component, so the subscription must
    // end here.
    amountChanged_.Reset();
}

void NumberLerp::SetUpVariable() {
    if (!TMPtext) TMPtext = gameObject()->GetComponent<engine::Text>();
    if (currency) {
        amountChanged_ = currency->OnAmountChanged.Subscribe([this](float) {
            if (currency) finalValue = currency->amount;
        });
        finalValue = currency->amount;
    } else if (!CustomUse) {
        engine::Debug::LogError("SCRIPTABLE NUMBER MISSING IN PUBLIC REFERENCE");
    }
}

void NumberLerp::Reset() {
    // All three values become equal, which keeps Update idle until finalValue moves again.
    const float value = currency ? currency->amount : lerpingValue;
    lerpingValue = value;
    finalValue = value;
    initialValue = value;
    // The next count measures its events from where it starts.
    lastFrameValue = value;
    eventFQholder = 0;
    Show(value);
    lerpTime = 0;
    isLerping = false;
}

bool NumberLerp::ShouldContinue() const {
    switch (lerpDirection) {
        case LerpDirection::Both:
            return true;
        // A target on the wrong side ends the count at once: with Up, going from 10 to 4 jumps to
        // 4 on the frame after the start.
        case LerpDirection::Down:
            return lerpingValue > finalValue;
        case LerpDirection::Up:
            return lerpingValue < finalValue;
    }
    return false;
}

void NumberLerp::Update() {
    if (isLerping) {
        if (ShouldContinue()) {
            DoLerp();
        } else {
            // Must come before FinishLerp, because without an asset Reset settles on lerpingValue.
            lerpingValue = finalValue;
            FinishLerp();
        }
    } else if (initialValue != finalValue) {
        isLerping = true;
        startLerp.Invoke();
        if (debugMode) engine::Debug::Log("StartLerp");
    }
}

void NumberLerp::DoLerp() {
    const float dt = engine::Time::deltaTime();
    float fraction = 1;
    if (lerpType == LerpType::Graph) {
        // A zero duration counts in one step rather than dividing by zero.
        lerpTime = duration > 0 ? lerpTime + dt / duration : 1;
        fraction = graph.Evaluate(lerpTime);
    } else {
        // At 0.025 seconds per unit, a count from 0 to 40 takes 1 second.
        const float span = waitPerNum * std::fabs(finalValue - initialValue);
        lerpTime = span > 0 ? lerpTime + dt / span : 1;
        fraction = lerpTime;
    }
    // Keeps a long last frame, or a curve that overshoots, from showing a number beyond the
    // target.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    lerpingValue = std::trunc(initialValue + (finalValue - initialValue) * fraction);

    eventFQholder += std::fabs(lerpingValue - lastFrameValue);
    if (debugMode) engine::Debug::Log("OnLerping");
    // With a frequency of 5 and steps of 2, the event fires on the third step, at 6; the extra 1
    // is dropped, not carried over.
    if (eventFQholder >= eventsFrequency) {
        if (debugMode) engine::Debug::Log(engine::NumberText::Default(eventFQholder));
        eventFQholder = 0;
        onLerping.Invoke();
    }
    Show(lerpingValue);
    lastFrameValue = lerpingValue;
    if (lerpingValue == finalValue) FinishLerp();
}

void NumberLerp::FinishLerp() {
    // Reset comes first so that a new finalValue set by an endLerp listener survives and starts
    // the next count.
    Reset();
    endLerp.Invoke();
    if (debugMode) engine::Debug::Log("EndLerp");
}

void NumberLerp::Show(float value) {
    if (useTMP) {
        SetTMPText(value);
    } else if (TMPtext) {
        TMPtext->text = engine::NumberText::Default(value);
    }
}

void NumberLerp::SetTMPText(float x) {
    if (!TMPtext) {
        engine::Debug::Log("NumberLerp: " + gameObject()->name() + " has no text display");
        return;
    }
    // The tag is read back from the current text each time: "<sprite=3>12" showing 15 becomes
    // "<sprite=3>15".
    TMPtext->text = RemoveSpriteIDText(TMPtext->text, true) + engine::NumberText::Default(x);
}

void NumberLerp::ReadTMP() {
    if (!TMPtext) {
        engine::Debug::Log("NumberLerp: " + gameObject()->name() + " has no text display");
        return;
    }
    cleanText = RemoveSpriteIDText(TMPtext->text, false);
    int value = 0;
    if (!engine::NumberText::TryParseInt(cleanText, value)) {
        engine::Debug::Log("NumberLerp: \"" + cleanText + "\" is not a whole number");
        return;
    }
    // Reached only when the text parses; otherwise initialValue keeps its old value, though
    // cleanText has already changed.
    initialValue = static_cast<float>(value);
}

std::string NumberLerp::RemoveSpriteIDText(std::string_view displayText, bool getSpriteText) {
    std::string text;
    text.reserve(displayText.size());
    for (char c : displayText) {
        if (!std::isspace(static_cast<unsigned char>(c))) text.push_back(c);
    }
    // Matched after the white space is gone, so "<sprite=3> 1 200" splits into "<sprite=3>" and
    // "1200".
    static const std::regex spriteTag(R"(<[A-Za-z]+=\d+>)");
    std::smatch match;
    if (!std::regex_search(text, match, spriteTag)) {
        // No tag: the text is all number.
        return getSpriteText ? std::string() : text;
    }
    if (getSpriteText) return match.str();
    return match.prefix().str() + match.suffix().str();
}
