// Reward flights in the real game on the small park: which effect a reward event reaches and
// with how many icons, where the icons start and land, how the counter follows the first and
// the last landing, a panel's own counter as the destination, and a doubled offline reward
// collected through the panel's button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "data/Database.h"
#include "data/DesignData.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "park/Structures.h"
#include "platform/SandboxAds.h"
#include "progression/ExperiencePanel.h"
#include "progression/PrestigeSuccessfulPanel.h"
#include "progression/QuestPanel.h"
#include "rewards/UI_Coin_Fly_Effect.h"
#include "rewards/UI_Coin_Fly_Move.h"
#include "rewards/UI_Coin_Fly_Target.h"
#include "scenes/UIBuild.h"
#include "tests/park/IdleFixture.h"
#include "ui/Currency_Lerp.h"
#include "ui/OfflinePanel.h"
#include "ui/UI_MainMenu.h"

namespace {

using engine::GameObject;
using Sender = UI_Coin_Fly_Effect::RewardSendEvent;

constexpr CurrencyType kMenuCurrencies[] = {CurrencyType::soft, CurrencyType::hard, CurrencyType::prestige,
                                            CurrencyType::heart, CurrencyType::iapCoinBooster};

UI_Coin_Fly_Effect* Effect(CurrencyType type) {
    GameObject* go =
        GameObject::Find("UI/CoinFly/" + std::string(EnumNames(type)[static_cast<size_t>(type)]));
    return go ? go->GetComponent<UI_Coin_Fly_Effect>() : nullptr;
}

int AllInFlight() {
    int icons = 0;
    for (CurrencyType type : kMenuCurrencies) icons += Effect(type)->IconsInFlight();
    return icons;
}

// Helpers for both fixtures.
template <class Base>
class FlightFixture : public Base {
protected:
    UI_MainMenu* Menu() { return GameObject::Find("UI/MainMenu")->GetComponent<UI_MainMenu>(); }
    // Frames until every icon has landed; false when they take longer than 20 s.
    bool RunUntilLanded(int* frames = nullptr) {
        int n = 0;
        for (; n < 600 && AllInFlight() > 0; ++n) this->RunSeconds(1.0f / 30.0f);
        if (frames) *frames = n;
        return AllInFlight() == 0;
    }
    static std::vector<glm::vec3> Positions(const UI_Coin_Fly_Effect& effect) {
        std::vector<glm::vec3> at;
        for (const auto& icon : effect.objectList) at.push_back(icon->Position());
        return at;
    }
};

class CoinFlyTest : public FlightFixture<isle_test::ParkFixture> {
protected:
    void SetUp() override {
        ParkFixture::SetUp();
        Launch(isle_test::kRidesOnlySave);
        RunSeconds(1.0f);
        for (CurrencyType type : kMenuCurrencies) ASSERT_NE(Effect(type), nullptr);
    }
};

}  // namespace

TEST_F(CoinFlyTest, ARewardReachesOnlyTheEffectOfItsCurrencyWithTheCountItAsksFor) {
    const struct {
        Sender* event;
        CurrencyType type;
        bool isDouble;
        int fixed;
        int icons;
    } cases[] = {
        {&Structures::onRewardSendPosition, CurrencyType::hard, false, 0, 5},
        {&ExperiencePanel::onRewardSendPosition, CurrencyType::hard, false, 0, 5},
        {&PrestigeSuccessfulPanel::onRewardSendPosition, CurrencyType::prestige, false, 0, 5},
        {&OfflinePanel::onRewardSendPosition, CurrencyType::soft, true, 0, 15},
        {&OfflinePanel::onRewardSendPosition, CurrencyType::soft, true, 3, 3},  // the sender's count wins
        {&QuestPanel::onRewardSendPosition, CurrencyType::soft, false, 8, 8},
        {&QuestPanel::onRewardSendPosition, CurrencyType::heart, false, 0, 5},
        {&QuestPanel::onRewardSendPosition, CurrencyType::iapCoinBooster, true, 0, 15},
        {&QuestPanel::onRewardSendPosition, CurrencyType::iap, false, 0, 0},  // no counter of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumNames(c.type)[static_cast<size_t>(c.type)]) + " x" +
                     std::to_string(c.icons));
        c.event->Invoke(glm::vec3(300, 200, 0), SuperBigFloat(7), c.type, c.isDouble, c.fixed);
        for (CurrencyType type : kMenuCurrencies) {
            EXPECT_EQ(Effect(type)->IconsInFlight(), type == c.type ? c.icons : 0)
                << EnumNames(type)[static_cast<size_t>(type)];
        }
        ASSERT_TRUE(RunUntilLanded());
    }
}

