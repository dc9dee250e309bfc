#include "app/desktop/render/SceneContent.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/MeshVisual.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"

namespace desktop {
namespace {

// `inLabel`: under a loose text or image, whose subtree is drawn with it.
void Visit(engine::GameObject* go, SceneContent& out, bool inLabel) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    bool text = false;
    for (const auto& c : go->components()) {
        if (!c->enabled()) continue;
        if (auto* visual = dynamic_cast<const engine::MeshVisual*>(c.get())) {
            out.visuals.push_back({visual, go});
            if (!out.hasIsland && visual->model == "island") {
                out.hasIsland = true;
                out.firstIsland = go->transform().position();
            }
        } else if (auto* canvas = dynamic_cast<const engine::Canvas*>(c.get())) {
            // A canvas draws its whole subtree as UI.
            auto& list = canvas->renderMode == engine::Canvas::RenderMode::WorldSpace ? out.worldCanvases
                                                                                      : out.overlayCanvases;
            list.push_back({go, canvas});
            return;
        } else if (dynamic_cast<const engine::Text*>(c.get()) ||
                   dynamic_cast<const engine::Image*>(c.get())) {
            text = true;
        }
    }
    if (text && !inLabel) out.looseTexts.push_back(go);
    for (engine::Transform* child : go->transform().children())
        Visit(child->gameObject(), out, inLabel || text);
}

}  // namespace

void SceneContent::Clear() {
    visuals.clear();
    overlayCanvases.clear();
    worldCanvases.clear();
    looseTexts.clear();
    hasIsland = false;
    firstIsland = glm::vec3(0.0f);
}

void SceneContent::Collect(engine::SceneManager& scenes) {
    Clear();
    for (engine::Scene* scene : {&scenes.active(), &scenes.persistent()}) {
        for (engine::GameObject* root : scene->roots()) Visit(root, *this, false);
    }
    std::stable_sort(overlayCanvases.begin(), overlayCanvases.end(),
                     [](const CanvasRoot& a, const CanvasRoot& b) {
                         return a.canvas->sortingOrder < b.canvas->sortingOrder;
                     });
}

}  // namespace desktop
