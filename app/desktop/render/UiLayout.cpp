/*
 * Walks a canvas depth first and appends a node per active object, parents before children, so a
 * later index is drawn on top and hit first. Rectangles are worked out in UI units and turned into
 * pixels with origin_ and scale_, which a shrunken subtree changes and then puts back. scrolls_
 * carries the enclosing scroll views down to the objects that are their content. Nodes pile up
 * over several canvases, so a new layout starts with Clear and adds the canvases from back to
 * front. Parent links and returned indices hold until that next Clear.
 */
#include "app/desktop/render/UiLayout.h"

#include <algorithm>

#include "engine/CutoutOverlay.h"
#include "engine/GameObject.h"

namespace desktop {
namespace {

using engine::UIRect;

UIRect Intersect(const UIRect& a, const UIRect& b) {
    UIRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    // Rectangles that do not meet become an empty one instead of an inverted one: 0..10 with
    // 20..30 gives 20..20.
    r.max = glm::max(r.max, r.min);
    return r;
}

// Two parallel lists: rects[i] belongs to objects[i].
struct Children {
    std::vector<engine::GameObject*> objects;
    std::vector<UIRect> rects;
};

// The active children of a layout group with their rectangles, and the extent they need.
Children LayOut(const engine::GameObject& go, const engine::LayoutGroup& group, const UIRect& units,
                glm::vec2* extent) {
    Children out;
    const bool vertical = group.direction == engine::LayoutGroup::Direction::Vertical;
    UIRect inner{units.min + glm::vec2(group.padding), units.max - glm::vec2(group.padding)};
    // UI units have y pointing up, so a vertical group starts at its top edge and moves the cursor
    // down.
    float cursor = vertical ? inner.max.y : inner.min.x;
    float used = 0.0f;
    for (engine::Transform* t : go.transform().children()) {
        engine::GameObject* child = t->gameObject();
        if (!child->activeSelf() || child->IsDestroying()) continue;
        auto* rt = child->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        // Just the child's size is kept; the group decides the position. The size is resolved
        // against the whole group, padding included.
        glm::vec2 size = rt->Resolve(units).size();
        UIRect r;
        if (vertical) {
            // controlChildSize stretches children across the group's direction; along it they keep
            // their own size. Without it they are centred across.
            float w = group.controlChildSize ? inner.size().x : size.x;
            float x = group.controlChildSize ? inner.min.x : inner.center().x - w * 0.5f;
            r = {{x, cursor - size.y}, {x + w, cursor}};
            cursor -= size.y + group.spacing;
            used += size.y;
        } else {
            float h = group.controlChildSize ? inner.size().y : size.y;
            float y = group.controlChildSize ? inner.min.y : inner.center().y - h * 0.5f;
            r = {{cursor, y}, {cursor + size.x, y + h}};
            cursor += size.x + group.spacing;
            used += size.x;
        }
        out.objects.push_back(child);
        out.rects.push_back(r);
    }
    if (extent) {
        // Three children of 40 with spacing 10 and padding 5 need 120 + 20 + 10 = 150. Raising the
        // count to at least 1 keeps the unsigned subtraction from wrapping when there are no
        // children.
        float total = used + group.spacing * static_cast<float>(std::max<size_t>(out.objects.size(), 1) - 1) +
                      2.0f * group.padding;
        *extent = vertical ? glm::vec2(units.size().x, total) : glm::vec2(total, units.size().y);
    }
    return out;
}

}  // namespace

bool UiNode::IsTarget() const {
    if (IsControl() || scroll || cutout) return true;
    const engine::Image* img = image.get();
    return img && img->raycastTarget;
}

UIRect UiLayout::ToPixels(const UIRect& units) const {
    return {origin_ + units.min * scale_, origin_ + units.max * scale_};
}

void UiLayout::AddCanvas(engine::GameObject& canvas, const UIRect& root, glm::vec2 origin, float scale) {
    origin_ = origin;
    scale_ = scale;
    scrolls_.clear();
    Context context;
    // Large enough to cut nothing until a scroll view narrows it.
    context.clip = {glm::vec2(-1e9f), glm::vec2(1e9f)};
    // The root is passed as the assigned rectangle too, so the canvas object's own RectTransform
    // does not place it.
    Visit(canvas, -1, root, &root, context);
}

void UiLayout::AddScreenCanvas(engine::GameObject& canvas, glm::vec2 screen) {
    const auto* c = canvas.GetComponent<engine::Canvas>();
    const float scale = c ? c->ScaleFor(screen) : 1.0f;
    // Dividing by the scale makes the root cover the screen again once mapped: 1920 by 1080 at
    // scale 1.5 is 1280 by 720 units.
    AddCanvas(canvas, {glm::vec2(0.0f), screen / scale}, glm::vec2(0.0f), scale);
}

// Lays out one object and then its subtree. `context` is a copy, so the opacity, clip and dimming
// set here reach the descendants but not the siblings. `assigned` is the place a layout group or
// scroll view chose and overrides the object's own RectTransform; without either, the object takes
// its parent's rectangle.
void UiLayout::Visit(engine::GameObject& go, int parent, const UIRect& parentUnits, const UIRect* assigned,
                     Context context) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    UiNode node;
    const engine::LayoutGroup* group = nullptr;
    const engine::RectTransform* rt = nullptr;
    for (const auto& c : go.components()) {
        engine::Component* comp = c.get();
        // Taken before the enabled test below, so the rectangle counts even when the component is
        // disabled.
        if (auto* r = dynamic_cast<engine::RectTransform*>(comp)) {
            rt = r;
            continue;
        }
        if (!comp->enabled()) continue;
        if (auto* image = dynamic_cast<engine::Image*>(comp)) {
            node.image = image;
        } else if (auto* text = dynamic_cast<engine::Text*>(comp)) {
            node.text = text;
        } else if (auto* button = dynamic_cast<engine::Button*>(comp)) {
            node.button = button;
        } else if (auto* toggle = dynamic_cast<engine::Toggle*>(comp)) {
            node.toggle = toggle;
        } else if (auto* slider = dynamic_cast<engine::Slider*>(comp)) {
            node.slider = slider;
        } else if (auto* input = dynamic_cast<engine::InputField*>(comp)) {
            node.input = input;
        } else if (auto* dropdown = dynamic_cast<engine::Dropdown*>(comp)) {
            node.dropdown = dropdown;
        } else if (auto* scroll = dynamic_cast<engine::ScrollRect*>(comp)) {
            node.scroll = scroll;
        } else if (auto* canvasGroup = dynamic_cast<engine::CanvasGroup*>(comp)) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The node copies the context after
            // this loop, so the group applies to its own object as well.
            context.alpha *= canvasGroup->alpha;
            context.interactable = context.interactable && canvasGroup->interactable;
            context.blocks = context.blocks && canvasGroup->blocksRaycasts;
        } else if (auto* layout = dynamic_cast<engine::LayoutGroup*>(comp)) {
            group = layout;
        } else if (auto* cutout = dynamic_cast<engine::CutoutOverlay*>(comp)) {
            node.cutout = cutout;
        }
    }

    UIRect units = assigned ? *assigned : (rt ? rt->Resolve(parentUnits) : parentUnits);
    // The content of a scroll view: sized to what it holds and moved by the scroll position.
    for (ScrollContext& s : scrolls_) {
        // Content is matched by id, so it may sit several levels below its scroll view.
        if (s.content != go.id()) continue;
        glm::vec2 size = units.size();
        if (group) {
            glm::vec2 extent;
            LayOut(go, *group, units, &extent);
            // The content grows to what its children need but does not drop below its own size.
            size = glm::max(size, extent);
        }
        UiNode& owner = nodes_[static_cast<size_t>(s.node)];
        const engine::ScrollRect* scroll = owner.scroll.get();
        glm::vec2 overflow = glm::max(size - s.view.size(), glm::vec2(0.0f));
        if (scroll && !scroll->vertical) overflow.y = 0;
        if (scroll && !scroll->horizontal) overflow.x = 0;
        float v = scroll ? std::clamp(scroll->verticalNormalizedPosition, 0.0f, 1.0f) : 1.0f;
        float h = scroll ? std::clamp(scroll->horizontalNormalizedPosition, 0.0f, 1.0f) : 0.0f;
        // Position 1 shows the top and 0 the bottom. A view 300 high with content 500 high has an
        // overflow of 200; at 0.25 the content's top stands 150 above the view's top. An axis that
        // does not scroll keeps the content's own place.
        float top = scroll && scroll->vertical ? s.view.max.y + overflow.y * (1.0f - v) : units.max.y;
        float left = scroll && scroll->horizontal ? s.view.min.x - overflow.x * h : units.min.x;
        units = {{left, top - size.y}, {left + size.x, top}};
        owner.scrollOverflow = overflow * scale_;
        // The view is in units of the current mapping, so this must come before the shrinking
        // below changes that mapping.
        context.clip = Intersect(context.clip, ToPixels(s.view));
    }

    // A rectangle that must fit its parent: it and its subtree are mapped smaller.
    const glm::vec2 outerOrigin = origin_;
    const float outerScale = scale_;
    if (rt && rt->shrinkToFit && parent >= 0) {
        float k = 1.0f;
        UIRect fitted = engine::RectTransform::FitInside(units, parentUnits, &k);
        if (k < 1.0f) {
            // Moves the origin so that units.min lands where fitted.min would have. With scale 2,
            // k 0.5, units.min 100 and fitted.min 90 the origin moves by 2 * (90 - 50) = 80, and
            // 100 maps to 80 + 100 * 1 = 180, which is 2 * 90.
            origin_ += scale_ * (fitted.min - units.min * k);
            scale_ *= k;
        }
    }

    node.object = &go;
    node.parent = parent;
    node.rect = ToPixels(units);
    node.scale = scale_;
    node.alpha = context.alpha;
    node.interactable = context.interactable;
    node.blocksRaycasts = context.blocks;
    bool unusable = false;
    if (const auto* b = node.button.get()) unusable = unusable || !b->interactable;
    if (const auto* t = node.toggle.get()) unusable = unusable || !t->interactable;
    if (const auto* i = node.input.get()) unusable = unusable || !i->interactable;
    if (const auto* d = node.dropdown.get()) unusable = unusable || !d->interactable;
    // A slider the player cannot move is a bar that shows a value: drawn as it is.
    if (node.IsControl() && !context.interactable) unusable = true;
    context.dimmed = context.dimmed || unusable;
    node.dimmed = context.dimmed;
    node.clip = context.clip;
    if (const engine::CutoutOverlay* overlay = node.cutout.get()) {
        // The search covers the nodes added so far, so a target has to come earlier in drawing
        // order to get a clear rectangle.
        int target = IndexOf(overlay->target.get());
        if (target >= 0) {
            const UiNode& t = nodes_[static_cast<size_t>(target)];
            glm::vec2 pad(overlay->padding * scale_);
            node.hole = Intersect({t.rect.min - pad, t.rect.max + pad}, node.rect);
            // A target wholly outside the overlay leaves an empty intersection, which counts as no
            // hole.
            node.hasHole = node.hole.size().x > 0.0f && node.hole.size().y > 0.0f;
        }
    }
    int index = static_cast<int>(nodes_.size());
    bool isScroll = static_cast<bool>(node.scroll);
    engine::ObjectId content =
        isScroll && node.scroll->content ? node.scroll->content.id() : engine::ObjectId{};
    nodes_.push_back(node);

    // Remembers the depth of the scroll stack so that the entry pushed here is gone again before
    // the siblings are visited.
    size_t scrollMark = scrolls_.size();
    const bool selfScroll = isScroll && content == go.id();
    if (isScroll && content && !selfScroll) scrolls_.push_back({content, units, index});

    if (selfScroll) {
        // A scroll view that is its own content: its children scroll inside its rectangle.
        glm::vec2 extent(0.0f);
        Children kids;
        if (group) {
            kids = LayOut(go, *group, units, &extent);
        } else {
            // Starting from the opposite corners makes the extent zero when there are no children,
            // so nothing scrolls.
            glm::vec2 low = units.max, high = units.min;
            for (engine::Transform* t : go.transform().children()) {
                auto* childRect = t->gameObject()->GetComponent<engine::RectTransform>();
                if (!childRect || !t->gameObject()->activeSelf()) continue;
                UIRect r = childRect->Resolve(units);
                kids.objects.push_back(t->gameObject());
                kids.rects.push_back(r);
                low = glm::min(low, r.min);
                high = glm::max(high, r.max);
            }
            // Measured from the left and top edges: a child reaching past those two sides adds
            // nothing to the scroll range.
            extent = {high.x - units.min.x, units.max.y - low.y};
        }
        const engine::ScrollRect* scroll = nodes_[static_cast<size_t>(index)].scroll.get();
        glm::vec2 overflow = glm::max(extent - units.size(), glm::vec2(0.0f));
        if (!scroll->vertical) overflow.y = 0;
        if (!scroll->horizontal) overflow.x = 0;
        // Content moves left and up: with an overflow of 80 and a vertical position of 0.25 the
        // children rise by 60.
        glm::vec2 shift(-overflow.x * std::clamp(scroll->horizontalNormalizedPosition, 0.0f, 1.0f),
                        overflow.y * (1.0f - std::clamp(scroll->verticalNormalizedPosition, 0.0f, 1.0f)));
        nodes_[static_cast<size_t>(index)].scrollOverflow = overflow * scale_;
        Context inside = context;
        inside.clip = Intersect(context.clip, ToPixels(units));
        for (size_t i = 0; i < kids.objects.size(); ++i) {
            // The shifted rectangle goes in as the assigned one, otherwise Visit would resolve the
            // child afresh and lose the scroll.
            UIRect r{kids.rects[i].min + shift, kids.rects[i].max + shift};
            Visit(*kids.objects[i], index, units, &r, inside);
        }
        for (engine::Transform* t : go.transform().children()) {
            engine::GameObject* child = t->gameObject();
            if (!child->GetComponent<engine::RectTransform>()) Visit(*child, index, units, nullptr, inside);
        }
    } else if (group) {
        Children kids = LayOut(go, *group, units, nullptr);
        for (size_t i = 0; i < kids.objects.size(); ++i)
            Visit(*kids.objects[i], index, units, &kids.rects[i], context);
        // Children without a rectangle are not laid out but still drawn.
        for (engine::Transform* t : go.transform().children()) {
            engine::GameObject* child = t->gameObject();
            if (!child->GetComponent<engine::RectTransform>()) Visit(*child, index, units, nullptr, context);
        }
    } else {
        for (engine::Transform* t : go.transform().children())
            Visit(*t->gameObject(), index, units, nullptr, context);
    }
    scrolls_.resize(scrollMark);
    origin_ = outerOrigin;
    scale_ = outerScale;
}

