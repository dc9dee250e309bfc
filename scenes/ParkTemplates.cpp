/*
 * Supplies the prefabs for the park's visitors and boats. Visitors and Boat only wrap a building
 * function in each prefab; the objects come into being when that function runs with a parent.
 * MakeVisitor and the boat's function then add the components to a root object, hang the visible
 * parts below it and link them by pointer. Part and DebugLabel make the pieces that both kinds
 * share.
 */
#include "scenes/ParkTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "data/Database.h"
#include "data/VisitorsData.h"
#include "engine/AnimationCurve.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/MeshVisual.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/UIWidgets.h"
#include "park/Boat.h"
#include "park/BoatMove.h"
#include "park/BoatTransfer.h"
#include "park/DebugTextWorldCanvas.h"
#include "park/Structures.h"
#include "park/TapDetect.h"
#include "park/Visitor.h"
#include "rewards/GuestEmojiController.h"

namespace {

using engine::GameObject;
using engine::Keyframe;
using engine::Transform;

// The size goes to the visual and not to the transform, so a caller can still set the object's own
// scale, as the visitor's shadow does.
GameObject* Part(const char* name, Transform* parent, const char* model, glm::vec4 color, glm::vec3 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* visual = go->AddComponent<engine::MeshVisual>();
    visual->model = model;
    visual->color = color;
    visual->size = size;
    return go;
}

// Only the canvas child is switched off. The object with the label component stays active and
// keeps a reference to the canvas, through which the text and its background can be shown
// together.
DebugTextWorldCanvas* DebugLabel(Transform* parent, float height) {
    GameObject* go = GameObject::Create("DebugText", parent);
    go->transform().SetLocalPosition({0, height, 0});
    auto* label = go->AddComponent<DebugTextWorldCanvas>();
    GameObject* canvas = GameObject::Create("Canvas", &go->transform());
    label->debugCanvas = canvas;
    GameObject* text = GameObject::Create("Text", &canvas->transform());
    auto* t = text->AddComponent<engine::Text>();
    t->fontSize = 12;
    label->debugText = t;
    label->debugbackground.emplace_back(canvas->AddComponent<engine::Image>());
    canvas->SetActive(false);
    return label;
}

// What visitors show in their bubbles, by what they are doing (one roll per group).
std::shared_ptr<const std::vector<GuestEmojiController::EmojiGroup>> EmojiGroups() {
    using State = Visitor::VisitorState;
    // Built on the first call and then shared by every visitor, hence const: a change would show
    // on all of them. The queue state has two entries, so code that stops at the first match would
    // never reach the second.
    static const auto groups = std::make_shared<const std::vector<GuestEmojiController::EmojiGroup>>(
        std::vector<GuestEmojiController::EmojiGroup>{
            {State::move, {"emoji/happy", "emoji/love", "emoji/laugh"}},
            {State::queue, {"emoji/impatient", "emoji/thinking"}},
            {State::queue, {"emoji/excited"}},
            {State::prepare, {"emoji/excited", "emoji/wow"}},
        });
    return groups;
}

// One hop over the sampled range [0, duration * duration] (the visitor samples at
// animationTime * animDuration): up and back down, stretched in the air, squashed on landing.
void HopCurves(Visitor* v) {
    const float d = ParkTemplates::kHopDuration;
    const float end = d * d, mid = end * 0.5f;
    const float y0 = ParkTemplates::kModelStartY, lift = 0.3f;
    // The slope at which a parabola leaves the ground to climb lift in the time mid and arrive
    // level. If kHopDuration were 0.5, end would be 0.25, mid 0.125 and rise 4.8. The duration
    // must not be zero, as mid is the divisor.
    const float rise = 2.0f * lift / mid;
    v->animDuration = d;
    v->animPositionY =
        engine::AnimationCurve({{0, y0, rise, rise}, {mid, y0 + lift, 0, 0}, {end, y0, -rise, -rise}});
    // Both scale curves end on the value they start with, so repeated hops join without a jump.
    // Width and height move against each other: 1.12 and 0.88 on the ground, 0.94 and 1.08 at the
    // top.
    v->animScaleXZ = engine::AnimationCurve({{0, 1.12f, 0, 0}, {mid, 0.94f, 0, 0}, {end, 1.12f, 0, 0}});
    v->animScaleY = engine::AnimationCurve({{0, 0.88f, 0, 0}, {mid, 1.08f, 0, 0}, {end, 0.88f, 0, 0}});
}

GameObject* MakeVisitor(Transform* parent, int look, const Database* database) {
    // One colour per look; raising kVisitorLooks calls for more entries here, or the added looks
    // have no chosen colour.
    static const glm::vec4 shirts[ParkTemplates::kVisitorLooks] = {
        {0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.5f, 0.95f, 1}, {0.35f, 0.8f, 0.4f, 1}, {0.95f, 0.8f, 0.25f, 1}};
    // What the visitor system touches every frame is made first, so it lies close together.
    GameObject* root = GameObject::Create("Visitor", parent);
    auto* v = root->AddComponent<Visitor>();
    HopCurves(v);
    // The "visitor" model is the whole figure (head included), standing on its origin.
    GameObject* body = Part("Model", &root->transform(), "visitor",
                            shirts[look % ParkTemplates::kVisitorLooks], glm::vec3(1.0f));
    // The same height as modelStartY and both ends of the hop curve, so the model does not jump
    // when a hop begins or ends.
    body->transform().SetLocalPosition({0, ParkTemplates::kModelStartY, 0});
    // A flat disc lying on the ground: scaled in its own x and y.
    GameObject* shadow =
        Part("Shadow", &root->transform(), "shadow", {0, 0, 0, 0.35f}, {0.45f, 0.45f, 0.02f});
    // Raised slightly so that the disc does not flicker against ground at the same height.
    shadow->transform().SetLocalPosition({0, 0.02f, 0});
    shadow->transform().SetLocalEulerAngles({90, 0, 0});
    shadow->transform().SetLocalScale({1.5f, 1.5f, 1});
    v->model = &body->transform();
    v->shadow = &shadow->transform();
    v->modelStartY = ParkTemplates::kModelStartY;
    auto* puff = root->AddComponent<engine::ParticleSystem>();
    puff->duration = 0.4f;
    puff->maxParticles = 8;
    auto* emoji = root->AddComponent<GuestEmojiController>();
    emoji->visitor = v;
    // Bubbles float over the head.
    GameObject* emojiParent = GameObject::Create("EmojiParent", &root->transform());
    emojiParent->transform().SetLocalPosition({0, ParkTemplates::kEmojiHeight, 0});
    emoji->emojiParent = &emojiParent->transform();
    emoji->emojiGroups = EmojiGroups();
    v->spawnParticle = puff;
    v->emojiController = emoji;
    v->debugText = DebugLabel(&root->transform(), 1.8f);
    // The kind is drawn once, when the visitor is made. The upper bound passed is the size, so the
    // roll has to exclude it. Without a database, or with an empty list, visitorsData keeps its
    // default. The visitor gets a plain pointer, so the database must outlive it.
    if (database && !database->data.visitorsDatas.empty()) {
        const auto& kinds = database->data.visitorsDatas;
        v->visitorsData =
            kinds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())))].get();
    }
    return root;
}

}  // namespace

