#include "park/PlayTime.h"

#include "rewards/SkinsPanel.h"

float PlayTime::Rate() {
    return SkinsPanel::IsSkinsSelecting() ? 0.0f : 1.0f;
}

engine::Routine PlayTime::CountDown(float seconds) {
    return engine::CountDown(seconds, &PlayTime::Rate);
}

engine::Routine PlayTime::AtLeastOneFrame(float seconds) {
    return engine::CountDown(seconds, &PlayTime::Rate, true);
}
