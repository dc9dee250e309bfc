/*
 * Builds one chest per spot number and gives it a list of spots indexed by island. With islands of
 * 3 and 5 spots it makes five boxes, and boxes 3 and 4 hold null for the first island.
 */
#include "scenes/ChestBoxBuilder.h"

#include <algorithm>
#include <string>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/MeshVisual.h"
#include "park/World.h"
#include "rewards/Floating_Chest_Box.h"

namespace {

// The chest's size in the park: big enough to spot and to tap from the camera's distance.
constexpr float kChestSize = 2.6f;

}  // namespace

void ChestBoxBuilder::Build(World& world, const std::vector<std::vector<engine::Transform*>>& spotsByIsland) {
    size_t count = 0;
    for (const auto& spots : spotsByIsland) count = std::max(count, spots.size());
    for (size_t k = 0; k < count; ++k) {
        engine::GameObject* go =
            engine::GameObject::Create("FloatingChestBox" + std::to_string(k), world.transform());
        go->SetTag("Chest");
        auto* box = go->AddComponent<Floating_Chest_Box>();
        box->boxIndex = static_cast<int>(k);
        for (const auto& spots : spotsByIsland)
            box->spots.emplace_back(k < spots.size() ? spots[k] : nullptr);
        auto* collider = go->AddComponent<engine::BoxCollider>();
        // Scales with the chest: at 2.6 the centre is 1.04 up and the box 3.38 wide.
        collider->center = {0, 0.4f * kChestSize, 0};
        collider->size = {1.3f * kChestSize, 1.0f * kChestSize, 1.0f * kChestSize};
        // Half under water, as a floating chest is.
        engine::GameObject* model = engine::GameObject::Create("Model", &go->transform());
        model->transform().SetLocalPosition({0, -0.25f * kChestSize, 0});
        auto* visual = model->AddComponent<engine::MeshVisual>();
        visual->model = "chest";
        visual->color = {0.64f, 0.42f, 0.22f, 1};
        visual->size = glm::vec3(kChestSize);
        // Runs once the spots are filled in, and before the box is hidden.
        box->MoveToIsland(0);
        world.floatingChestBoxes.emplace_back(box);
        go->SetActive(false);
    }
}
