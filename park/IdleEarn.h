#pragma once
// Works out how long the player was away (at world spawn and on every resume), tells the
// offline timers, and offers the earnings of that time, capped, to the offline panel.

#include <string>
#include <vector>

#include "core/SuperBigFloat.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

class GameDataController;
class PlayerSave;
class World;

class IdleEarn : public engine::Component {
public:
    // (amount, "<minutes away>/<cap> minutes", "<cap>min", share of the cap used)
    using OnIdleEarning =
        engine::StaticEvent<const SuperBigFloat&, const std::string&, const std::string&, float>;
    // Seconds spent away, not capped.
    using OnOfflineTimer = engine::StaticEvent<float>;

    static inline OnIdleEarning onIdleEarning{"IdleEarn.onIdleEarning"};
    static inline OnOfflineTimer onOfflineTimer{"IdleEarn.onOfflineTimer"};

    engine::Ref<World> world;

    ::PlayerSave* m_PlayerSave();
    GameDataController* m_GameData();

    void Awake() override;

    // With a world: the start-up check (it also marks the offer as not yet collected).
    // Without one: the resume check, on the world already known.
    void OnWorldSpawn(World* spawnedWorld);
    void OnAppUnPause();
    // Offers secondCheat seconds' worth at once (no timers, no minimum).
    void OnCheatIdleEarning(int secondCheat);

private:
    // Caps the away time and raises onIdleEarning when `always` or the time is long enough.
    void Offer(const SuperBigFloat& rate, double seconds, bool always);

    bool loggedUnreadableQuit_ = false;
    std::vector<engine::Subscription> subscriptions_;
};