std::vector<engine::Prefab> ParkTemplates::Visitors(const Database* database) {
    std::vector<engine::Prefab> looks;
    looks.reserve(kVisitorLooks);
    for (int look = 0; look < kVisitorLooks; ++look) {
        // The look is captured by value because the loop variable is gone by the time the prefab
        // runs. The database is captured as a pointer and must still be alive then.
        looks.emplace_back("Visitor" + std::to_string(look), [look, database](Transform* parent) {
            return MakeVisitor(parent, look, database);
        });
    }
    return looks;
}

engine::Prefab ParkTemplates::Boat(bool premium) {
    // The normal prefab is called "BoatNormal" but its object "Boat", while the premium one uses
    // the same name for both; this matters to code that searches by name.
    return engine::Prefab(premium ? "BoatPremium" : "BoatNormal", [premium](Transform* parent) {
        GameObject* root = GameObject::Create(premium ? "BoatPremium" : "Boat", parent);
        root->SetTag("Boost");  // a tap on a boat boosts its pier
        // The leading colons are needed: inside this class's methods, plain Boat means the method,
        // not the component.
        auto* boat = root->AddComponent<::Boat>();
        auto* move = root->AddComponent<BoatMove>();
        auto* transfer = root->AddComponent<BoatTransfer>();
        move->boat = boat;
        transfer->boat = boat;
        auto* tap = root->AddComponent<TapDetect>();
        tap->isNotStructures = true;
        auto* collider = root->AddComponent<engine::BoxCollider>();
        // Reaches from 0.2 below the root to 1.6 above it (0.7 plus or minus 0.9). It sits on the
        // root, so it does not depend on the hull being shown.
        collider->center = {0, 0.7f, 0};
        collider->size = {2.6f, 1.8f, 5.2f};
        // The "boat" model is the whole boat, its deck at the object's height.
        GameObject* hull = Part(
            "Model", &root->transform(), "boat",
            premium ? glm::vec4(0.95f, 0.78f, 0.25f, 1) : glm::vec4(0.26f, 0.5f, 0.88f, 1), glm::vec3(1.0f));
        GameObject* ripples = GameObject::Create("Ripples", &root->transform());
        auto* ripple = ripples->AddComponent<engine::ParticleSystem>();
        ripple->loop = true;
        ripple->maxParticles = 24;
        boat->model = hull;
        boat->particleSystems.emplace_back(ripple);
        boat->tapDetect = tap;
        boat->debugText = DebugLabel(&root->transform(), 3.0f);
        // The boat starts with its hull hidden while the root and the ripples stay active;
        // boat->model has to be switched on before the boat can be seen.
        hull->SetActive(false);
        return root;
    });
}
