#pragma once
// Shows every panel once behind the loading screen when the park has spawned, so
// their first real opening is smooth, then hides them and tells the loading screen.

#include <vector>

#include "engine/Component.h"
#include "engine/ProcessStatic.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "park/ParkEvents.h"

class UI_Panel;
class World;

class UI_Prewarm : public engine::Component {
public:
    using NoArg = engine::StaticEvent<>;

    engine::Ref<engine::GameObject> objScreenBlock;
    std::vector<engine::Ref<UI_Panel>> uI_Panels;

    static inline engine::ProcessStatic<bool> isPrewarming{"UI_Prewarm.isPrewarming", false};
    static inline NoArg& onPrewarmCompleted = ParkEvents::onPrewarmCompleted;

    void Awake() override;
    void OnWorldSpawned(World* world);

private:
    enum Slot { kPrewarm };
    engine::Routine Prewarm();
    engine::Subscription worldSpawned_;
};
