// The price labels over the rides in the real game on the small park (no pier, so no
// visitor pays on its own): the label's text, where it floats, how long, and the pool.
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/Structures.h"
#include "rewards/Reward.h"
#include "rewards/RewardPopup.h"
#include "tests/park/ParkFixture.h"

namespace {

using engine::GameObject;

class RewardPopupTest : public isle_test::ParkFixture {
protected:
    void SetUp() override {
        ParkFixture::SetUp();
        Launch(isle_test::kRidesOnlySave);
        RunSeconds(1.0f);
        popup = GameObject::Find("RewardPopup")->GetComponent<RewardPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->rewardUsing.empty());
    }
    static Structures* Ride(const std::string& path) {
        return GameObject::Find("WorldSpawn/TestWorld/" + path)->GetComponent<Structures>();
    }
    std::string Shown(size_t i) const { return popup->rewardUsing.at(i)->popupText->text; }

    RewardPopup* popup = nullptr;
};

}  // namespace

TEST_F(RewardPopupTest, ALabelShowsTheTicketWholeUpTo1000AndShortAbove) {
    const struct {
        float amount;
        const char* text;
    } cases[] = {{2, "2"},
                 {999, "999"},
                 {999.6f, "1000"},
                 {1500, "1.5K"},
                 {2.5e6f, "2.5M"},
                 // A thousand is held as one K: its whole-number form has the suffix too.
                 {1000, "1K"}};
    Structures* ride = Ride("Island0/ST00");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ride->ReceiveTicketPrice(SuperBigFloat(c.amount), nullptr);
        EXPECT_EQ(popup->rewardUsing.back()->popupText->text, c.text);
    }
    // A ticket without a ride shows nothing.
    Structures::onReceiveTicketPrice.Invoke(SuperBigFloat(5), nullptr, nullptr);
    EXPECT_EQ(popup->rewardUsing.size(), std::size(cases));
}

TEST_F(RewardPopupTest, LabelsFloatOverTheRideForTwoSecondsAndThePoolGrowsToTheMostShownAtOnce) {
    Structures* carousel = Ride("Island0/ST00");
    Structures* teacups = Ride("Island1/ST01");
    // Two tickets of one ride and one of another in the same frame: three labels.
    carousel->ReceiveTicketPrice(SuperBigFloat(3), nullptr);
    carousel->ReceiveTicketPrice(SuperBigFloat(4), nullptr);
    teacups->ReceiveTicketPrice(SuperBigFloat(5), nullptr);
    ASSERT_EQ(popup->rewardUsing.size(), 3u);
    EXPECT_TRUE(popup->rewardPool.empty());
    EXPECT_EQ(Shown(0), "3");
    EXPECT_EQ(Shown(1), "4");
    EXPECT_EQ(Shown(2), "5");
    const glm::vec3 over = carousel->transactionPosition->position() + glm::vec3(0, popup->popupHeight, 0);
    for (size_t i = 0; i < 2; ++i) {
        const glm::vec3 at = popup->rewardUsing[i]->transform()->position();
        EXPECT_NEAR(glm::distance(at, over), 0.0f, 1e-4f);
    }
    EXPECT_NEAR(popup->rewardUsing[2]->transform()->position().x, teacups->transactionPosition->position().x,
                1e-4f);

    // They turn to the camera with the park's other labels.
    RunSeconds(1.0f / 30.0f);
    const glm::quat camera = engine::Camera::main()->transform()->rotation();
    EXPECT_GT(std::abs(glm::dot(popup->rewardUsing[0]->transform()->rotation(), camera)), 0.9999f);

    RunSeconds(1.8f);
    EXPECT_EQ(popup->rewardUsing.size(), 3u);
    for (const auto& label : popup->rewardUsing) EXPECT_TRUE(label->gameObject()->activeSelf());
    RunSeconds(0.3f);
    EXPECT_TRUE(popup->rewardUsing.empty());
    ASSERT_EQ(popup->rewardPool.size(), 3u);
    for (const auto& label : popup->rewardPool) EXPECT_FALSE(label->gameObject()->activeSelf());

    // The next ticket takes a free label: nothing new is made.
    teacups->ReceiveTicketPrice(SuperBigFloat(1500), nullptr);
    EXPECT_EQ(popup->transform()->childCount(), 3);
    ASSERT_EQ(popup->rewardUsing.size(), 1u);
    EXPECT_EQ(popup->rewardPool.size(), 2u);
    EXPECT_EQ(Shown(0), "1.5K");
    EXPECT_TRUE(popup->rewardUsing[0]->gameObject()->activeSelf());
    EXPECT_NEAR(popup->rewardUsing[0]->transform()->position().x, teacups->transactionPosition->position().x,
                1e-4f);
}
