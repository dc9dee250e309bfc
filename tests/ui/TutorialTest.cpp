// The guided first play on the small park: a new player's eight steps, each on its own
// event or button, and a returning player's start, which ends the tutorial at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Database.h"
#include "data/DesignData.h"
#include "data/GameData.h"
#include "data/GameDataController.h"
#include "data/StructuresData.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/CutoutOverlay.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/UIWidgets.h"
#include "park/PurchaseMe.h"
#include "park/Structures.h"
#include "tests/park/ParkFixture.h"
#include "ui/Camera_PitchZoom_DragRotate.h"
#include "ui/TutorialManager.h"
#include "ui/UI_ChildCycling.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"

namespace {

using engine::GameObject;

bool Shown(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go && go->activeInHierarchy();
}

class TutorialTest : public isle_test::ParkFixture {
protected:
    void Start(const std::string& saveText) {
        Launch(saveText);
        done_ = TutorialManager::onTuturialDone.Subscribe([this] { ++done; });
        funnel_ = TutorialManager::onTutorialProcess.Subscribe(
            [this](const std::string& number, const std::string& name, const std::string& playTime) {
                funnel.push_back(number + " " + name);
                playTimes.push_back(playTime);
            });
        RunSeconds(3.0f);  // loading, spawn and the panels' prewarm
    }

    static TutorialManager* Tutorial() {
        return GameObject::Find("Tutorial")->GetComponent<TutorialManager>();
    }
    static Structures* Ride(const std::string& uid) {
        return GameObject::Find("WorldSpawn/TestWorld/Island0/" + uid)->GetComponent<Structures>();
    }
    static bool SignShown(const std::string& uid) {
        return Ride(uid)->purchaseMe->gameObject()->activeSelf();
    }
    static int Page() { return Tutorial()->tutorialPages->currentPageIndex; }
    static bool PageShown(int i) { return Shown("Tutorial/Pages/Page" + std::to_string(i)); }
    static ::GameData::Data& Tuning() { return DesignData::gameData().data; }
    void Step(float seconds = 0.1f) { RunSeconds(seconds); }

    int done = 0;
    std::vector<std::string> funnel;
    std::vector<std::string> playTimes;
    engine::Subscription done_, funnel_;
};

const char* kMenuTop = "UI/MainMenu/topWidget";
const char* kMenuBottom = "UI/MainMenu/bottomWidget";

}  // namespace

TEST_F(TutorialTest, AReturningPlayersStartEndsItAtOnceWithTheParkAsItWas) {
    Start(isle_test::kReturningSave);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(TutorialManager::inTutorial.get());
    EXPECT_TRUE(funnel.empty());
    EXPECT_TRUE(Shown(kMenuTop));
    EXPECT_TRUE(Shown(kMenuBottom));
    EXPECT_FALSE(Shown("Tutorial"));
    EXPECT_TRUE(Tuning().isSpawnBoat);
    EXPECT_FALSE(Tuning().isPauseAutomaticFacility);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->transform()->parent(), nullptr);  // not on the tutorial's camera holder
    EXPECT_TRUE(camera->gameObject()->GetComponent<Camera_PitchZoom_DragRotate>()->enabled());
    EXPECT_TRUE(Shown("UI/MainMenu/bottomWidget/MoreButtons"));
}

