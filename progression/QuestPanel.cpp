#include "progression/QuestPanel.h"

#include <string_view>

#include "data/Database.h"
#include "data/GameServices.h"
#include "data/StructuresData.h"
#include "engine/Culture.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "engine/UIWidgets.h"
#include "park/GameController.h"
#include "park/Structures.h"
#include "park/Tap.h"
#include "park/World.h"
#include "rewards/Floating_Chest_Box_Panel.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "save/PlayerSave.h"
#include "ui/DebugPanel.h"
#include "ui/TutorialManager.h"
#include "ui/UI_Panel.h"
#include "ui/UI_Prewarm.h"

namespace {

const std::string kNone;  // no ride, no picture
constexpr std::string_view kParameter1 = "{[Parameter1]}";
constexpr std::string_view kParameter2 = "{[Parameter2]}";
constexpr std::string_view kColorOpen = "<color=#FFC623>";
constexpr std::string_view kColorClose = "</color>";

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Highlighted(std::string_view inner) {
    std::string out;
    out.reserve(kColorOpen.size() + inner.size() + kColorClose.size());
    out.append(kColorOpen).append(inner).append(kColorClose);
    return out;
}

bool InTutorial() {
    return TutorialManager::inTutorial.get();
}

}  // namespace

::PlayerSave* QuestPanel::m_PlayerSave() {
    return playerSave ? playerSave : GameServices::Save();
}

::Database* QuestPanel::m_Database() {
    return database ? database : GameServices::Design();
}

QuestInventory* QuestPanel::Quests() {
    ::PlayerSave* save = m_PlayerSave();
    return save ? &save->data.questInventory : nullptr;
}

// ---- events ---------------------------------------------------------------------------------

void QuestPanel::Awake() {
    auto& s = subscriptions_;
    s.push_back(GameController::onWorldSpawned.Subscribe([this](World* w) { OnWorldSpawned(w); }));
    s.push_back(TutorialManager::onTuturialDone.Subscribe([this] { OnTutorialDone(); }));
    s.push_back(StructuresData::onStructureLevelChanged.Subscribe([this](StructuresData* ride) {
        if (ride) UpdateQuestProgress(ride->uniqueID, QuestType::structure_Upgrade_General);
    }));
    if (::PlayerSave* save = m_PlayerSave()) {
        // The coin balance lives as long as the save record, through every reload. Rewards
        // are credited without telling it, so only earned coins count.
        s.push_back(save->data.softCurrency.onChangeValue.Subscribe(
            [this](SuperBigFloat&, const SuperBigFloat& change, SuperBigFloat::MathType mathType) {
                if (mathType != SuperBigFloat::MathType::minus)
                    UpdateQuestProgress(kNone, QuestType::coin_Collect, &change);
            }));
    } else {
        engine::Debug::Log("QuestPanel: playerSave is null.");
    }
    s.push_back(Tap::onEmojiTap.Subscribe(
        [this](engine::GameObject*) { UpdateQuestProgress(kNone, QuestType::emoji_Click); }));
    s.push_back(DebugPanel::onCheatQuest.Subscribe([this] { OnCheatQuest(); }));
    s.push_back(World::onQuestDelayDone.Subscribe([this] { OnQuestDelayDone(); }));
    s.push_back(Floating_Chest_Box_Panel::onSuccess.Subscribe([this] { OnChestBoxOpened(); }));
    if (claim) s.push_back(claim->onClick.Subscribe([this] { OnClaimTap(); }));
    if (uiPanel) {
        if (!mainObj) mainObj = uiPanel->panel;
        s.push_back(uiPanel->OnTurnOn.Subscribe([this] { OnPanelShownOrHidden(true); }));
        s.push_back(uiPanel->OnTurnOff.Subscribe([this] { OnPanelShownOrHidden(false); }));
    }
}

void QuestPanel::OnPanelShownOrHidden(bool shown) {
    QuestInventory* q = Quests();
    if (UI_Prewarm::isPrewarming.get() || InTutorial() || !q || !q->IsQuestExist()) return;
    // Current when it opens (a coin reward follows the earning rate); the menu's badge goes as
    // it opens, not only once it closes again.
    Refresh();
    if (shown) onQuestStateChanged.Invoke(isComplete, q->isMainMenuNotificationSeen, q->delayTimer > 0);
}

