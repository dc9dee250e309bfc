/*
 * Runs a press as a Begin, Move, End sequence on a Press record, one for the left mouse button and
 * one per finger that landed on a panel. Begin hit-tests the layout and notes the control and
 * scroll view under the point; Move turns travel into slider values or scrolling; End decides
 * whether it was a click. Button, key and touch presses the panels do not claim are queued to
 * Input and marked in the forwarded flags, so a release follows its press to the same receiver.
 * The focused field and the open dropdown outlive a press and steer later events.
 */
#include "app/desktop/render/PointerRouter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/desktop/render/UiLayout.h"
#include "engine/GameObject.h"

namespace desktop {
namespace {

bool Usable(const engine::Component* c, bool interactable) {
    return c && interactable && engine::IsInteractableInHierarchy(*c);
}

// Turns a content move in pixels into a change of the normalized position: with 200 pixels of
// overflow, moving the content up by 50 lowers the vertical value by 0.25. An axis without
// overflow is skipped, which also keeps the division from meeting zero.
void ScrollBy(engine::ScrollRect& s, glm::vec2 overflow, glm::vec2 contentMove) {
    if (s.vertical && overflow.y > 0) {
        s.verticalNormalizedPosition =
            std::clamp(s.verticalNormalizedPosition - contentMove.y / overflow.y, 0.0f, 1.0f);
    }
    if (s.horizontal && overflow.x > 0) {
        s.horizontalNormalizedPosition =
            std::clamp(s.horizontalNormalizedPosition - contentMove.x / overflow.x, 0.0f, 1.0f);
    }
}

// UTF-8 continuation bytes have 10 as their top two bits, so the loop steps back over them to the
// character's lead byte: é is C3 A9, and both bytes go.
void EraseLastCharacter(std::string& text) {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
}

}  // namespace

// Fills the press from scratch and tells the caller who owns it. After a miss the press stays
// active but not onUi, so later Move and End calls on it reach no control.
bool PointerRouter::Begin(Press& press, glm::vec2 p, const UiLayout& ui) {
    press = Press{};
    press.active = true;
    press.start = press.last = p;
    if (engine::Dropdown* dropdown = open_.get()) {
        // An open list takes the next press wherever it lands.
        auto rows = UiLayout::DropdownRows(openRect_, static_cast<int>(dropdown->options.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Contains(p)) dropdown->SetValue(static_cast<int>(i));
        }
        // The list closes whether or not a row was hit. The press has no control, so its release
        // cannot click anything.
        open_.reset();
        press.onUi = true;
        return true;
    }
    open_.reset();
    int hit = ui.HitTest(p);
    if (hit < 0) {
        Unfocus();
        return false;
    }
    press.onUi = true;
    const auto& nodes = ui.nodes();
    int control = ui.ControlAt(hit);
    if (control >= 0) {
        const UiNode& n = nodes[static_cast<size_t>(control)];
        // Refs and the object id are kept instead of the node index, because the press outlives
        // this call and a later call may bring a layout with other indices.
        press.control = n.object.id();
        press.button = n.button;
        press.toggle = n.toggle;
        press.slider = n.slider;
        press.input = n.input;
        press.dropdown = n.dropdown;
        press.sliderRect = n.rect;
    }
    int scroll = ui.ScrollAt(hit);
    if (scroll >= 0) {
        press.scroll = nodes[static_cast<size_t>(scroll)].scroll;
        press.overflow = nodes[static_cast<size_t>(scroll)].scrollOverflow;
    }
    if (focused_ && focused_.id() != press.input.id()) Unfocus();
    if (engine::Slider* s = press.slider.get(); s && Usable(s, s->interactable)) Move(press, p);
    // Controls that act while held (hold-to-repeat) hear the press as it goes down.
    if (engine::Button* b = press.button.get()) b->PointerDown();
    return true;
}

void PointerRouter::Move(Press& press, glm::vec2 p) {
    glm::vec2 delta = p - press.last;
    press.last = p;
    if (!press.onUi) return;
    if (engine::Slider* s = press.slider.get(); s && !press.dragging) {
        if (!Usable(s, s->interactable)) return;
        float w = press.sliderRect.size().x;
        // A pointer 50 pixels into a 200 pixel wide slider running from 0 to 10 gives t 0.25 and
        // value 2.5. Beyond the ends t stays at 0 or 1, and a rect without width gives minValue.
        float t = w > 0 ? std::clamp((p.x - press.sliderRect.min.x) / w, 0.0f, 1.0f) : 0.0f;
        s->SetValue(s->minValue + (s->maxValue - s->minValue) * t);
        return;
    }
    engine::ScrollRect* scroll = press.scroll.get();
    if (!scroll) return;
    if (!press.dragging && glm::length(p - press.start) > kDragThreshold) {
        // The press becomes a drag of the list: the control under it no longer fires.
        press.dragging = true;
        // Counts from the press point, so the list catches up with the pointer: two moves of 5
        // pixels the same way pass the threshold at 10, and the list then moves 10, not 5.
        delta = p - press.start;
        if (engine::Button* b = press.button.get()) b->PointerUp();
    }
    if (press.dragging) ScrollBy(*scroll, press.overflow, delta);
}

void PointerRouter::End(Press& press, glm::vec2 p, const UiLayout& ui) {
    // The release point goes through Move first: it sets the slider's last value, and a jump past
    // the threshold over a list makes this the end of a drag, not a click.
    Move(press, p);
    Press done = press;
    press = Press{};
    // The held button comes up after its click, whether or not the release is a click.
    struct Release {
        engine::Ref<engine::Button> button;
        ~Release() {
            if (engine::Button* b = button.get()) b->PointerUp();
        }
    } release{done.button};
    if (!done.onUi || done.dragging || !done.control) return;
    // Only a release over the same control is a click.
    int control = ui.ControlAt(ui.HitTest(p));
    if (control < 0 || ui.nodes()[static_cast<size_t>(control)].object.id() != done.control) return;
    if (engine::Button* b = done.button.get()) b->Click();
    if (engine::Toggle* t = done.toggle.get()) t->Click();
    if (engine::InputField* f = done.input.get(); f && Usable(f, f->interactable)) focused_ = f;
    // A dropdown with no options does not open. openRect_ is a snapshot of the control's
    // rectangle; Begin and UpdateHover lay out the rows from it until the list closes.
    if (engine::Dropdown* d = done.dropdown.get(); d && Usable(d, d->interactable) && !d->options.empty()) {
        open_ = d;
        openRect_ = ui.nodes()[static_cast<size_t>(control)].rect;
    }
}

void PointerRouter::Unfocus() {
    engine::InputField* f = focused_.get();
    // Cleared before EndEdit, so if that call leads back to Unfocus it finds no field and cannot
    // end the edit twice.
    focused_.reset();
    if (f) f->EndEdit();
}

void PointerRouter::UpdateHover(glm::vec2 p, const UiLayout& ui) {
    int control = ui.ControlAt(ui.HitTest(p));
    hovered_ = control >= 0 ? ui.nodes()[static_cast<size_t>(control)].object.id() : engine::ObjectId{};
    hoveredRow_ = -1;
    if (const engine::Dropdown* d = open_.get()) {
        auto rows = UiLayout::DropdownRows(openRect_, static_cast<int>(d->options.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Contains(p)) hoveredRow_ = static_cast<int>(i);
        }
    }
}

void PointerRouter::MouseMove(glm::vec2 p, const UiLayout& ui, engine::Input& input) {
    input.QueueMouseMove(p);
    if (mouse_.active) Move(mouse_, p);
    UpdateHover(p, ui);
}

void PointerRouter::MouseButton(int button, bool down, glm::vec2 p, const UiLayout& ui,
                                engine::Input& input) {
    if (button < 0 || button > 2) return;
    if (down) {
        bool consumed = false;
        if (button == 0) {
            consumed = Begin(mouse_, p, ui);
        } else {
            consumed = open_ || ui.HitTest(p) >= 0;
        }
        swallowedButton_[button] = consumed;
        if (!consumed) {
            forwardedButton_[button] = true;
            input.QueueMouseButton(button, true, p);
        }
    } else {
        if (button == 0 && mouse_.active) End(mouse_, p, ui);
        // The flag, not the pointer's place, decides: a button pressed over the game is released
        // there even if the pointer is now over a panel.
        if (forwardedButton_[button]) {
            forwardedButton_[button] = false;
            input.QueueMouseButton(button, false, p);
        }
        swallowedButton_[button] = false;
    }
    UpdateHover(p, ui);
}

void PointerRouter::Wheel(glm::vec2 delta, glm::vec2 p, const UiLayout& ui, engine::Input& input) {
    if (open_) return;
    int hit = ui.HitTest(p);
    if (hit < 0) {
        input.QueueScroll(delta);
        return;
    }
    int s = ui.ScrollAt(hit);
    if (s < 0) return;
    const UiNode& n = ui.nodes()[static_cast<size_t>(s)];
    if (engine::ScrollRect* scroll = n.scroll.get()) {
        // The y sign flips because a positive wheel step has to raise the position: with 300
        // pixels of overflow and position 0.5, delta.y 1 gives 0.5 + 60 / 300 = 0.7.
        ScrollBy(*scroll, n.scrollOverflow, glm::vec2(delta.x, -delta.y) * kWheelStep);
    }
}

void PointerRouter::Touch(int finger, engine::TouchPhase phase, glm::vec2 p, const UiLayout& ui,
                          engine::Input& input) {
    using engine::TouchPhase;
    if (phase == TouchPhase::Began) {
        Press press;
        if (Begin(press, p, ui)) {
            uiFingers_[finger] = press;
        } else {
            forwardedFingers_[finger] = true;
            input.QueueTouch(finger, phase, p);
        }
        return;
    }
    if (auto it = uiFingers_.find(finger); it != uiFingers_.end()) {
        if (phase == TouchPhase::Ended) {
            End(it->second, p, ui);
        } else if (phase == TouchPhase::Moved) {
            Move(it->second, p);
        }
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) uiFingers_.erase(it);
        return;
    }
    // Events of a finger whose Began was not seen here are in neither map and are dropped.
    if (forwardedFingers_.count(finger)) {
        input.QueueTouch(finger, phase, p);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) forwardedFingers_.erase(finger);
    }
}

