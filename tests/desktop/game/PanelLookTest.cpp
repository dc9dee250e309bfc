// What a shown panel looks like on screen: nothing of the park or of a panel beneath it
// shows through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/desktop/render/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "tests/desktop/game/GameFixture.h"
#include "ui/UI_Panel.h"

namespace {

using desktop::UiLayout;
using desktop::UiNode;
using engine::UIRect;
using isle_test::Inside;
using isle_test::Overlap;

constexpr glm::vec2 kScreen{1280, 720};

class PanelLookTest : public isle_test::GameFixture {};

float Opacity(const UiNode& n) {
    const engine::Image* image = n.image.get();
    return image ? image->color.a * n.alpha : 0.0f;
}

}  // namespace

// Every part a panel draws lies on an opaque background of the same panel: its body, or
// a part of it that is opaque itself.
TEST_F(PanelLookTest, EveryShownPanelCoversWhatLiesBehindIt) {
    Launch("park_everything.json");
    engine::GameObject* ui = engine::GameObject::Find("UI");
    ASSERT_NE(ui, nullptr);
    int checked = 0;
    for (UI_Panel* panel : ui->GetComponentsInChildren<UI_Panel>(true)) {
        if (!panel->panel) continue;
        SCOPED_TRACE(panel->panelName);
        panel->Show();
        UiLayout layout;
        layout.AddScreenCanvas(*ui, kScreen);
        const int body = layout.IndexOf(panel->panel.get());
        ASSERT_GE(body, 0);
        EXPECT_FLOAT_EQ(Opacity(layout.nodes()[static_cast<size_t>(body)]), 1.0f);
        for (size_t i = static_cast<size_t>(body) + 1; i < layout.nodes().size(); ++i) {
            const UiNode& n = layout.nodes()[i];
            int up = n.parent;
            while (up >= 0 && up != body) up = layout.nodes()[static_cast<size_t>(up)].parent;
            if (up != body || !n.image || Opacity(n) <= 0.0f) continue;
            // Only what shows of it: a list clips its cards.
            UIRect shown{glm::max(n.rect.min, n.clip.min), glm::min(n.rect.max, n.clip.max)};
            if (shown.size().x <= 0.0f || shown.size().y <= 0.0f) continue;
            bool covered = false;
            for (int a = n.parent; a >= body && !covered;
                 a = a == body ? -1 : layout.nodes()[static_cast<size_t>(a)].parent) {
                const UiNode& under = layout.nodes()[static_cast<size_t>(a)];
                covered = Opacity(under) >= 1.0f && Inside(shown, under.rect);
            }
            EXPECT_TRUE(covered) << n.object->name() << " is not on an opaque part of its panel";
            ++checked;
        }
        panel->Hide();
    }
    EXPECT_GT(checked, 20);
}
