#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ProcessRegistry.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/UIWidgets.h"
#include "ui/SmallNotification.h"

using engine::GameObject;

namespace {

struct UiComponents : ::testing::Test {
    void TearDown() override { engine::ProcessRegistry::ResetAll(); }
    void Run(float seconds, float dt = 1.0f / 50) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) engine.Tick(dt);
    }
    static std::vector<GameObject*> Children(GameObject* parent, int count) {
        std::vector<GameObject*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(GameObject::Create("Child" + std::to_string(i), &parent->transform()));
        return out;
    }
    static std::string Shown(const std::vector<GameObject*>& objects) {
        std::string s;
        for (GameObject* go : objects) s += go->activeSelf() ? '1' : '0';
        return s;
    }
    engine::Engine engine;
};

}  // namespace

TEST_F(UiComponents, BadgeShowsItsCountOrAMark) {
    GameObject* go = GameObject::Create("QuestButton");
    GameObject* badge = GameObject::Create("Badge", &go->transform());
    auto* note = go->AddComponent<SmallNotification>();
    note->objToSetActive = badge;
    note->notificationCountText = badge->AddComponent<engine::Text>();
    struct Case {
        bool isOn;
        int count;
        bool shown;
        const char* text;
    } cases[] = {{true, 0, true, "!"}, {true, 3, true, "3"}, {true, -2, true, "!"}, {false, 5, false, "5"}};
    for (const Case& c : cases) {
        note->SetNotification(c.isOn, c.count);
        EXPECT_EQ(badge->activeSelf(), c.shown) << c.count;
        EXPECT_EQ(note->notificationCountText->text, c.text) << c.count;
    }
}
