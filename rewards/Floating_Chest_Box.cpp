/*
 * Carries a chest from tap to opening. A tap on this box raises onShowConfirm; the answer comes
 * through OnConfirmedWatchRewardedVideo, and success, at once when free or after the ad, hides the
 * box and runs the stored callback.
 */
#include "rewards/Floating_Chest_Box.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "park/Tap.h"
#include "store/AdManager.h"

void Floating_Chest_Box::Awake() {
    tap_ =
        Tap::onFloatingChestBoxTap.Subscribe([this](engine::GameObject* obj) { OnFloatingChestBoxTap(obj); });
}

void Floating_Chest_Box::OnFloatingChestBoxTap(engine::GameObject* obj) {
    engine::Debug::Log((obj ? obj->name() : std::string("null")) + " VS " + gameObject()->name());
    // The tap event is shared by the boxes, so a box compares the object with its own.
    if (obj == gameObject()) onShowConfirm.Invoke(this);
}

void Floating_Chest_Box::OnConfirmedWatchRewardedVideo(bool isFree, Action callback) {
    successCallback = std::move(callback);
    if (isFree) {
        OnRewardedVideoWatched(true);
        return;
    }
    AdManager* ads = AdManager::Instance.get();
    if (!ads) {
        engine::Debug::Log("Floating_Chest_Box: no ad manager");
        return;
    }
    // The answer may come after the box is gone (a scene reload during the video).
    engine::Ref<Floating_Chest_Box> self(this);
    ads->ShowRewardedVideo([self](bool isSuccess) {
        if (Floating_Chest_Box* box = self.get()) box->OnRewardedVideoWatched(isSuccess);
    });
}

void Floating_Chest_Box::OnRewardedVideoWatched(bool isSuccess) {
    // A failed video leaves the box shown and the callback stored until the next confirm replaces
    // it.
    if (!isSuccess) return;
    gameObject()->SetActive(false);
    // Emptied before the call, so the callback runs once and may itself lead to a new one being
    // stored.
    Action done = std::move(successCallback);
    successCallback = nullptr;
    if (done) done();
}

void Floating_Chest_Box::MoveToIsland(int island) {
    // A missing spot leaves the box where it was.
    if (island < 0 || static_cast<size_t>(island) >= spots.size()) return;
    engine::Transform* spot = spots[static_cast<size_t>(island)].get();
    if (!spot) return;
    transform()->SetParent(spot, false);
    transform()->SetLocalPosition({0, 0, 0});
}
