/*
 * Turns a JSON park layout into a complete demo scene. Register reads and checks the file at once,
 * keeps the result in shared memory and registers a builder that calls Build when the scene is
 * made. Build walks the islands and their structures, and calls helpers that add walkways, rides,
 * boats, signs and visitors; it then adds the sea, fireworks, chest, optional camera and screen
 * panels. Movement comes from the behaviours attached on the way, whose starting values are chosen
 * here. Island content is placed relative to its island, while walkers and boats follow world
 * coordinates.
 */
#include "app/desktop/render/DemoScene.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "app/desktop/render/DemoBehaviours.h"
#include "app/desktop/render/DemoPanels.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshVisual.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/UIWidgets.h"

namespace desktop {
namespace {

using engine::GameObject;
using engine::Transform;

struct Structure {
    // For rides and coasters the uid is expected to end in a digit, because Build computes
    // animation offsets from its last character.
    std::string uid, kind, model;
    // Relative to the island's centre, which is also where the walkway to the structure starts.
    glm::vec3 at{0.0f};
    float facing = 0.0f;
    // Read by Ride alone; other kinds ignore it.
    int seats = 0;
};
struct IslandLayout {
    std::string name;
    // In world space; the structures' positions are added to it through the transform hierarchy.
    glm::vec3 center{0.0f};
    float radius = 20.0f;
    std::vector<Structure> structures;
};

// The looks the game's world builder gives each part, so the demo looks like the game.
const glm::vec4 kRideColor{0.95f, 0.55f, 0.25f, 1};
const glm::vec4 kSiteColor{0.6f, 0.6f, 0.6f, 1};
const glm::vec4 kPathColor{0.85f, 0.8f, 0.7f, 1};
const glm::vec4 kGrassColor{0.45f, 0.75f, 0.35f, 1};

glm::vec3 Vec(const nlohmann::json& j) {
    // Fewer than three elements, or one that is not a number, throws a JSON exception, which
    // Register turns into an error message.
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

GameObject* Visual(const char* name, Transform* parent, const std::string& model, glm::vec4 color,
                   glm::vec3 size = glm::vec3(1.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    auto* v = go->AddComponent<engine::MeshVisual>();
    v->model = model;
    v->color = color;
    // The size goes to the mesh and not to the transform's scale, so objects parented to this one
    // are not stretched by it.
    v->size = size;
    return go;
}

void Walkway(Transform* island, glm::vec3 from, glm::vec3 to) {
    glm::vec3 d = to - from;
    // Measured on the ground, ignoring height. Paths under half a unit are dropped.
    float length = glm::length(glm::vec2(d.x, d.z));
    if (length < 0.5f) return;
    GameObject* w = Visual("Walkway", island, "walkway", kPathColor, {1.8f, 1.0f, length});
    w->transform().SetLocalPosition((from + to) * 0.5f);
    // atan2(x, z) is 0 for +z and 90 degrees for +x, so the piece's length must lie along its z
    // axis. From the origin to (10, 0, 0) it is 10 long, centred at x = 5 and turned by 90.
    w->transform().SetLocalEulerAngles({0, glm::degrees(std::atan2(d.x, d.z)), 0});
}

GameObject* WorldCanvas(const char* name, Transform* parent, glm::vec3 at, glm::vec2 size,
                        float scale = 0.022f) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    // Lets the contents be laid out in UI units and shrinks them together: at 0.022 a canvas of
    // 170 by 28 is about 3.7 by 0.6 world units.
    go->transform().SetLocalScale(glm::vec3(scale));
    go->AddComponent<engine::RectTransform>()->sizeDelta = size;
    go->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    return go;
}

void ProgressBar(Transform* parent, glm::vec3 at, float period, float offset) {
    GameObject* bar = WorldCanvas("Progress", parent, at, {170, 28});
    DemoPanels::AddImage(bar, {0.05f, 0.08f, 0.14f, 0.8f});
    engine::Image* fill =
        DemoPanels::AddImage(DemoPanels::Fill("Fill", &bar->transform(), 5), {0.45f, 0.9f, 0.4f, 1});
    // DemoFill animates the fill amount, so the image has to be of the filled type.
    fill->type = engine::Image::Type::Filled;
    auto* anim = bar->AddComponent<DemoFill>();
    anim->image = fill;
    anim->period = period;
    anim->offset = offset;
}

void PurchaseSign(Transform* parent, glm::vec3 at, const char* price) {
    // The larger scale makes this sign 6 units wide in the world.
    GameObject* sign = WorldCanvas("PurchaseMe", parent, at, {200, 76}, 0.03f);
    DemoPanels::AddImage(sign, {0.2f, 0.68f, 0.33f, 1});
    DemoPanels::AddImage(
        DemoPanels::Widget("Coin", &sign->transform(), {0, 0.5f}, {10, 0}, {56, 56}, {0, 0.5f}), {1, 1, 1, 1},
        "icon_coin");
    DemoPanels::AddText(
        DemoPanels::Widget("Price", &sign->transform(), {0, 0.5f}, {72, 0}, {120, 64}, {0, 0.5f}), price, 44,
        {1, 1, 1, 1}, engine::Text::Alignment::Left, true);
}

void QueueCounter(Transform* parent, glm::vec3 at, const char* text) {
    GameObject* counter = WorldCanvas("Queue", parent, at, {96, 40}, 0.035f);
    DemoPanels::AddImage(counter, {1, 1, 1, 0.92f});
    DemoPanels::AddText(DemoPanels::Fill("Count", &counter->transform(), 2), text, 28,
                        {0.12f, 0.13f, 0.17f, 1}, engine::Text::Alignment::Center, true);
}

// A visitor as the game builds one: the body and its blob shadow under a root, hopping.
GameObject* Visitor(Transform* parent, glm::vec3 at) {
    // The index below is drawn with a fixed bound of 8, so that number has to change along with
    // this list.
    static const glm::vec4 kShirts[] = {
        {0.87f, 0.26f, 0.24f, 1}, {0.26f, 0.5f, 0.88f, 1}, {0.38f, 0.72f, 0.36f, 1}, {0.98f, 0.8f, 0.26f, 1},
        {0.56f, 0.38f, 0.78f, 1}, {0.96f, 0.56f, 0.7f, 1}, {0.96f, 0.56f, 0.2f, 1},  {0.2f, 0.7f, 0.68f, 1}};
    GameObject* v = GameObject::Create("Visitor", parent);
    v->transform().SetLocalPosition(at);
    GameObject* body = Visual("Model", &v->transform(), "visitor", kShirts[engine::Random::Range(0, 8)]);
    GameObject* shadow = Visual("Shadow", &v->transform(), "shadow", {0, 0, 0, 0.35f}, {0.45f, 0.45f, 0.02f});
    shadow->transform().SetLocalPosition({0, 0.02f, 0});
    // Lays the disc flat by turning its thin axis upwards; the small lift keeps it from sharing a
    // plane with the ground.
    shadow->transform().SetLocalEulerAngles({90, 0, 0});
    // The same 1.5 that DemoHop uses for a visitor standing still, so the shadow does not change
    // size on the first update.
    shadow->transform().SetLocalScale({1.5f, 1.5f, 1});
    // The hop moves the body inside the root and leaves the root alone, so a DemoWalker on the
    // root can move the visitor at the same time.
    auto* hop = v->AddComponent<DemoHop>();
    hop->body = &body->transform();
    hop->shadow = &shadow->transform();
    return v;
}

// A ride's look as the game's skins make it: the model with an animator whose clip is one
// cycle, and its seats as children, some with riders.
void Ride(Transform* parent, const Structure& s, float offset) {
    GameObject* model = Visual("Model", parent, s.model, kRideColor);
    auto* animator = model->AddComponent<engine::Animator>();
    animator->clips = {{s.model, 4.0f}};
    // Holds the clip still until DemoRide's first update starts it and sets the speed.
    animator->speed = 0.0f;
    auto* ride = model->AddComponent<DemoRide>();
    ride->animator = animator;
    ride->cycle = 9.0f;
    ride->offset = offset;
    if (s.kind == "coaster") {
        // The coaster's seats ride in its carts, a train that keeps going round here.
        for (int i = 0; i < s.seats; ++i) {
            GameObject* cart =
                Visual(("cart" + std::to_string(i)).c_str(), &model->transform(), "coasterCart", kRideColor);
            auto* track = cart->AddComponent<engine::Animator>();
            track->clips = {{"play", 4.0f}};
            // The 4-second clip then takes 12 seconds for one lap, independent of the ride's own
            // cycle and rest.
            track->speed = 4.0f / 12.0f;
            // Every cart begins 3 percent of a lap after the one before it, starting at 0.80, 0.83
            // and 0.86, which spaces out the train.
            track->Play("play", 0, 0.8f + 0.03f * static_cast<float>(i));
            GameObject* seat =
                Visual("Seat", &cart->transform(), "seat", {0.3f, 0.3f, 0.35f, 1}, glm::vec3(0.5f));
            // Fills two seats of every three: 0 and 1 are taken, 2 is empty, 3 and 4 are taken.
            // Hopping is switched off because DemoHop looks at world movement and would make a
            // rider hop whenever the ride carries it along.
            if (i % 3 != 2)
                Visitor(&seat->transform(), glm::vec3(0.0f))->GetComponent<DemoHop>()->SetEnabled(false);
        }
        return;
    }
    for (int i = 0; i < s.seats; ++i) {
        GameObject* seat = Visual(("Seat" + std::to_string(i)).c_str(), &model->transform(), "seat",
                                  {0.3f, 0.3f, 0.35f, 1}, glm::vec3(0.5f));
        seat->transform().SetLocalPosition({0, 0.6f, 0});
        if (i % 3 != 2)
            Visitor(&seat->transform(), glm::vec3(0.0f))->GetComponent<DemoHop>()->SetEnabled(false);
    }
}

void Boats(Transform* world, const GameObject& pier) {
    const Transform& t = pier.transform();
    // World axes of the pier, so its position and rotation must be final before this function is
    // called.
    glm::vec3 origin = t.position(), fwd = t.forward(), right = t.right();
    GameObject* moored = Visual("Boat", world, "boat", {0.26f, 0.5f, 0.88f, 1});
    moored->transform().SetPosition(origin + fwd * 7.5f + right * 3.1f);
    // Looking against the pier's forward direction turns the boat back towards the pier.
    moored->transform().LookAt(moored->transform().position() - fwd);
    GameObject* sailing = Visual("Boat", world, "boat", {0.87f, 0.26f, 0.24f, 1});
    GameObject* ripples = GameObject::Create("Ripples", &sailing->transform());
    auto* ripple = ripples->AddComponent<engine::ParticleSystem>();
    ripple->loop = true;
    ripple->maxParticles = 24;
    ripple->Play();
    auto* walker = sailing->AddComponent<DemoWalker>();
    // The circle has a radius of 11 around a point 24 ahead of the pier, so the sailing boat comes
    // no closer than 13 ahead and stays clear of the moored one at 7.5.
    glm::vec3 c = origin + fwd * 24.0f + right * 12.0f;
    for (int i = 0; i < 16; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / 16.0f;
        // Step 0 is the point furthest ahead and step 4, a quarter turn on, lies 11 to the left.
        // At 3.5 units a second a lap takes about 20 seconds.
        walker->points.push_back(c + fwd * (11.0f * std::cos(a)) - right * (11.0f * std::sin(a)));
    }
    walker->loop = true;
    walker->speed = 3.5f;
    // DemoWalker heads for point 1 first, so the boat has to start on point 0.
    sailing->transform().SetPosition(walker->points[0]);
}

void Build(const std::vector<IslandLayout>& islands, int cameraIsland) {
    GameObject* world = GameObject::Create("World");
    Transform* w = &world->transform();
    for (size_t i = 0; i < islands.size(); ++i) {
        const IslandLayout& li = islands[i];
        GameObject* island = GameObject::Create(li.name.c_str(), w);
        island->transform().SetLocalPosition(li.center);
        Transform* it = &island->transform();
        Visual("Ground", it, "island", kGrassColor, {li.radius, 1, li.radius});
        for (const Structure& s : li.structures) {
            bool ride = s.kind == "ride" || s.kind == "coaster";
            // A structure at the island's centre has no direction, and normalising a zero vector
            // would give NaN, so +z stands in.
            glm::vec3 dir = glm::length(s.at) > 0 ? glm::normalize(s.at) : glm::vec3(0, 0, 1);
            // The path stops short of the model: for a ride at (0, 0, 15) it ends at z = 10.5, for
            // a pier there at 13.5.
            glm::vec3 end = s.kind == "pier" || s.kind == "bridge" ? s.at - dir * 1.5f : s.at - dir * 4.5f;
            Walkway(it, glm::vec3(0.0f), end);
            GameObject* go = GameObject::Create(s.uid.c_str(), it);
            go->transform().SetLocalPosition(s.at);
            go->transform().SetLocalEulerAngles({0, s.facing, 0});
            if (ride) {
                // Keeps rides out of step: a uid ending in 7 gives 7 % 4 = 3, so 6 seconds into
                // the 9-second cycle.
                Ride(&go->transform(), s, static_cast<float>((s.uid.back() - '0') % 4) * 2.0f);
                Visual("PathActive", &go->transform(), "path", kPathColor);
            } else {
                Visual("Model", &go->transform(), s.model, kRideColor);
            }
            if (s.kind == "pier") {
                // Comes after the position and angles are set, since the boats are laid out from
                // the pier's axes.
                Boats(w, *go);
                ProgressBar(&go->transform(), {0, 3.2f, 9.5f}, 5.0f, 0.3f);
                GameObject* label = GameObject::Create("Label", &go->transform());
                label->transform().SetLocalPosition({1.0f, 3.4f, -0.6f});
                DemoPanels::AddText(label, "<b>Welcome!</b>", 22, {1, 1, 1, 1});
            }
            // Coasters and islands after the second go without a bar and counter.
            if (ride && i < 2 && s.kind == "ride") {
                // The last digit varies both values: 3 gives a period of 5.1 seconds and an offset
                // of 0.87.
                ProgressBar(&go->transform(), {0, 9.0f, 0},
                            3.0f + static_cast<float>(s.uid.back() - '0') * 0.7f,
                            static_cast<float>(s.uid.back() - '0') * 0.29f);
                QueueCounter(&go->transform(), {0, 1.2f, 5.6f}, "5/8");
            }
            // Visitors walking between the centre and each ride or gate.
            int walkers = ride ? 3 : 2;
            for (int k = 0; k < walkers; ++k) {
                float side = engine::Random::Range(-0.5f, 0.5f);
                // A sideways shift of up to half a unit, so walkers spread over the 1.8-unit path
                // and do not file along its middle.
                glm::vec3 across = glm::normalize(glm::cross(dir, glm::vec3(0, 1, 0))) * side;
                glm::vec3 a = across + dir * 1.5f, b = end + across;
                // Starts at a random point of the route, so the crowd is spread out from the first
                // frame.
                GameObject* v = Visitor(it, glm::mix(a, b, engine::Random::value()));
                auto* walker = v->AddComponent<DemoWalker>();
                // The visitor was placed in island coordinates, but DemoWalker compares world
                // positions, so the island's centre is added here.
                walker->points = {li.center + a, li.center + b};
                walker->speed = engine::Random::Range(1.4f, 2.4f);
                walker->pause = engine::Random::Range(0.3f, 1.5f);
            }
        }
        if (i == 0) {
            // A ride offered for purchase in the middle, and a queue at the carousel.
            GameObject* offered = GameObject::Create("Offered", it);
            Visual("Inactive", &offered->transform(), "construction", kSiteColor);
            PurchaseSign(&offered->transform(), {0, 5.2f, 0}, "1.5<size=75%>K</size>");
            if (!li.structures.empty()) {
                glm::vec3 ride = li.structures[1].at;
                glm::vec3 toCentre = -glm::normalize(ride);
                for (int k = 0; k < 6; ++k) {
                    // The queue runs from 4.6 to 8.6 units from the ride towards the centre, 0.8
                    // apart, and the next line turns each visitor to face the ride.
                    GameObject* v = Visitor(it, ride + toCentre * (4.6f + 0.8f * static_cast<float>(k)));
                    v->transform().LookAt(v->transform().position() - toCentre);
                }
            }
        }
        // The last island gets the locked site. With a single island this is also the first one,
        // which then has both the offered ride and the locked one.
        if (i + 1 == islands.size()) {
            GameObject* locked = GameObject::Create("Locked", it);
            locked->transform().SetLocalPosition({-17, 0, 0});
            locked->transform().SetLocalEulerAngles({0, 90, 0});
            Visual("Inactive", &locked->transform(), "construction", kSiteColor);
            // The game's own price sign: a board, the "not enough coins" badge and the price above.
            GameObject* sign = GameObject::Create("PurchaseSign", &locked->transform());
            sign->transform().SetLocalPosition({0, 3, 0});
            Visual("Priced", &sign->transform(), "sign", {0.95f, 0.8f, 0.25f, 1});
            Visual("NotEnough", &sign->transform(), "signNotEnough", {0.85f, 0.3f, 0.3f, 1});
            GameObject* price = GameObject::Create("Price", &sign->transform());
            price->transform().SetLocalPosition({0, 1.2f, 0});
            DemoPanels::AddText(price, "4.5<size=75%>M</size>", 22, {1, 1, 1, 1});
        }
    }
    // The sea as the game makes it: an object whose material is the "Sea" shader.
    GameObject* sea = Visual("Sea", nullptr, "box", {0.1f, 0.45f, 0.75f, 1}, {400, 0.1f, 200});
    // Its centre lies half a unit below the islands' level, so the water does not cover their
    // ground.
    sea->transform().SetPosition({60, -0.5f, 0});
    auto* material = sea->AddComponent<engine::Material>();
    material->shader = "Sea";
    material->SetFloat("_Transparency", 0.7f);
    material->SetFloat("_Hue", 0.0f);

    // Fireworks over the sea, as the game's show: a burst that is set off again and again.
    GameObject* show = GameObject::Create("Fireworks");
    show->transform().SetPosition(islands.empty() ? glm::vec3(0, 25, 0)
                                                  : islands[0].center + glm::vec3(14, 22, 8));
    GameObject* burst = GameObject::Create("Burst", &show->transform());
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    particles->duration = 2.0f;
    particles->maxParticles = 48;
    // DemoRepeat's wait starts at zero, so it sets off an idle burst on its first update and again
    // 3 seconds after each one has ended.
    burst->AddComponent<DemoRepeat>()->particles = particles;

    GameObject* chest = Visual("Chest", w, "chest", {0.64f, 0.44f, 0.27f, 1});
    chest->transform().SetPosition(islands.empty() ? glm::vec3(0) : islands[0].center + glm::vec3(14, 0, -2));

    // An index outside the list, such as -1, builds the scene without a camera.
    if (cameraIsland >= 0 && cameraIsland < static_cast<int>(islands.size())) {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 40.0f;
        glm::vec3 focus = islands[static_cast<size_t>(cameraIsland)].center;
        // With the look point 2 units beyond the focus, the camera is 48 back and 36 up from it,
        // 60 units away and tilted down by about 37 degrees.
        cam->transform().SetPosition(focus + glm::vec3(0, 36, -46));
        cam->transform().LookAt(focus + glm::vec3(0, 0, 2));
    }
    GameObject::Create("AlertKey")->AddComponent<DemoAlertKey>();
    DemoPanels::Build();
}

}  // namespace

bool DemoScene::Register(const std::string& worldFile, int cameraIsland, std::string* error) {
    std::ifstream in(worldFile);
    if (!in) {
        // A null error pointer is allowed; the caller then learns of the failure from the return
        // value alone.
        if (error) *error = worldFile + ": cannot open the park layout";
        return false;
    }
    // Shared with the builder, which outlives this call. Build only reads the list, so the scene
    // can be built again from the same data.
    auto islands = std::make_shared<std::vector<IslandLayout>>();
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        // Fields read with at() are required and throw when absent; those read with value() fall
        // back to the given default but still throw on a wrong type.
        for (const auto& ji : j.at("islands")) {
            IslandLayout li;
            li.name = ji.at("name").get<std::string>();
            li.center = Vec(ji.at("center"));
            li.radius = ji.value("radius", 20.0f);
            for (const auto& js : ji.at("structures")) {
                Structure s;
                s.uid = js.at("uid").get<std::string>();
                s.kind = js.at("kind").get<std::string>();
                // A structure that names no model is drawn as a box.
                s.model = js.value("model", std::string("box"));
                s.at = Vec(js.at("at"));
                s.facing = js.value("facing", 0.0f);
                s.seats = js.value("seats", 0);
                li.structures.push_back(s);
            }
            islands->push_back(std::move(li));
        }
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = worldFile + ": " + e.what();
        return false;
    }
    // Reached only once the entire file has been read, so a failed load registers no builder.
    engine::SceneManager::RegisterBuilder(
        kName, [islands, cameraIsland](engine::Scene&) { Build(*islands, cameraIsland); });
    return true;
}

}  // namespace desktop
