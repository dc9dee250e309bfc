/*
 * Paints the flattened widget list into an ImGui draw list, from the back to the front, and then
 * the list of an open dropdown over everything. Painting starts at the topmost image that hides
 * the whole screen, since nothing under it can show. Node rectangles have y pointing up while
 * ImGui has it pointing down, so they pass through ToScreen before they are drawn. Colours are
 * adjusted on the way for opacity, disabled controls, hover and press, and text goes through the
 * same parser and layout whether it is a label or a dropdown entry.
 */
#include "app/desktop/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "app/desktop/render/FontSet.h"
#include "app/desktop/render/RichText.h"
#include "app/desktop/render/SpriteIcons.h"
#include "app/desktop/render/TextLayout.h"
#include "app/desktop/render/UiLayout.h"
#include "engine/CutoutOverlay.h"
#include "engine/GameObject.h"

namespace desktop {
namespace {

using engine::UIRect;

ImU32 ToU32(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)));
}

// Greyed look of a control that cannot be used.
glm::vec4 Dim(glm::vec4 c) {
    // The weights add up to 1, so greying keeps the brightness before the factor 0.8 darkens it.
    // Pure red has grey 0.3 and ends as 0.38, 0.18, 0.18.
    float grey = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
    glm::vec3 rgb = glm::mix(glm::vec3(c), glm::vec3(grey), 0.75f) * 0.8f;
    return {rgb, c.a * 0.75f};
}

// A rectangle in ImGui's pixels, y down, so min is the top left corner.
struct Box {
    ImVec2 min, max;
    float w() const { return max.x - min.x; }
    float h() const { return max.y - min.y; }
};

Box ToScreen(const UIRect& r, glm::vec2 screen) {
    // The upper edge has the larger y in the layout and the smaller one here: on a screen 1080
    // high, 100..130 becomes 950..980.
    return {ImVec2(r.min.x, screen.y - r.max.y), ImVec2(r.max.x, screen.y - r.min.y)};
}

float Rounding(const Box& b, glm::vec2 screen, float scale) {
    // Whole-screen covers stay square; panels and buttons get soft corners.
    if (b.w() >= screen.x * 0.95f || b.h() >= screen.y * 0.95f) return 0.0f;
    // The cap keeps small boxes from turning into pills: 20 pixels high at scale 1 gives a radius
    // of 6 and not 12.
    return std::min(12.0f * scale, 0.3f * std::min(b.w(), b.h()));
}

