/*
 * Turns script commands into taps and camera moves that a player could make. Tap, Surprise and
 * Ride differ in how they find a collider and word their errors; they then hand it to At, which
 * checks that it is switched on, that the tutorial lets it through, that it is on screen and that
 * the ray would pick it, before it taps. Camera does not use At: it works on the camera's own
 * components and runs frames through its callback. Nothing is kept between calls, since scene
 * objects are looked up afresh, and an empty string means success.
 */
#include "app/sim/SimTaps.h"

#include <cmath>

#include "app/sim/SimHand.h"
#include "app/sim/SimPlayer.h"
#include "app/sim/SimScript.h"
#include "app/sim/SimSurprises.h"
#include "app/sim/SimTutorial.h"
#include "data/StructuresData.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Culture.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SphereCollider.h"
#include "park/CenterPointFocus.h"
#include "park/Island.h"
#include "park/PurchaseMe.h"
#include "park/Structures.h"
#include "park/Tap.h"
#include "park/World.h"
#include "ui/CameraFocus.h"
#include "ui/Camera_PitchZoom_DragRotate.h"

namespace {

// Parses with the invariant culture, so that "1.5" in a script reads the same whatever the
// machine's locale is.
bool Number(const std::string& text, double& out) {
    return engine::NumberText::TryParseDouble(text, out, engine::Culture::Invariant());
}

::Tap* FindTap() {
    // The first match in root order wins; null becomes At's "the scene has no Tap".
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().roots()) {
        if (::Tap* tap = root->GetComponentInChildren<::Tap>()) return tap;
    }
    return nullptr;
}

// Which island a park object stands on, or -1.
int IslandOf(const engine::GameObject* go, const World* world) {
    if (!world) return -1;
    // Climbs from the object itself through its parents, so a sign nested several levels below an
    // island still finds it. A null object, or one outside the islands, falls through to -1.
    for (const engine::Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        const auto& islands = world->Islands();
        for (size_t i = 0; i < islands.size(); ++i) {
            // Empty slots are skipped but still counted, so the index stays the number that
            // `camera N` takes.
            if (islands[i] && islands[i]->gameObject() == t->gameObject()) return static_cast<int>(i);
        }
    }
    return -1;
}

// A box keeps its center in local space, so it has to go through the transform; the bare position
// would miss a box whose center is offset. Other collider kinds fall back on their position. The
// collider must not be null.
glm::vec3 CenterOf(const engine::Collider* collider) {
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(collider))
        return box->transform()->TransformPoint(box->center);
    if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider)) return sphere->WorldCenter();
    return collider->transform()->position();
}

}  // namespace

