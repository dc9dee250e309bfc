/*
 * Builds engine templates from a parsed park layout: one model for each skin of each structure and
 * one for the whole world. Register first checks the design records, then registers the skin
 * models, generates and validates the path network, and registers the world last. The building
 * itself is deferred to the lambdas given to the templates, so they hold copies or shared pointers
 * of the layout and network, and raw pointers into the Database, which must outlive them. Inside
 * the world's lambda the rides come first and are indexed by uid, the path objects follow, and
 * Link joins the two once both exist.
 */
#include "scenes/WorldBuilder.h"

#include <cmath>
#include <iterator>
#include <map>
#include <memory>

#include "data/Database.h"
#include "data/StructuresData.h"
#include "data/StructuresSkinsData.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/MeshVisual.h"
#include "engine/PrefabRegistry.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/UIWidgets.h"
#include "park/Bridge.h"
#include "park/Cart.h"
#include "park/CartController.h"
#include "park/CenterPointFocus.h"
#include "park/DebugTextWorldCanvas.h"
#include "park/FaceCameraEntity.h"
#include "park/Island.h"
#include "park/PathLogic.h"
#include "park/Piers.h"
#include "park/PurchaseMe.h"
#include "park/RollerCoaster.h"
#include "park/Skins.h"
#include "park/SkinsData.h"
#include "park/Spawner.h"
#include "park/Structures.h"
#include "park/TapDetect.h"
#include "park/UI_Process.h"
#include "park/World.h"
#include "scenes/ChestBoxBuilder.h"
#include "scenes/ParkTemplates.h"
#include "scenes/PathNetwork.h"
#include "scenes/PathNetworkCheck.h"
#include "scenes/PathObjects.h"
#include "scenes/WalkwayBuilder.h"

