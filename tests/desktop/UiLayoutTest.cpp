#include <gtest/gtest.h>

#include "app/desktop/render/DemoPanels.h"
#include "app/desktop/render/UiLayout.h"
#include "app/desktop/render/UiRenderer.h"
#include "engine/CutoutOverlay.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

using desktop::DemoPanels;
using desktop::UiLayout;
using desktop::UiNode;
using engine::GameObject;
using engine::UIRect;

namespace {

constexpr glm::vec2 kScreen{800, 600};

class UiLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->Stretch();
        canvas->AddComponent<engine::Canvas>();
    }
    UiLayout Build() {
        UiLayout layout;
        layout.AddCanvas(*canvas, {glm::vec2(0), kScreen}, glm::vec2(0), 1.0f);
        return layout;
    }
    const UiNode* NodeOf(const UiLayout& l, const GameObject* go) {
        int i = l.IndexOf(go);
        return i < 0 ? nullptr : &l.nodes()[static_cast<size_t>(i)];
    }
    static void ExpectRect(const UIRect& r, glm::vec2 min, glm::vec2 max) {
        EXPECT_NEAR(r.min.x, min.x, 1e-3f);
        EXPECT_NEAR(r.min.y, min.y, 1e-3f);
        EXPECT_NEAR(r.max.x, max.x, 1e-3f);
        EXPECT_NEAR(r.max.y, max.y, 1e-3f);
    }

    engine::Engine engine;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(UiLayoutTest, RectanglesAreTheWidgetsScreenRectangles) {
    GameObject* panel =
        DemoPanels::Widget("Panel", &canvas->transform(), {1, 0.5f}, {-20, 0}, {300, 400}, {1, 0.5f});
    GameObject* inner = DemoPanels::Fill("Inner", &panel->transform(), 10);
    GameObject* badge = DemoPanels::Widget("Badge", &inner->transform(), {0, 1}, {5, -5}, {50, 20}, {0, 1});
    GameObject* plain = GameObject::Create("NoRect", &badge->transform());  // takes its parent's rectangle
    UiLayout layout = Build();
    for (GameObject* go : {panel, inner, badge}) {
        SCOPED_TRACE(go->name());
        UIRect expected = go->GetComponent<engine::RectTransform>()->ScreenRect(kScreen);
        const UiNode* n = NodeOf(layout, go);
        ASSERT_NE(n, nullptr);
        ExpectRect(n->rect, expected.min, expected.max);
    }
    ExpectRect(NodeOf(layout, panel)->rect, {480, 100}, {780, 500});
    ExpectRect(NodeOf(layout, plain)->rect, NodeOf(layout, badge)->rect.min, NodeOf(layout, badge)->rect.max);
    EXPECT_EQ(NodeOf(layout, badge)->parent, layout.IndexOf(inner));
}

