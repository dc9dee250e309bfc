#pragma once
// The player's one quest: a goal with a target and a reward, advanced by park events and
// paid by the claim button, which assigns the next quest at once. Quests of the group
// "Tutorial" come first, once each, while the park's experience lies in their window; the
// others are drawn at random from the difficulty the design sequence names next, never the
// previous quest again. The state lives in the save's QuestInventory. Nothing is assigned
// or advanced while the tutorial runs.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "data/CurrencyType.h"
#include "data/QuestData.h"
#include "data/RewardData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "park/ParkEvents.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class PlayerSave;
class QuestInventory;
class UI_Panel;
class World;
struct Database;

class QuestPanel : public engine::Component {
public:
    using QuestType = QuestData::Data::QuestType;
    using NoArg = engine::StaticEvent<>;
    using OnQuestComplete = engine::StaticEvent<const std::string&>;
    // (isComplete, isNoti: the player has seen the current state, isDelay)
    using OnQuestStateChanged = engine::StaticEvent<bool, bool, bool>;
    using OnRewardSendPosition =
        engine::StaticEvent<glm::vec3, const SuperBigFloat&, CurrencyType, bool, int>;
    using OnQuestSuccess = engine::StaticEvent<const std::string&>;

    // The description shown, when the current quest reaches its target.
    static inline OnQuestComplete onQuestComplete{"QuestPanel.onQuestComplete"};
    // After a redraw or a claim while the panel is not in view (the main menu's button and badge).
    static inline OnQuestStateChanged onQuestStateChanged{"QuestPanel.onQuestStateChanged"};
    static inline OnRewardSendPosition onRewardSendPosition{"QuestPanel.onRewardSendPosition"};
    // At the end of every claim.
    static inline NoArg& onSuccess = ParkEvents::onQuestSuccess;
    // A quest completed, by its uid: a "Tutorial" quest, any other.
    static inline OnQuestSuccess onMainQuestSuccess{"QuestPanel.onMainQuestSuccess"};
    static inline OnQuestSuccess onDynamicQuestSuccess{"QuestPanel.onDynamicQuestSuccess"};

    static constexpr const char* kTutorialGroup = "Tutorial";
    static constexpr int kMaxRedraws = 40;

    // Scene references (the save and the design data default to the controller's).
    engine::Ref<UI_Panel> uiPanel;  // shows and hides mainObj
    engine::Ref<engine::GameObject> mainObj;
    ::PlayerSave* playerSave = nullptr;
    ::Database* database = nullptr;
    engine::Ref<engine::Text> questDescription;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Text> progressText;
    std::vector<engine::Ref<engine::Image>> rewardImage;
    std::vector<engine::Ref<engine::Text>> rewardText;
    engine::Ref<engine::Button> claim;
    engine::Ref<engine::GameObject> claimAvailableObj;
    engine::Ref<engine::GameObject> claimNotAvailableObj;

    // Run time.
    engine::Ref<World> world;
    bool isComplete = false;
    bool isWorldDelegateSuccess = false;  // the rides' events are subscribed

    void Awake() override;
    void OnDestroy() override;

    void OnWorldSpawned(World* w);
    void OnTutorialDone();
    void OnQuestDelayDone();
    // A floating chest box was opened.
    void OnChestBoxOpened();

    void Initialize();
    // Chooses and assigns the next quest, then redraws.
    void NewQuest();
    // Redraws the panel and reports the state.
    void Refresh();
    // Advances the current quest by `softCurrencyEarn`, or by 1 without one. An empty
    // progress_uid stands for an event of no ride.
    void UpdateQuestProgress(const std::string& progress_uid, QuestType questType,
                             const SuperBigFloat* softCurrencyEarn = nullptr);
    // Pays the reward of a complete quest once and moves on; nothing for any other.
    void OnClaimTap();
    // Developer shortcut: completes the current quest.
    void OnCheatQuest();

    const QuestData* GetQuestData(const std::string& uid);
    const std::string* GetStructuresNameFromUID(const std::string& uid);
    bool IsTutorialQuestDone(const std::string& uid);
    // Every draw moves the save's place in the difficulty sequence on; nullptr when the
    // difficulty has no quest but the previous one.
    const QuestData* GetRandomDifficultQuest(int difficult);

    // "Quibbo Munni", "Silver Ticket", "Loot Box" or "Quibbo Coins".
    static const char* RewardName(RewardData::RewardType reward);

    ::PlayerSave* m_PlayerSave();
    ::Database* m_Database();

private:
    QuestInventory* Quests();
    // The design record of the current quest and its target (cached: this runs at every ticket).
    const QuestData* CurrentQuest();
    bool IsCurrentQuestComplete();
    // The player has the panel in front of them (the start-up prewarm shows panels unseen).
    bool IsSeenByPlayer() const;
    void OnPanelShownOrHidden(bool shown);
    void ReportState();
    void Complete(const QuestData& quest, const std::string& uid);
    std::string DescriptionText(const QuestData& quest, float target);
    std::string RewardText(const QuestData& quest);
    SuperBigFloat CoinReward(const QuestData& quest);
    void Assign(const QuestData& quest);
    // The difficulty the sequence names next (a place past its end starts it again).
    bool NextDifficulty(int& difficulty);

    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription ticketPrice_;
    engine::Subscription fullCapacity_;

    const QuestData* cachedQuest_ = nullptr;
    const QuestData* cachedTable_ = nullptr;
    std::string cachedUid_;
    float cachedTarget_ = 0;
    const QuestData* drawnQuest_ = nullptr;  // the quest whose goal and reward are on the panel
};
