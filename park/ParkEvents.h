#pragma once
// The events the park listens to and the features above it raise: a boost, a level up,
// a finished quest or tutorial, a debug switch. The park owns them so that it never
// includes a feature; each feature keeps its own name for its event as a reference to
// the one here (Booster::onBoostStructureEvent is ParkEvents::onBoostStructure).

#include "engine/ProcessStatic.h"
#include "engine/StaticEvent.h"

namespace platform {
class StoreController;
}

class ParkEvents {
public:
    using NoArg = engine::StaticEvent<>;
    using OnBool = engine::StaticEvent<bool>;
    // (boostMultiplier, isOn, boostTimer)
    using OnBoost = engine::StaticEvent<float, bool, float>;

    // Booster: rides, piers and visitors boost.
    static inline OnBoost onBoostStructure{"Booster.onBoostStructureEvent"};
    static inline OnBoost onBoostPier{"Booster.onBoostPierEvent"};
    static inline OnBoost onBoostVisitor{"Booster.onBoostVisitorEvent"};
    // CoinBoosterPanel: the coin multiplier changed.
    static inline engine::StaticEvent<float> onCoinMultiplierChange{
        "CoinBoosterPanel.onCoinBoosterMultiplierValueChange"};
    // ExperiencePanel: the park level was loaded; it went up (true when by an ad).
    static inline NoArg onLevelInitialize{"ExperiencePanel.onInitialize"};
    static inline OnBool onLevelUpSuccess{"ExperiencePanel.onLevelUpSuccess"};
    // QuestPanel and Floating_Chest_Box_Panel: a quest's or a chest's reward was taken.
    static inline NoArg onQuestSuccess{"QuestPanel.onSuccess"};
    static inline NoArg onChestBoxSuccess{"Floating_Chest_Box_Panel.onSuccess"};
    // Emoji: a video or a heart emoji over a visitor was tapped and paid.
    static inline NoArg onVideoEmojiSuccess{"Emoji.onVideoSuccess"};
    static inline NoArg onHeartEmojiSuccess{"Emoji.onHeartSuccess"};
    // TutorialManager: the tutorial ended; set while it runs.
    static inline NoArg onTutorialDone{"TutorialManager.onTuturialDone"};
    static inline engine::ProcessStatic<bool> inTutorial{"TutorialManager.inTutorial", false};
    // IAPController: the store answered.
    static inline engine::StaticEvent<platform::StoreController*> onIAPInitialized{
        "IAPController.onIAPInitialized"};
    // UI_Prewarm: every panel was laid out once.
    static inline NoArg onPrewarmCompleted{"UI_Prewarm.onPrewarmCompleted"};
    // DebugPanel: the state texts over boats, visitors and rides; the idle-earning cheat.
    static inline OnBool onBoatDebugStateChange{"DebugPanel.onBoatDebugStateChange"};
    static inline OnBool onVisitorDebugStateChange{"DebugPanel.onVisitorDebugStateChange"};
    static inline OnBool onStructureDebugStateChange{"DebugPanel.onStructureDebugStateChange"};
    static inline engine::StaticEvent<int> onIdleEarningCheat{"DebugPanel.onIdleEarningCheat"};
};