TEST_F(CoinFlyTest, IconsBurstFromTheSendersWidgetAndLandOnTheCounterPill) {
    UI_Coin_Fly_Effect* coins = Effect(CurrencyType::soft);
    const glm::vec2 screen(static_cast<float>(engine::Device::screenWidth()),
                           static_cast<float>(engine::Device::screenHeight()));
    const float scale = GameObject::Find("UI")->GetComponent<engine::Canvas>()->ScaleFor(screen);
    auto unitsOf = [&](const char* path) {
        return GameObject::Find(path)->GetComponent<engine::RectTransform>()->ScreenRect(screen).center() /
               scale;
    };
    auto* button =
        GameObject::Find("UI/MainMenu/bottomWidget/upgradePanelButton")->GetComponent<engine::Button>();
    OfflinePanel::onRewardSendPosition.Invoke(UI_Coin_Fly_Effect::ScreenPoint(*button), SuperBigFloat(40),
                                              CurrencyType::soft, false, 0);
    ASSERT_EQ(coins->IconsInFlight(), 5);
    const glm::vec2 from = unitsOf("UI/MainMenu/bottomWidget/upgradePanelButton");
    const glm::vec2 pill = unitsOf("UI/MainMenu/topWidget/softCurrency");
    for (const glm::vec3& at : Positions(*coins))
        EXPECT_NEAR(glm::distance(glm::vec2(at), from), 0.0f, 0.01f);
    for (const auto& icon : coins->objectList) {
        EXPECT_NEAR(glm::distance(glm::vec2(icon->endPos), pill), 0.0f, 0.01f);
        const auto* image = icon->gameObject()->GetComponent<engine::Image>();
        EXPECT_EQ(image->sprite, DesignData::database().data.softCurrencyData.icon);
        EXPECT_FALSE(image->raycastTarget);
        EXPECT_EQ(icon->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta, coins->imageSize);
    }
    // The burst spreads them out before they close on the counter.
    RunSeconds(0.5f);
    const std::vector<glm::vec3> spread = Positions(*coins);
    ASSERT_EQ(spread.size(), 5u);
    int moved = 0;
    for (const glm::vec3& at : spread) moved += glm::distance(glm::vec2(at), from) > 20.0f;
    EXPECT_GE(moved, 4);
    std::vector<engine::Ref<UI_Coin_Fly_Move>> icons = coins->objectList;
    int frames = 0;
    ASSERT_TRUE(RunUntilLanded(&frames));
    EXPECT_GT(frames, 15);  // not at once: a flight
    for (const auto& icon : icons) {
        EXPECT_LE(glm::distance(glm::vec2(icon->Position()), pill), UI_Coin_Fly_Move::kArriveDistance);
        EXPECT_FALSE(icon->gameObject()->activeSelf());
    }
    EXPECT_EQ(coins->objectPool.size(), 5u);
    // The next burst flies the same icons again.
    OfflinePanel::onRewardSendPosition.Invoke(glm::vec3(10, 10, 0), SuperBigFloat(1), CurrencyType::soft,
                                              false, 4);
    EXPECT_EQ(coins->transform()->childCount(), 5);
    EXPECT_EQ(coins->objectPool.size(), 1u);

    // A point of the park starts where the camera sees it.
    const glm::vec3 ride = GameObject::Find("WorldSpawn/TestWorld/Island0/ST00")->transform().position();
    const glm::vec3 seen = engine::Camera::main()->WorldToScreenPoint(ride);
    EXPECT_EQ(UI_Coin_Fly_Effect::ScreenPoint(ride), glm::vec3(seen.x, seen.y, 0));
}

