#pragma once
// One skin's entry in the skin view's list: its picture, name, effect and price, and which
// of its four states shows (in use, ready to buy, ready to use, locked). Its buttons buy the
// skin with gems and put it on the ride.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class PlayerSave;
class Skins;
struct StructuresSkinsData;

class SkinsContent : public engine::Component {
public:
    enum class State : int { inUse = 0, readyToBuy = 1, readyToUse = 2, locked = 3 };
    using OnBought = std::function<void(const std::string& uid)>;
    using OnUse = std::function<void(SkinsContent* entry)>;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> title, desc, descLocked;
    std::vector<engine::Ref<engine::Text>> price;
    engine::Ref<engine::GameObject> inUseObj, readyToBuyObj, readyToBuyNotEnoughObj, readyToUseObj, lockedObj;
    engine::Ref<engine::Button> buyButton, useButton;
    engine::Ref<Skins> skins;
    StructuresSkinsData* structuresSkinsData = nullptr;
    ::PlayerSave* playerSave = nullptr;  // falls back to the controller's

    void Awake() override;
    void OnDestroy() override;

    void Initialize(State state, StructuresSkinsData* skin, Skins* holder, OnBought bought, OnUse use);
    // Hides the four state objects and shows the one of `state`.
    void SetState(State state);
    State GetState() const { return state_; }

    // The buttons: spend the price in gems (nothing when short), put the skin on the ride.
    void OnBuyButtonTap();
    void OnUseButtonTap();

    // The effect line: "x1.5 Ticket Price", "+2 Capacity", "-0.50 Duration", or the
    // description without its placeholders.
    static std::string DescriptionOf(const StructuresSkinsData& skin);
    static const char* StateName(State state);

    ::PlayerSave* m_PlayerSave();

private:
    State state_ = State::locked;
    OnBought onBought_;
    OnUse onUse_;
    std::vector<engine::Subscription> subscriptions_;
};
