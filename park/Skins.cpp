/*
 * Replaces a ride's model and reports what the new one brings through onSkinChange. The animation
 * time and the riders are taken before the old model goes; the new model's SkinsData then supplies
 * seats and an animator. Seat lists it leaves empty are filled from the ride's current ones.
 */
#include "park/Skins.h"

#include <cmath>

#include "data/StructuresSkinsData.h"
#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PrefabRegistry.h"
#include "park/SkinsData.h"
#include "park/Structures.h"
#include "park/Visitor.h"

void Skins::ChangeSkin(StructuresSkinsData* skin) {
    if (!skin) {
        engine::Debug::LogError(gameObject()->name() + ": no skin to put on");
        return;
    }
    Structures* ride = structures.get();
    float keyFrame = 0.0f;
    if (ride && ride->animator) keyFrame = ride->animator->GetCurrentAnimatorStateInfo(0).normalizedTime;

    std::vector<engine::Ref<Visitor>> riders;
    if (ride) {
        // Riders are parented to seats, which can go with the old model; under the root they
        // survive its destruction. Their order is kept, because the ride puts rider i on seat i.
        engine::Transform* root = transform()->root();
        for (const auto& v : ride->playingQueue) {
            if (!v) continue;
            v->transform()->SetParent(root);
            riders.push_back(v);
        }
    }

    if (model) {
        model->SetActive(false);  // gone at the end of the frame; out of sight now
        engine::Destroy(model.get());
    }
    engine::GameObject* created = engine::PrefabRegistry::Instantiate(skin->model, modelParentTo.get());
    model = created;
    SkinsData* data = created ? created->GetComponent<SkinsData>() : nullptr;

    std::vector<engine::Ref<engine::GameObject>> seats;
    std::vector<engine::Ref<engine::Transform>> playing;
    // Unlike the seats, the animator has no fallback: without a SkinsData the listeners get null.
    engine::Animator* animator = nullptr;
    if (data) {
        seats = data->seatsForCapacity;
        playing = data->playingSeats;
        animator = data->animator.get();
    }
    if (ride) {
        if (seats.empty()) seats = ride->seatsForCapacity;
        if (playing.empty()) playing = ride->playingSeats;
    }
    onSkinChange.Invoke(seats, playing, riders, keyFrame, animator);
}