// Goes from the last drawn node to the first. A node that takes no input does not block what lies
// below it, and a part cut off by a scroll view cannot be hit.
int UiLayout::HitTest(glm::vec2 point) const {
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        const UiNode& n = nodes_[static_cast<size_t>(i)];
        if (!n.blocksRaycasts || !n.rect.Contains(point) || !n.clip.Contains(point)) continue;
        if (n.cutout && n.hasHole && n.hole.Contains(point)) continue;  // taps pass the clear part
        if (n.IsTarget()) return i;
    }
    return -1;
}

// The node itself counts as the first candidate. A parent has a smaller index than its children,
// so the walk ends at -1, and passing -1 returns -1.
int UiLayout::ControlAt(int index) const {
    for (int i = index; i >= 0; i = nodes_[static_cast<size_t>(i)].parent) {
        if (nodes_[static_cast<size_t>(i)].IsControl()) return i;
    }
    return -1;
}

int UiLayout::ScrollAt(int index) const {
    for (int i = index; i >= 0; i = nodes_[static_cast<size_t>(i)].parent) {
        if (nodes_[static_cast<size_t>(i)].scroll) return i;
    }
    return -1;
}

int UiLayout::IndexOf(const engine::GameObject* object) const {
    if (!object) return -1;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Compared by id; an object that has no node, because it is inactive for instance, gives
        // -1.
        if (nodes_[i].object.id() == object->id()) return static_cast<int>(i);
    }
    return -1;
}

std::vector<UIRect> UiLayout::DropdownRows(const UIRect& box, int count) {
    std::vector<UIRect> rows;
    float h = box.size().y;
    // Units are pixels with y up, so below zero means past the bottom edge. A box from 100 to 130
    // with 4 rows would reach 100 - 120 = -20, so row 0 goes to 130..160 and the rest stack
    // upward. Either way row i belongs to option i and row 0 touches the box.
    bool up = box.min.y - h * static_cast<float>(count) < 0.0f;
    for (int i = 0; i < count; ++i) {
        float k = static_cast<float>(i);
        rows.push_back(up ? UIRect{{box.min.x, box.max.y + k * h}, {box.max.x, box.max.y + (k + 1) * h}}
                          : UIRect{{box.min.x, box.min.y - (k + 1) * h}, {box.max.x, box.min.y - k * h}});
    }
    return rows;
}

}  // namespace desktop