namespace {

using engine::GameObject;
using engine::Transform;

// The size is set on the visual and not as a scale on the transform, so whatever is parented to a
// part keeps its own offsets. The part starts at the parent's origin; callers move it afterwards
// when they need to.
GameObject* Part(const char* name, Transform* parent, const std::string& model, glm::vec4 color,
                 glm::vec3 size = glm::vec3(1.0f)) {
    GameObject* go = GameObject::Create(name, parent);
    auto* visual = go->AddComponent<engine::MeshVisual>();
    visual->model = model;
    visual->color = color;
    visual->size = size;
    return go;
}

// Wraps round the six tints: skin 6 gets the tint of skin 0 again. The cast to an unsigned type
// expects an index of zero or more.
glm::vec4 Tint(int skinIndex) {
    static const glm::vec4 tints[] = {{0.95f, 0.55f, 0.25f, 1}, {0.35f, 0.6f, 0.95f, 1},
                                      {0.9f, 0.35f, 0.6f, 1},   {0.5f, 0.85f, 0.4f, 1},
                                      {0.95f, 0.85f, 0.3f, 1},  {0.7f, 0.5f, 0.9f, 1}};
    return tints[static_cast<size_t>(skinIndex) % std::size(tints)];
}

void FaceCamera(GameObject* go) {
    go->AddComponent<FaceCameraEntity>()->use_Y_only = true;
}

// The tag and the box go on a child object of their own, so the parent's tag is left alone. The
// box is returned as it was made; MakeStructure is the one that switches it off.
engine::BoxCollider* TapBox(const char* name, Transform* parent, const std::string& tag, glm::vec3 center,
                            glm::vec3 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetTag(tag);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->center = center;
    box->size = size;
    return box;
}

// The text itself stays unset here. The caller stores the returned component and turns the label
// to the camera if it should follow it.
engine::Text* Label(const char* name, Transform* parent, glm::vec3 at, float size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    auto* text = go->AddComponent<engine::Text>();
    text->fontSize = size;
    return text;
}

// One cycle of a ride's motion; a coaster's cart runs its track in the same time.
constexpr float kCycleClipSeconds = 4.0f;

// A coaster's cart: its body runs the track (the "play" state) and carries one seat.
engine::Prefab CoasterCart() {
    // Returned by value and not put in the registry: MakeStructure hands it to the CartController
    // as its template. Each cart has one seat, which is why the number of carts can stand for the
    // number of seats.
    return engine::Prefab("CoasterCart", [](Transform* parent) {
        GameObject* go = Part("cart", parent, "coasterCart", {0.25f, 0.45f, 0.9f, 1});
        auto* animator = go->AddComponent<engine::Animator>();
        animator->clips = {{Cart::kPlayState, kCycleClipSeconds}};
        animator->speed = 0.0f;  // stands until the coaster sets the train going
        auto* cart = go->AddComponent<Cart>();
        cart->animator = animator;
        cart->parentHere = &Part("Seat", &go->transform(), "seat", {0.3f, 0.3f, 0.35f, 1})->transform();
        return go;
    });
}

// What a skin adds to the ride's body, so skins differ in shape as well as in colour: the
// first skin is the plain ride; the others carry a crown on top, lanterns round the base or
// pennants on poles.
void SkinDecorations(Transform* root, int index) {
    // Also keeps the (index - 1) % 3 below from going negative.
    if (index <= 0) return;
    // Two steps on from the body's own tint, so the accent differs from it: skin 1 has body tint 1
    // and accent tint 3, and skin 5 has body tint 5 and accent tint 7 % 6 = 1.
    const glm::vec4 gold{0.98f, 0.8f, 0.25f, 1}, white{1, 0.97f, 0.9f, 1}, accent = Tint(index + 2);
    // The shapes repeat every three skins: 1 crown, 2 lanterns, 3 pennants, then 4 is a crown
    // again with another body tint.
    switch ((index - 1) % 3) {
        case 0: {
            GameObject* crown = Part("DecoCrown", root, "cone", gold, {1.6f, 1.4f, 1.6f});
            crown->transform().SetLocalPosition({0, 6.2f, 0});
            GameObject* ball = Part("DecoBall", root, "sphere", white, glm::vec3(0.6f));
            ball->transform().SetLocalPosition({0, 7.2f, 0});
            break;
        }
        case 1:
            for (int i = 0; i < 6; ++i) {
                // Steps of 60 degrees: lamp 0 lands at x 3.6, z 0 and lamp 1 at about x 1.8, z
                // 3.12. The 3.6 circle lies outside the 2.5 circle of the seats. An even count
                // lets the two colours alternate all the way round; with an odd one the last lamp
                // would match the first.
                const float angle = 6.2831853f * static_cast<float>(i) / 6.0f;
                // The temporary string lives until the end of the full expression, so the pointer
                // from c_str() is valid throughout the call.
                GameObject* lamp = Part(("DecoLamp" + std::to_string(i)).c_str(), root, "sphere",
                                        i % 2 ? white : accent, glm::vec3(0.7f));
                lamp->transform().SetLocalPosition({3.6f * std::cos(angle), 0.5f, 3.6f * std::sin(angle)});
            }
            break;
        default:
            for (int i = 0; i < 2; ++i) {
                const float x = i ? 3.4f : -3.4f;
                GameObject* pole = Part(("DecoPole" + std::to_string(i)).c_str(), root, "cylinder",
                                        {0.4f, 0.3f, 0.25f, 1}, {0.2f, 4.0f, 0.2f});
                pole->transform().SetLocalPosition({x, 2.0f, 3.0f});
                GameObject* flag =
                    Part(("DecoFlag" + std::to_string(i)).c_str(), root, "box", accent, {1.2f, 0.7f, 0.08f});
                // Shifted by half the flag's width of 1.2, so that it hangs from the pole by its
                // edge and not by its middle.
                flag->transform().SetLocalPosition({x + 0.6f, 3.6f, 3.0f});
            }
            break;
    }
}

// A ride's look for one skin: the body, its seats and the animation of one cycle.
void RegisterSkinModel(const WorldLayout::Structure& s, StructuresSkinsData* skin, int index) {
    // A copy, because the template's lambda runs after the caller's layout may be gone. The skin
    // is held by pointer instead and must stay alive in the design data.
    WorldLayout::Structure layout = s;
    engine::PrefabRegistry::Register(engine::Prefab(skin->model, [layout, skin, index](Transform* parent) {
        GameObject* root = GameObject::Create(skin->model, parent);
        auto* visual = root->AddComponent<engine::MeshVisual>();
        // A structure without a model name is shown as a plain box. The clip below takes its name
        // from the visual, so it follows this fallback too.
        visual->model = layout.model.empty() ? "box" : layout.model;
        visual->color = Tint(index);
        auto* data = root->AddComponent<SkinsData>();
        data->structuresSkinsData = skin;
        SkinDecorations(&root->transform(), index);
        auto* animator = root->AddComponent<engine::Animator>();
        animator->clips = {{visual->model, kCycleClipSeconds}};
        data->animator = animator;
        const float radius = 2.5f;
        // A coaster's seats become carts in MakeStructure, so its body gets none; adding them here
        // as well would count them twice.
        const int seats = layout.kind == WorldLayout::Kind::coaster ? 0 : layout.seats;  // in the carts
        for (int i = 0; i < seats; ++i) {
            // Spreads the seats evenly: with 4 seats they stand at 0, 90, 180 and 270 degrees,
            // seat 1 at x 0, z 2.5. The lower bound of 1 keeps the divisor from being zero.
            float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(1, layout.seats));
            GameObject* seat = Part(("Seat" + std::to_string(i)).c_str(), &root->transform(), "seat",
                                    {0.3f, 0.3f, 0.35f, 1}, glm::vec3(0.5f));
            seat->transform().SetLocalPosition({radius * std::cos(angle), 0.6f, radius * std::sin(angle)});
            // The two lists run in step: entry i of each is the same seat, once as object and once
            // as transform.
            data->seatsForCapacity.emplace_back(seat);
            data->playingSeats.emplace_back(&seat->transform());
        }
        return root;
    }));
}

