// The task entries as the window draws them: the goal and its bar stay clear of the reward
// button (or the finished mark) beside them, and every part lies within its entry.
#include <gtest/gtest.h>

#include <string>

#include "app/desktop/render/UiLayout.h"
#include "engine/GameObject.h"
#include "tests/desktop/game/GameFixture.h"
#include "ui/UI_Panel.h"

namespace {

using engine::UIRect;
using isle_test::Inside;
using isle_test::Overlap;

class TaskEntryLookTest : public isle_test::GameFixture {};

}  // namespace

TEST_F(TaskEntryLookTest, TheGoalAndItsBarStayClearOfTheRewardButton) {
    Launch("park_everything.json");
    engine::GameObject::Find("UI/TaskPanel")->GetComponent<UI_Panel>()->Show();
    const char* rewards[] = {"ReadyButton", "NotReadyButton", "MaxLevel"};
    // Each of the three looks in turn, as an entry shows one at a time.
    for (const char* shown : rewards) {
        SCOPED_TRACE(shown);
        for (const char* uid : {"AC0001", "AC0002", "AC0003", "AC0004"}) {
            for (const char* reward : rewards) {
                const std::string path = std::string("UI/TaskPanel/Body/List/") + uid + "/" + reward;
                engine::GameObject::Find(path)->SetActive(reward == shown);
            }
        }
        desktop::UiLayout layout;
        layout.AddScreenCanvas(*engine::GameObject::Find("UI"), {1280, 720});
        auto rect = [&](const std::string& path) {
            const int at = layout.IndexOf(engine::GameObject::Find(path));
            EXPECT_GE(at, 0) << path << " is not laid out";
            return at >= 0 ? layout.nodes()[static_cast<size_t>(at)].rect : UIRect{};
        };
        for (const char* uid : {"AC0001", "AC0002", "AC0003", "AC0004"}) {
            SCOPED_TRACE(uid);
            const std::string entry = std::string("UI/TaskPanel/Body/List/") + uid;
            const UIRect box = rect(entry);
            const UIRect r = rect(entry + "/" + shown);
            EXPECT_TRUE(Inside(r, box));
            for (const char* goal : {"/Icon", "/Name", "/Process", "/ProcessText"}) {
                const UIRect g = rect(entry + goal);
                EXPECT_TRUE(Inside(g, box)) << goal;
                EXPECT_FALSE(Overlap(g, r)) << goal << " lies under the button";
            }
        }
    }
}
