/*
 * Drives the pointer router with mouse, wheel, key, text and touch events over a small canvas, and
 * checks whether the widgets or the game's input receive them. The fixture builds the canvas
 * afresh for each test and lays it out into the node list that the router gets with the pointer
 * calls. What the widgets take shows at once in their fields and callbacks, while what reaches the
 * game is read from the input object after Frame() has begun a new input frame. A test that
 * changes whether a widget is usable lays the canvas out again before the next click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/render/DemoPanels.h"
#include "app/desktop/render/PointerRouter.h"
#include "app/desktop/render/UiLayout.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

using desktop::DemoPanels;
using desktop::PointerRouter;
using desktop::UiLayout;
using engine::GameObject;
using engine::KeyCode;
using engine::TouchPhase;

namespace {

constexpr glm::vec2 kScreen{800, 600};
constexpr glm::vec2 kPark{600, 300};  // right half: no panel there

// A panel over the left half of the screen with one of each control.
class PointerRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->Stretch();
        canvas->AddComponent<engine::Canvas>();
        panel = DemoPanels::Widget("Panel", &canvas->transform(), {0, 0}, {0, 0}, {400, 600}, {0, 0});
        DemoPanels::AddImage(panel, {1, 1, 1, 1});
        engine::Transform* p = &panel->transform();
        // With the zero vectors around them, min is the widget's lower left corner in screen
        // coordinates, y growing upwards. Button at {50, 500} with size {100, 50} covers x 50 to
        // 150 and y 500 to 550, so the tests press its middle at {100, 525}.
        auto place = [&](const char* name, glm::vec2 min, glm::vec2 size) {
            return DemoPanels::Widget(name, p, {0, 0}, min, size, {0, 0});
        };
        GameObject* b = place("Button", {50, 500}, {100, 50});
        DemoPanels::AddImage(b, {0, 1, 0, 1});
        button = b->AddComponent<engine::Button>();
        button->onClick.Add([this] { ++clicks; });
        toggle = place("Toggle", {50, 440}, {200, 40})->AddComponent<engine::Toggle>();
        slider = place("Slider", {50, 380}, {200, 40})->AddComponent<engine::Slider>();
        input = place("Input", {50, 320}, {200, 40})->AddComponent<engine::InputField>();
        input->onEndEdit.Add([this](const std::string& t) { ended = t; });
        dropdown = place("Dropdown", {50, 260}, {200, 40})->AddComponent<engine::Dropdown>();
        dropdown->options = {"one", "two", "three"};

        // A list at the bottom: 100 high, with cards of 60 that are buttons.
        GameObject* list = place("List", {50, 20}, {300, 100});
        scroll = list->AddComponent<engine::ScrollRect>();
        GameObject* content = GameObject::Create("Content", &list->transform());
        auto* rt = content->AddComponent<engine::RectTransform>();
        // Pins the content to the list's top edge across its full width, with the pivot on that
        // edge, so added height grows downwards from y 120 (20 + 100). The cards bring no width of
        // their own, hence controlChildSize below.
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, 0};
        content->AddComponent<engine::LayoutGroup>()->controlChildSize = true;
        scroll->content = content;
        for (int i = 0; i < 5; ++i) {
            GameObject* card = GameObject::Create("Card", &content->transform());
            card->AddComponent<engine::RectTransform>()->sizeDelta = {0, 60};
            card->AddComponent<engine::Button>()->onClick.Add([this] { ++cardClicks; });
        }
        Relayout();
    }

    // Clears before adding, so the layout holds one copy of the canvas however often a test calls
    // this. Needed after a change of interactable, so that the nodes reflect the new state.
    void Relayout() {
        layout.Clear();
        layout.AddCanvas(*GameObject::Find("Canvas"), {glm::vec2(0), kScreen}, glm::vec2(0), 1.0f);
    }
    engine::Input& in() { return engine.input(); }
    void Frame() { in().BeginFrame(); }
    void Click(glm::vec2 p) {
        router.MouseButton(0, true, p, layout, in());
        router.MouseButton(0, false, p, layout, in());
    }

    // Declared first, so it is constructed before the layout and the router and destroyed after
    // them. It also exists by the time SetUp creates objects through static calls that name no
    // engine.
    engine::Engine engine;
    GameObject* panel = nullptr;
    engine::Button* button = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Slider* slider = nullptr;
    engine::InputField* input = nullptr;
    engine::Dropdown* dropdown = nullptr;
    engine::ScrollRect* scroll = nullptr;
    UiLayout layout;
    PointerRouter router;
    int clicks = 0;
    int cardClicks = 0;
    std::string ended;
};

}  // namespace

TEST_F(PointerRouterTest, PanelClicksStayOnThePanelsAndParkClicksReachTheGame) {
    Click({100, 525});
    EXPECT_EQ(clicks, 1);
    Click({300, 150});  // the panel's background: nothing happens, but it is still the panel
    Frame();
    EXPECT_FALSE(in().mouseButtonDown(0));
    EXPECT_FALSE(in().mouseButtonUp(0));

    Click(kPark);
    Frame();
    EXPECT_TRUE(in().mouseButtonDown(0));
    EXPECT_TRUE(in().mouseButtonUp(0));
    EXPECT_EQ(in().mousePosition(), kPark);
    EXPECT_EQ(clicks, 1);

    // Other buttons follow the same rule.
    router.MouseButton(1, true, {100, 100}, layout, in());
    router.MouseButton(1, false, {100, 100}, layout, in());
    router.MouseButton(1, true, kPark, layout, in());
    Frame();
    EXPECT_TRUE(in().mouseButtonDown(1));
    EXPECT_TRUE(in().mouseButton(1));
}

TEST_F(PointerRouterTest, OnlyAReleaseOverAUsableControlClicks) {
    router.MouseButton(0, true, {100, 525}, layout, in());
    // Leaves the button (x 50 to 150) but stays on the panel. The release at x 300 finds the
    // pointer outside the pressed button, so no click comes.
    router.MouseMove({300, 525}, layout, in());
    router.MouseButton(0, false, {300, 525}, layout, in());
    EXPECT_EQ(clicks, 0);

    button->interactable = false;
    Relayout();
    Click({100, 525});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(layout.nodes()[static_cast<size_t>(layout.IndexOf(button->gameObject()))].dimmed);

    button->interactable = true;
    panel->AddComponent<engine::CanvasGroup>()->interactable = false;
    Relayout();
    Click({100, 525});
    EXPECT_EQ(clicks, 0);
    Frame();
    EXPECT_FALSE(in().mouseButtonDown(0));  // a locked panel still keeps the click from the park
}

TEST_F(PointerRouterTest, TogglesFlipAndSlidersFollowThePointer) {
    bool told = false;
    toggle->onValueChanged.Add([&](bool on) { told = on; });
    Click({150, 460});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(told);

    // The slider spans x 50 to 250, so the value is (x - 50) / 200: x 100 gives 0.25 on the press
    // itself, and x 200 gives 0.75 on the move.
    router.MouseButton(0, true, {100, 400}, layout, in());
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    router.MouseMove({200, 400}, layout, in());
    EXPECT_FLOAT_EQ(slider->value, 0.75f);
    router.MouseMove({700, 100}, layout, in());  // dragging past the end holds it at the end
    // This point lies over the park, yet the slider that took the press keeps the pointer until
    // the release, so the game must see no button-up.
    router.MouseButton(0, false, {700, 100}, layout, in());
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    Frame();
    EXPECT_FALSE(in().mouseButtonUp(0));
}

// Hold-to-repeat needs the press itself: the button hears it go down, then on a release
// over it the click, then the press coming up; a release elsewhere or a drag of a list
// brings it up without a click.
TEST_F(PointerRouterTest, AHeldButtonHearsItsPressBeforeItsClickAndItsReleaseAfter) {
    std::vector<std::string> heard;
    auto down = button->onPointerDown.Subscribe([&] { heard.push_back("down"); });
    auto up = button->onPointerUp.Subscribe([&] { heard.push_back("up"); });
    auto click = button->onClick.Subscribe([&] { heard.push_back("click"); });
    router.MouseButton(0, true, {100, 525}, layout, in());
    EXPECT_EQ(heard, std::vector<std::string>{"down"});
    router.MouseButton(0, false, {100, 525}, layout, in());
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "click", "up"}));

    heard.clear();
    router.MouseButton(0, true, {100, 525}, layout, in());
    router.MouseMove({300, 525}, layout, in());
    router.MouseButton(0, false, {300, 525}, layout, in());
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));

    // A press that the window loses comes up too.
    heard.clear();
    router.MouseButton(0, true, {100, 525}, layout, in());
    // Reset ends the press with an up and no click, even though the pointer never left the button.
    router.Reset(in());
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));

    // A card of a list comes up as soon as the press turns into a scroll.
    engine::Button* card = GameObject::Find("Canvas/Panel/List/Content/Card")->GetComponent<engine::Button>();
    int cardUps = 0;
    auto cardUp = card->onPointerUp.Subscribe([&] { ++cardUps; });
    router.MouseButton(0, true, {200, 90}, layout, in());
    router.MouseMove({200, 110}, layout, in());
    EXPECT_EQ(cardUps, 1);
    router.MouseButton(0, false, {200, 110}, layout, in());
    EXPECT_EQ(cardUps, 1);
}

TEST_F(PointerRouterTest, ListsScrollByDragAndWheelWithoutClickingTheirCards) {
    // Five cards of 60 need at least 300 in a list 100 high. Without overflow there would be
    // nothing to scroll and the position checks below would mean nothing.
    ASSERT_GT(layout.nodes()[static_cast<size_t>(layout.IndexOf(scroll->gameObject()))].scrollOverflow.y,
              0.0f);
    Click({200, 90});
    EXPECT_EQ(cardClicks, 1);

    // Dragging the content up shows what is below.
    router.MouseButton(0, true, {200, 40}, layout, in());
    router.MouseMove({200, 60}, layout, in());
    router.MouseMove({200, 100}, layout, in());
    router.MouseButton(0, false, {200, 100}, layout, in());
    EXPECT_EQ(cardClicks, 1);
    // A position of 1 is the top of the content, and the drag of 60 units upwards lowers it. The
    // wheel step below raises it again.
    EXPECT_LT(scroll->verticalNormalizedPosition, 1.0f);
    float dragged = scroll->verticalNormalizedPosition;

    router.Wheel({0, 1}, {200, 60}, layout, in());
    EXPECT_GT(scroll->verticalNormalizedPosition, dragged);
    router.Wheel({0, 1}, kPark, layout, in());
    Frame();
    EXPECT_EQ(in().mouseScrollDelta(), glm::vec2(0, 1));
}

TEST_F(PointerRouterTest, InputFieldsTakeTheKeyboardUntilReturn) {
    router.Key(KeyCode::A, true, in());
    router.Key(KeyCode::A, false, in());
    Frame();
    EXPECT_TRUE(in().keyDown(KeyCode::A) || in().keyUp(KeyCode::A));

    Click({150, 340});
    EXPECT_TRUE(router.editingText());
    router.TextInput("Bo\xC3\xA9");
    // The last two bytes typed form one UTF-8 character, and one Backspace must take both away,
    // leaving "Bo". Letters enter the field through TextInput, so the A key adds nothing to the
    // text, and it is kept from the game as well.
    router.Key(KeyCode::Backspace, true, in());
    router.Key(KeyCode::A, true, in());
    Frame();
    EXPECT_EQ(input->text, "Bo");
    EXPECT_FALSE(in().keyDown(KeyCode::A));
    router.Key(KeyCode::Return, true, in());
    EXPECT_FALSE(router.editingText());
    EXPECT_EQ(ended, "Bo");

    // A click elsewhere also ends the edit.
    Click({150, 340});
    // The field kept "Bo" from the first edit, so this letter is appended to it and the park click
    // ends the edit with "Bob".
    router.TextInput("b");
    Click(kPark);
    EXPECT_EQ(ended, "Bob");
}

TEST_F(PointerRouterTest, DropdownsOpenAListAndTheNextClickPicks) {
    Click({150, 280});
    EXPECT_EQ(router.DrawState(0).openDropdown, dropdown->id());
    // Rows open below: the third row is 2 boxes under the dropdown.
    Click({150, 260 - 40 * 2 - 20});
    EXPECT_EQ(dropdown->value, 2);
    EXPECT_FALSE(router.DrawState(0).openDropdown);
    Frame();
    EXPECT_FALSE(in().mouseButtonDown(0));
    // With the list open, a click anywhere only closes it.
    Click({150, 280});
    Click(kPark);
    EXPECT_EQ(dropdown->value, 2);
    Frame();
    EXPECT_FALSE(in().mouseButtonDown(0));
}

TEST_F(PointerRouterTest, TouchesFollowTheSameRules) {
    router.Touch(3, TouchPhase::Began, {100, 525}, layout, in());
    router.Touch(3, TouchPhase::Ended, {100, 525}, layout, in());
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(in().touchCount(), 0);

    router.Touch(4, TouchPhase::Began, kPark, layout, in());
    Frame();
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Began);
    // Move and end come between two frames, so they merge into one touch report: the last phase,
    // Ended, with the whole shift of 30 since the frame before.
    router.Touch(4, TouchPhase::Moved, kPark + glm::vec2(30, 0), layout, in());
    router.Touch(4, TouchPhase::Ended, kPark + glm::vec2(30, 0), layout, in());
    Frame();
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in().touch(0).deltaPosition, glm::vec2(30, 0));
}

TEST_F(PointerRouterTest, ResetLetsGoOfWhatTheGameSawPressed) {
    router.MouseButton(0, true, kPark, layout, in());
    router.Key(KeyCode::LeftArrow, true, in());
    // This frame lets the game see both as held. Reset then has to feed it the matching releases,
    // which show in the next frame.
    Frame();
    EXPECT_TRUE(in().mouseButton(0));
    EXPECT_TRUE(in().key(KeyCode::LeftArrow));
    router.Reset(in());
    Frame();
    EXPECT_FALSE(in().mouseButton(0));
    EXPECT_TRUE(in().mouseButtonUp(0));
    EXPECT_FALSE(in().key(KeyCode::LeftArrow));
    // The release that arrives later is not sent twice.
    router.MouseButton(0, false, kPark, layout, in());
    Frame();
    EXPECT_FALSE(in().mouseButtonUp(0));
}
