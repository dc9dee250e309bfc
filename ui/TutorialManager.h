#pragma once
// The guided first play. A returning player passes through a start and an immediate
// end at every launch (SkipTutorial), so the end-of-tutorial event fires for them too.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ProcessStatic.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine
class World;

class TutorialManager : public engine::Component {
public:
    using NoArg = engine::StaticEvent<>;
    using OnTutorialProcess = engine::StaticEvent<const std::string&, const std::string&, const std::string&>;

    bool TriggerOnStart = true;
    int forceUpgradeHowManyTimes = 5;
    float boatDistance = 22.0f;
    engine::Ref<engine::GameObject> mainMenu_top;
    engine::Ref<engine::GameObject> mainMenu_bot;
    std::vector<engine::Ref<engine::GameObject>> turnOffDuringTutorial;
    engine::Ref<engine::ScrollRect> UpgradePanel_ScrollRect;
    engine::Ref<engine::GameObject> fireworkSystem;
    World* currentWorld = nullptr;
    bool init = false;
    bool callBackReady = false;
    bool stepReady = false;
    int currentUpgradeCount = 0;

    static inline engine::ProcessStatic<bool> inTutorial{"TutorialManager.inTutorial", false};
    static inline OnTutorialProcess onTutorialProcess{"TutorialManager.onTutorialProcess"};
    static inline NoArg onTuturialDone{"TutorialManager.onTuturialDone"};

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void TriggerStartTutorial();
    void SkipTutorial();

private:
    engine::Subscription worldSpawned_;
};