void PointerRouter::Key(engine::KeyCode key, bool down, engine::Input& input) {
    size_t k = static_cast<size_t>(key);
    if (k == 0 || k >= static_cast<size_t>(engine::KeyCode::Count)) return;
    if (!down) {
        // Releases always reach the game for keys it saw go down.
        if (forwardedKey_[k]) input.QueueKey(key, false);
        forwardedKey_[k] = false;
        return;
    }
    if (open_ && key == engine::KeyCode::Escape) {
        open_.reset();
        return;
    }
    if (engine::InputField* f = focused_.get()) {
        if (!Usable(f, f->interactable)) {
            Unfocus();
        } else {
            if (key == engine::KeyCode::Backspace) {
                std::string text = f->text;
                EraseLastCharacter(text);
                f->SetText(std::move(text));
            } else if (key == engine::KeyCode::Return || key == engine::KeyCode::Escape) {
                Unfocus();
            }
            // While a field is edited the game gets no key presses; typed characters arrive
            // through TextInput.
            return;
        }
    }
    forwardedKey_[k] = true;
    input.QueueKey(key, true);
}

void PointerRouter::TextInput(std::string_view utf8) {
    engine::InputField* f = focused_.get();
    if (!f || !Usable(f, f->interactable)) return;
    f->SetText(f->text + std::string(utf8));
}

