/*
 * Keeps the park's coin multiplier in step with the boosters held in the save. Every grant ends in
 * OnGotCoinBooster, which adds to the inventory; RefreshTopTiersBooster then rebuilds the sum,
 * picks the entry for the header and hooks each entry's expiry to OnContentTimerExpired.
 * TimerRoutine counts the entries down second by second, OnOfflineTimePass in one go, and
 * AnnounceIfChanged passes on a new sum. Because entries move and the save can be read again, the
 * code keeps a uid and looks entries up afresh.
 */
#include "rewards/CoinBoosterPanel.h"

#include <cmath>
#include <cstdio>

#include "data/BoosterContentData.h"
#include "data/BoosterData.h"
#include "data/Database.h"
#include "data/GameServices.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "park/IdleEarn.h"
#include "progression/ExperiencePanel.h"
#include "rewards/CoinBoosterContent.h"
#include "rewards/EmojiPanel.h"
#include "rewards/Floating_Chest_Box_Panel.h"
#include "rewards/SkinsPanel.h"
#include "save/PlayerSave.h"
#include "store/IAPPanel.h"
#include "ui/UI_MainMenu.h"
#include "ui/UI_Panel.h"
#include "ui/UI_Prewarm.h"

namespace {

constexpr float kPermanent = CoinBoosterInventory::kPermanent;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

struct Span {
    long hours, minutes, seconds;
};

Span SpanOf(float seconds) {
    // Negative, NaN and infinite values count as zero; casting the last two to long would be
    // undefined. 3725.9 is cut to 3725 and gives 1 hour, 2 minutes, 5 seconds; hours are not
    // wrapped, so 90000 gives 25.
    const long total = seconds > 0 && std::isfinite(seconds) ? static_cast<long>(seconds) : 0;
    return {total / 3600, (total / 60) % 60, total % 60};
}

}  // namespace

::PlayerSave* CoinBoosterPanel::m_PlayerSave() {
    return playerSave ? playerSave : GameServices::Save();
}

::Database* CoinBoosterPanel::m_Database() {
    return database ? database : GameServices::Design();
}

::BoosterData* CoinBoosterPanel::m_BoosterData() {
    // The pointer is kept after the first hit; a failed lookup is tried again on the next call.
    if (!boosterData) {
        if (::Database* db = m_Database()) boosterData = &db->data.boosterData;
    }
    return boosterData;
}

CoinBoosterInventory* CoinBoosterPanel::Inventory() {
    ::PlayerSave* save = m_PlayerSave();
    return save ? &save->data.coinBoosterInventory : nullptr;
}