TEST_F(UiLayoutTest, HiddenObjectsAreLeftOutAndCanvasGroupsFadeAndStopClicks) {
    GameObject* back = DemoPanels::Fill("Back", &canvas->transform());
    DemoPanels::AddImage(back, {1, 1, 1, 1});
    GameObject* hidden = DemoPanels::Fill("Hidden", &canvas->transform());
    DemoPanels::AddImage(hidden, {1, 0, 0, 1});
    hidden->SetActive(false);
    GameObject* faded = DemoPanels::Widget("Faded", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* group = faded->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.5f;
    GameObject* child = DemoPanels::Fill("Child", &faded->transform());
    child->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    DemoPanels::AddImage(child, {0, 0, 1, 1});

    UiLayout layout = Build();
    EXPECT_EQ(layout.IndexOf(hidden), -1);
    EXPECT_FLOAT_EQ(NodeOf(layout, child)->alpha, 0.25f);
    EXPECT_EQ(layout.HitTest({400, 300}), layout.IndexOf(child));

    // A group that does not block lets the click through to what lies beneath.
    group->blocksRaycasts = false;
    layout = Build();
    EXPECT_EQ(layout.HitTest({400, 300}), layout.IndexOf(back));
    // An image that is no raycast target is not hit either.
    back->GetComponent<engine::Image>()->raycastTarget = false;
    layout = Build();
    EXPECT_EQ(layout.HitTest({400, 300}), -1);
}

TEST_F(UiLayoutTest, LayoutGroupsStackChildrenAndScrollViewsMoveAndClipThem) {
    GameObject* list =
        DemoPanels::Widget("List", &canvas->transform(), {0, 0}, {100, 100}, {300, 200}, {0, 0});
    DemoPanels::AddImage(list, {1, 1, 1, 1});
    GameObject* content = GameObject::Create("Content", &list->transform());
    auto* rt = content->AddComponent<engine::RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 0};
    auto* group = content->AddComponent<engine::LayoutGroup>();
    group->spacing = 10;
    group->padding = 5;
    group->controlChildSize = true;
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    std::vector<GameObject*> cards;
    for (int i = 0; i < 5; ++i) {
        GameObject* card = GameObject::Create("Card", &content->transform());
        card->AddComponent<engine::RectTransform>()->sizeDelta = {0, 60};
        card->AddComponent<engine::Button>();
        cards.push_back(card);
    }
    GameObject* gone = GameObject::Create("Gone", &content->transform());
    gone->AddComponent<engine::RectTransform>()->sizeDelta = {0, 500};
    gone->SetActive(false);  // hidden children take no room

    // At the top: the first card sits under the padding, full width less the padding.
    UiLayout layout = Build();
    ExpectRect(NodeOf(layout, cards[0])->rect, {105, 235}, {395, 295});
    ExpectRect(NodeOf(layout, cards[1])->rect, {105, 165}, {395, 225});
    // Content is 5 * 60 + 4 * 10 + 2 * 5 = 350 high in a 200-high view.
    EXPECT_FLOAT_EQ(NodeOf(layout, list)->scrollOverflow.y, 150.0f);
    // The third card reaches below the view: only its visible part takes clicks.
    ExpectRect(NodeOf(layout, cards[2])->rect, {105, 95}, {395, 155});
    EXPECT_EQ(layout.HitTest({200, 105}), layout.IndexOf(cards[2]));
    EXPECT_EQ(layout.HitTest({200, 97}), -1);

    // At the bottom: the last card ends on the padding above the view's bottom edge.
    scroll->verticalNormalizedPosition = 0.0f;
    layout = Build();
    ExpectRect(NodeOf(layout, cards[4])->rect, {105, 105}, {395, 165});
    EXPECT_EQ(layout.HitTest({200, 290}), layout.IndexOf(cards[2]));
    EXPECT_EQ(layout.ScrollAt(layout.IndexOf(cards[2])), layout.IndexOf(list));
}

TEST_F(UiLayoutTest, WorldCanvasUnitsMapThroughOriginAndScale) {
    GameObject* sign = GameObject::Create("Sign");
    sign->AddComponent<engine::RectTransform>()->sizeDelta = {100, 40};
    GameObject* price =
        DemoPanels::Widget("Price", &sign->transform(), {1, 0.5f}, {0, 0}, {20, 10}, {1, 0.5f});
    UiLayout layout;
    layout.AddCanvas(*sign, {{-50, -20}, {50, 20}}, {400, 300}, 2.0f);
    ExpectRect(layout.nodes()[0].rect, {300, 260}, {500, 340});
    ExpectRect(NodeOf(layout, price)->rect, {460, 290}, {500, 310});
    EXPECT_FLOAT_EQ(NodeOf(layout, price)->scale, 2.0f);
}

