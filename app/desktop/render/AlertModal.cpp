/*
 * Shows the device's alerts as modal popups, one after another. Poll copies new entries of the
 * device's list into pending_, Draw presents the front one, and Dismiss removes it so that a later
 * Draw shows the next. seen_ counts the entries already taken, and popupOpen_ records that the
 * popup was opened for the current alert.
 */
#include "app/desktop/render/AlertModal.h"

#include <imgui.h>

namespace desktop {

void AlertModal::Poll() {
    const auto& all = engine::Device::alerts();
    // The list starts again when the process state is reset (a restart of the game).
    if (all.size() < seen_) seen_ = 0;
    // With 2 seen and 5 in the list, entries 2 to 4 are queued.
    for (; seen_ < all.size(); ++seen_) pending_.push_back(all[seen_]);
}

void AlertModal::Dismiss() {
    if (!pending_.empty()) pending_.pop_front();
    // Cleared so that the next Draw opens the popup for the alert now in front.
    popupOpen_ = false;
}

void AlertModal::Draw(ImFont* titleFont) {
    const engine::NativeAlert* alert = current();
    if (!alert) return;
    const char* id = "##native-alert";
    if (!popupOpen_) {
        ImGui::OpenPopup(id);
        popupOpen_ = true;
    }
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(320, 0),
                                        ImVec2(io.DisplaySize.x * 0.8f, io.DisplaySize.y * 0.8f));
    if (ImGui::BeginPopupModal(
            id, nullptr,
            ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove)) {
        if (!alert->title.empty()) {
            if (titleFont) ImGui::PushFont(titleFont);
            ImGui::TextUnformatted(alert->title.c_str());
            if (titleFont) ImGui::PopFont();
            ImGui::Separator();
        }
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * 28.0f);
        ImGui::TextUnformatted(alert->message.c_str());
        ImGui::PopTextWrapPos();
        ImGui::Spacing();
        const char* label = alert->button.empty() ? "OK" : alert->button.c_str();
        float w = ImGui::CalcTextSize(label).x + ImGui::GetStyle().FramePadding.x * 4;
        ImGui::SetCursorPosX(ImGui::GetWindowWidth() - w - ImGui::GetStyle().WindowPadding.x);
        bool dismiss =
            ImGui::Button(label, ImVec2(w, 0)) || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter));
        if (dismiss) {
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
        // Dismiss comes last, because alert points into the queue entry it removes.
        if (dismiss) Dismiss();
    } else {
        // The popup is closed but the alert is still queued, so the next Draw opens it again.
        popupOpen_ = false;
    }
}

}  // namespace desktop