std::string CoinBoosterPanel::TimerText(float seconds) {
    const Span span = SpanOf(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", span.hours, span.minutes, span.seconds);
    return text;
}

// ---- events ---------------------------------------------------------------------------------

void CoinBoosterPanel::Awake() {
    auto& s = subscriptions_;
    s.push_back(UI_MainMenu::onCoinBoosterInit.Subscribe(
        [this](engine::Text* timer, engine::Text* multiplier, engine::GameObject* timerObject,
               engine::GameObject* combined) { Initialize(timer, multiplier, timerObject, combined); }));
    s.push_back(IdleEarn::onOfflineTimer.Subscribe([this](float timePass) { OnOfflineTimePass(timePass); }));
    s.push_back(ExperiencePanel::onEXPChangedCalculated.Subscribe(
        [this](float, const std::string&, float) { OnEXPChanged(); }));
    s.push_back(IAPPanel::onBoosterMultiplerBought.Subscribe(
        [this](const std::string& uid) { OnIAPBoosterBought(uid); }));
    s.push_back(EmojiPanel::onCoinBoosterGet.Subscribe([this](float seconds) { OnEmojiRewarded(seconds); }));
    s.push_back(Floating_Chest_Box_Panel::onCoinBoosterGet.Subscribe(
        [this](float seconds) { OnFloatingChestBoxRewarded(seconds); }));
    if (uiPanel) s.push_back(uiPanel->OnTurnOn.Subscribe([this] { OnShow(); }));
}

void CoinBoosterPanel::OnDestroy() {
    subscriptions_.clear();
    viewSubscriptions_.clear();
    // The entries outlive the scene in the save record: they must not call a panel that is gone.
    if (CoinBoosterInventory* inventory = Inventory()) {
        for (CoinBoosterInventory::Data& entry : inventory->data) entry.ResetDelegate();
    }
}

void CoinBoosterPanel::Initialize(engine::Text* timer, engine::Text* multiplierText,
                                  engine::GameObject* timerObject, engine::GameObject* combinedObject) {
    mainMenuCoinBoosterTimerText = timer;
    mainMenuCoinBoosterMultiplierText = multiplierText;
    timerObj = timerObject;
    coinBoosterCombinedObj = combinedObject;
    // Order matters: an entry left at 0 without a cool-down would still add its multiplier, so it
    // goes before the sum is built, and the sum has to stand before it is sent.
    // SendMultiplierChange is called outright instead of AnnounceIfChanged, so listeners get a
    // value at park spawn even when it is 0.
    RemoveFinishedCooldowns();
    RefreshTopTiersBooster();
    BindViews();
    RefreshAllViews(true);
    SendMultiplierChange();
    RestartTimer();
}

void CoinBoosterPanel::BindViews() {
    // Dropping the old subscriptions first keeps a second Initialize from granting each video
    // twice.
    viewSubscriptions_.clear();
    for (const auto& ref : coinBoosterContents) {
        CoinBoosterContent* view = ref.get();
        if (!view) continue;
        viewSubscriptions_.push_back(view->onGotCoinBooster.Subscribe(
            [this](const BoosterContentData& data, float duration) { OnGotCoinBooster(data, duration); }));
        viewSubscriptions_.push_back(view->onIAPShopBoosterTap.Subscribe([this] { OnIAPShopBoosterTap(); }));
    }
}

// ---- grants ---------------------------------------------------------------------------------

void CoinBoosterPanel::OnGotCoinBooster(const BoosterContentData& data, float duration) {
    CoinBoosterInventory* inventory = Inventory();
    if (!inventory) {
        engine::Debug::Log("CoinBoosterPanel: playerSave is null.");
        return;
    }
    // A running entry with no time left would never count down, nor ever stop multiplying.
    if (duration != kPermanent && !(duration > 0)) {
        engine::Debug::Log("CoinBoosterPanel: no time to grant for " + data.uniqueID);
        return;
    }
    inventory->AddBooster(data, duration);
    // This recount also gives a new entry its expiry listener, without which the panel would not
    // hear of its end.
    RefreshTopTiersBooster();
    if (CoinBoosterContent* view = GetContent(data.uniqueID)) view->RefreshData();
    SendMultiplierChange();
    // The count-down may have ended for want of active entries. If it was running, the second
    // under way starts over; nothing has been taken off for it yet.
    RestartTimer();
}

void CoinBoosterPanel::OnGotCoinBooster(const std::string& uid, float duration) {
    ::BoosterData* boosters = m_BoosterData();
    const BoosterContentData* data = boosters ? boosters->GetData(uid) : nullptr;
    if (!data) {
        engine::Debug::Log("CoinBoosterPanel: no booster " + uid);
        return;
    }
    OnGotCoinBooster(*data, duration);
}

void CoinBoosterPanel::OnEmojiRewarded(float seconds) {
    OnGotCoinBooster(CoinBoosterContent::kEmojiBooster, seconds);
}

void CoinBoosterPanel::OnFloatingChestBoxRewarded(float seconds) {
    OnGotCoinBooster(CoinBoosterContent::kChestBooster, seconds);
}

void CoinBoosterPanel::OnIAPBoosterBought(const std::string& uid) {
    ::BoosterData* boosters = m_BoosterData();
    const BoosterContentData* data = boosters ? boosters->GetData(uid) : nullptr;
    if (!data) {
        engine::Debug::Log("CoinBoosterPanel: no booster " + uid);
        return;
    }
    OnGotCoinBooster(*data, data->GetDuration());
}

// ---- time -----------------------------------------------------------------------------------

void CoinBoosterPanel::OnOfflineTimePass(float timePass) {
    CoinBoosterInventory* inventory = Inventory();
    // No time away (or a clock set back) has nothing to count; the count would take a second.
    if (!inventory || !(timePass > 0)) return;
    RemoveFinishedCooldowns();
    RefreshTopTiersBooster();  // every entry listens before the count
    // Expiries raised in here come back through OnContentTimerExpired, which may remove entries
    // and recount. The recount that follows matters even when nothing expired, because the
    // remaining times in the header have moved.
    inventory->Update(timePass);
    RefreshTopTiersBooster();
    RefreshAllViews(false);
    // Before the offline offer is worked out: it is multiplied by what still runs.
    AnnounceIfChanged();
    RestartTimer();
}

void CoinBoosterPanel::RemoveFinishedCooldowns() {
    CoinBoosterInventory* inventory = Inventory();
    if (!inventory) return;
    // The uids are collected first because taking an entry out while looping over the same list
    // would upset the loop. An entry at 0 is taken, one with 12 seconds left stays, and kPermanent
    // is spared whatever its number.
    std::vector<std::string> finished;
    for (const CoinBoosterInventory::Data& entry : inventory->data) {
        const bool stuck = entry.currentTimer <= 0 && entry.currentTimer != kPermanent;
        if (stuck) finished.push_back(entry.uid);
    }
    for (const std::string& uid : finished) inventory->RemoveBooster(uid);
}

void CoinBoosterPanel::RestartTimer() {
    StopRoutine(kTimer);
    // On an inactive object the old count-down is stopped and no new one starts; it takes a later
    // call with the object active to resume.
    if (gameObject()->activeInHierarchy()) StartRoutine(kTimer, TimerRoutine());
}

bool CoinBoosterPanel::IsTimerRunning() const {
    return IsRoutineRunning(kTimer);
}

engine::Routine CoinBoosterPanel::TimerRoutine() {
    AnnounceIfChanged();
    RefreshMainCoinVisualize();
    RefreshAllTimers();
    while (true) {
        CoinBoosterInventory* inventory = Inventory();
        // With nothing active the coroutine ends instead of idling; the next grant starts it again
        // through RestartTimer.
        if (!inventory || !inventory->IsAnyActive()) break;
        while (SkinsPanel::IsSkinsSelecting()) {
            co_await engine::NextFrame{};
        }
        RefreshMainCoinVisualize();
        float second = 1.0f;
        while (second > 0) {
            co_await engine::NextFrame{};
            if (!SkinsPanel::IsSkinsSelecting()) second -= engine::Time::deltaTime();
        }
        // The save may have been read again meanwhile.
        inventory = Inventory();
        if (!inventory) break;
        // An expiry inside Update ends in OnContentTimerExpired. The flag tells it not to call
        // RestartTimer, which would stop this very coroutine in the middle of its tick.
        inTimerTick_ = true;
        // An argument of 0 is the plain one-second step, which is why OnOfflineTimePass turns away
        // a time of 0.
        inventory->Update(0);
        inTimerTick_ = false;
        RefreshAllTimers();
        RefreshMainCoinVisualize();
        AnnounceIfChanged();
    }
    co_await engine::NextFrame{};
}

// Called by an entry when its run or cool-down ends. A run that turns into a cool-down keeps its
// entry, but RefreshTopTiersBooster no longer counts it: with multipliers 2 and 3 running, the end
// of the 3 drops the sum from 5 to 2, which is then announced.
void CoinBoosterPanel::OnContentTimerExpired(const std::string& uid, bool isCooldown, float currentTimer) {
    CoinBoosterInventory* inventory = Inventory();
    if (inventory && inventory->GetData(uid)) {
        // The cool-down is over, or there was none: the booster can be had again.
        if (currentTimer <= 0 && isCooldown) inventory->RemoveBooster(uid);
        RefreshTopTiersBooster();
        AnnounceIfChanged();
        if (CoinBoosterContent* view = GetContent(uid)) view->RefreshData();
    }
    ShowMenuBadge();
    // Outside a tick, as in the offline count, the coroutine is started afresh, since it may have
    // ended.
    if (!inTimerTick_) RestartTimer();
}

// ---- totals and texts -----------------------------------------------------------------------

void CoinBoosterPanel::RefreshTopTiersBooster() {
    // Rebuilt from nothing on each call, so repeated calls do not pile up: multipliers add, 2 and
    // 3 making 5, not 6.
    currentMultipier = 0;
    lowestTimerUid_.clear();
    CoinBoosterInventory* inventory = Inventory();
    if (!inventory) {
        RefreshMainCoinVisualize();
        return;
    }
    ::BoosterData* boosters = m_BoosterData();
    std::string permanent;
    // 0 means no timed entry found yet. Timers of 90, 30 and 60 leave 30, so the header counts
    // down to the first run to end.
    float lowest = 0;
    // The listeners hold this reference instead of a bare this, so an expiry arriving after the
    // panel is gone finds null and does nothing.
    const engine::Ref<CoinBoosterPanel> self(this);
    for (CoinBoosterInventory::Data& entry : inventory->data) {
        // Clearing before adding leaves one listener per entry however often this runs; otherwise
        // one expiry would be handled several times.
        entry.ResetDelegate();
        if (!entry.isCooldown) {
            if (const BoosterContentData* data = boosters ? boosters->GetData(entry.uid) : nullptr)
                currentMultipier += data->data.Booster_Multiplier;
            if (entry.currentTimer == kPermanent) {
                if (permanent.empty()) permanent = entry.uid;
            } else if (lowest == 0 || entry.currentTimer < lowest) {
                lowestTimerUid_ = entry.uid;
                lowest = entry.currentTimer;
            }
        }
        // Cooling entries listen too: the end of their cool-down takes them out.
        entry.onTimerExpired.Add([self](const std::string& uid, bool isCooldown, float timer) {
            if (CoinBoosterPanel* panel = self.get()) panel->OnContentTimerExpired(uid, isCooldown, timer);
        });
    }
    // With only boosters that never end running, the header tells of those.
    if (lowestTimerUid_.empty()) lowestTimerUid_ = permanent;
    RefreshMainCoinVisualize();
}

const CoinBoosterInventory::Data* CoinBoosterPanel::m_LowestTimerData() {
    CoinBoosterInventory* inventory = Inventory();
    if (!inventory || lowestTimerUid_.empty()) return nullptr;
    return inventory->GetData(lowestTimerUid_);
}

void CoinBoosterPanel::RefreshMainCoinVisualize() {
    const CoinBoosterInventory::Data* lowest = m_LowestTimerData();
    const float t = lowest ? lowest->currentTimer : 0;
    isInfinite = t == kPermanent;
    const std::string multiplier = engine::NumberText::Default(currentMultipier);
    // The multiplier as a share of the coins earned: x2 is 200%.
    const std::string percent = engine::NumberText::Default(currentMultipier * 100.0f) + "%";
    const Span span = SpanOf(t);

    SetText(currentMultipierText, multiplier + "<size=70%>x</size>");
    SetText(currentMultipierTimerText, isInfinite ? "" : TimerText(t));
    std::string full;
    if (currentMultipier <= 0) {
        full = "No coin booster active";
    } else if (isInfinite) {
        full = "Earning <size=130%>" + percent + "</size> coins forever";
    } else {
        // Leading zero units are left out: 3725 seconds read 1h 2m 5s, 125 read 2m 5s, 45 read
        // 45s. Each form closes the size tag that the text below opens in front of it.
        std::string left;
        if (span.hours > 0) {
            left = std::to_string(span.hours) + "h " + std::to_string(span.minutes) + "m " +
                   std::to_string(span.seconds) + "s</size>";
        } else if (span.minutes > 0) {
            left = std::to_string(span.minutes) + "m " + std::to_string(span.seconds) + "s</size>";
        } else {
            left = std::to_string(span.seconds) + "s</size>";
        }
        full = "Earning <size=130%>" + percent + "</size> coins for <size=130%>" + left;
    }
    SetText(fullCurrentMultipierTimerText, full);

    SetText(mainMenuCoinBoosterMultiplierText, "x" + multiplier);
    // Cleared first so that no old time stays in the text when timerObj is hidden.
    SetText(mainMenuCoinBoosterTimerText, "");
    const bool timed = t > 0;
    Show(timerObj, timed);
    if (timed) SetText(mainMenuCoinBoosterTimerText, TimerText(t));
}

void CoinBoosterPanel::SendMultiplierChange() {
    // Stored before the call, so a listener that leads back to AnnounceIfChanged finds the value
    // already sent and does not raise it again.
    lastestSendMultiplier = currentMultipier;
    onCoinBoosterMultiplierValueChange.Invoke(currentMultipier);
    ShowMenuBadge();
}

void CoinBoosterPanel::AnnounceIfChanged() {
    // A tick in which nothing expires leaves the sum alone, so listeners are not called every
    // second.
    if (currentMultipier != lastestSendMultiplier) SendMultiplierChange();
}

void CoinBoosterPanel::ShowMenuBadge() {
    Show(coinBoosterCombinedObj, currentMultipier > 0);
}

// ---- views ----------------------------------------------------------------------------------

CoinBoosterContent* CoinBoosterPanel::GetContent(const std::string& uid) const {
    for (const auto& ref : coinBoosterContents) {
        if (CoinBoosterContent* view = ref.get(); view && view->uid() == uid) return view;
    }
    return nullptr;
}

void CoinBoosterPanel::RefreshAllTimers() {
    for (const auto& ref : coinBoosterContents) {
        if (CoinBoosterContent* view = ref.get()) view->RefreshTimer();
    }
}

void CoinBoosterPanel::RefreshAllViews(bool markUnlocked) {
    ::PlayerSave* save = m_PlayerSave();
    bool marked = false;
    for (const auto& ref : coinBoosterContents) {
        CoinBoosterContent* view = ref.get();
        if (!view) continue;
        view->RefreshData();
        // IsUnlocked reads what RefreshData has just drawn, so the order counts. A shop booster
        // not running and a cooling one both answer no and get no marker.
        if (markUnlocked && save && view->IsUnlocked()) {
            save->data.unseenInventory.notificationsCoinBooster.Add(view->uid());
            marked = true;
        }
    }
    if (marked) onNotificationChanged.Invoke();
}

void CoinBoosterPanel::OnEXPChanged() {
    ::PlayerSave* save = m_PlayerSave();
    ::Database* db = m_Database();
    struct Unlock {
        bool* flag;
        EXPUnlocksData::Type type;
    };
    const Unlock unlocks[] = {{&isFreeCoinBoosterEnable, EXPUnlocksData::Type::VideoCoinBooster},
                              {&isEmojiCoinBoosterEnable, EXPUnlocksData::Type::VideoEmoji},
                              {&isChestCoinBoosterEnable, EXPUnlocksData::Type::FloatingBox}};
    for (const Unlock& u : unlocks) {
        // Each flag lets its unlock redraw and mark the views a single time. The flags start
        // false, so an unlock reached in an earlier session also passes here once.
        if (*u.flag || !CoinBoosterContent::HasReached(save, db, u.type)) continue;
        *u.flag = true;
        RefreshAllViews(true);
    }
}

void CoinBoosterPanel::OnShow() {
    RefreshMainCoinVisualize();
    // Redrawn without marking, or opening the panel would make news of what it is about to count
    // as seen.
    RefreshAllViews(false);
    // The prewarm shows every panel behind the loading screen: nobody has seen anything.
    if (UI_Prewarm::isPrewarming.get()) return;
    if (::PlayerSave* save = m_PlayerSave()) save->data.unseenInventory.notificationsCoinBooster.SeenAll();
    onNotificationChanged.Invoke();
}

void CoinBoosterPanel::OnIAPShopBoosterTap() {
    // Hidden first, so the panel is out of the way when the listener opens the shop.
    if (uiPanel) uiPanel->Hide();
    onIAPShopBoosterTap.Invoke();
}