void QuestPanel::OnDestroy() {
    subscriptions_.clear();
    if (isWorldDelegateSuccess) {
        ticketPrice_.Reset();
        fullCapacity_.Reset();
    }
}

void QuestPanel::OnWorldSpawned(World* w) {
    world = w;
    // Each ride's start replaces the ticket event's subscribers, so this waits for the spawn.
    ticketPrice_ = Structures::onReceiveTicketPrice.Subscribe(
        [this](const SuperBigFloat& amount, Structures* structure, Visitor*) {
            const std::string& uid =
                structure && structure->structuresData ? structure->structuresData->uniqueID : kNone;
            UpdateQuestProgress(uid, QuestType::visitor_Ride_General);
            UpdateQuestProgress(uid, QuestType::visitor_Ride_Structure);
            UpdateQuestProgress(uid, QuestType::coin_Collect_Structure, &amount);
        });
    fullCapacity_ = Structures::onFullCapacity.Subscribe(
        [this](const std::string& uid) { UpdateQuestProgress(uid, QuestType::structure_Full); });
    isWorldDelegateSuccess = true;
    Initialize();
}

void QuestPanel::OnTutorialDone() {
    Initialize();
}

void QuestPanel::OnQuestDelayDone() {
    NewQuest();
}

void QuestPanel::OnChestBoxOpened() {
    UpdateQuestProgress(kNone, QuestType::chest_Open);
}

// ---- assignment -----------------------------------------------------------------------------

void QuestPanel::Initialize() {
    if (InTutorial()) return;
    ::PlayerSave* save = m_PlayerSave();
    if (!save) {
        engine::Debug::Log("QuestPanel: playerSave is null.");
        return;
    }
    // A new player's park spawns before the tutorial starts: the first quest waits for its end.
    if (!save->data.isTutorialSuccess) return;
    if (save->data.questInventory.IsQuestExist()) {
        Refresh();
    } else {
        NewQuest();
    }
}

const QuestData* QuestPanel::GetQuestData(const std::string& uid) {
    ::Database* db = m_Database();
    if (!db) return nullptr;
    for (const QuestData& quest : db->data.questData) {
        if (quest.uniqueID == uid) return &quest;
    }
    return nullptr;
}

const std::string* QuestPanel::GetStructuresNameFromUID(const std::string& uid) {
    ::Database* db = m_Database();
    return db ? db->GetStructuresName(uid) : nullptr;
}

bool QuestPanel::IsTutorialQuestDone(const std::string& uid) {
    QuestInventory* q = Quests();
    if (!q) return false;
    for (const QuestInventory::Data& entry : q->tutorialData) {
        if (entry.uid == uid) return true;
    }
    return false;
}

bool QuestPanel::NextDifficulty(int& difficulty) {
    QuestInventory* q = Quests();
    ::Database* db = m_Database();
    if (!q || !db) return false;
    const std::vector<int>& sequence = db->data.questSequence.difficultSeq;
    if (sequence.empty()) {
        engine::Debug::Log("QuestPanel: the quest sequence is empty");
        return false;
    }
    // A save from a longer sequence starts the current one again.
    if (q->lastSequenceQuest < 0 || q->lastSequenceQuest >= static_cast<int>(sequence.size()))
        q->lastSequenceQuest = 0;
    difficulty = sequence[static_cast<size_t>(q->lastSequenceQuest)];
    return true;
}