// A tap the way a finger makes it: at the screen point of the collider's centre, through
// the scene's Tap, which picks what the ray hits by priority. A target that is off,
// off screen or covered by something the tap would take instead is an error.
std::string SimTaps::At(const SimCommand& cmd, engine::Collider* collider, const std::string& what,
                        const World* world) {
    ::Tap* tap = FindTap();
    if (!tap) return cmd.name + ": the scene has no Tap";
    // The Tap's own camera comes before the main one, because the point worked out below is handed
    // to that same Tap.
    engine::Camera* camera = tap->_camera ? tap->_camera.get() : engine::Camera::main();
    if (!camera) return cmd.name + ": the scene has no main camera";
    // Tested before the ray, so that a switched-off target is reported as hidden together with the
    // tutorial step, not as covered by whatever lies behind it.
    if (!collider->isActiveAndEnabled())
        return cmd.name + ": " + what + " is hidden (its tap target is switched off)" + SimTutorial::Where();
    // The tutorial's pages dim and cover the park while they wait for the menu or their OK.
    if (std::string held = SimTutorial::Blocks(nullptr); !held.empty()) return cmd.name + ": " + held;
    glm::vec3 screen = camera->WorldToScreenPoint(CenterOf(collider));
    glm::vec2 size = camera->PixelSize();
    // A point behind the camera can still project to x and y inside the window, so depth is tested
    // too. On a 1280 by 720 view, x = 1300 is off screen, while x = 1280 still passes.
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > size.x || screen.y > size.y) {
        // An object on island 2 gets the hint "camera 2"; one that belongs to no island can only
        // be reached by turning the view.
        int island = IslandOf(collider->gameObject(), world);
        std::string hint = island >= 0
                               ? " (camera " + std::to_string(island) + " brings its island into view)"
                               : " (camera rotate DEGREES turns the view)";
        return cmd.name + ": " + what + " is not on screen" + hint;
    }
    glm::vec2 at(screen.x, screen.y);
    std::string point = "(" + engine::NumberText::Format(at.x, "f1", engine::Culture::Invariant()) + ", " +
                        engine::NumberText::Format(at.y, "f1", engine::Culture::Invariant()) + ")";
    // Asks what the tap would take before making it, so a covered target is reported without
    // tapping the thing in front of it.
    engine::GameObject* taken = tap->Pick(at);
    if (!taken) return cmd.name + ": nothing is hit at " + point + "; " + what + " is hidden or covered";
    // Compares the game objects themselves, so even a parent or child of the target counts as
    // covering it.
    if (taken != collider->gameObject())
        return cmd.name + ": " + what + " is covered at " + point + " by " + taken->Path() + " (\"" +
               taken->tag() + "\")";
    // When the sim has a hand, the tap goes through it and may come back with an error of its own;
    // without one the ray is cast directly.
    if (SimHand* hand = SimPlayer::Hand()) {
        if (std::string error = hand->Tap(at); !error.empty()) return cmd.name + ": " + error;
        return {};
    }
    tap->DoRay(at);
    return {};
}

// The finders fill `error` when they return null, and it gets the command's name in front. The
// target's full path then names it in At's messages.
std::string SimTaps::Surprise(const SimCommand& cmd, const World* world) {
    std::string error;
    engine::Collider* target = cmd.name == "chest"
                                   ? SimSurprises::ChestTarget(error)
                                   : SimSurprises::EmojiTarget(cmd.args.empty() ? "" : cmd.args[0], error);
    if (!target) return cmd.name + ": " + error;
    return At(cmd, target, target->gameObject()->Path(), world);
}

std::string SimTaps::Tap(const SimCommand& cmd, const World* world) {
    engine::GameObject* go = engine::GameObject::Find(cmd.args[0]);
    if (!go) return "tap: no object at " + cmd.args[0];
    // Told apart from a missing object, so the script's writer knows the path is right but the
    // object is not shown yet.
    if (!go->activeInHierarchy()) return "tap: " + cmd.args[0] + " is not shown";
    // The object's own collider wins; its children are searched only when it has none.
    engine::Collider* collider = go->GetComponent<engine::Collider>();
    if (!collider) collider = go->GetComponentInChildren<engine::Collider>();
    if (!collider) return "tap: " + cmd.args[0] + " has nothing to tap (no collider)";
    return At(cmd, collider, cmd.args[0], world);
}

// Finds the ride by its unique ID, then picks the collider: the purchase sign for `buy`, the
// tap-boost target for the other command.
std::string SimTaps::Ride(const SimCommand& cmd, const World* world) {
    Structures* ride = nullptr;
    for (engine::Scene* scene : {&engine::SceneManager::GetActiveScene()}) {
        for (engine::GameObject* root : scene->roots()) {
            // Inactive rides are included, so that one not yet in the park gets a precise message
            // below instead of "the park has no ride". The loop does not stop at a match: if two
            // shared an ID, the last would be used.
            for (Structures* s : root->GetComponentsInChildren<Structures>(true)) {
                if (s->GetStructureData().uniqueID == cmd.args[0]) ride = s;
            }
        }
    }
    if (!ride) return cmd.name + ": the park has no ride " + cmd.args[0];
    if (cmd.name == "buy") {
        if (!ride->purchaseMe) return "buy: " + cmd.args[0] + " has no purchase sign";
        engine::GameObject* sign = ride->purchaseMe->TappablePart();
        // No tappable part means the sign is not on offer now, which during the tutorial often
        // depends on the step, so the step is added.
        if (!sign) return "buy: " + cmd.args[0] + " is not offered for purchase" + SimTutorial::Where();
        auto* collider = sign->GetComponent<engine::Collider>();
        if (!collider) return "buy: the purchase sign of " + cmd.args[0] + " has no collider";
        return At(cmd, collider, "the purchase sign of " + cmd.args[0], world);
    }
    if (!ride->gameObject()->activeInHierarchy()) return "boost: " + cmd.args[0] + " is not in the park";
    engine::Collider* target = ride->tapBoostCollider.get();
    if (!target) return "boost: " + cmd.args[0] + " has no tap-boost target";
    // At would refuse this too, but only as "hidden"; testing here lets the message say that the
    // ride is not built.
    if (!target->isActiveAndEnabled())
        return "boost: " + cmd.args[0] + " is not built" + SimTutorial::Where();
    return At(cmd, target, "the tap-boost target of " + cmd.args[0], world);
}