TEST_F(CoinFlyTest, TheCounterCountsUpAtTheFirstLandingAndSettlesOnTheBalanceAtTheLast) {
    UI_Coin_Fly_Effect* gems = Effect(CurrencyType::hard);
    Currency_Lerp* counter = Menu()->currencyLerpHard.get();
    ASSERT_EQ(counter->UICoinFlyEffect(), gems);
    // The wallet holds more than the flight says (something else paid silently meanwhile):
    // the first landing counts the flight's amount, the last shows the wallet.
    save().GiveMeHardCurrency(SuperBigFloat(50), true);
    std::vector<std::string> seen;
    auto first =
        gems->onFirstUICoinFlyEffectArrived.Subscribe([&](const SuperBigFloat& amount, bool doubled) {
            seen.push_back("first " + amount.ToString("f0") + (doubled ? " doubled" : ""));
            EXPECT_TRUE(counter->IsCounting());
            EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(counter->targetAmount), 2 * 20.0f);
        });
    auto last = gems->onLastUICoinFlyEffectArrived.Subscribe([&](const SuperBigFloat&, bool) {
        seen.push_back("last " + counter->m_Text->text);
        EXPECT_FALSE(counter->IsCounting());
    });
    Structures::onRewardSendPosition.Invoke(glm::vec3(900, 100, 0), SuperBigFloat(20), CurrencyType::hard,
                                            true, 0);
    ASSERT_EQ(gems->IconsInFlight(), 15);
    RunSeconds(0.5f);
    EXPECT_EQ(counter->m_Text->text, "0");  // in the air: nothing yet
    ASSERT_TRUE(RunUntilLanded());
    EXPECT_EQ(seen, (std::vector<std::string>{"first 20 doubled", "last 50"}));
    EXPECT_EQ(counter->m_Text->text, "50");

    // Bursts in the air at once, one landing before another is fired: each tells its own first
    // landing once, with its own amount, and the counter settles when the last icon of all lands.
    seen.clear();
    first.Reset();
    first = gems->onFirstUICoinFlyEffectArrived.Subscribe([&](const SuperBigFloat& amount, bool doubled) {
        seen.push_back("first " + amount.ToString("f0") + (doubled ? " doubled" : ""));
    });
    auto straight = [gems](bool slow) {  // quick bursts fly straight in; slow ones burst for 4 s
        gems->burstPower = slow ? 340.0f : 0.0f;
        gems->burstTimer = slow ? 4.0f : 0.0f;
        gems->lerpTimerUncertainty = {0, 0};
    };
    const glm::vec3 near =
        UI_Coin_Fly_Effect::ScreenPoint(*gems->endPos) + glm::vec3(40, 0, 0);  // by the pill
    const glm::vec3 far(200, 100, 0);
    save().GiveMeHardCurrency(SuperBigFloat(25), true);
    straight(false);
    Structures::onRewardSendPosition.Invoke(near, SuperBigFloat(1), CurrencyType::hard, false, 2);
    straight(true);
    Structures::onRewardSendPosition.Invoke(far, SuperBigFloat(10), CurrencyType::hard, true, 2);
    RunSeconds(1.5f);
    ASSERT_EQ(seen, std::vector<std::string>{"first 1"});
    straight(false);
    Structures::onRewardSendPosition.Invoke(near, SuperBigFloat(5), CurrencyType::hard, false, 3);
    ASSERT_TRUE(RunUntilLanded());
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "first 5", "first 10 doubled", "last 75"}));

    // Sent from the counter itself: every icon lands at once, and the counter hears it once.
    seen.clear();
    Structures::onRewardSendPosition.Invoke(UI_Coin_Fly_Effect::ScreenPoint(*gems->endPos), SuperBigFloat(2),
                                            CurrencyType::hard, false, 3);
    EXPECT_EQ(gems->IconsInFlight(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 2", "last 75"}));
}

TEST_F(CoinFlyTest, WhileAPanelsOwnCounterIsShownTheIconsEndThere) {
    // A panel with a coin counter of its own, hidden at first.
    GameObject* panel = uibuild::Box("TestPanelCoins", &GameObject::Find("UI")->transform(), {0.5f, 0.5f},
                                     {-200, 100}, {200, 64});
    engine::Text* text = uibuild::Text("Value", &panel->transform(), {0.5f, 0.5f}, {0, 0}, {140, 56}, "0");
    auto* panelCounter = text->gameObject()->AddComponent<Currency_Lerp>();
    panelCounter->m_Text = text;
    auto* target = panel->AddComponent<UI_Coin_Fly_Target>();
    target->currencyType = CurrencyType::soft;
    target->endPos = panel->GetComponent<engine::RectTransform>();
    target->currencyLerp = panelCounter;
    panel->SetActive(false);
    UI_Coin_Fly_Effect* coins = Effect(CurrencyType::soft);
    const glm::vec3 pill = coins->CanvasPoint(*coins->endPos);
    const glm::vec3 there = coins->CanvasPoint(*target->endPos);
    ASSERT_GT(glm::distance(pill, there), 100.0f);
    auto fire = [] {
        QuestPanel::onRewardSendPosition.Invoke(glm::vec3(500, 300, 0), SuperBigFloat(30), CurrencyType::soft,
                                                false, 0);
    };

    panel->SetActive(true);
    EXPECT_EQ(coins->EndPosNewTarget(), target->endPos.get());
    EXPECT_EQ(Effect(CurrencyType::hard)->EndPosNewTarget(), nullptr);
    fire();
    for (const auto& icon : coins->objectList) EXPECT_EQ(icon->endPos, there);
    EXPECT_EQ(panelCounter->UICoinFlyEffect(), coins);  // the panel's counter follows the flight now
    ASSERT_TRUE(RunUntilLanded());
    RunSeconds(1.0f);
    EXPECT_EQ(text->text, "30");

    panel->SetActive(false);
    EXPECT_EQ(coins->EndPosNewTarget(), nullptr);
    fire();
    for (const auto& icon : coins->objectList) EXPECT_EQ(icon->endPos, pill);
    ASSERT_TRUE(RunUntilLanded());

    // A target that keeps the flights where they are announces nothing.
    target->isNotForChangeUIFlyPosition = true;
    panel->SetActive(true);
    EXPECT_EQ(coins->EndPosNewTarget(), nullptr);
}

namespace {

class OfflineFlightTest : public FlightFixture<isle_test::IdleFixture> {};

}  // namespace

TEST_F(OfflineFlightTest, ADoubledOfflineRewardFliesFifteenCoinsFromTheVideoButtonToTheCounter) {
    Launch(SaveText(QuitText(-5 * 3600)));
    RunSeconds(2.5f);
    ASSERT_TRUE(RunUntilLanded());  // nothing is in the air before the collect
    Currency_Lerp* counter = Menu()->currencyLerpSoft.get();
    const std::string before = counter->m_Text->text;
    auto* button = GameObject::Find("UI/OfflinePanel/Body/WatchAdsButton")->GetComponent<engine::Button>();
    UI_Coin_Fly_Effect* coins = Effect(CurrencyType::soft);
    const glm::vec3 from = coins->CanvasPoint(UI_Coin_Fly_Effect::ScreenPoint(*button));
    platform::SandboxAds::SetVideoLength(6);
    ASSERT_TRUE(button->Click());
    std::vector<glm::vec3> starts;
    for (int frame = 0; frame < 300 && coins->IconsInFlight() == 0; ++frame) {
        RunSeconds(1.0f / 30.0f);
        if (coins->IconsInFlight() > 0) starts = Positions(*coins);
    }
    ASSERT_EQ(starts.size(), 15u);
    // Within a frame of the burst the icons are still close to the button.
    for (const glm::vec3& at : starts) EXPECT_LT(glm::distance(at, from), 120.0f);
    EXPECT_EQ(counter->m_Text->text, before);
    ASSERT_TRUE(RunUntilLanded());
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(SuperBigFloat::ToFloat(counter->currentAmount),
                    SuperBigFloat::ToFloat(save().data.softCurrency));
    EXPECT_NE(counter->m_Text->text, before);
}