TEST(UiLayoutRows, DropdownListOpensBelowOrAboveWhenNoRoom) {
    auto below = UiLayout::DropdownRows({{10, 300}, {110, 340}}, 3);
    ASSERT_EQ(below.size(), 3u);
    EXPECT_FLOAT_EQ(below[0].max.y, 300);
    EXPECT_FLOAT_EQ(below[2].min.y, 180);
    auto above = UiLayout::DropdownRows({{10, 20}, {110, 60}}, 3);
    EXPECT_FLOAT_EQ(above[0].min.y, 60);
    EXPECT_FLOAT_EQ(above[2].max.y, 180);
}

TEST_F(UiLayoutTest, AScrollViewCanBeItsOwnContent) {
    GameObject* list =
        DemoPanels::Widget("List", &canvas->transform(), {0, 0}, {100, 100}, {300, 200}, {0, 0});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->content = list;
    list->AddComponent<engine::LayoutGroup>()->controlChildSize = true;
    std::vector<GameObject*> cards;
    for (int i = 0; i < 5; ++i) {
        GameObject* card = GameObject::Create("Card", &list->transform());
        card->AddComponent<engine::RectTransform>()->sizeDelta = {0, 100};
        card->AddComponent<engine::Button>();
        cards.push_back(card);
    }
    UiLayout layout = Build();
    EXPECT_FLOAT_EQ(NodeOf(layout, list)->scrollOverflow.y, 300.0f);
    ExpectRect(NodeOf(layout, cards[0])->rect, {100, 200}, {400, 300});
    EXPECT_EQ(layout.HitTest({200, 50}), -1);  // the third card hangs below the view, clipped

    scroll->verticalNormalizedPosition = 0.0f;
    layout = Build();
    ExpectRect(NodeOf(layout, cards[4])->rect, {100, 100}, {400, 200});
    EXPECT_EQ(layout.HitTest({200, 150}), layout.IndexOf(cards[4]));
    EXPECT_EQ(layout.HitTest({200, 250}), layout.IndexOf(cards[3]));
}

// The tutorial's dimming overlay: taps pass only where its target shows, with its padding; a
// target that is not shown leaves nothing clear.
TEST_F(UiLayoutTest, ACutoutOverlayLetsTapsThroughOnlyOverItsTarget) {
    GameObject* card = DemoPanels::Widget("Card", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    card->AddComponent<engine::Button>();
    GameObject* other = DemoPanels::Widget("Other", &canvas->transform(), {0, 0}, {0, 0}, {100, 100}, {0, 0});
    other->AddComponent<engine::Button>();
    GameObject* dim = DemoPanels::Fill("Dim", &canvas->transform());
    auto* overlay = dim->AddComponent<engine::CutoutOverlay>();
    overlay->target = card;
    overlay->padding = 10;
    GameObject* hint = DemoPanels::Widget("Hint", &dim->transform(), {0.5f, 1}, {0, -50}, {300, 60});
    hint->AddComponent<engine::Button>();  // the page's own button, over the overlay

    UiLayout layout = Build();
    const UiNode* node = NodeOf(layout, dim);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->hasHole);
    ExpectRect(node->hole, {290, 240}, {510, 360});
    EXPECT_EQ(layout.HitTest({400, 300}), layout.IndexOf(card));
    EXPECT_EQ(layout.HitTest({295, 245}), -1);                 // the padding is clear but holds nothing
    EXPECT_EQ(layout.HitTest({50, 50}), layout.IndexOf(dim));  // the other button is covered
    EXPECT_EQ(layout.HitTest({400, 520}), layout.IndexOf(hint));

    card->SetActive(false);
    layout = Build();
    EXPECT_FALSE(NodeOf(layout, dim)->hasHole);
    EXPECT_EQ(layout.HitTest({400, 300}), layout.IndexOf(dim));
}