// The camera as the player moves it: `camera N` glides to island N's focus point, as a tap
// on it does, and waits for the glide to end; `camera rotate DEGREES` turns the view about
// the point it looks at, as a drag does.
std::string SimTaps::Camera(const SimCommand& cmd, World* world, const std::function<bool()>& frame) {
    if (!world) return "camera: the park has not opened yet";
    engine::Camera* camera = engine::Camera::main();
    auto* rig = camera ? camera->gameObject()->GetComponent<Camera_PitchZoom_DragRotate>() : nullptr;
    auto* focus = camera ? camera->gameObject()->GetComponent<CameraFocus>() : nullptr;
    if (!rig || !focus) return "camera: the scene has no camera rig";
    // A disabled rig means the player could not move the camera either, so the script may not.
    if (!rig->enabled()) return "camera: the camera is held still now" + SimTutorial::Where();
    if (cmd.args[0] == "rotate") {
        double degrees;
        // Infinity and NaN can parse as numbers, and would ruin the camera's transform if they got
        // through.
        if (cmd.args.size() != 2 || !Number(cmd.args[1], degrees) || !std::isfinite(degrees))
            return "camera rotate: expected DEGREES";
        engine::Transform* target = rig->target.get();
        if (!target) return "camera rotate: the camera looks at nothing";
        // Turning about the vertical axis through the target keeps the camera's height and its
        // distance from that point.
        camera->transform()->RotateAround(target->position(), {0, 1, 0}, static_cast<float>(degrees));
        return {};
    }
    double n;
    // Rejects fractions such as 1.5, and NaN, which is unequal to itself. Infinity passes here but
    // fails the range test below.
    if (cmd.args.size() != 1 || !Number(cmd.args[0], n) || n != std::floor(n))
        return "camera: expected an island number or rotate DEGREES";
    const auto& islands = world->Islands();
    const auto& points = world->allCenterPointFocus;
    // An island needs both an entry and a focus point: with 4 islands and 3 points, only 0 to 2
    // are accepted.
    const size_t count = std::min(islands.size(), points.size());
    // The range is tested while n is still a double, because converting a negative or huge value
    // to size_t is undefined.
    if (n < 0 || n >= static_cast<double>(count) || !points[static_cast<size_t>(n)])
        return "camera: the park has no island " + cmd.args[0] + " (islands 0 to " +
               std::to_string(static_cast<int>(count) - 1) + ")";
    const size_t index = static_cast<size_t>(n);
    if (!islands[index] || !islands[index]->IsUnlocked()) {
        std::string open;
        for (size_t i = 0; i < count; ++i) {
            if (islands[i] && islands[i]->IsUnlocked())
                open += (open.empty() ? "" : ", ") + std::to_string(i);
        }
        return "camera: island " + cmd.args[0] + " is locked (open: " + open + ")";
    }
    // The glide a tap on the island's focus point starts (only the newest island's point
    // takes taps; the others are reached by turning the view, which a script does here).
    focus->Focus(points[index]->gameObject(), false, false);
    // The glide runs its course in game time.
    for (int i = 0; i < 600 && focus->isLerpProcess; ++i) {
        if (!frame()) break;
    }
    return {};
}
