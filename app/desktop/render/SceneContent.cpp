#include "app/desktop/render/SceneContent.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "app/desktop/render/ModelLibrary.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshVisual.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"

namespace desktop {
namespace {

// Where a subtree is drawn: its game place, or moved by the ride that carries it.
struct Carry {
    const glm::mat4* correction = nullptr;  // drawn = correction * game world
    const Model* seatOf = nullptr;          // set on a seat's own object
    glm::mat4 seat{1.0f};
};

bool Contains(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

// The effect's look from where the scene puts it: boats' ripples and the fireworks show
// are named so; everything else (a visitor's appearance and the like) is a puff.
SceneContent::Particles::Look LookOf(const engine::GameObject& go) {
    using Look = SceneContent::Particles::Look;
    if (Contains(go.name(), "Ripple")) return Look::ripples;
    const engine::Transform* parent = go.transform().parent();
    if (Contains(go.name(), "Firework") || (parent && Contains(parent->gameObject()->name(), "Firework")))
        return Look::fireworks;
    return Look::puff;
}

void AddVisual(const engine::MeshVisual* visual, const engine::Material* material, engine::GameObject* go,
               const glm::mat4& world, float phase, const Carry& carry, SceneContent& out) {
    if (material && material->shader == "Sea") {
        if (out.sea.present) return;  // one sea
        out.sea.present = true;
        glm::vec3 top(world * glm::vec4(0, visual->size.y * 0.5f, 0, 1));
        out.sea.height = top.y;
        out.sea.transparency =
            material->HasProperty("_Transparency") ? material->GetFloat("_Transparency") : 0.7f;
        out.sea.hue = material->GetFloat("_Hue");
        return;
    }
    SceneContent::Visual v;
    v.visual = visual;
    v.object = go;
    v.world = world;
    v.phase = phase;
    v.seatOf = carry.seatOf;
    v.seat = carry.seat;
    out.visuals.push_back(v);
    if (!out.hasIsland && visual->model == "island") {
        out.hasIsland = true;
        out.firstIsland = glm::vec3(world[3]);
    }
}

// The top of a model at rest in its own space: the highest corner of any part's box
// (every primitive fills the unit box). Worked out once per model.
float ModelTop(const Model& model) {
    static std::unordered_map<const Model*, float> tops;
    auto it = tops.find(&model);
    if (it != tops.end()) return it->second;
    float top = 0.0f;
    for (const ModelPart& part : model.parts) {
        if (part.Has(ModelPart::kDecal) || part.Has(ModelPart::kUnlit)) continue;
        glm::mat4 m = part.local;
        if (part.motion > 0 && part.motion <= model.motions.size())
            m = model.motions[part.motion - 1](0.0f) * m;
        for (int c = 0; c < 8; ++c) {
            glm::vec4 corner((c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f, 1.0f);
            top = std::max(top, (m * corner).y);
        }
    }
    tops.emplace(&model, top);
    return top;
}

// `inLabel`: under a loose text or image, whose subtree is drawn with it.
void Visit(engine::GameObject* go, SceneContent& out, bool inLabel, const Carry& carry) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    bool text = false;
    std::array<const engine::MeshVisual*, 4> visuals{};
    size_t visualCount = 0;
    const engine::Material* material = nullptr;
    const engine::Animator* animator = nullptr;
    const engine::ParticleSystem* particles = nullptr;
    for (const auto& c : go->components()) {
        // A switched-off canvas hides its whole UI, not just its own drawing.
        if (!c->enabled() && dynamic_cast<const engine::Canvas*>(c.get())) return;
        if (!c->enabled()) continue;
        const engine::Component* component = c.get();
        if (auto* v = dynamic_cast<const engine::MeshVisual*>(component)) {
            if (visualCount < visuals.size()) visuals[visualCount++] = v;
        } else if (auto* m = dynamic_cast<const engine::Material*>(component)) {
            material = m;
        } else if (auto* a = dynamic_cast<const engine::Animator*>(component)) {
            animator = a;
        } else if (auto* p = dynamic_cast<const engine::ParticleSystem*>(component)) {
            particles = p;
        } else if (auto* canvas = dynamic_cast<const engine::Canvas*>(component)) {
            // A canvas draws its whole subtree as UI.
            auto& list = canvas->renderMode == engine::Canvas::RenderMode::WorldSpace ? out.worldCanvases
                                                                                      : out.overlayCanvases;
            list.push_back({go, canvas});
            return;
        } else if (dynamic_cast<const engine::Text*>(component) ||
                   dynamic_cast<const engine::Image*>(component)) {
            text = true;
        }
    }
    const glm::mat4 game = go->transform().localToWorldMatrix();
    const glm::mat4 world = carry.correction ? *carry.correction * game : game;

    // A ride: the phase of its cycle, and the model that says where its seats ride.
    float phase = 0.0f;
    const Model* ride = nullptr;
    if (animator && visualCount > 0) {
        float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
        phase = std::isfinite(t) ? t - std::floor(t) : 0.0f;
        ride = ModelLibrary::Instance().Find(visuals[0]->model);
        if (ride && !ride->seats) ride = nullptr;
    }
    if (animator && visualCount > 0 && !carry.correction) {
        if (const Model* look = ModelLibrary::Instance().Find(visuals[0]->model)) {
            const glm::mat4 sized = world * glm::scale(glm::mat4(1.0f), visuals[0]->size);
            const float top = (sized * glm::vec4(0.0f, ModelTop(*look), 0.0f, 1.0f)).y;
            engine::Transform* up = go->transform().parent();
            for (int level = 0; level < 2 && up; ++level, up = up->parent()) {
                auto [it, added] = out.rideTops.emplace(up->gameObject(), top);
                if (!added) it->second = std::max(it->second, top);
            }
        }
    }
    for (size_t i = 0; i < visualCount; ++i) AddVisual(visuals[i], material, go, world, phase, carry, out);
    if (particles && particles->isPlaying() && particles->particleCount() > 0)
        out.particles.push_back({particles, go, world, LookOf(*go)});
    if (text && !inLabel) out.looseTexts.push_back(go);

    const bool label = inLabel || text;
    const auto& children = go->transform().children();
    if (!ride) {
        Carry below{carry.correction, nullptr, glm::mat4(1.0f)};
        for (engine::Transform* child : children) Visit(child->gameObject(), out, label, below);
        return;
    }
    // Each child is a seat, numbered in order whether shown or not, so a seat keeps its place
    // when others are hidden.
    const glm::mat4 sized = world * glm::scale(glm::mat4(1.0f), visuals[0]->size);
    const int count = static_cast<int>(children.size());
    for (int i = 0; i < count; ++i) {
        engine::Transform* child = children[static_cast<size_t>(i)];
        if (!child->gameObject()->activeInHierarchy()) continue;
        Carry seat;
        seat.seatOf = ride;
        seat.seat = sized * ride->seats(i, count, phase);
        const glm::mat4 correction = seat.seat * glm::inverse(child->localToWorldMatrix());
        seat.correction = &correction;
        Visit(child->gameObject(), out, label, seat);
    }
}

}  // namespace

float SceneContent::LabelLift(const engine::GameObject& label) const {
    // The room the game leaves over a ride for its bar and counters.
    constexpr float kRoom = 5.0f;
    // The label may hang from the ride's object or from a holder under it (a bar's image).
    const engine::Transform* up = label.transform().parent();
    for (int level = 0; level < 2 && up; ++level, up = up->parent()) {
        auto it = rideTops.find(up->gameObject());
        if (it == rideTops.end()) continue;
        const float base = up->position().y;
        if (label.transform().position().y - base < 1.0f) return 0.0f;
        return std::max(0.0f, it->second - (base + kRoom));
    }
    return 0.0f;
}

void SceneContent::Clear() {
    rideTops.clear();
    visuals.clear();
    particles.clear();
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
        for (engine::GameObject* root : scene->roots()) Visit(root, *this, false, Carry{});
    }
    std::stable_sort(overlayCanvases.begin(), overlayCanvases.end(),
                     [](const CanvasRoot& a, const CanvasRoot& b) {
                         return a.canvas->sortingOrder < b.canvas->sortingOrder;
                     });
}

}  // namespace desktop