// A panel body too big for the room it stands in is drawn smaller, with all it holds, and
// is hit where it is drawn; one that fits keeps its size.
TEST_F(UiLayoutTest, AShrinkToFitRectangleAndItsSubtreeShrinkInsideTheParent) {
    GameObject* room =
        DemoPanels::Widget("Room", &canvas->transform(), {0, 0}, {100, 100}, {400, 300}, {0, 0});
    GameObject* body = DemoPanels::Widget("Body", &room->transform(), {0.5f, 0.5f}, {0, 0}, {300, 600});
    body->GetComponent<engine::RectTransform>()->shrinkToFit = true;
    GameObject* close = DemoPanels::Widget("Close", &body->transform(), {1, 1}, {-30, -30}, {40, 40});
    close->AddComponent<engine::Button>();
    GameObject* small = DemoPanels::Widget("Small", &room->transform(), {0, 0}, {10, 10}, {50, 50}, {0, 0});
    small->GetComponent<engine::RectTransform>()->shrinkToFit = true;

    UiLayout layout = Build();
    // Half size to fit 300 high: 150 x 300, centred in the room.
    ExpectRect(NodeOf(layout, body)->rect, {225, 100}, {375, 400});
    // The close button keeps its place in the body, at half size.
    ExpectRect(NodeOf(layout, close)->rect, {350, 375}, {370, 395});
    EXPECT_FLOAT_EQ(NodeOf(layout, close)->scale, 0.5f);
    EXPECT_EQ(layout.HitTest({360, 385}), layout.IndexOf(close));
    ExpectRect(NodeOf(layout, small)->rect, {110, 110}, {160, 160});
    // The engine's own screen rectangles agree with what is drawn.
    for (GameObject* go : {body, close, small}) {
        SCOPED_TRACE(go->name());
        UIRect r = go->GetComponent<engine::RectTransform>()->ScreenRect(kScreen);
        ExpectRect(r, NodeOf(layout, go)->rect.min, NodeOf(layout, go)->rect.max);
    }

    // Wider than the room as well as taller: the tighter side decides, and a body pushed
    // off-centre is brought back inside.
    body->GetComponent<engine::RectTransform>()->sizeDelta = {800, 300};
    body->GetComponent<engine::RectTransform>()->anchoredPosition = {300, 0};
    layout = Build();
    ExpectRect(NodeOf(layout, body)->rect, {100, 175}, {500, 325});
}

TEST_F(UiLayoutTest, OnlyAPlainOpaqueFullScreenImageCoversWhatIsUnderIt) {
    // Below the candidate, a panel: with a cover on top it is not drawn at all.
    DemoPanels::AddImage(DemoPanels::Widget("Panel", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 200}),
                         {1, 1, 1, 1});
    struct Case {
        const char* what;
        glm::vec4 color;
        std::string sprite;
        float margin;
        float fill;
        bool covers;
    };
    const Case cases[] = {
        {"an opaque plain full-screen image", {0.1f, 0.4f, 0.7f, 1}, "", 0, 1, true},
        {"a translucent one", {0.1f, 0.4f, 0.7f, 0.9f}, "", 0, 1, false},
        {"an icon drawn by code", {1, 1, 1, 1}, "icon_coin", 0, 1, false},
        {"one short of the edges", {1, 1, 1, 1}, "", 4, 1, false},
        {"a partly filled bar", {1, 1, 1, 1}, "", 0, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* cover = DemoPanels::Fill("Cover", &canvas->transform(), c.margin);
        engine::Image* image = DemoPanels::AddImage(cover, c.color, c.sprite);
        if (c.fill < 1) {
            image->type = engine::Image::Type::Filled;
            image->fillAmount = c.fill;
        }
        GameObject* label = DemoPanels::Widget("Over", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {50, 50});
        DemoPanels::AddImage(label, {0, 0, 0, 1});  // drawn over the cover: not a cover itself
        UiLayout layout = Build();
        EXPECT_EQ(desktop::UiRenderer::CoverIndex(layout, kScreen), c.covers ? layout.IndexOf(cover) : -1);
        engine.DestroyNow(cover);
        engine.DestroyNow(label);
    }
}