void PointerRouter::Reset(engine::Input& input) {
    // Held buttons come up with no Click, so an interrupted press does not count as one.
    if (engine::Button* b = mouse_.button.get()) b->PointerUp();
    for (auto& [finger, press] : uiFingers_) {
        if (engine::Button* b = press.button.get()) b->PointerUp();
    }
    mouse_ = Press{};
    uiFingers_.clear();
    open_.reset();
    for (int b = 0; b < 3; ++b) {
        if (forwardedButton_[b]) input.QueueMouseButton(b, false, input.mousePosition());
        forwardedButton_[b] = swallowedButton_[b] = false;
    }
    for (auto& [finger, on] : forwardedFingers_) {
        if (on) input.QueueTouch(finger, engine::TouchPhase::Canceled, glm::vec2(0.0f));
    }
    forwardedFingers_.clear();
    for (size_t k = 0; k < static_cast<size_t>(engine::KeyCode::Count); ++k) {
        if (forwardedKey_[k]) input.QueueKey(static_cast<engine::KeyCode>(k), false);
        forwardedKey_[k] = false;
    }
}

UiDrawState PointerRouter::DrawState(double seconds) const {
    UiDrawState s;
    s.hovered = hovered_;
    if (mouse_.active && mouse_.onUi && !mouse_.dragging) s.pressed = mouse_.control;
    for (const auto& [finger, press] : uiFingers_) {
        if (!press.dragging) s.pressed = press.control;
    }
    s.focusedInput = focused_.id();
    s.openDropdown = open_ ? open_.id() : engine::ObjectId{};
    s.hoveredRow = hoveredRow_;
    // On for the first 0.55 of a second: 3.4 seconds shows the caret and 3.7 hides it.
    s.caretOn = std::fmod(seconds, 1.0) < 0.55;
    s.seconds = seconds;
    return s;
}

}  // namespace desktop
