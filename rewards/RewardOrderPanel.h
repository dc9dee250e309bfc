#pragma once
// What the chest panel and the emoji panel share: a reward of a cyclic design order shown
// in two views, the prompt (take it free, or watch a video for it) and, after a video, the
// collect view (continue or X). Each view has one icon per reward kind (coins, gems, coin
// booster, speed booster), with that kind's text under it; only the entry's kind shows.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/SuperBigFloat.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
struct BoosterContentData;
class UI_Panel;
class World;

class RewardOrderPanel : public engine::Component {
public:
    enum RewardKind { softCurrency = 0, hardCurrency = 1, coinBooster = 2, speedBooster = 3 };
    static constexpr int kRewardKinds = 4;

    // Run time.
    engine::Ref<World> world;
    int saveRewardOrder = 0;  // the order position shown
    int rewardType = 0;
    bool isFreeTap = false;
    SuperBigFloat currentIdleEarning;  // the coin base, taken when the player confirms

    // Scene references.
    engine::Ref<UI_Panel> uiPanel;
    engine::Ref<engine::GameObject> freeObj;
    engine::Ref<engine::GameObject> watchAdsObj;
    engine::Ref<engine::Button> freeButton;
    engine::Ref<engine::Button> watchAdsButton;
    engine::Ref<engine::Text> txtDescription;
    std::vector<engine::Ref<engine::GameObject>> promptObj;
    std::vector<engine::Ref<engine::GameObject>> collectObj;
    std::vector<engine::Ref<engine::GameObject>> rewards;         // by reward kind
    std::vector<engine::Ref<engine::GameObject>> rewardsCollect;  // by reward kind
    engine::Ref<engine::Text> softCurrencyRewardText;
    engine::Ref<engine::Text> hardCurrencyRewardText;
    engine::Ref<engine::Text> cashBoosterTimerText;
    engine::Ref<engine::Text> speedBoosterTimerText;
    engine::Ref<engine::Text> softCurrencyRewardCollectText;
    engine::Ref<engine::Text> hardCurrencyRewardCollectText;
    engine::Ref<engine::Text> cashBoosterTimerCollectText;
    engine::Ref<engine::Text> speedBoosterTimerCollectText;
    engine::Ref<engine::Button> continueCollectButton;
    engine::Ref<engine::Button> xCollectButton;

    void Awake() override;

    virtual void OnFreeTap() = 0;
    virtual void OnWatchAdsTap() = 0;
    virtual void GiveRewardCallbackContinueButton() = 0;
    virtual void GiveRewardCallbackXButton() = 0;
    void OnWorldSpawn(World* w);

    // The booster texts, each span in its own unit: whole hours when it has any, else whole
    // minutes, else seconds ({"x2 Coin Booster for 1 Hours", "Fireworks Booster for 40 Seconds"}).
    struct BoosterTexts {
        std::string coin;
        std::string speed;
    };
    static BoosterTexts BoosterSpanTexts(float coinMultiplier, float coinSeconds, float speedSeconds);

    // The prompt is up (shown, waiting for free, watch or decline).
    bool IsPromptShown() const;
    // The collect view is up (a video was watched; continue or X pays).
    bool IsCollectShown() const;

protected:
    // Fills both views for one entry of the order and returns whether it asks for a video.
    // The coin text is the base times the shown amount, in the plain short form above 1000
    // (or with `coinFormat` and text codes when one is given) and whole numbers below.
    bool ShowEntry(int reward, float amount, float amountAds, const SuperBigFloat& coinBase,
                   const std::string& coinFormat, const BoosterContentData* coinBoosterData,
                   const BoosterContentData* speedBoosterData);
    void ShowPrompt();
    void HidePrompt();
    void ShowCollect();
    void ShowPanel();
    void HidePanel();
    glm::vec3 FreeButtonPosition() const;
    glm::vec3 ButtonPosition(const engine::Ref<engine::Button>& button) const;
    static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& parts, bool on);
    static void SetText(const engine::Ref<engine::Text>& text, const std::string& value);

    std::vector<engine::Subscription> subscriptions_;
};
