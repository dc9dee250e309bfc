/*
 * Draws the world's canvases and loose texts as flat labels over the 3D picture. Place projects
 * each object to a pixel origin and a scale, and drops those that can't be seen; Draw sorts the
 * rest by depth and sends them one by one through a shared UiLayout to the UiRenderer.
 */
#include "app/desktop/render/WorldUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/desktop/render/SceneContent.h"
#include "app/desktop/render/UiLayout.h"
#include "app/desktop/render/UiRenderer.h"
#include "app/desktop/render/View.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"

namespace desktop {
namespace {

// The root rectangle is in the object's own units around its pivot; origin + root * scale gives
// pixels, with y going up.
struct Placed {
    engine::GameObject* object;
    float depth;
    glm::vec2 origin;
    float scale;
    engine::UIRect root;
};

bool Place(engine::GameObject& go, float unit, const SceneContent& content, const View& view, Placed& out) {
    glm::vec3 at = go.transform().position();
    at.y += content.LabelLift(go);
    glm::vec3 s = view.WorldToScreen(at);
    // Must come before the scale, which divides by this depth.
    if (s.z <= view.nearPlane()) return false;
    glm::vec3 lossy = go.transform().lossyScale();
    float worldPerUnit = unit * std::max({std::abs(lossy.x), std::abs(lossy.y), 1e-6f});
    float scale = worldPerUnit * view.PixelsPerUnit(s.z);
    glm::vec2 size(400.0f, 60.0f), pivot(0.5f);
    if (auto* rt = go.GetComponent<engine::RectTransform>()) {
        size = rt->sizeDelta;
        pivot = rt->pivot;
    } else if (auto* text = go.GetComponent<engine::Text>()) {
        // Without a RectTransform the box is estimated from the font: size 10 gives 160 x 16.
        size = glm::vec2(text->fontSize * 16.0f, text->fontSize * 1.6f);
    } else {
        size = glm::vec2(100.0f, 16.0f);
    }
    // The pivot lands on the origin: a 400 x 60 box with pivot 0.5 runs from (-200, -30) to (200,
    // 30).
    out = {&go, s.z, glm::vec2(s), scale, {-pivot * size, (glm::vec2(1.0f) - pivot) * size}};
    // Off the screen: nothing to draw.
    glm::vec2 lo = out.origin + out.root.min * scale, hi = out.origin + out.root.max * scale;
    glm::vec2 screen = view.screen();
    return scale > 0.02f && hi.x >= 0 && hi.y >= 0 && lo.x <= screen.x && lo.y <= screen.y;
}

}  // namespace

void WorldUiRenderer::Draw(ImDrawList& list, const SceneContent& content, const View& view) const {
    std::vector<Placed> placed;
    Placed p;
    for (const auto& c : content.worldCanvases) {
        if (Place(*c.object, 1.0f, content, view, p)) placed.push_back(p);
    }
    for (engine::GameObject* go : content.looseTexts) {
        if (Place(*go, kLooseTextUnit, content, view, p)) placed.push_back(p);
    }
    // Farthest first, so nearer labels paint over farther ones. The stable sort keeps equal depths
    // in the order they were added, which avoids flicker between them.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
    UiLayout layout;
    UiDrawState none;
    for (const Placed& item : placed) {
        // Emptied for each item, so that earlier labels aren't drawn again.
        layout.Clear();
        layout.AddCanvas(*item.object, item.root, item.origin, item.scale);
        ui_.Draw(list, layout, none, view.screen(), true);
    }
    drawn_ = static_cast<int>(placed.size());
}

}  // namespace desktop
