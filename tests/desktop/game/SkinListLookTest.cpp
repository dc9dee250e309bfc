// A ride's skin list as the window draws it: five entries fit the view, a longer list is
// clipped to it and scrolls down to its last entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/desktop/render/UiLayout.h"
#include "data/StructuresData.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "park/Structures.h"
#include "rewards/SkinsPanel.h"
#include "rewards/SkinsSelect.h"
#include "tests/desktop/game/GameFixture.h"

namespace {

using desktop::UiLayout;
using desktop::UiNode;
using engine::GameObject;
using engine::UIRect;

constexpr glm::vec2 kScreen{1280, 720};

class SkinListLookTest : public isle_test::GameFixture {};

// How much of the node the view lets through, in pixels of height.
float ShownHeight(const UiNode& n) {
    return std::max(0.0f, std::min(n.rect.max.y, n.clip.max.y) - std::max(n.rect.min.y, n.clip.min.y));
}

}  // namespace

TEST_F(SkinListLookTest, SevenSkinsShowFiveAtATimeAndScrollToTheLast) {
    Launch("park_everything.json");
    GameObject* ui = GameObject::Find("UI");
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(GameObject::Find("UI/MainMenu/bottomWidget/MoreButtons/skinsButton")
                    ->GetComponent<engine::Button>()
                    ->Click());
    Run(1.0f);
    auto* panel = GameObject::Find("UI/SkinsPanel")->GetComponent<SkinsPanel>();
    SkinsSelect* carousel = nullptr;
    SkinsSelect* teacups = nullptr;
    for (const auto& m : panel->skinsSelectors) {
        if (!m || !m->structures) continue;
        const std::string& uid = m->structures->GetStructureData().uniqueID;
        if (uid == "ST00") carousel = m.get();
        if (uid == "ST01") teacups = m.get();
    }
    ASSERT_TRUE(carousel && teacups);
    // The shipped rides have four skins at most: lend the planes the teacups' three.
    std::vector<StructuresSkinsData*>& skins = carousel->structures->GetStructureData().skinsDatas;
    const std::vector<StructuresSkinsData*> own = skins;
    for (StructuresSkinsData* s : teacups->structures->GetStructureData().skinsDatas) skins.push_back(s);
    ASSERT_EQ(skins.size(), 7u);
    ASSERT_TRUE(carousel->tapButton->Click());
    Run(1.0f);
    skins = own;  // the design record is shared by the whole process

    GameObject* content = GameObject::Find("UI/SkinsPanel/Body/ListPanel/Content");
    ASSERT_NE(content, nullptr);
    auto* scroll = content->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    std::vector<GameObject*> entries;
    for (engine::Transform* t : content->transform().children()) entries.push_back(t->gameObject());
    ASSERT_EQ(entries.size(), 7u);

    struct Case {
        float position;  // 1 = top
        int firstFullyShown;
        int lastFullyShown;
    };
    for (const Case c : {Case{1.0f, 0, 4}, Case{0.0f, 2, 6}}) {
        SCOPED_TRACE(c.position);
        scroll->verticalNormalizedPosition = c.position;
        UiLayout layout;
        layout.AddScreenCanvas(*ui, kScreen);
        const int view = layout.IndexOf(content);
        ASSERT_GE(view, 0);
        EXPECT_GT(layout.nodes()[static_cast<size_t>(view)].scrollOverflow.y, 0.0f);
        for (int i = 0; i < 7; ++i) {
            const int at = layout.IndexOf(entries[static_cast<size_t>(i)]);
            ASSERT_GE(at, 0) << i;
            const UiNode& n = layout.nodes()[static_cast<size_t>(at)];
            const bool full = i >= c.firstFullyShown && i <= c.lastFullyShown;
            if (full) {
                EXPECT_NEAR(ShownHeight(n), n.rect.size().y, 0.5f) << i;
            } else {
                EXPECT_LT(ShownHeight(n), n.rect.size().y - 0.5f) << i;
            }
        }
    }
}
