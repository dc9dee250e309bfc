#pragma once
// A chest box floating by the park, one per spot of the world. It is shown while the save
// lists its spot; a tap (its collider is tagged "Chest") asks the chest panel to open it,
// and opening takes a free tap or a rewarded video. The boxes float by the island in view:
// a box keeps its spot number and moves to that spot of the island the camera shows.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "park/IFloatingChest.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Floating_Chest_Box : public IFloatingChest {
public:
    using Action = std::function<void()>;
    using OnShowConfirm = engine::StaticEvent<Floating_Chest_Box*>;

    static inline OnShowConfirm onShowConfirm{"Floating_Chest_Box.onShowConfirm"};

    Action successCallback;
    // Where this box floats by each island (empty where an island has no such spot).
    std::vector<engine::Ref<engine::Transform>> spots;

    void Awake() override;

    void OnFloatingChestBoxTap(engine::GameObject* obj);
    void OnConfirmedWatchRewardedVideo(bool isFree, Action callback);
    void OnRewardedVideoWatched(bool isSuccess);
    void MoveToIsland(int island) override;

private:
    engine::Subscription tap_;
};