const QuestData* QuestPanel::GetRandomDifficultQuest(int difficult) {
    QuestInventory* q = Quests();
    ::Database* db = m_Database();
    if (!q || !db) {
        engine::Debug::Log("QuestPanel: no save or design data");
        return nullptr;
    }
    std::vector<const QuestData*> candidates;
    for (const QuestData& quest : db->data.questData) {
        if (quest.uniqueID != q->lastQuest_UID && quest.data.Difficulty == difficult)
            candidates.push_back(&quest);
    }
    q->lastSequenceQuest += 1;
    if (q->lastSequenceQuest >= static_cast<int>(db->data.questSequence.difficultSeq.size()))
        q->lastSequenceQuest = 0;
    if (candidates.empty()) {
        engine::Debug::Log("QuestPanel: no quest of difficulty " + std::to_string(difficult) + " but " +
                           q->lastQuest_UID);
        return nullptr;
    }
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

void QuestPanel::Assign(const QuestData& quest) {
    if (QuestInventory* q = Quests()) q->NewQuest(quest);
}

void QuestPanel::NewQuest() {
    if (InTutorial()) return;
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    if (!save || !db) {
        engine::Debug::Log("QuestPanel: no save or design data");
        return;
    }
    QuestInventory& q = save->data.questInventory;
    QuestType lastType = QuestType::none;
    if (!q.lastQuest_UID.empty()) {
        if (const QuestData* last = GetQuestData(q.lastQuest_UID)) {
            lastType = last->data.Type;
        } else {
            engine::Debug::Log("QuestPanel: the last quest " + engine::Debug::Head(q.lastQuest_UID) +
                               " is not in the quest table");
        }
    }

    // Quests in their experience window come first, in table order; a tutorial quest once.
    bool isMainQuest = true;
    const SuperBigFloat& exp = save->data.experience.currentExp;
    for (const QuestData& quest : db->data.questData) {
        const bool isTutorial = quest.data.Group == kTutorialGroup;
        if (isTutorial && IsTutorialQuestDone(quest.uniqueID)) continue;
        isMainQuest = !isTutorial;
        if (quest.uniqueID == q.lastQuest_UID) continue;
        const bool inWindow = quest.data.EndExp > 0 &&
                              exp.IsGreaterOrEqual(SuperBigFloat(quest.data.StartExp, 0)) &&
                              !exp.IsGreaterOrEqual(SuperBigFloat(quest.data.EndExp, 0));
        if (!inWindow) continue;
        // The same kind of goal twice in a row: leave it to the draw.
        if (isMainQuest && quest.data.Type == lastType) break;
        Assign(quest);
        Refresh();
        return;
    }

    // The draw by difficulty, again while it gives the previous kind of goal.
    int difficulty = 0;
    if (!NextDifficulty(difficulty)) return;
    const QuestData* drawn = GetRandomDifficultQuest(difficulty);
    for (int i = 0; i < kMaxRedraws; ++i) {
        if (isMainQuest && drawn && drawn->data.Type != lastType) break;
        if (!NextDifficulty(difficulty)) return;
        drawn = GetRandomDifficultQuest(difficulty);
    }
    if (!drawn) {
        engine::Debug::Log("QuestPanel: no quest to follow " + engine::Debug::Head(q.lastQuest_UID));
        return;
    }
    Assign(*drawn);
    Refresh();
}

// ---- the current quest ----------------------------------------------------------------------

const QuestData* QuestPanel::CurrentQuest() {
    QuestInventory* q = Quests();
    ::Database* db = m_Database();
    if (!q || !db) return nullptr;
    const std::string& uid = q->currentQuest.uid;
    const QuestData* table = db->data.questData.data();
    if (table == cachedTable_ && uid == cachedUid_) return cachedQuest_;
    // Looked up once per quest (a quest that cannot be used is logged once).
    cachedTable_ = table;
    cachedUid_ = uid;
    cachedQuest_ = nullptr;
    cachedTarget_ = 0;
    const QuestData* quest = GetQuestData(uid);
    if (!quest) {
        engine::Debug::Log("QuestPanel: quest " + engine::Debug::Head(uid) + " is not in the quest table");
        return nullptr;
    }
    float target = 0;
    if (!engine::NumberText::TryParseFloat(quest->data.Parameter1, target, engine::Culture::Invariant()) ||
        !(target > 0)) {
        engine::Debug::Log("QuestPanel: quest " + engine::Debug::Head(uid) + " has no target (Parameter1 \"" +
                           engine::Debug::Head(quest->data.Parameter1) + "\")");
        return nullptr;
    }
    cachedQuest_ = quest;
    cachedTarget_ = target;
    return quest;
}

bool QuestPanel::IsCurrentQuestComplete() {
    QuestInventory* q = Quests();
    return q && q->IsQuestExist() && CurrentQuest() &&
           q->currentQuest.progress.IsGreaterOrEqual(cachedTarget_);
}

void QuestPanel::UpdateQuestProgress(const std::string& progress_uid, QuestType questType,
                                     const SuperBigFloat* softCurrencyEarn) {
    if (InTutorial()) return;
    QuestInventory* q = Quests();
    if (!q || !q->IsQuestExist()) return;
    const QuestData* quest = CurrentQuest();
    if (!quest || questType != quest->data.Type) return;
    const std::string& limit = quest->data.Parameter2;
    if (limit.empty() || limit == progress_uid) {
        SuperBigFloat& p = q->currentQuest.progress;
        if (p.IsGreaterOrEqual(cachedTarget_)) return;
        p.Add(softCurrencyEarn ? *softCurrencyEarn : SuperBigFloat(1), true);
        if (p.IsGreaterOrEqual(cachedTarget_)) Complete(*quest, q->currentQuest.uid);
    }
    Refresh();
}

void QuestPanel::Complete(const QuestData& quest, const std::string& currentUid) {
    QuestInventory* q = Quests();
    if (!q) return;
    // A copy: currentUid is the save's, and listeners may assign the next quest.
    const std::string uid = currentUid;  // NOLINT(performance-unnecessary-copy-initialization)
    q->isMainMenuNotificationSeen = false;
    q->currentQuest.progress = SuperBigFloat(cachedTarget_);
    const std::string shown =
        questDescription ? questDescription->text : DescriptionText(quest, cachedTarget_);
    onQuestComplete.Invoke(shown);
    if (quest.data.Group == kTutorialGroup) {
        onMainQuestSuccess.Invoke(uid);
    } else {
        onDynamicQuestSuccess.Invoke(uid);
    }
}

void QuestPanel::OnCheatQuest() {
    QuestInventory* q = Quests();
    const QuestData* quest = q && q->IsQuestExist() ? CurrentQuest() : nullptr;
    if (!quest) {
        engine::Debug::Log("QuestPanel: no quest to complete");
        return;
    }
    Complete(*quest, q->currentQuest.uid);
    Refresh();
}

// ---- drawing --------------------------------------------------------------------------------

const char* QuestPanel::RewardName(RewardData::RewardType reward) {
    switch (reward) {
        case RewardData::RewardType::Gem:
            return "Quibbo Munni";
        case RewardData::RewardType::Prestige:
            return "Silver Ticket";
        case RewardData::RewardType::LootBox:
            return "Loot Box";
        default:
            return "Quibbo Coins";
    }
}

std::string QuestPanel::DescriptionText(const QuestData& quest, float target) {
    std::string text = quest.description;
    if (text.find(kParameter1) != std::string::npos)
        ReplaceAll(text, kParameter1, Highlighted(engine::NumberText::Format(target, "f0")));
    if (text.find(kParameter2) != std::string::npos) {
        const std::string* ride = GetStructuresNameFromUID(quest.data.Parameter2);
        ReplaceAll(text, kParameter2, Highlighted(ride ? *ride : kNone));
    }
    return text;
}

SuperBigFloat QuestPanel::CoinReward(const QuestData& quest) {
    World* w = world.get();
    if (!w) {
        engine::Debug::Log("QuestPanel: no world for the coin reward");
        return SuperBigFloat();
    }
    return w->GetIdleEarning(true).Multiply(static_cast<float>(quest.data.Reward_Qty));
}

std::string QuestPanel::RewardText(const QuestData& quest) {
    const char* name = RewardName(quest.data.Reward);
    if (quest.data.Reward == RewardData::RewardType::Coin) return CoinReward(quest).ToString() + " " + name;
    return std::string(name) + " x" + std::to_string(quest.data.Reward_Qty);
}

bool QuestPanel::IsSeenByPlayer() const {
    return mainObj && mainObj->activeInHierarchy() && !UI_Prewarm::isPrewarming.get();
}

void QuestPanel::ReportState() {
    QuestInventory* q = Quests();
    if (!q) return;
    if (IsSeenByPlayer()) {
        q->isMainMenuNotificationSeen = true;
    } else {
        onQuestStateChanged.Invoke(isComplete, q->isMainMenuNotificationSeen, q->delayTimer > 0);
    }
}

void QuestPanel::Refresh() {
    QuestInventory* q = Quests();
    ::Database* db = m_Database();
    if (!q || !db || !q->IsQuestExist()) {
        engine::Debug::Log("QuestPanel: no quest to show");
        return;
    }
    const QuestData* quest = CurrentQuest();
    if (!quest) return;
    const float target = cachedTarget_;
    const float fill = SuperBigFloat::ToFloat(q->currentQuest.progress) / target;

    if (progress) progress->SetFillAmount(fill);
    if (progressText) {
        progressText->SetText(
            engine::NumberText::Format(SuperBigFloat::ToFloat(q->currentQuest.progress), "f0") + "/" +
            engine::NumberText::Format(target, "f0"));
    }
    // This runs at every ticket of a ride quest: the goal and the reward are drawn when the
    // quest changes and while the player looks (a coin reward follows the park's earning
    // rate, which takes the whole park to work out). Opening the panel redraws it.
    const bool isNewQuest = drawnQuest_ != quest;
    drawnQuest_ = quest;
    if (isNewQuest && questDescription) questDescription->SetText(DescriptionText(*quest, target));
    if (isNewQuest || IsSeenByPlayer()) {
        const std::string* icon = db->GetRewardIcon(quest->data.Reward);
        for (const auto& image : rewardImage) {
            if (image) image->sprite = icon ? *icon : kNone;
        }
        if (!rewardText.empty()) {
            const std::string reward = RewardText(*quest);
            for (const auto& text : rewardText) {
                if (text) text->SetText(reward);
            }
        }
    }

    isComplete = fill >= 1;
    // A reward already paid waits for its successor: it cannot be claimed again.
    const bool claimable = isComplete && !q->isCollectReward;
    Show(claimAvailableObj, claimable);
    Show(claimNotAvailableObj, !claimable);
    if (claim) claim->interactable = claimable;
    ReportState();
}

// ---- claim ----------------------------------------------------------------------------------

void QuestPanel::OnClaimTap() {
    ::PlayerSave* save = m_PlayerSave();
    QuestInventory* q = Quests();
    const QuestData* quest = q && q->IsQuestExist() ? CurrentQuest() : nullptr;
    if (!save || !quest) {
        engine::Debug::Log("QuestPanel: no quest to claim");
        return;
    }
    // The button is usable only on a complete quest; a tap that reaches here otherwise
    // (a second tap in the same frame, a script) pays nothing.
    if (q->isCollectReward) {
        engine::Debug::Log("QuestPanel: the reward of " + q->currentQuest.uid + " was collected");
        return;
    }
    if (!IsCurrentQuestComplete()) {
        engine::Debug::Log("QuestPanel: " + q->currentQuest.uid + " is not complete");
        return;
    }
    const glm::vec3 from =
        claim ? UI_Coin_Fly_Effect::ScreenPoint(*claim) : UI_Coin_Fly_Effect::ScreenPoint(*this);
    switch (quest->data.Reward) {
        case RewardData::RewardType::Coin: {
            if (!world) {
                engine::Debug::Log("QuestPanel: no world for the coin reward");
                return;
            }
            const SuperBigFloat amount = CoinReward(*quest);
            save->GiveMeSoftCurrency(amount, true);
            onRewardSendPosition.Invoke(from, amount, CurrencyType::soft, false, 0);
            break;
        }
        case RewardData::RewardType::Gem: {
            const SuperBigFloat amount(static_cast<float>(quest->data.Reward_Qty), 0);
            save->GiveMeHardCurrency(amount, true);
            onRewardSendPosition.Invoke(from, amount, CurrencyType::hard, false, 0);
            break;
        }
        default:
            // Named and shown, but there is nothing to pay for these.
            break;
    }
    q->isCollectReward = true;
    NewQuest();
    // Without a successor the claimed quest stays in view, no longer claimable, until the
    // quest delay brings the next one.
    if (q->isCollectReward) Refresh();
    ReportState();
    onSuccess.Invoke();
}