// `fontSize` is in UI units and is multiplied by `scale` during layout, while `box` is already in
// pixels. The text gets one edge treatment at most: the font's own outline wins over the `outline`
// flag, and the drop shadow is left for light text with neither.
void DrawText(ImDrawList& dl, const FontSet& fonts, const std::string& text, float fontSize, bool bold,
              glm::vec4 color, engine::Text::Alignment alignment, const Box& box, float scale, bool outline,
              const engine::Font* font = nullptr) {
    // Text under three pixels would be unreadable, so its parsing and layout are skipped.
    if (text.empty() || fontSize * scale < 3.0f) return;
    std::vector<TextRun> runs = RichText::Parse(text, fontSize, bold);
    TextBlock block =
        TextLayout::Layout(runs, fonts, scale, {box.min.x, box.min.y}, {box.w(), box.h()}, alignment, color);
    for (const TextPiece& p : block.pieces) {
        // Whole pixels keep the glyphs from blurring between two of them.
        ImVec2 at(std::round(p.position.x), std::round(p.position.y));
        const char* b = p.text.c_str();
        const char* e = b + p.text.size();
        float luma = p.color.r * 0.3f + p.color.g * 0.59f + p.color.b * 0.11f;
        if (font && font->outline.a > 0) {
            // The font's own edge, in its colour.
            ImU32 edge =
                ToU32({font->outline.r, font->outline.g, font->outline.b, font->outline.a * p.color.a});
            // The edge grows with the letters but stays at least one pixel wide, or it would
            // vanish on small text.
            float o = std::max(1.0f, p.size * font->outlineWidth);
            // The edge is the same text drawn eight times around the letters, diagonals included
            // so that corners have no gaps. The letters must be drawn after it to lie on top.
            for (ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o), ImVec2(-o, -o),
                             ImVec2(o, -o), ImVec2(-o, o), ImVec2(o, o)}) {
                dl.AddText(p.font, p.size, ImVec2(at.x + d.x, at.y + d.y), edge, b, e);
            }
        } else if (outline) {
            // Light text gets a dark edge and dark text a light one, so either reads over the park.
            ImU32 dark = luma > 0.5f ? ToU32({0.05f, 0.08f, 0.12f, 0.75f * p.color.a})
                                     : ToU32({1.0f, 1.0f, 1.0f, 0.6f * p.color.a});
            // Four copies at 7% of the size: 30 pixel text gets an edge of 2.1.
            float o = std::max(1.0f, p.size * 0.07f);
            for (ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o)}) {
                dl.AddText(p.font, p.size, ImVec2(at.x + d.x, at.y + d.y), dark, b, e);
            }
        } else if (luma > 0.6f) {
            // Light text gets a soft drop shadow so it reads on light panels too.
            float o = std::max(1.0f, p.size * 0.06f);
            dl.AddText(p.font, p.size, ImVec2(at.x, at.y + o), ToU32({0, 0, 0, 0.35f * p.color.a}), b, e);
        }
        dl.AddText(p.font, p.size, at, ToU32(p.color), b, e);
    }
}

}  // namespace

void UiRenderer::Draw(ImDrawList& dl, const UiLayout& layout, const UiDrawState& state, glm::vec2 screen,
                      bool labels) const {
    const auto& nodes = layout.nodes();
    // Without a cover the index is -1 and drawing starts at 0. Skipped nodes stay in the list, so
    // parent links from later nodes still work.
    const size_t first = static_cast<size_t>(std::max(0, CoverIndex(layout, screen)));
    for (size_t i = first; i < nodes.size(); ++i) {
        // The parts of a control (a button's face, its icon) light up and press with it.
        const int control = layout.ControlAt(static_cast<int>(i));
        // An empty id marks a node that is in no control, so it does not react to hover or press.
        const engine::ObjectId owner =
            control >= 0 ? nodes[static_cast<size_t>(control)].object.id() : engine::ObjectId{};
        DrawNode(dl, nodes[i], owner, state, screen, labels);
    }
    // A second pass, because a list drawn with its own node would be covered by the widgets that
    // come later. It also runs outside the node's clip, so a scroll view does not cut the list.
    for (size_t i = first; i < nodes.size(); ++i) {
        const UiNode& node = nodes[i];
        if (node.dropdown && node.dropdown.id() == state.openDropdown)
            DrawDropdownList(dl, node, state, screen);
    }
}

// Finds the topmost node that surely hides all the ones before it, or -1. Doubtful cases are
// passed over: missing a cover costs some drawing, while a wrong one would make visible widgets
// disappear.
int UiRenderer::CoverIndex(const UiLayout& layout, glm::vec2 screen) {
    const auto& nodes = layout.nodes();
    auto covers = [screen](const engine::UIRect& r) {
        return r.min.x <= 0.0f && r.min.y <= 0.0f && r.max.x >= screen.x && r.max.y >= screen.y;
    };
    for (size_t i = nodes.size(); i-- > 0;) {
        const UiNode& node = nodes[i];
        const engine::Image* image = node.image.get();
        // Anything see-through lets lower nodes show, and dimming lowers the alpha as well.
        if (!image || node.cutout || node.dimmed || node.alpha < 1.0f || image->color.a < 1.0f) continue;
        if (image->type == engine::Image::Type::Filled && image->fillAmount < 1.0f) continue;
        // An icon need not fill its rectangle, so it does not count as a cover.
        if (SpriteIcons::Recognise(image->sprite).icon != SpriteIcons::Icon::none) continue;
        // The clip must span the screen too, or a scroll view could be showing just a part of the
        // image.
        if (covers(node.rect) && covers(node.clip)) return static_cast<int>(i);
    }
    return -1;
}

