/*
 * Copies each fill amount the target announces; without a target nothing is subscribed.
 */
#include "ui/UI_Process_Duplicate.h"

#include "engine/UIWidgets.h"
#include "park/UI_Process.h"

void UI_Process_Duplicate::Awake() {
    if (!targetToDuplicate) return;
    fill_ = targetToDuplicate->onFillAmountChange.Subscribe([this](float f) {
        if (img) img->SetFillAmount(f);
    });
}