// Makes the whole object tree of one structure and wires its parts into the ride component. The
// paths are still unset on return, and so is a pier's spawner; the world's lambda fills them in
// later. The data is not null, since Register has refused layouts without a design record.
Structures* MakeStructure(const WorldLayout::Structure& s, Transform* island, StructuresData* data) {
    GameObject* go = GameObject::Create(s.uid, island);
    go->transform().SetLocalPosition(s.at);
    go->transform().SetLocalEulerAngles({0.0f, s.facing, 0.0f});
    // The switch has a case for each of the four kinds, so the pointer is set before its first use
    // below. A new kind needs a case here, or the ride stays null.
    Structures* ride = nullptr;
    switch (s.kind) {
        case WorldLayout::Kind::pier: {
            auto* pier = go->AddComponent<Piers>();
            pier->isPremium = s.premium;
            ride = pier;
            break;
        }
        case WorldLayout::Kind::bridge:
            ride = go->AddComponent<Bridge>();
            break;
        case WorldLayout::Kind::ride:
            ride = go->AddComponent<Structures>();
            break;
        case WorldLayout::Kind::coaster: {
            auto* coaster = go->AddComponent<RollerCoaster>();
            auto* carts = go->AddComponent<CartController>();
            // One cart per seat, as each cart carries one: a coaster with 6 seats runs 6 carts.
            carts->cartCount = s.seats;
            carts->cartTemplate = CoasterCart();
            carts->startAtDuration = 0.8f;  // the front carts in the station, the rest on the turn before it
            coaster->cartController = carts;
            ride = coaster;
            break;
        }
    }
    ride->structuresData = data;
    // When the layout names a model, this is the same name RegisterSkinModel gives the body's
    // clip. Change the two together, or the ride asks for a clip its animator does not list.
    ride->animationClip = s.model;
    Transform* t = &go->transform();

    // The built look: the skin holder puts the worn skin's model under "Model".
    GameObject* model = GameObject::Create("Model", t);
    // The ride gets the object and the skin holder its transform, so both work on the same "Model"
    // node. It stays empty here; the skin models are separate templates.
    ride->mainModel = model;
    auto* skins = go->AddComponent<Skins>();
    skins->structures = ride;
    skins->modelParentTo = &model->transform();
    ride->skins = skins;
    ride->objInactive = Part("Inactive", t, "construction", {0.6f, 0.6f, 0.6f, 1});
    // A built ride stands on a paved plaza; piers and bridges have decks of their own.
    const bool deck = s.kind == WorldLayout::Kind::pier || s.kind == WorldLayout::Kind::bridge;
    // An object is made in either case, as the queue counters are parented to it further down. For
    // piers and bridges it just has no visual.
    ride->objPathActive =
        deck ? GameObject::Create("PathActive", t) : Part("PathActive", t, "path", {0.85f, 0.8f, 0.7f, 1});

    GameObject* point = GameObject::Create("TransactionPoint", t);
    // The things over a ride are stacked by local height: sign 3, this point 5, progress bar 6,
    // queue count 7, debug text 8. Pick a free height for a new one so that they don't cover each
    // other.
    point->transform().SetLocalPosition({0, 5, 0});
    ride->transactionPosition = &point->transform();

    // The price sign over an unbuilt ride.
    GameObject* sign = GameObject::Create("PurchaseSign", t);
    sign->transform().SetLocalPosition({0, 3, 0});
    auto* purchase = sign->AddComponent<PurchaseMe>();
    // The four boards share the sign's origin and none is switched off here; the component holds
    // them so that it can choose among them.
    purchase->freePart = Part("Free", &sign->transform(), "sign", {0.3f, 0.8f, 0.4f, 1});
    purchase->pricedPart = Part("Priced", &sign->transform(), "sign", {0.95f, 0.8f, 0.25f, 1});
    purchase->enoughSign = Part("Enough", &sign->transform(), "signEnough", {0.3f, 0.85f, 0.35f, 1});
    purchase->notEnoughSign = Part("NotEnough", &sign->transform(), "signNotEnough", {0.85f, 0.3f, 0.3f, 1});
    // Just these two boards get the tag and a collider. The free and priced ones have no box of
    // their own, so a tap cannot land on them.
    for (GameObject* part : {purchase->enoughSign.get(), purchase->notEnoughSign.get()}) {
        part->SetTag("Purchase");
        auto* box = part->AddComponent<engine::BoxCollider>();
        box->size = {2.6f, 1.6f, 0.5f};
    }
    purchase->priceText = Label("Price", &sign->transform(), {0, 1.2f, 0}, 22);
    ride->purchaseMe = purchase;

    // The progress bar and the queue counters over the ride.
    GameObject* bar = GameObject::Create("ProgressBar", t);
    bar->transform().SetLocalPosition({0, 6, 0});
    FaceCamera(bar);
    auto* process = bar->AddComponent<UI_Process>();
    // The visual is a child of the object that has the UI_Process, so it can be switched on and
    // off without touching the component. The fill sits under it and goes with it.
    GameObject* barVisual = GameObject::Create("Bar", &bar->transform());
    barVisual->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 0.8f};
    GameObject* fill = GameObject::Create("Fill", &barVisual->transform());
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->type = engine::Image::Type::Filled;
    fillImage->color = {0.3f, 0.9f, 0.35f, 1};
    process->bar = barVisual;
    process->fillImage = fillImage;
    ride->uiProcess = process;
    // The counters belong to the built look: a building site has no queue to count.
    if (s.kind != WorldLayout::Kind::bridge) {
        Transform* built = &ride->objPathActive->transform();
        ride->queueCountText = Label("QueueCount", built, {0, 7, 0}, 18);
        FaceCamera(ride->queueCountText->gameObject());
        // Lies just above the ground and is not turned to the camera, unlike the count overhead.
        // The offset of 3.5 is along the ride's local z, so the label turns with the structure's
        // facing.
        ride->queueCountFloorText = Label("QueueCountFloor", built, {0, 0.05f, 3.5f}, 20);
    }
    GameObject* debug = GameObject::Create("DebugText", t);
    debug->transform().SetLocalPosition({0, 8, 0});
    FaceCamera(debug);
    auto* debugText = debug->AddComponent<DebugTextWorldCanvas>();
    GameObject* debugCanvas = GameObject::Create("Canvas", &debug->transform());
    // The canvas is a child of the object with the component; it carries both the text and the
    // background image, so switching it off hides the two together.
    debugText->debugCanvas = debugCanvas;
    debugText->debugText = Label("Text", &debugCanvas->transform(), {0, 0, 0}, 14);
    debugText->debugbackground.emplace_back(debugCanvas->AddComponent<engine::Image>());
    ride->debugText = debugText;

    // The tap-boost target: on only while the ride is built.
    if (s.kind == WorldLayout::Kind::pier) {
        // Reaches along the pier's local z from 3.0 - 3.75 = -0.75 to 6.75, covering mostly the
        // part that runs out to sea.
        ride->tapBoostCollider = TapBox("TapTarget", t, "Boost", {0, 0.6f, 3.0f}, {3.5f, 1.8f, 7.5f});
    } else if (s.kind != WorldLayout::Kind::bridge) {
        // The box encloses the footprint circle and stands on the ground: a footprint of 3 gives 6
        // by 6 across and heights 0 to 3.
        ride->tapBoostCollider =
            TapBox("TapTarget", t, "Boost", {0, 1.5f, 0}, {2 * s.footprint, 3.0f, 2 * s.footprint});
    }
    // A bridge was given no box, so the pointer is null for it and the block is skipped. The
    // detector sits on the box's own object and needs the pointer back to the ride.
    if (engine::Collider* box = ride->tapBoostCollider.get()) {
        box->gameObject()->AddComponent<TapDetect>()->structures = ride;
        box->SetEnabled(false);
    }
    return ride;
}

