#pragma once
// The coin booster panel and the park's coin-booster multiplier. Running boosters add
// their multipliers up; the sum goes to rides, the offline and upgrade panels, the main
// menu and its counters through onCoinBoosterMultiplierValueChange. Boosters come from a
// rewarded video ("BC00"), guest emoji ("BC01"), floating chest boxes ("BC02") and the shop
// ("BC03".."BC06", "BC03" for ever). They live in the save's CoinBoosterInventory, count
// down once a second while the game runs and by the time away when it comes back; an
// ended run cools down (when its booster has a cool-down) and then leaves the inventory.
//
// The panel also drives the main menu's booster badge: its multiplier, the time left and
// whether it shows (the menu hands those widgets over when the park spawns).

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"
#include "park/ParkEvents.h"
#include "save/CoinBoosterInventory.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class CoinBoosterContent;
class PlayerSave;
class UI_Panel;
struct BoosterContentData;
struct BoosterData;
struct Database;

class CoinBoosterPanel : public engine::Component {
public:
    using OnCoinBoosterMultiplierValueChange = engine::StaticEvent<float>;
    using NoArg = engine::StaticEvent<>;

    // The park's coin-booster multiplier: the sum of the running boosters' multipliers (0
    // with none). Raised when the park spawns, at every grant and whenever the sum changes.
    static inline OnCoinBoosterMultiplierValueChange& onCoinBoosterMultiplierValueChange =
        ParkEvents::onCoinMultiplierChange;
    // A shop booster's view was tapped: the shop opens at its boosters.
    static inline NoArg onIAPShopBoosterTap{"CoinBoosterPanel.onIAPShopBoosterTap"};
    // The coin-booster unseen markers changed (the main menu's badge counts them).
    static inline NoArg onNotificationChanged{"CoinBoosterPanel.onNotificationChanged"};

    // Scene references; the save and the design data default to the controller's.
    ::PlayerSave* playerSave = nullptr;
    ::Database* database = nullptr;
    ::BoosterData* boosterData = nullptr;
    engine::Ref<UI_Panel> uiPanel;
    engine::Ref<engine::Text> currentMultipierText, currentMultipierTimerText, fullCurrentMultipierTimerText;
    std::vector<engine::Ref<CoinBoosterContent>> coinBoosterContents;

    // Handed over by the main menu.
    engine::Ref<engine::Text> mainMenuCoinBoosterTimerText, mainMenuCoinBoosterMultiplierText;
    engine::Ref<engine::GameObject> timerObj, coinBoosterCombinedObj;

    float currentMultipier = 0;  // the running boosters' multipliers, summed
    bool isInfinite = false;     // the header's booster never ends
    float lastestSendMultiplier = 0;
    // Set once per game start, when the experience reaches each feature's unlock.
    bool isFreeCoinBoosterEnable = false, isEmojiCoinBoosterEnable = false, isChestCoinBoosterEnable = false;

    void Awake() override;
    void OnDestroy() override;

    // The main menu's booster badge at park spawn: keeps the four widgets, redraws every
    // view, marks the unlocked ones as news, announces the multiplier and starts the timer.
    void Initialize(engine::Text* timer, engine::Text* multiplierText, engine::GameObject* timerObject,
                    engine::GameObject* combinedObject);

    // Grants: `duration` seconds of a booster (kPermanent for ever).
    void OnGotCoinBooster(const BoosterContentData& data, float duration);
    // A guest emoji's coin booster ("BC01"), `seconds` long (EmojiPanel.onCoinBoosterGet).
    void OnEmojiRewarded(float seconds);
    // A floating chest box's coin booster ("BC02") (Floating_Chest_Box_Panel.onCoinBoosterGet).
    void OnFloatingChestBoxRewarded(float seconds);
    // A booster bought in the shop, for its record's GetDuration (IAPPanel.onBoosterMultiplerBought).
    void OnIAPBoosterBought(const std::string& uid);

    // The time the game was closed (IdleEarn.onOfflineTimer).
    void OnOfflineTimePass(float timePass);
    // ExperiencePanel.onEXPChangedCalculated: the video, emoji and chest boosters unlock.
    void OnEXPChanged();
    // The panel opened: every coin booster is seen (not while the panels are prewarmed).
    void OnShow();
    // A shop booster's view: the panel closes and the shop opens.
    void OnIAPShopBoosterTap();

    // The multiplier, the entry that ends first and the header, from the inventory.
    void RefreshTopTiersBooster();
    // The header texts and the main menu's badge texts.
    void RefreshMainCoinVisualize();
    // Raises the multiplier and shows the main menu's badge while it is above 0.
    void SendMultiplierChange();
    void OnContentTimerExpired(const std::string& uid, bool isCooldown, float currentTimer);

    // The running timed entry that ends first, else a running permanent one, else nullptr.
    const CoinBoosterInventory::Data* m_LowestTimerData();
    // The first view bound to `uid`, or nullptr.
    CoinBoosterContent* GetContent(const std::string& uid) const;
    CoinBoosterInventory* Inventory();
    // The once-a-second count-down runs (it ends by itself once the inventory is empty).
    bool IsTimerRunning() const;

    // "hh:mm:ss" of whole seconds, the hours counting whole days too.
    static std::string TimerText(float seconds);

    ::PlayerSave* m_PlayerSave();
    ::Database* m_Database();
    ::BoosterData* m_BoosterData();

private:
    enum Slot { kTimer };
    engine::Routine TimerRoutine();
    void RestartTimer();
    void RefreshAllTimers();
    // Redraws every view; with `markUnlocked`, the unlocked ones become news.
    void RefreshAllViews(bool markUnlocked);
    void OnGotCoinBooster(const std::string& uid, float duration);
    void AnnounceIfChanged();
    void ShowMenuBadge();
    void BindViews();
    // Cool-downs over (a save written as one ended) leave the inventory.
    void RemoveFinishedCooldowns();

    std::string lowestTimerUid_;
    bool inTimerTick_ = false;  // the count-down is inside its Update: it goes on by itself
    std::vector<engine::Subscription> subscriptions_;
    std::vector<engine::Subscription> viewSubscriptions_;
};
