// Every panel stands between the main menu's top bar and its bottom row at any window
// size the game runs in: no part of the menu covers a panel's title or close button,
// and a body too big for the room is drawn smaller rather than run under the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/render/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "scenes/UIBuild.h"
#include "tests/desktop/game/GameFixture.h"
#include "ui/UI_Panel.h"

namespace {

using desktop::UiLayout;
using desktop::UiNode;
using engine::UIRect;

// Stricter than the fixture's test of the same name: an overlap of any width counts, with no half
// pixel forgiven. Rectangles that only share an edge, one ending at x = 100 and the other starting
// there, do not overlap.
bool Overlap(const UIRect& a, const UIRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// A node with an image is judged by the image's colour alone; its text matters only when it has no
// image. Faded-out and zero-sized nodes draw nothing.
bool Draws(const UiNode& n) {
    if (n.alpha <= 0.001f || n.rect.size().x <= 0.0f || n.rect.size().y <= 0.0f) return false;
    if (const engine::Image* image = n.image.get()) return image->color.a > 0.0f;
    if (const engine::Text* text = n.text.get()) return !text->text.empty();
    return false;
}

// Climbs the parent indices until they turn negative at a root. A node counts as being under
// itself.
bool Under(const UiLayout& layout, int index, int ancestor) {
    for (int i = index; i >= 0; i = layout.nodes()[static_cast<size_t>(i)].parent) {
        if (i == ancestor) return true;
    }
    return false;
}

// What the menu draws under one of its halves.
std::vector<UIRect> Drawn(const UiLayout& layout, const char* path) {
    std::vector<UIRect> rects;
    // A negative index means this half is not laid out. The list then stays empty, which the
    // test's ASSERT_FALSE checks catch.
    const int half = layout.IndexOf(engine::GameObject::Find(path));
    for (size_t i = 0; i < layout.nodes().size(); ++i) {
        if (half >= 0 && Under(layout, static_cast<int>(i), half) && Draws(layout.nodes()[i]))
            rects.push_back(layout.nodes()[i].rect);
    }
    return rects;
}

class PanelSafeAreaTest : public isle_test::GameFixture {};

}  // namespace

TEST_F(PanelSafeAreaTest, PanelsStayClearOfTheMenuAtEveryWindowSize) {
    Launch("park_everything.json");
    engine::GameObject* ui = engine::GameObject::Find("UI");
    ASSERT_NE(ui, nullptr);
    auto* level = engine::GameObject::Find("UI/MainMenu/topWidget/ParkLevel/parkLevelText");
    ASSERT_NE(level, nullptr);
    // Shows that the saved park was really loaded, so the menu is measured with its real content.
    ASSERT_NE(level->GetComponent<engine::Text>()->text.find("30"), std::string::npos)
        << "the saved park is not shown";
    std::vector<UI_Panel*> panels;
    // The true argument takes in inactive children, as panels start out hidden. Those without a
    // body have nothing to measure.
    for (UI_Panel* panel : ui->GetComponentsInChildren<UI_Panel>(true)) {
        if (panel->panel) panels.push_back(panel);
    }
    ASSERT_GE(panels.size(), 5u);
    // All are shown together, so one layout for each window size serves every panel.
    for (UI_Panel* panel : panels) panel->Show();

    // Besides common sizes, the list holds a very wide window (3840x600) and a very tall one
    // (1024x2160), where width and height pull the canvas scale apart.
    const glm::vec2 sizes[] = {{1024, 600},  {1280, 720},  {1920, 1080}, {2560, 1080},
                               {1280, 1024}, {3840, 2160}, {3840, 600},  {1024, 2160}};
    for (glm::vec2 screen : sizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" +
                     std::to_string(static_cast<int>(screen.y)));
        UiLayout layout;
        layout.AddScreenCanvas(*ui, screen);
        const float scale = ui->GetComponent<engine::Canvas>()->ScaleFor(screen);
        // The strip heights are in canvas units and y grows upwards. At a scale of 1.5, a strip of
        // 100 units would take 150 pixels from its edge of the window.
        const float top = screen.y - uibuild::kMenuTop * scale, bottom = uibuild::kMenuBottom * scale;
        const std::vector<UIRect> topBar = Drawn(layout, "UI/MainMenu/topWidget");
        const std::vector<UIRect> bottomRow = Drawn(layout, "UI/MainMenu/bottomWidget");
        // Without these two checks an empty list would let the loops over the menu's parts pass
        // with nothing compared.
        ASSERT_FALSE(topBar.empty());
        ASSERT_FALSE(bottomRow.empty());
        // The strips the panels keep clear of hold all the menu draws.
        for (const UIRect& r : topBar) EXPECT_GE(r.min.y, top - 0.5f);
        for (const UIRect& r : bottomRow) EXPECT_LE(r.max.y, bottom + 0.5f);

        for (UI_Panel* panel : panels) {
            SCOPED_TRACE(panel->panelName);
            const int body = layout.IndexOf(panel->panel.get());
            ASSERT_GE(body, 0);
            const UIRect b = layout.nodes()[static_cast<size_t>(body)].rect;
            // The body must fit between the strips and the window's sides; half a pixel is allowed
            // for rounding.
            EXPECT_GE(b.min.y, bottom - 0.5f);
            EXPECT_LE(b.max.y, top + 0.5f);
            EXPECT_GE(b.min.x, -0.5f);
            EXPECT_LE(b.max.x, screen.x + 0.5f);
            // The title and the close buttons are each optional, but a panel with neither fails,
            // since nothing would be compared.
            std::vector<const engine::GameObject*> heads;
            if (engine::Transform* title = panel->panel->transform().Find("Title"))
                heads.push_back(title->gameObject());
            for (const auto& close : panel->closeButtons) {
                if (close) heads.push_back(close->gameObject());
            }
            ASSERT_FALSE(heads.empty());
            for (const engine::GameObject* head : heads) {
                const int at = layout.IndexOf(head);
                ASSERT_GE(at, 0) << head->name() << " is not laid out";
                const UIRect h = layout.nodes()[static_cast<size_t>(at)].rect;
                // Compares with each rectangle the menu draws, not with the strips, so this holds
                // even if a strip's height is set wrongly.
                for (const std::vector<UIRect>* menu : {&topBar, &bottomRow}) {
                    for (const UIRect& m : *menu)
                        EXPECT_FALSE(Overlap(h, m)) << head->name() << " is under the menu";
                }
            }
        }
    }
}