// The paths a structure uses, from the generated network.
void Link(Structures* ride, const PathNetwork::Links& links, const std::vector<PathLogic*>& paths) {
    // A negative index means the structure has no such path and becomes null. Other indices are
    // used unchecked, so the links and the path list must come from the same network.
    auto at = [&](int index) -> PathLogic* {
        return index >= 0 ? paths[static_cast<size_t>(index)] : nullptr;
    };
    // The order of the network's list is kept, so place i in the ride's list is place i of the
    // generated lane.
    for (int slot : links.queuePaths) ride->queuePaths.emplace_back(at(slot));
    for (int slot : links.queuePathsOut) ride->queuePathsOut.emplace_back(at(slot));
    ride->reservePath = at(links.reservePath);
    // The leaving, jumping and boat paths exist on piers alone, so other kinds end here.
    if (auto* pier = dynamic_cast<Piers*>(ride)) {
        pier->leavePathLogic = at(links.leavePath);
        pier->jumpPathLogic = at(links.jumpPath);
        pier->boatStartPath = at(links.boatStartPath);
        for (int segment : links.boatTrip) pier->pathLogicsBoatSpawnCalculate.emplace_back(at(segment));
    }
}

// Under the island, so the pool lives whether or not the pier is in this park.
Spawner* MakeSpawner(const std::string& uid, Transform* island, const Database* db) {
    // Each pier's spawner gets both boat templates, whatever the pier's own premium flag is. The
    // pier's uid in the name keeps apart the pools of several piers on one island.
    GameObject* go = GameObject::Create(uid + "Spawner", island);
    auto* spawner = go->AddComponent<Spawner>();
    spawner->visitorTemplates = ParkTemplates::Visitors(db);
    spawner->boatTemplates = {ParkTemplates::Boat(false), ParkTemplates::Boat(true)};
    return spawner;
}

}  // namespace