TEST_F(TutorialTest, ANewPlayerWalksEightStepsEachOnItsOwnEvent) {
    Start("");
    TutorialManager* t = Tutorial();
    ASSERT_TRUE(TutorialManager::inTutorial.get());
    // 1. Welcome: the park is held still and everything but the page is put away.
    EXPECT_EQ(t->CurrentStep(), 0);
    EXPECT_TRUE(PageShown(0));
    EXPECT_FALSE(Shown(kMenuTop));
    EXPECT_FALSE(Shown(kMenuBottom));
    EXPECT_FALSE(Shown("UI/MainMenu/bottomWidget/MoreButtons"));
    EXPECT_FALSE(Tuning().isSpawnBoat);
    EXPECT_FALSE(t->cameraController->enabled());
    EXPECT_EQ(engine::Camera::main()->transform()->parent(), t->cameraHolder.get());
    EXPECT_FALSE(SignShown("ST00"));
    EXPECT_FALSE(SignShown("PR00"));
    ASSERT_TRUE(t->welcome_ok_button->Click());
    Step();

    // 2. The first ride's sign; rides now run only while tapped. Any purchase ends the step,
    // after the camera has turned to the pier.
    EXPECT_EQ(t->CurrentStep(), 1);
    EXPECT_TRUE(PageShown(1));
    EXPECT_TRUE(SignShown("ST00"));
    EXPECT_FALSE(SignShown("PR00"));
    EXPECT_TRUE(Tuning().isPauseAutomaticFacility);
    Structures::onPurchaseSuccess.Invoke();
    Step();
    EXPECT_FALSE(PageShown(1));
    EXPECT_EQ(t->camAnimator->GetCurrentAnimatorStateInfo().name, TutorialManager::kCameraToPierClip);
    EXPECT_EQ(t->CurrentStep(), 1);
    Step(2.5f);

    // 3. The pier.
    EXPECT_EQ(t->CurrentStep(), 2);
    EXPECT_TRUE(PageShown(2));
    EXPECT_TRUE(SignShown("PR00"));
    Structures::onPurchaseSuccess.Invoke();
    Step();

    // 4. The park-ready page, then 5: one boat, and the camera moves on; no page.
    EXPECT_EQ(t->CurrentStep(), 3);
    EXPECT_TRUE(PageShown(3));
    std::vector<float> boats;
    auto boat = GameDataController::onForceSpawnBoat.Subscribe([&](float d) { boats.push_back(d); });
    ASSERT_TRUE(t->themeParkReady_ok_button->Click());
    Step();
    EXPECT_EQ(t->CurrentStep(), 4);
    EXPECT_EQ(boats, std::vector<float>{22.0f});
    EXPECT_EQ(Page(), 3);
    EXPECT_FALSE(PageShown(3));

    // 5-6. The first ride starts and later lets its visitor go.
    Structures* ride = Ride("ST00");
    ride->onAction.Invoke();
    Step();
    EXPECT_EQ(t->CurrentStep(), 5);
    EXPECT_TRUE(PageShown(4));
    ride->onReleaseVisitor.Invoke();
    Step();

    // 7. The lower half of the menu, with only the upgrade button to tap; the first ride's
    // card is the next thing the overlay lets through.
    EXPECT_EQ(t->CurrentStep(), 6);
    EXPECT_FALSE(Tuning().isPauseAutomaticFacility);
    EXPECT_TRUE(PageShown(5));
    EXPECT_TRUE(Shown(kMenuBottom));
    EXPECT_FALSE(Shown(kMenuTop));
    UpgradeButton* card = t->upgradePanel->GetPlaneUpgradeCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(t->unmaskUpgradeButton->target.get(), card->gameObject());
    ASSERT_TRUE(t->UpgradePanel_button->Click());
    Step();

    // 8. Five level changes counted from the start of the step end it at once.
    EXPECT_EQ(t->CurrentStep(), 7);
    EXPECT_TRUE(Shown(kMenuTop));
    EXPECT_FALSE(t->UpgradePanel_ScrollRect->vertical);
    StructuresData* data = DesignData::database().GetStructuresData("ST00");
    for (int i = 0; i < 4; ++i) StructuresData::onStructureLevelChanged.Invoke(data);
    Step();
    EXPECT_TRUE(TutorialManager::inTutorial.get());
    EXPECT_EQ(t->upgradeProgressText->text, "4/5");
    StructuresData::onStructureLevelChanged.Invoke(data);
    Step();

    EXPECT_FALSE(TutorialManager::inTutorial.get());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(funnel,
              (std::vector<std::string>{"01 Welcome", "02 BuildStructure", "03 BuildPier",
                                        "04 ThemeParkReady", "05 VisitorEnterStructure",
                                        "06 VisitorExitStructure", "07 OpenUpgradePanel", "08 Upgrade"}));
    // The play time of this start in whole seconds, as text.
    EXPECT_EQ(playTimes.front(), "3");
    EXPECT_EQ(playTimes.back(), "6");
    EXPECT_TRUE(save().data.isTutorialSuccess);
    EXPECT_NE(engine::PlayerPrefs::GetString(PlayerSave::kSaveKey).find(R"("isTutorialSuccess":true)"),
              std::string::npos);
    EXPECT_FALSE(Shown("Tutorial"));
    EXPECT_TRUE(t->UpgradePanel_ScrollRect->vertical);
    EXPECT_TRUE(t->cameraController->enabled());
    EXPECT_TRUE(Tuning().isSpawnBoat);
    EXPECT_TRUE(Shown("UI/MainMenu/bottomWidget/MoreButtons"));
}

TEST_F(TutorialTest, StartingItAgainWhileItRunsDoesNothing) {
    engine::LogCapture log;
    Start("");
    Tutorial()->TriggerStartTutorial();
    Step();
    EXPECT_EQ(log.Count("TutorialManager: Welcome"), 1);
    EXPECT_EQ(Tutorial()->CurrentStep(), 0);
}

TEST_F(TutorialTest, OnAFinishedSaveTheWelcomeNeverFinishesUntilSkipped) {
    Start(isle_test::kReturningSave);
    TutorialManager* t = Tutorial();
    t->Init();
    Step(2.0f);
    EXPECT_TRUE(TutorialManager::inTutorial.get());
    EXPECT_EQ(t->CurrentStep(), 0);
    EXPECT_TRUE(funnel.empty());
    EXPECT_TRUE(Shown(kMenuTop));  // the step ended before putting the menu away
    t->SkipTutorial();
    EXPECT_FALSE(TutorialManager::inTutorial.get());
    EXPECT_EQ(done, 2);
}