// Draws the parts of one node in a fixed order: overlay, image, control decorations, then text on
// top. `control` is the nearest control at or above the node, so a button's label and icon share
// its hover and press state. The returns for invisible nodes come before the clip is pushed; a
// return added further down has to pop it first.
void UiRenderer::DrawNode(ImDrawList& dl, const UiNode& node, engine::ObjectId control,
                          const UiDrawState& state, glm::vec2 screen, bool labels) const {
    if (node.alpha <= 0.001f) return;
    Box box = ToScreen(node.rect, screen);
    if (box.w() <= 0.0f || box.h() <= 0.0f) return;
    Box clip = ToScreen(node.clip, screen);
    // The last argument intersects with the clip already set on the draw list instead of replacing
    // it.
    dl.PushClipRect(clip.min, clip.max, true);

    const bool isControl = node.IsControl();
    const bool inControl = static_cast<bool>(control);
    const bool hovered = inControl && !node.dimmed && control == state.hovered;
    const bool pressed = inControl && !node.dimmed && control == state.pressed;
    // Applies opacity first and then a single state: dimmed beats pressed, and pressed beats
    // hovered. A channel of 0.5 becomes 0.41 when pressed and 0.59 when hovered.
    auto look = [&](glm::vec4 c) {
        c.a *= node.alpha;
        if (node.dimmed) return Dim(c);
        if (pressed) return glm::vec4(glm::vec3(c) * 0.82f, c.a);
        if (hovered) return glm::vec4(glm::min(glm::vec3(c) * 1.1f + 0.04f, glm::vec3(1.0f)), c.a);
        return c;
    };
    float rounding = Rounding(box, screen, node.scale);

    if (node.cutout) DrawCutout(dl, node, state, screen);

    if (const engine::Image* image = node.image.get()) {
        glm::vec4 color = look(image->color);
        const SpriteIcons::Look icon = SpriteIcons::Recognise(image->sprite);
        Box shown = box;
        if (image->type == engine::Image::Type::Filled) {
            // Filled images grow from the left: a box 200 wide at 0.25 shows its first 50 pixels.
            shown.max.x = shown.min.x + box.w() * std::clamp(image->fillAmount, 0.0f, 1.0f);
        }
        if (shown.w() > 0.0f && color.a > 0.0f) {
            if (icon.icon != SpriteIcons::Icon::none) {
                SpriteIcons::Draw(dl, icon, shown.min, shown.max, color);
            } else {
                // The radius is capped by the shown width, as a bar that has barely begun to fill
                // is narrower than its normal corners.
                dl.AddRectFilled(shown.min, shown.max, ToU32(color), std::min(rounding, shown.w() * 0.5f));
                // A faint lower edge gives buttons and panels some depth.
                if (isControl && box.h() > 12.0f) {
                    dl.AddRectFilled(ImVec2(shown.min.x, shown.max.y - std::max(2.0f, box.h() * 0.08f)),
                                     shown.max, ToU32({0, 0, 0, 0.18f * color.a}), rounding,
                                     ImDrawFlags_RoundCornersBottom);
                }
            }
        }
    } else if (node.button && hovered) {
        // A button without an image has no face to brighten, so hovering lays a faint white wash
        // over its box.
        dl.AddRectFilled(box.min, box.max, ToU32({1, 1, 1, 0.12f * node.alpha}), rounding);
    }

    if (const engine::Toggle* toggle = node.toggle.get()) {
        // A switch at the right end of the toggle's row.
        float h = std::min(box.h() * 0.7f, 34.0f * node.scale);
        float w = h * 1.8f;
        ImVec2 min(box.max.x - w - h * 0.2f, (box.min.y + box.max.y - h) * 0.5f);
        ImVec2 max(min.x + w, min.y + h);
        glm::vec4 track =
            look(toggle->isOn ? glm::vec4(0.3f, 0.78f, 0.42f, 1) : glm::vec4(0.62f, 0.64f, 0.68f, 1));
        dl.AddRectFilled(min, max, ToU32(track), h * 0.5f);
        float knob = toggle->isOn ? max.x - h * 0.5f : min.x + h * 0.5f;
        dl.AddCircleFilled(ImVec2(knob, min.y + h * 0.5f), h * 0.4f, ToU32(look({1, 1, 1, 1})), 20);
    }

    if (const engine::Slider* slider = node.slider.get(); slider && !slider->interactable) {
        // A bar: filled to its value inside its own background, no knob to take hold of.
        float span = slider->maxValue - slider->minValue;
        // The share of the range, so 15 between 10 and 20 is 0.5. The test avoids dividing by zero
        // when both ends are equal, and the clamp holds values outside the range at the ends.
        float t = span != 0.0f ? std::clamp((slider->value - slider->minValue) / span, 0.0f, 1.0f) : 0.0f;
        float inset = std::max(1.0f, std::min(3.0f * node.scale, box.h() * 0.15f));
        float w = (box.w() - 2 * inset) * t;
        // A sliver under half a pixel is left out.
        if (w > 0.5f) {
            dl.AddRectFilled(ImVec2(box.min.x + inset, box.min.y + inset),
                             ImVec2(box.min.x + inset + w, box.max.y - inset),
                             ToU32(look({0.98f, 0.75f, 0.2f, 1})),
                             std::min(rounding, (box.h() - 2 * inset) * 0.5f));
        }
    } else if (slider) {  // the one of the test above, movable
        float span = slider->maxValue - slider->minValue;
        float t = span != 0.0f ? std::clamp((slider->value - slider->minValue) / span, 0.0f, 1.0f) : 0.0f;
        float cy = (box.min.y + box.max.y) * 0.5f, th = std::max(4.0f, box.h() * 0.25f);
        float knobR = std::min(box.h() * 0.45f, 16.0f * node.scale);
        // The track is shortened by the knob's radius at both ends, so the knob stays inside the
        // box. With a box 100 wide and a radius of 10, a quarter of the range puts the knob at 10
        // + 80 * 0.25 = 30.
        float x0 = box.min.x + knobR, x1 = box.max.x - knobR, x = x0 + (x1 - x0) * t;
        dl.AddRectFilled(ImVec2(x0, cy - th * 0.5f), ImVec2(x1, cy + th * 0.5f),
                         ToU32(look({0.3f, 0.32f, 0.4f, 0.9f})), th * 0.5f);
        dl.AddRectFilled(ImVec2(x0, cy - th * 0.5f), ImVec2(x, cy + th * 0.5f),
                         ToU32(look({0.98f, 0.75f, 0.2f, 1})), th * 0.5f);
        dl.AddCircleFilled(ImVec2(x, cy), knobR, ToU32(look({1, 1, 1, 1})), 20);
    }

    // A control with no Text component beside it falls back to size 22 for its own lettering.
    const float textSize = node.text ? node.text->fontSize : 22.0f;
    if (const engine::InputField* input = node.input.get()) {
        bool focused = node.input.id() == state.focusedInput;
        // An image on the same object has already painted the background, so neither this fill nor
        // the focus border is drawn over it.
        if (!node.image) {
            dl.AddRectFilled(box.min, box.max, ToU32(look({0.97f, 0.97f, 0.98f, 1})), rounding);
            dl.AddRect(
                box.min, box.max,
                ToU32(focused ? glm::vec4(0.25f, 0.55f, 0.95f, node.alpha) : look({0.55f, 0.57f, 0.62f, 1})),
                rounding, 0, focused ? 2.0f : 1.0f);
        }
        float pad = std::min(10.0f * node.scale, box.w() * 0.1f);
        Box inner{ImVec2(box.min.x + pad, box.min.y), ImVec2(box.max.x - pad, box.max.y)};
        float size = std::min(textSize * node.scale, box.h() * 0.6f);
        ImFont* font = fonts_.Pick(size, false);
        if (font) {
            ImVec2 at(inner.min.x, (box.min.y + box.max.y - size) * 0.5f);
            // Cuts long input at the padding. It is popped after the caret, which brings back the
            // node's own clip.
            dl.PushClipRect(inner.min, inner.max, true);
            dl.AddText(font, size, at, ToU32(look({0.1f, 0.1f, 0.12f, 1})), input->text.c_str());
            if (focused && state.caretOn) {
                // The caret stands after the last character, so its place is the width of the
                // whole text.
                float w = font->CalcTextSizeA(size, 1e9f, 0.0f, input->text.c_str()).x;
                dl.AddLine(ImVec2(at.x + w + 1, at.y), ImVec2(at.x + w + 1, at.y + size),
                           ToU32({0.1f, 0.1f, 0.12f, 1}), 1.5f);
            }
            dl.PopClipRect();
        }
    }

    if (const engine::Dropdown* dropdown = node.dropdown.get()) {
        if (!node.image) dl.AddRectFilled(box.min, box.max, ToU32(look({0.97f, 0.97f, 0.98f, 1})), rounding);
        float size = std::min(textSize * node.scale, box.h() * 0.6f);
        float arrow = size * 0.35f;
        // The centre of the arrow. The label's box ends 1.5 arrow units left of it, which leaves
        // half a unit between text and arrow.
        ImVec2 c(box.max.x - arrow * 2.5f, (box.min.y + box.max.y) * 0.5f);
        dl.AddTriangleFilled(ImVec2(c.x - arrow, c.y - arrow * 0.5f), ImVec2(c.x + arrow, c.y - arrow * 0.5f),
                             ImVec2(c.x, c.y + arrow * 0.6f), ToU32(look({0.2f, 0.2f, 0.25f, 1})));
        // A value outside the options shows the box with no label.
        if (dropdown->value >= 0 && dropdown->value < static_cast<int>(dropdown->options.size())) {
            float pad = 10.0f * node.scale;
            Box inner{ImVec2(box.min.x + pad, box.min.y), ImVec2(c.x - arrow * 1.5f, box.max.y)};
            // `size` is in pixels but DrawText multiplies by the scale, so it is divided out here:
            // 30 pixels at scale 2 is passed as 15.
            DrawText(dl, fonts_, dropdown->options[static_cast<size_t>(dropdown->value)], size / node.scale,
                     false, look({0.1f, 0.1f, 0.12f, 1}), engine::Text::Alignment::Left, inner, node.scale,
                     false);
        }
    }

    if (const engine::Text* text = node.text.get()) {
        glm::vec4 color = text->color;
        color.a *= node.alpha;
        // Text skips the hover and press tints and takes just the opacity and the greying.
        if (node.dimmed) color = Dim(color);
        DrawText(dl, fonts_, text->text, text->fontSize, text->bold, color, text->alignment, box, node.scale,
                 labels, &text->font);
    }
    dl.PopClipRect();
}