// Stops at the first problem and returns false, with the text in error if the caller gave one. The
// world's template is registered last, after all checks have passed, so a false return means this
// call registered no world under the layout's name.
bool WorldBuilder::Register(const WorldLayout& layout, Database& database, std::string* error) {
    for (const auto& island : layout.islands) {
        for (const auto& s : island.structures) {
            if (!database.GetStructuresData(s.uid)) {
                if (error)
                    *error = "world " + layout.name + ": " + island.name + "/" + s.uid + ": no design record";
                return false;
            }
        }
        // The field is optional, and an empty one is skipped. A given one must have a design
        // record, because the world's lambda turns it into a pointer to that record.
        if (!island.targetToForceShowRepair.empty() &&
            !database.GetStructuresData(island.targetToForceShowRepair)) {
            if (error)
                *error = "world " + layout.name + ": " + island.name + ": targetToForceShowRepair \"" +
                         island.targetToForceShowRepair + "\" has no design record";
            return false;
        }
    }
    // A second pass over the islands, so that no skin model is registered before every structure
    // has been checked. It also means the lookup below cannot give null.
    for (const auto& island : layout.islands) {
        for (const auto& s : island.structures) {
            const StructuresData* data = database.GetStructuresData(s.uid);
            for (size_t i = 0; i < data->skinsDatas.size(); ++i) {
                // An empty slot is skipped but still counts: with slot 1 empty, the skin in slot 2
                // keeps tint 2 and its lanterns.
                if (StructuresSkinsData* skin = data->skinsDatas[i])
                    RegisterSkinModel(s, skin, static_cast<int>(i));
            }
        }
    }
    // Validate dereferences the network, so the null test has to come first.
    auto network = PathNetwork::Generate(layout, error);
    if (!network || !PathNetworkCheck::Validate(*network, layout, error)) return false;
    // The lambda outlives this call and the caller's layout, hence a copy of its own. Shared
    // pointers let copies of the lambda use one layout and one network.
    auto shared = std::make_shared<WorldLayout>(layout);
    // Moves the contents out, so the validation had to happen before this and the network variable
    // must not be read after it.
    auto paths = std::make_shared<PathNetwork>(std::move(*network));
    Database* db = &database;
    engine::PrefabRegistry::Register(engine::Prefab(layout.name, [shared, paths, db](Transform* parent) {
        const WorldLayout& l = *shared;
        GameObject* root = GameObject::Create(l.name, parent);
        auto* world = root->AddComponent<World>();
        world->maximumVisitor = l.maximumVisitor;
        // Covers the whole world and not one island, so uids must be unique across islands;
        // WorldLayout::Parse refuses duplicates.
        std::map<std::string, Structures*> byUid;
        std::vector<Transform*> islandTransforms;
        // Sized up front because it is filled by island index. An island without chests keeps an
        // empty entry and the later ones stay aligned.
        std::vector<std::vector<Transform*>> chestSpots(l.islands.size());
        for (size_t i = 0; i < l.islands.size(); ++i) {
            const auto& li = l.islands[i];
            GameObject* go = GameObject::Create(li.name, &root->transform());
            // The structures' positions are relative to the island's centre, so placing the island
            // moves everything parented to it.
            go->transform().SetLocalPosition(li.center);
            islandTransforms.push_back(&go->transform());
            auto* island = go->AddComponent<Island>();
            Part("Ground", &go->transform(), "island", {0.45f, 0.75f, 0.35f, 1},
                 glm::vec3(li.radius, 1, li.radius));
            GameObject* focus = GameObject::Create("FocusPoint", &go->transform());
            focus->SetTag("CenterPoint");
            auto* cp = focus->AddComponent<CenterPointFocus>();
            cp->minZoom = li.minZoom;
            cp->maxZoom = li.maxZoom;
            auto* focusCollider = focus->AddComponent<engine::SphereCollider>();
            focusCollider->radius = 2.5f;
            focusCollider->SetEnabled(false);  // only the unlocked island's point is tappable
            cp->m_collider = focusCollider;
            // The world's islands, the focus points, the island transforms, the chest spots and
            // the network's islands share the index i. Adding to one of them out of step would
            // join the wrong islands.
            world->islands.emplace_back(island);
            world->allCenterPointFocus.emplace_back(cp);
            island->isForceShowRepairWhenUnlocked = li.isForceShowRepairWhenUnlocked;
            if (!li.targetToForceShowRepair.empty())
                island->targetToForceShowRepair = db->GetStructuresData(li.targetToForceShowRepair);
            for (const auto& s : li.structures) {
                Structures* ride = MakeStructure(s, &go->transform(), db->GetStructuresData(s.uid));
                byUid[s.uid] = ride;
                island->structures.emplace_back(ride);
                // The earning rides are a subset: such a ride is in both lists as the same
                // pointer.
                if (s.earn) island->earnAbleStructures.emplace_back(ride);
                if (auto* pier = dynamic_cast<Piers*>(ride)) {
                    // The team is the pier's place in the world's list, counted across islands:
                    // the first pier gets 0, the next 1. It has to be read before the pier is
                    // added below.
                    pier->spawnTeam = static_cast<int>(world->piers.size());
                    pier->spawner = MakeSpawner(s.uid, &go->transform(), db);
                    world->piers.emplace_back(pier);
                }
            }
            GameObject* chests = GameObject::Create("ChestSpots", &go->transform());
            const auto& spots = paths->islands[i].chestSpots;
            for (size_t c = 0; c < spots.size(); ++c) {
                GameObject* spot = GameObject::Create("Spot" + std::to_string(c), &chests->transform());
                spot->transform().SetLocalPosition(spots[c]);
                chestSpots[i].push_back(&spot->transform());
            }
        }
        ChestBoxBuilder::Build(*world, chestSpots);
        // Runs after every island is built, since a path may ask for a ride by uid. The lookup
        // gives null for an unknown uid and captures locals by reference, so it must not be kept
        // beyond the call.
        std::vector<PathLogic*> segments =
            PathObjects::Build(*paths, islandTransforms, [&](const std::string& uid) {
                auto it = byUid.find(uid);
                return it == byUid.end() ? nullptr : it->second;
            });
        for (const auto& links : paths->structures) {
            // Resolves path indices into the segments just built, which is why it cannot happen in
            // MakeStructure.
            if (auto it = byUid.find(links.uid); it != byUid.end()) Link(it->second, links, segments);
        }
        for (size_t i = 0; i < paths->islands.size(); ++i) {
            // The walkway entries are indices into the same segment list, added in the network's
            // order.
            for (int w : paths->islands[i].walkway)
                world->islands[i]->prewarmPathLogic.emplace_back(segments[static_cast<size_t>(w)]);
            WalkwayBuilder::Build(l, *paths, static_cast<int>(i), islandTransforms[i]);
        }
        return root;
    }));
    return true;
}
