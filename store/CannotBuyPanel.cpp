/*
 * Opens the panel when IAPContent raises onCannotBuy, writing the title and description only where
 * they are not empty.
 */
#include "store/CannotBuyPanel.h"

#include "engine/UIWidgets.h"
#include "store/IAPContent.h"
#include "ui/UI_Panel.h"

void CannotBuyPanel::Awake() {
    cannotBuy_ = IAPContent::onCannotBuy.Subscribe(
        [this](const std::string& title, const std::string& desc) { Show(title, desc); });
}

// The handler captures this panel's pointer, so it must not outlive the panel.
void CannotBuyPanel::OnDestroy() {
    cannotBuy_.Reset();
}

void CannotBuyPanel::Show(const std::string& title, const std::string& desc) {
    if (engine::Text* t = txtTitle.get(); t && !title.empty()) t->SetText(title);
    if (engine::Text* t = txtDescription.get(); t && !desc.empty()) t->SetText(desc);
    if (UI_Panel* panel = uiPanel.get()) panel->Show();
}