void UiRenderer::DrawCutout(ImDrawList& dl, const UiNode& node, const UiDrawState& state,
                            glm::vec2 screen) const {
    const engine::CutoutOverlay* overlay = node.cutout.get();
    if (!overlay) return;
    glm::vec4 dim = overlay->color;
    dim.a *= node.alpha;
    Box all = ToScreen(node.rect, screen);
    // With no clear rectangle the overlay darkens its whole area.
    if (!node.hasHole) {
        dl.AddRectFilled(all.min, all.max, ToU32(dim));
        return;
    }
    // Four bands around the clear rectangle, then a soft pulsing frame that draws the eye to it.
    Box hole = ToScreen(node.hole, screen);
    // The upper and lower bands take the full width and the side bands fit between them.
    // Overlapping bands would show darker where the translucent colour is laid twice.
    dl.AddRectFilled(all.min, ImVec2(all.max.x, hole.min.y), ToU32(dim));
    dl.AddRectFilled(ImVec2(all.min.x, hole.max.y), all.max, ToU32(dim));
    dl.AddRectFilled(ImVec2(all.min.x, hole.min.y), ImVec2(hole.min.x, hole.max.y), ToU32(dim));
    dl.AddRectFilled(ImVec2(hole.max.x, hole.min.y), ImVec2(all.max.x, hole.max.y), ToU32(dim));
    // Swings between 0 and 1 about every 1.6 seconds, which takes the frame from 3 to 5 units wide
    // and its opacity from 0.65 to 1.
    float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(state.seconds * 4.0));
    float width = (3.0f + 2.0f * pulse) * node.scale;
    dl.AddRect(hole.min, hole.max, ToU32({1.0f, 0.85f, 0.25f, (0.65f + 0.35f * pulse) * node.alpha}),
               8.0f * node.scale, 0, width);
}

