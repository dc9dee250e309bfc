/*
 * Builds small scenes through the engine's object calls, runs them through collection and
 * batching, and inspects the instance lists that come out. The helpers create a visual, batch the
 * current scenes for an overview camera, and search a list for a model matrix. The tests cover
 * placement and shadows, draw order with its coarse tail, screen rectangles for what lies under a
 * height, the seats of a ride, and particles. Each test creates its engine first, then its
 * objects, and batches again after a change, because a batcher holds the result of one Build.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "app/desktop/render/ModelLibrary.h"
#include "app/desktop/render/ParticleLooks.h"
#include "app/desktop/render/SceneBatcher.h"
#include "app/desktop/render/SceneContent.h"
#include "app/desktop/render/View.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshVisual.h"
#include "engine/ParticleSystem.h"

using namespace desktop;
using engine::GameObject;

namespace {

GameObject* Visual(const char* name, const char* model, glm::vec4 color, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* v = go->AddComponent<engine::MeshVisual>();
    v->model = model;
    v->color = color;
    return go;
}

bool Near(const glm::mat4& a, const glm::mat4& b) {
    for (int i = 0; i < 4; ++i) {
        if (glm::length(a[i] - b[i]) > 1e-4f) return false;
    }
    return true;
}

bool Has(const std::vector<Instance>& list, const glm::mat4& m) {
    return std::any_of(list.begin(), list.end(), [&](const Instance& i) { return Near(i.model, m); });
}

const float kSea = -0.45f;

// content is a local that dies on return, so what the tests read later has to be held by the
// batcher itself. Objects count as they are at the time of this call; later changes need a new
// batch.
SceneBatcher Batch(engine::Engine& engine, glm::vec3 lookAt, float time) {
    SceneContent content;
    content.Collect(engine.scenes());
    SceneBatcher batcher;
    batcher.Build(content, View::Overview(lookAt, {800, 600}), time, kSea);
    return batcher;
}

}  // namespace

TEST(SceneBatcher, AGameVisitorIsDrawnWhereTheGamePutsItWithItsOwnShadow) {
    engine::Engine engine;
    // As the game builds a visitor: the hop lifts the body, the shadow shrinks under it.
    GameObject* root = GameObject::Create("Visitor");
    root->transform().SetPosition({3, 0, 4});
    GameObject* body = Visual("Model", "visitor", {0.9f, 0.3f, 0.3f, 1}, &root->transform());
    body->transform().SetLocalPosition({0, 0.25f, 0});
    GameObject* shadow = Visual("Shadow", "shadow", {0, 0, 0, 0.35f}, &root->transform());
    shadow->GetComponent<engine::MeshVisual>()->size = {0.45f, 0.45f, 0.02f};
    shadow->transform().SetLocalPosition({0, 0.02f, 0});
    // Turns the thin z side of the shadow (0.02) to the vertical, so the 0.45 by 0.45 face lies on
    // the ground.
    shadow->transform().SetLocalEulerAngles({90, 0, 0});
    shadow->transform().SetLocalScale({1.2f, 1.2f, 1});

    const Model& figure = *ModelLibrary::Instance().Find("visitor");
    // The body's world position is (3, 0.25, 4), hop included. Each part is expected at this
    // matrix times its local one, whatever time is passed in.
    const glm::mat4 bodyWorld = body->transform().localToWorldMatrix();
    for (float time : {0.0f, 0.37f, 5.0f}) {
        SCOPED_TRACE(time);
        SceneBatcher b = Batch(engine, {3, 0, 4}, time);
        // Every part of the figure exactly where the game's body is: no hop of the renderer's own.
        for (const ModelPart& part : figure.parts) {
            EXPECT_TRUE(Has(b.batch(SceneBatcher::kOpaque, part.primitive), bodyWorld * part.local));
        }
        // One shadow, flat and see-through, lying on the ground where the game put it.
        const auto& flat = b.batch(SceneBatcher::kFlat, Primitive::Cylinder);
        ASSERT_EQ(flat.size(), 1u);
        glm::vec3 at(flat[0].model[3]);
        EXPECT_NEAR(glm::length(at - glm::vec3(3, 0.02f, 4)), 0.0f, 1e-4f);
        EXPECT_LT(std::abs(glm::vec3(flat[0].model[1]).y), 0.1f) << "the disc stands up";
        // The first column's length is the width along the model's x axis: local scale 1.2 times
        // size 0.45 gives 0.54.
        EXPECT_NEAR(glm::length(glm::vec3(flat[0].model[0])), 1.2f * 0.45f, 1e-3f);
        EXPECT_FLOAT_EQ(flat[0].color.a, 0.35f);
        // The figure's parts plus one shadow and nothing more, which rules out a second shadow
        // added by the batcher.
        EXPECT_EQ(b.instanceCount(), figure.parts.size() + 1);
    }
    // Hidden by the game: nothing drawn.
    root->SetActive(false);
    EXPECT_EQ(Batch(engine, {3, 0, 4}, 0.0f).instanceCount(), 0u);
}

TEST(SceneBatcher, OpaquePartsRunFrontToBackWithTheTinyOnesLastToBeDrawnCoarse) {
    engine::Engine engine;
    const glm::vec3 focus(0, 0, 0);
    const glm::vec3 eye = View::Overview(focus, {800, 600}).eye();
    // Made far first: the list's order is the eye's, not the scene's.
    GameObject* far = Visual("Far", "sphere", {1, 0, 0, 1}, nullptr);
    far->transform().SetPosition({0, 0, 30});
    far->GetComponent<engine::MeshVisual>()->size = glm::vec3(4.0f);
    GameObject* tiny = Visual("Tiny", "sphere", {0, 1, 0, 1}, nullptr);
    tiny->transform().SetPosition({2, 0, 0});
    // Size decides this one's place: at 0.2 across against 4 for the others, it goes behind even
    // the far sphere.
    tiny->GetComponent<engine::MeshVisual>()->size = glm::vec3(0.2f);
    GameObject* near = Visual("Near", "sphere", {0, 0, 1, 1}, nullptr);
    near->transform().SetPosition({0, 0, -5});
    near->GetComponent<engine::MeshVisual>()->size = glm::vec3(4.0f);

    SceneBatcher b = Batch(engine, focus, 0.0f);
    const auto& spheres = b.batch(SceneBatcher::kOpaque, Primitive::Sphere);
    ASSERT_EQ(spheres.size(), 3u);
    EXPECT_EQ(spheres[0].color, glm::vec4(0, 0, 1, 1)) << "the nearest first";
    EXPECT_EQ(spheres[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(spheres[2].color, glm::vec4(0, 1, 0, 1)) << "a few pixels across: last, drawn coarse";
    // Index 2 is where the coarse instances begin, so the two before it are drawn in full detail
    // and the tail from there on coarse.
    EXPECT_EQ(b.coarseStart(Primitive::Sphere), 2u);
    EXPECT_LT(glm::length(glm::vec3(spheres[0].model[3]) - eye),
              glm::length(glm::vec3(spheres[1].model[3]) - eye));
    EXPECT_EQ(b.coarseStart(Primitive::Box), 0u) << "an empty list";
}

TEST(SceneBatcher, TheRectanglesBelowAHeightHoldWhatReachesUnderIt) {
    engine::Engine engine;
    // Has to match the view that Batch uses, or the rectangles and the points projected by holds
    // would not belong together.
    const View view = View::Overview({0, 0, 0}, {800, 600});
    // A post standing in the water (its lower half under y = 0), another on dry land beside
    // it, and a pier post far away on its own.
    GameObject* wet = Visual("Wet", "box", {1, 1, 1, 1}, nullptr);
    // Centred on the origin and 4 high, it runs from y -2 to 2, so half of it lies under 0.
    wet->GetComponent<engine::MeshVisual>()->size = {1, 4, 1};
    GameObject* dry = Visual("Dry", "box", {1, 1, 1, 1}, nullptr);
    dry->transform().SetPosition({1.5f, 2.5f, 0});
    GameObject* far = Visual("Far", "box", {1, 1, 1, 1}, nullptr);
    far->transform().SetPosition({12, 0, 0});

    SceneBatcher b = Batch(engine, {0, 0, 0}, 0.0f);
    const auto rects = b.RectsBelow(0.0f, view);
    ASSERT_EQ(rects.size(), 2u) << "the two posts apart; the dry one not at all";
    auto holds = [&](glm::vec3 world) {
        const glm::vec2 at(view.WorldToScreen(world));
        return std::any_of(rects.begin(), rects.end(), [&](const SceneBatcher::ScreenRect& r) {
            return at.x >= r.min.x && at.x <= r.max.x && at.y >= r.min.y && at.y <= r.max.y;
        });
    };
    for (glm::vec3 corner : {glm::vec3(-0.5f, -2, -0.5f), glm::vec3(0.5f, -2, 0.5f),
                             glm::vec3(0.5f, 0, -0.5f), glm::vec3(12.5f, -0.5f, 0.5f)}) {
        EXPECT_TRUE(holds(corner)) << corner.x << " " << corner.y << " " << corner.z;
    }
    EXPECT_FALSE(holds({0, 1.9f, 0})) << "the post's dry top is left out";
    EXPECT_FALSE(holds({1.5f, 2.5f, 0})) << "the dry post";
    EXPECT_TRUE(b.RectsBelow(-5.0f, view).empty()) << "nothing reaches that deep";
}

TEST(SceneBatcher, SeatsOfARideCarryTheRidesSeatParts) {
    engine::Engine engine;
    GameObject* ride = Visual("Skin", "swing", {0.9f, 0.6f, 0.2f, 1}, nullptr);
    ride->AddComponent<engine::Animator>()->clips = {{"swing", 4.0f}};
    for (int i = 0; i < 6; ++i) {
        GameObject* seat = Visual("Seat", "seat", {0.3f, 0.3f, 0.35f, 1}, &ride->transform());
        seat->GetComponent<engine::MeshVisual>()->size = glm::vec3(0.5f);
        // Seats 4 and 5 stay children but are switched off. The expected matrices still use a
        // count of 6, so hiding seats must not move the others round the ride.
        if (i >= 4) seat->SetActive(false);
    }
    const Model& swing = *ModelLibrary::Instance().Find("swing");
    ASSERT_FALSE(swing.seatParts.empty());
    SceneBatcher b = Batch(engine, {0, 0, 0}, 0.0f);
    // The chains of the four shown chairs, hung where the model hangs each chair.
    const ModelPart& chain = swing.seatParts[0];
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(
            Has(b.batch(SceneBatcher::kOpaque, chain.primitive), swing.seats(i, 6, 0.0f) * chain.local))
            << "chair " << i;
    }
    EXPECT_FALSE(Has(b.batch(SceneBatcher::kOpaque, chain.primitive), swing.seats(4, 6, 0.0f) * chain.local));
}

TEST(SceneBatcher, PlayingParticleSystemsShowAndStoppedOnesDoNot) {
    engine::Engine engine;
    GameObject* show = GameObject::Create("Fireworks");
    show->transform().SetPosition({0, 25, 0});
    auto* burst = GameObject::Create("Burst", &show->transform())->AddComponent<engine::ParticleSystem>();
    burst->duration = 2.0f;
    burst->maxParticles = 48;
    GameObject* boat = GameObject::Create("Boat");
    boat->transform().SetPosition({10, 0, 0});
    auto* ripples = GameObject::Create("Ripples", &boat->transform())->AddComponent<engine::ParticleSystem>();
    ripples->loop = true;
    ripples->maxParticles = 24;
    GameObject* visitor = GameObject::Create("Visitor");
    visitor->transform().SetPosition({-6, 0, 2});
    auto* puff = visitor->AddComponent<engine::ParticleSystem>();
    puff->duration = 0.4f;
    puff->maxParticles = 8;

    // A lambda with a deduced return type returns by value, so each call copies the list; a
    // reference into one lasts no longer than the expression or loop that made it.
    auto sparks = [](const SceneBatcher& b) { return b.batch(SceneBatcher::kFlat, Primitive::Sphere); };
    auto rings = [](const SceneBatcher& b) { return b.batch(SceneBatcher::kFlat, Primitive::Torus); };
    EXPECT_EQ(Batch(engine, {0, 0, 0}, 0.0f).stats().particles, 0);

    burst->Play();
    ripples->Play();
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60.0f);  // half a second: half the sparks are out
    // Started late because it lasts 0.4 seconds and would be over after the half second above.
    // After the next tick it is 0.1 seconds in, and the burst 0.6 of its 2 seconds.
    puff->Play();
    engine.Tick(0.1f);
    SceneBatcher b = Batch(engine, {0, 0, 0}, 0.0f);
    int fireworks = 0, puffs = 0;
    for (const Instance& i : sparks(b)) {
        glm::vec3 at(i.model[3]);
        // Tells the two effects apart by height: the fireworks start at y 25, the puff at y 0.
        if (at.y > 10.0f) {
            ++fireworks;
            EXPECT_LT(glm::length(at - glm::vec3(0, 25, 0)), 25.0f);
        } else {
            ++puffs;
            EXPECT_LT(glm::length(at - glm::vec3(-6, 0, 2)), 2.0f);
        }
        EXPECT_GT(i.color.a, 0.0f);
    }
    // The sparks out so far (each with its trail), then the puff's.
    EXPECT_EQ(fireworks, 2 * burst->particleCount());
    EXPECT_GT(burst->particleCount(), 0);
    EXPECT_EQ(puffs, puff->particleCount());
    ASSERT_FALSE(rings(b).empty());
    // Rings lie just above the sea, at -0.45 + 0.04 = -0.41, not at the boat's height of 0.
    for (const Instance& i : rings(b)) EXPECT_NEAR(i.model[3].y, kSea + 0.04f, 1e-4f);
    EXPECT_EQ(b.stats().particles, static_cast<int>(sparks(b).size() + rings(b).size()));

    // The same frame of an effect always looks the same.
    SceneBatcher again = Batch(engine, {0, 0, 0}, 3.0f);
    ASSERT_EQ(sparks(again).size(), sparks(b).size());
    for (size_t i = 0; i < sparks(b).size(); ++i)
        EXPECT_TRUE(Near(sparks(again)[i].model, sparks(b)[i].model));

    // No tick follows the stops, so the particles must be gone at once, not fade out.
    burst->Stop();
    ripples->Stop();
    puff->Stop();
    EXPECT_EQ(Batch(engine, {0, 0, 0}, 0.0f).stats().particles, 0);
}
