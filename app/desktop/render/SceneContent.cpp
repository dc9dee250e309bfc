#include "app/desktop/render/SceneContent.h"

#include <algorithm>
#include <array>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshVisual.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"

namespace desktop {
namespace {

void AddVisual(const engine::MeshVisual* visual, const engine::Material* material, engine::GameObject* go,
               SceneContent& out) {
    if (material && material->shader == "Sea") {
        if (out.sea.present) return;  // one sea
        out.sea.present = true;
        glm::vec3 top = go->transform().TransformPoint(glm::vec3(0, visual->size.y * 0.5f, 0));
        out.sea.height = top.y;
        out.sea.transparency =
            material->HasProperty("_Transparency") ? material->GetFloat("_Transparency") : 0.7f;
        out.sea.hue = material->GetFloat("_Hue");
        return;
    }
    out.visuals.push_back({visual, go});
    if (!out.hasIsland && visual->model == "island") {
        out.hasIsland = true;
        out.firstIsland = go->transform().position();
    }
}

// `inLabel`: under a loose text or image, whose subtree is drawn with it.
void Visit(engine::GameObject* go, SceneContent& out, bool inLabel) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    bool text = false;
    std::array<const engine::MeshVisual*, 4> visuals{};
    size_t visualCount = 0;
    const engine::Material* material = nullptr;
    for (const auto& c : go->components()) {
        if (!c->enabled()) continue;
        if (auto* v = dynamic_cast<const engine::MeshVisual*>(c.get())) {
            if (visualCount < visuals.size()) visuals[visualCount++] = v;
        } else if (auto* m = dynamic_cast<const engine::Material*>(c.get())) {
            material = m;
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
    for (size_t i = 0; i < visualCount; ++i) AddVisual(visuals[i], material, go, out);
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
    sea = Sea{};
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