void UiRenderer::DrawDropdownList(ImDrawList& dl, const UiNode& node, const UiDrawState& state,
                                  glm::vec2 screen) const {
    const engine::Dropdown* dropdown = node.dropdown.get();
    if (!dropdown) return;
    // Rows come in option order and may run down or up from the box, so the panel behind them is
    // the union of them all and not the span from first to last.
    auto rows = UiLayout::DropdownRows(node.rect, static_cast<int>(dropdown->options.size()));
    if (rows.empty()) return;
    Box all = ToScreen({rows.front().min, rows.front().max}, screen);
    for (const UIRect& r : rows) {
        Box b = ToScreen(r, screen);
        all.min = ImVec2(std::min(all.min.x, b.min.x), std::min(all.min.y, b.min.y));
        all.max = ImVec2(std::max(all.max.x, b.max.x), std::max(all.max.y, b.max.y));
    }
    // The shadow is drawn before the panel, shifted right and down, so that just its edge shows.
    dl.AddRectFilled(ImVec2(all.min.x + 3, all.min.y + 4), ImVec2(all.max.x + 3, all.max.y + 4),
                     ToU32({0, 0, 0, 0.25f}), 6.0f);
    dl.AddRectFilled(all.min, all.max, ToU32({0.99f, 0.99f, 1.0f, 1}), 6.0f);
    const float textSize = node.text ? node.text->fontSize : 22.0f;
    for (size_t i = 0; i < rows.size(); ++i) {
        Box b = ToScreen(rows[i], screen);
        // The hover fill comes first so that the bar marking the current value stays visible on
        // the same row.
        if (static_cast<int>(i) == state.hoveredRow)
            dl.AddRectFilled(b.min, b.max, ToU32({0.8f, 0.88f, 1.0f, 1}), 4.0f);
        if (static_cast<int>(i) == dropdown->value) {
            dl.AddRectFilled(ImVec2(b.min.x, b.min.y), ImVec2(b.min.x + 4, b.max.y),
                             ToU32({0.25f, 0.55f, 0.95f, 1}));
        }
        // The same size rule as in the closed box, so an entry looks alike in both; the padding is
        // taken from both sides here because there is no arrow.
        float size = std::min(textSize * node.scale, b.h() * 0.6f);
        float pad = 10.0f * node.scale;
        DrawText(dl, fonts_, dropdown->options[i], size / node.scale, false, {0.1f, 0.1f, 0.12f, 1},
                 engine::Text::Alignment::Left,
                 Box{ImVec2(b.min.x + pad, b.min.y), ImVec2(b.max.x - pad, b.max.y)}, node.scale, false);
    }
}

}  // namespace desktop
