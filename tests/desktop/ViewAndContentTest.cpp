/*
 * Checks how a frame's view and contents are derived from the engine's objects. The View tests
 * project known points and compare them with the screen or with the engine's camera. The
 * SceneContent tests build a small world, call Collect on the engine's scenes and inspect what was
 * gathered: visuals, canvases, loose texts, the sea, seat places and ride tops. Collect takes a
 * snapshot, so a test that moves time on collects again before it looks.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/desktop/render/ModelLibrary.h"
#include "app/desktop/render/SceneContent.h"
#include "app/desktop/render/View.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshVisual.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"

using namespace desktop;
using engine::GameObject;

namespace {

// The position is set in world space after parenting, so a parent's place is not added to it.
// Tests that need a place relative to the parent call SetLocalPosition afterwards.
GameObject* Visual(const char* name, const char* model, glm::vec3 at, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(at);
    go->AddComponent<engine::MeshVisual>()->model = model;
    return go;
}

}  // namespace

TEST(View, TheDefaultViewLooksAtTheFirstIslandFromAbove) {
    glm::vec3 island(56, 0, 10);
    View v = View::Overview(island, {1280, 720});
    glm::vec3 s = v.WorldToScreen(island);
    EXPECT_NEAR(s.x, 640.0f, 2.0f);
    // Only a broad middle band is asked for, so the overview may be reframed a little without
    // failing here.
    EXPECT_GT(s.y, 200.0f);
    EXPECT_LT(s.y, 520.0f);
    EXPECT_GT(v.eye().y, island.y + 20.0f);
    // East is to the right, north (further +z) is higher up the screen.
    EXPECT_GT(v.WorldToScreen(island + glm::vec3(10, 0, 0)).x, s.x);
    EXPECT_GT(v.WorldToScreen(island + glm::vec3(0, 0, 10)).y, s.y);
    EXPECT_TRUE(v.SphereVisible(island, 1.0f));
    EXPECT_FALSE(v.SphereVisible(v.eye() - glm::vec3(0, 0, 100), 5.0f));  // behind the eye
    // One unit across at a distance covers PixelsPerUnit pixels.
    glm::vec3 a = v.WorldToScreen(island), b = v.WorldToScreen(island + glm::vec3(1, 0, 0));
    // Depth a.z comes from the projection itself. The step runs sideways, so both points lie at
    // nearly the same depth and one scale serves for both.
    EXPECT_NEAR(b.x - a.x, v.PixelsPerUnit(a.z), 0.05f * v.PixelsPerUnit(a.z));
}

TEST(View, TheMainCameraIsUsedAsItIs) {
    engine::Engine engine;
    // The engine's camera takes its screen size from Device, so this must match the size handed to
    // FromCamera or the two projections differ.
    engine::Device::SetScreenSize(800, 600);
    GameObject* go = GameObject::Create("Main Camera");
    auto* cam = go->AddComponent<engine::Camera>();
    go->transform().SetPosition({5, 20, -30});
    go->transform().LookAt({0, 0, 0});
    View v = View::FromCamera(*cam, {800, 600});
    // Points off the centre and at different heights and depths, so an error in rotation, field of
    // view or aspect would show.
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 4), glm::vec3(-6, 2, 8)}) {
        glm::vec3 expected = cam->WorldToScreenPoint(p), got = v.WorldToScreen(p);
        EXPECT_NEAR(got.x, expected.x, 1e-2f);
        EXPECT_NEAR(got.y, expected.y, 1e-2f);
        EXPECT_NEAR(got.z, expected.z, 1e-3f);
    }
    EXPECT_EQ(v.background(), cam->backgroundColor);
}

TEST(View, APlaneFillsTheScreenOnlyWhenEveryPixelSeesIt) {
    const glm::vec3 island(56, 0, 10);
    const View above = View::Overview(island, {1920, 1080});
    // The point on sea level straight below the eye, so the square is centred under the viewer and
    // only its size varies in the first two checks.
    const glm::vec3 under(above.eye().x, 0.0f, above.eye().z);
    EXPECT_TRUE(above.PlaneFillsScreen(under, 1500.0f)) << "the park seen from above: sea to every edge";
    EXPECT_FALSE(above.PlaneFillsScreen(under, 60.0f)) << "too small a square leaves the corners";
    EXPECT_FALSE(above.PlaneFillsScreen(under + glm::vec3(0, 40, 0), 1500.0f)) << "above the eye";

    engine::Engine engine;
    engine::Device::SetScreenSize(800, 600);
    GameObject* go = GameObject::Create("Main Camera");
    auto* cam = go->AddComponent<engine::Camera>();
    go->transform().SetPosition({0, 20, 0});
    go->transform().LookAt({0, 20, 100});  // level: the upper half looks at the sky
    EXPECT_FALSE(View::FromCamera(*cam, {800, 600}).PlaneFillsScreen({0, 0, 0}, 1500.0f));
    go->transform().LookAt({0, 0, 20});  // down, but the far plane ends the sea before the top edge
    // At 45 degrees down from 20 up, the sea at the screen's centre is about 28 away, within 40;
    // rays nearer the top edge meet it much further out.
    cam->farClipPlane = 40.0f;
    EXPECT_FALSE(View::FromCamera(*cam, {800, 600}).PlaneFillsScreen({0, 0, 0}, 1500.0f));
    // Only the far plane changes back, which shows that it alone caused the refusal above.
    cam->farClipPlane = 1500.0f;
    EXPECT_TRUE(View::FromCamera(*cam, {800, 600}).PlaneFillsScreen({0, 0, 0}, 1500.0f));
}

TEST(SceneContent, GathersWhatIsShownAcrossScenes) {
    engine::Engine engine;
    GameObject* world = GameObject::Create("World");
    Visual("Sea rock", "box", {1, 0, 0}, &world->transform());
    GameObject* hidden = Visual("Hidden", "carousel", {0, 0, 0}, &world->transform());
    Visual("Under hidden", "island", {9, 0, 9}, &hidden->transform());
    // Switching off the parent must also drop the island beneath it, which would otherwise be
    // found first and become firstIsland.
    hidden->SetActive(false);
    Visual("Ground", "island", {30, 0, 5}, &world->transform());
    Visual("Other ground", "island", {90, 0, 5}, &world->transform());
    GameObject* off = Visual("Switched off", "box", {0, 0, 0});
    // Here the object stays active and only its component is disabled, the other way to be left
    // out.
    off->GetComponent<engine::MeshVisual>()->SetEnabled(false);

    auto canvas = [](const char* name, int order, bool inWorld) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        auto* c = go->AddComponent<engine::Canvas>();
        c->sortingOrder = order;
        if (inWorld) c->renderMode = engine::Canvas::RenderMode::WorldSpace;
        // A mesh inside a canvas belongs to the UI, not to the park.
        Visual("Inside", "box", {0, 0, 0}, &go->transform());
        return go;
    };
    // Made in the reverse of their sorting order, so the sorted result below cannot come from
    // creation order.
    GameObject* top = canvas("Top", 50, false);
    GameObject* bottom = canvas("Bottom", 5, false);
    GameObject* sign = canvas("Sign", 0, true);
    GameObject* label = GameObject::Create("Label");
    label->AddComponent<engine::Text>()->text = "hello";
    // A text below another loose text is not listed by itself: only the topmost one is expected.
    GameObject::Create("Nested", &label->transform())->AddComponent<engine::Text>();
    GameObject* kept = Visual("Kept", "boat", {0, 0, 0});
    // Moves the object out of the ordinary scene; it must still be gathered, and comes last.
    engine::SceneManager::DontDestroyOnLoad(kept);

    SceneContent content;
    content.Collect(engine.scenes());
    std::vector<std::string> names;
    for (const auto& v : content.visuals) names.push_back(v.object->name());
    // The order counts too: visuals come in hierarchy order, and none of the hidden, disabled or
    // in-canvas ones appear.
    EXPECT_EQ(names, (std::vector<std::string>{"Sea rock", "Ground", "Other ground", "Kept"}));
    EXPECT_TRUE(content.hasIsland);
    EXPECT_EQ(content.firstIsland, glm::vec3(30, 0, 5));
    ASSERT_EQ(content.overlayCanvases.size(), 2u);
    EXPECT_EQ(content.overlayCanvases[0].object, bottom);
    EXPECT_EQ(content.overlayCanvases[1].object, top);
    ASSERT_EQ(content.worldCanvases.size(), 1u);
    EXPECT_EQ(content.worldCanvases[0].object, sign);
    ASSERT_EQ(content.looseTexts.size(), 1u);
    EXPECT_EQ(content.looseTexts[0], label);
    EXPECT_FALSE(content.sea.present);
}

TEST(SceneContent, AnObjectWithTheSeaShaderIsTheSeaNotABox) {
    engine::Engine engine;
    GameObject* sea = Visual("Sea", "box", {60, -0.5f, 0});
    sea->GetComponent<engine::MeshVisual>()->size = {400, 0.1f, 200};
    auto* material = sea->AddComponent<engine::Material>();
    material->shader = "Sea";
    material->SetFloat("_Transparency", 0.5f);
    material->SetFloat("_Hue", 36.0f);
    // Has a material as well, so it is the shader's name that makes a sea, not the mere presence
    // of a material.
    GameObject* tinted = Visual("Tinted box", "box", {0, 0, 0});
    tinted->AddComponent<engine::Material>()->shader = "Other";

    SceneContent content;
    content.Collect(engine.scenes());
    ASSERT_EQ(content.visuals.size(), 1u);
    EXPECT_EQ(content.visuals[0].object, tinted);
    ASSERT_TRUE(content.sea.present);
    // Centre at -0.5 plus half the 0.1 thickness gives -0.45.
    EXPECT_FLOAT_EQ(content.sea.height, -0.45f);  // the top of the box
    EXPECT_FLOAT_EQ(content.sea.transparency, 0.5f);
    EXPECT_FLOAT_EQ(content.sea.hue, 36.0f);
}

TEST(SceneContent, ARideCarriesItsSeatsAndRidersAsItsAnimatorPlays) {
    engine::Engine engine;
    GameObject* ride = Visual("Skin", "carousel", {10, 0, 5});
    ride->transform().SetLocalEulerAngles({0, 30, 0});
    auto* animator = ride->AddComponent<engine::Animator>();
    animator->clips = {{"carousel", 4.0f}};
    // Stopped, so the phase changes only when the test says so.
    animator->speed = 0.0f;
    std::vector<GameObject*> seats;
    for (int i = 0; i < 4; ++i) {
        seats.push_back(Visual(("Seat" + std::to_string(i)).c_str(), "seat", {0, 0, 0}, &ride->transform()));
        seats.back()->transform().SetLocalPosition({2.5f, 0.6f, 0});  // where the game parks every seat
    }
    GameObject* rider = Visual("Rider", "visitor", {0, 0, 0}, &seats[1]->transform());
    rider->transform().SetLocalPosition({0, 0, 0});  // seated
    seats[3]->SetActive(false);                      // beyond the ride's capacity
    const Model& model = *ModelLibrary::Instance().Find("carousel");
    // Taken once, since the ride's own transform never changes here; the animation shows only in
    // the phase and the seats.
    const glm::mat4 rideWorld = ride->transform().localToWorldMatrix();

    // The pointer leads into c.visuals, so it is valid only while that content lives unchanged.
    auto drawnAt = [&](const SceneContent& c, const GameObject* go) -> const SceneContent::Visual* {
        for (const auto& v : c.visuals) {
            if (v.object == go) return &v;
        }
        return nullptr;
    };
    auto near = [](const glm::mat4& a, const glm::mat4& b) {
        for (int i = 0; i < 4; ++i) {
            if (glm::length(a[i] - b[i]) > 1e-3f) return false;
        }
        return true;
    };
    // Collects afresh at each call, since phases and seat places are fixed at the moment of
    // collecting. A failed ASSERT leaves only this lambda, and the test goes on to the next check.
    auto check = [&](float phase) {
        SCOPED_TRACE(phase);
        SceneContent content;
        content.Collect(engine.scenes());
        const auto* r = drawnAt(content, ride);
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(r->phase, phase, 1e-4f);
        for (int i : {0, 1, 2}) {
            const auto* seat = drawnAt(content, seats[static_cast<size_t>(i)]);
            ASSERT_NE(seat, nullptr);
            // Seats keep their numbers when one is hidden; each rides where the model says.
            EXPECT_TRUE(near(seat->world, rideWorld * model.seats(i, 4, phase))) << "seat " << i;
            EXPECT_EQ(seat->seatOf, &model);
        }
        EXPECT_EQ(drawnAt(content, seats[3]), nullptr);
        const auto* sitting = drawnAt(content, rider);
        ASSERT_NE(sitting, nullptr);
        // The rider sits at the seat's origin, so it must follow the seat to where it is drawn,
        // not to where its transform parks it.
        EXPECT_TRUE(near(sitting->world, drawnAt(content, seats[1])->world));
        EXPECT_EQ(sitting->seatOf, nullptr);
    };
    check(0.0f);
    // A ride at rest does not move, however long the game runs.
    for (int i = 0; i < 10; ++i) engine.Tick(0.1f);
    check(0.0f);
    // Played from a saved frame, then running at one clip length a cycle: 4 s per cycle.
    animator->Play("carousel", 0, 2.25f);
    check(0.25f);
    animator->speed = 1.0f;
    // Half a second of a 4 s clip adds 0.125, so 0.25 becomes 0.375.
    for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
    check(0.375f);
}

TEST(SceneContent, LabelsOverATallRideRiseAboveItsTop) {
    engine::Engine engine;
    // As the game hangs them: the look under "Model", the counter 7 m up, a floor text.
    struct Ride {
        GameObject* root;
        GameObject* counter;
        GameObject* floor;
    };
    // Visual takes a world position, so passing the same point again puts the look exactly on the
    // root.
    auto ride = [](const char* name, const char* model, glm::vec3 at, float size) {
        GameObject* root = GameObject::Create(name);
        root->transform().SetPosition(at);
        GameObject* holder = GameObject::Create("Model", &root->transform());
        GameObject* look = Visual("Skin", model, at, &holder->transform());
        look->GetComponent<engine::MeshVisual>()->size = glm::vec3(size);
        look->AddComponent<engine::Animator>()->clips = {{model, 4.0f}};
        auto label = [&](const char* labelName, glm::vec3 local) {
            GameObject* go = GameObject::Create(labelName, &root->transform());
            go->transform().SetLocalPosition(local);
            go->AddComponent<engine::Text>()->SetText("0/8");
            return go;
        };
        return Ride{root, label("QueueCount", {0, 7, 0}), label("QueueCountFloor", {0, 0.05f, 3.5f})};
    };
    // All three stand at height 2, far apart; the first two share a model and differ only in size,
    // so a difference in lift comes from the height of the ride.
    Ride drop = ride("Drop", "drop", {0, 2, 0}, 1.0f);
    Ride small = ride("SmallDrop", "drop", {40, 2, 0}, 0.3f);
    Ride cups = ride("Cups", "teacups", {80, 2, 0}, 1.0f);
    // A text just as high above its parent, but with no ride there.
    GameObject* sign = GameObject::Create("Sign");
    GameObject* price = GameObject::Create("Price", &sign->transform());
    price->transform().SetLocalPosition({0, 7, 0});
    price->AddComponent<engine::Text>()->SetText("25");

    SceneContent content;
    content.Collect(engine.scenes());
    // Tops are kept under the ride's root, not under the skin that carries the mesh.
    ASSERT_TRUE(content.rideTops.count(drop.root));
    const float top = content.rideTops.at(drop.root);
    EXPECT_GT(top, 2.0f + 7.0f);  // the tower reaches past where the counter hangs
    // The lift is added to the label's own height. The counter hangs at 2 + 7 = 9, so a top at 15,
    // for example, would need a lift of 15 + 2 - 9 = 8.
    const float lift = content.LabelLift(*drop.counter);
    // Over the top by the 2 m it hung over the game's 5 m, whatever the ride's height.
    EXPECT_NEAR(drop.counter->transform().position().y + lift, top + 2.0f, 1e-3f);
    // A text near the ground belongs at the ride's foot and stays there.
    EXPECT_FLOAT_EQ(content.LabelLift(*drop.floor), 0.0f);
    // A bar's image under its holder 6 m up rises with the counter.
    GameObject* holder = GameObject::Create("ProgressBar", &drop.root->transform());
    holder->transform().SetLocalPosition({0, 6, 0});
    // Added after Collect, yet lifted without collecting again: the lift is worked out when asked,
    // from the label's place under a known ride. Sharing the counter's lift keeps the bar 1 m
    // below it.
    GameObject* bar = GameObject::Create("Bar", &holder->transform());
    bar->AddComponent<engine::Image>();
    EXPECT_FLOAT_EQ(content.LabelLift(*bar), lift);
    // At 0.3 of the size the same tower ends lower, so its counter needs less lift.
    EXPECT_LT(content.LabelLift(*small.counter), lift);
    EXPECT_FLOAT_EQ(content.LabelLift(*cups.counter), 0.0f);  // a low ride leaves them where they are
    EXPECT_FLOAT_EQ(content.LabelLift(*price), 0.0f);
}
