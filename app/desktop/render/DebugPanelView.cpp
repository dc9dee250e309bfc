/*
 * Draws the open DebugPanel as one fixed ImGui window and passes edits and clicks straight to the
 * panel's own widgets, keeping no copy of their values between frames. Draw resets the visible
 * state, then runs the section methods in order; they share small helpers for labels, inputs,
 * combos and buttons. While drawing, Press records the rectangle of the button it drew in
 * controls_, and Draw stores the window's own rectangle. Covers and PointOf read these later, so
 * they answer for the last Draw.
 */
#include "app/desktop/render/DebugPanelView.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/UIWidgets.h"
#include "ui/DebugPanel.h"

namespace desktop {
namespace {

// Pairs the name the panel is asked for with the text drawn. ImGui also derives a widget's
// identity from its text, so two entries drawn in one window need different labels.
struct Labelled {
    const char* field;
    const char* label;
};

// The panel's buttons as the developer reads them, in the order drawn.
const Labelled kButtons[] = {
    {"parkLvUpButton", "Park level up"},
    {"prestigeButton", "Offer a prestige"},
    {"completeCurrentQuestButton", "Complete current quest"},
    {"iapDailyRewardNextDayButton", "Daily reward: next day"},
    {"forceSpawnOnlyOneBoatButton", "Spawn one boat"},
    {"rewardedVideoButton", "Rewarded video"},
    {"fireworkButton", "Fireworks"},
    {"skipTutorialButton", "Skip tutorial"},
    {"syncFromGoogleSheetButton", "Re-import design data"},
    {"reloadGameButton", "Reload game"},
    {"resetSaveButton", "Reset save"},
};

const Labelled kToggles[] = {
    {"useDebugLogToggle", "Log"},
    {"use60fpsToggle", "60 fps"},
    {"boatStateToggle", "Hide boat labels"},
    {"visitorStateToggle", "Hide visitor labels"},
    {"structureStateToggle", "Hide ride labels"},
    {"hideSeatsByCapacityToggle", "Hide extra seats"},
    {"stopCameraRotationToggle", "Camera auto-rotate"},
    {"noGainExpWhenFullToggle", "No exp past a full bar"},
    {"isSpawnBoatToggle", "Boats spawn"},
    {"isPauseAutomaticFacilityToggle", "Rides wait"},
    {"AllowFocusFacilityToggle", "Ride taps move camera"},
    {"toggleSkipIAP", "Skip payments"},
    {"toggleSkipWatchAds", "Skip videos"},
    {"toggleTapPiersBoostAllVisitors", "Pier taps boost all"},
};

void Label(const char* text) {
    // Lowers the text to line up with the framed widget that follows on the same line, which
    // starts at x = 100.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(text);
    ImGui::SameLine(100.0f);
}

void Heading(const char* text) {
    ImGui::Spacing();
    ImGui::TextDisabled("%s", text);
    ImGui::Separator();
}

// An input field edited in place: ImGui keeps its own copy while it is being typed in.
void Input(const char* label, engine::InputField* field) {
    if (!field) return;
    // Zero-filled and copied one byte short, because strncpy adds no terminator when it cuts a
    // text; at most 31 characters are shown.
    char buffer[32] = {};
    std::strncpy(buffer, field->text.c_str(), sizeof buffer - 1);
    ImGui::SetNextItemWidth(160);
    // InputText returns true only on a frame that changed the buffer, so SetText is not called
    // while the field just sits there.
    if (ImGui::InputText(label, buffer, sizeof buffer, ImGuiInputTextFlags_CharsDecimal))
        field->SetText(buffer);
}

void Combo(const char* label, engine::Dropdown* dropdown, float width) {
    if (!dropdown || dropdown->options.empty()) return;
    // A value outside the list is pulled to its nearest end: 7 with three options shows option 2.
    // The empty list has to be ruled out first, as clamp needs a low bound no greater than the
    // high one.
    int value = std::clamp(dropdown->value, 0, static_cast<int>(dropdown->options.size()) - 1);
    ImGui::SetNextItemWidth(width);
    // The first notation has no name: it is the plain amount.
    auto shown = [dropdown](int i) {
        const std::string& name = dropdown->options[static_cast<size_t>(i)];
        return name.empty() ? std::string("x1") : name;
    };
    if (ImGui::BeginCombo(label, shown(value).c_str())) {
        for (int i = 0; i < static_cast<int>(dropdown->options.size()); ++i) {
            std::string item = shown(i);
            // ImGui hides what follows "##" but counts it in the identity, so two options with the
            // same text stay separate.
            item += "##" + std::to_string(i);
            if (ImGui::Selectable(item.c_str(), i == value)) dropdown->SetValue(i);
            if (i == value) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
}

// Points at the view's controls_ for the length of one Draw, so Press can record rectangles
// without another parameter; null the rest of the time.
std::unordered_map<const engine::GameObject*, glm::vec4>* drawnControls = nullptr;

void Press(const char* label, engine::Button* button, ImVec2 size = ImVec2(0, 0)) {
    if (!button) return;
    // A disabled button is still drawn and still recorded below, but ImGui reports no click for
    // it.
    ImGui::BeginDisabled(!button->interactable);
    if (ImGui::Button(label, size)) button->Click();
    ImGui::EndDisabled();
    if (drawnControls) {
        // These calls describe the last item submitted, so nothing else may be drawn between the
        // button and this line.
        ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
        (*drawnControls)[button->gameObject()] = glm::vec4(min.x, min.y, max.x, max.y);
    }
}

}  // namespace

bool DebugPanelView::Covers(glm::vec2 p) const {
    // The left and top edges count as inside, the right and bottom edges do not.
    return shown_ && p.x >= window_.x && p.y >= window_.y && p.x < window_.z && p.y < window_.w;
}

bool DebugPanelView::PointOf(const engine::GameObject& control, glm::vec2& point) const {
    auto it = controls_.find(&control);
    // On failure the caller's point is left untouched.
    if (!shown_ || it == controls_.end()) return false;
    // A rectangle from (100, 40) to (180, 60) gives (140, 50).
    point = glm::vec2((it->second.x + it->second.z) * 0.5f, (it->second.y + it->second.w) * 0.5f);
    return true;
}

void DebugPanelView::Draw(glm::vec2 screen) {
    // Cleared before the early return, so a closed panel covers nothing and leaves no old
    // rectangles to click.
    shown_ = false;
    controls_.clear();
    DebugPanel* panel = DebugPanel::Instance.get();
    if (!panel || !panel->IsOpen()) return;
    shown_ = true;
    drawnControls = &controls_;
    // Keeps 20 units free on both sides of a narrow screen: at 1280 wide the window is 560 and
    // starts at 700, at 500 wide it is 460 and starts at 20.
    const float width = std::min(560.0f, screen.x - 40.0f);
    ImGui::SetNextWindowPos(ImVec2(screen.x - width - 20.0f, 20.0f), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(width, screen.y - 40.0f), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.96f);
    // Tighter than the game's own panels: a developer wants every control in view.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8, 3));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 5));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(12, 10));
    if (ImGui::Begin(kTitle, nullptr,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove)) {
        // Smaller than the game's panels: the whole panel fits on a laptop screen.
        ImGui::SetWindowFontScale(0.8f);
        DrawMoney(*panel);
        DrawTimeAway(*panel);
        DrawButtons(*panel);
        DrawToggles(*panel);
        DrawSliders(*panel);
        ImGui::Spacing();
        ImGui::Separator();
        if (!panel->closeButton.empty()) Press("Close (F1)", panel->closeButton.front().get(), ImVec2(-1, 0));
        // Position and size are those of the current window, so they must be read before End.
        ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
        window_ = glm::vec4(at.x, at.y, at.x + size.x, at.y + size.y);
    }
    // ImGui wants End after every Begin, even one that returned false, and the pop count must
    // equal the three pushes above.
    ImGui::End();
    ImGui::PopStyleVar(3);
    drawnControls = nullptr;
}

void DebugPanelView::DrawMoney(DebugPanel& panel) {
    Heading("Money");
    Label("Amount");
    Input("##amount", panel.currencyInputField.get());
    ImGui::SameLine();
    Combo("##notation", panel.currencyNotationDropdown.get(), 80);
    Label("Currency");
    Combo("##currency", panel.currencyTypeDropdown.get(), 160);
    ImGui::SameLine();
    Press("Give", panel.giveMeMoneyButton.get(), ImVec2(-1, 0));
}

void DebugPanelView::DrawTimeAway(DebugPanel& panel) {
    Heading("Time away");
    Label("Away for");
    Input("##away", panel.idleEarningInputField.get());
    ImGui::SameLine();
    Combo("##unit", panel.idleEarningDropdown.get(), 110);
    ImGui::SameLine();
    Press("Pretend", panel.cheatIdleEarningButton.get(), ImVec2(-1, 0));
}

void DebugPanelView::DrawButtons(DebugPanel& panel) {
    Heading("Cheats");
    // Two buttons and the gap between them fill the row: 536 units of space with a gap of 8 give
    // 264 each.
    const float half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
    int column = 0;
    for (const Labelled& b : kButtons) {
        engine::Button* button = panel.ButtonNamed(b.field);
        // A name the panel does not resolve leaves the column unchanged, so the next button takes
        // its place without a hole.
        if (!button) continue;
        if (column == 1) ImGui::SameLine();
        Press(b.label, button, ImVec2(half, 0));
        column = 1 - column;
    }
    if (!panel.statusText.empty()) ImGui::TextWrapped("%s", panel.statusText.c_str());
}

void DebugPanelView::DrawToggles(DebugPanel& panel) {
    Heading("Switches");
    // SameLine takes an offset from the window's left edge, hence the content region's maximum and
    // not the width still available.
    const float half = ImGui::GetWindowContentRegionMax().x * 0.5f;
    int column = 0;
    for (const Labelled& t : kToggles) {
        engine::Toggle* toggle = panel.ToggleNamed(t.field);
        if (!toggle) continue;
        if (column == 1) ImGui::SameLine(half);
        column = 1 - column;
        // Checkbox flips this local copy; the toggle itself changes only through SetIsOn.
        bool on = toggle->isOn;
        ImGui::BeginDisabled(!toggle->interactable);
        if (ImGui::Checkbox(t.label, &on)) toggle->SetIsOn(on);
        ImGui::EndDisabled();
    }
}

void DebugPanelView::DrawSliders(DebugPanel& panel) {
    Heading("Screen and time");
    struct Row {
        engine::Slider* slider;
        // A reference into the panel, which is fine because the rows live no longer than this
        // call.
        const std::string& text;
        engine::Button* reset;
        const char* id;
    };
    const Row rows[] = {
        {panel.resolutionSlider.get(), panel.resolutionText, panel.resetResolution.get(), "resolution"},
        {panel.renderScaleSlider.get(), panel.renderScaleText, panel.resetRenderScale.get(), "renderScale"},
        {panel.timeScaleSlider.get(), panel.timeScaleText, panel.resetTimeScale.get(), "timeScale"},
    };
    for (const Row& row : rows) {
        if (!row.slider) continue;
        // The rows reuse the labels "##value" and "Reset"; the pushed id keeps them apart.
        ImGui::PushID(row.id);
        ImGui::TextUnformatted(row.text.c_str());
        float value = row.slider->value;
        // Leaves 110 units at the end of the row, which the Reset button then fills.
        ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 110.0f);
        if (ImGui::SliderFloat("##value", &value, row.slider->minValue, row.slider->maxValue, "%.2f"))
            row.slider->SetValue(value);
        ImGui::SameLine();
        Press("Reset", row.reset, ImVec2(-1, 0));
        ImGui::PopID();
    }
}

}  // namespace desktop
