/*
 * Builds the demo's whole screen interface in code, as one tree of objects under a stretched HUD
 * canvas. Widget and Fill create a placed object, AddImage and AddText put a graphic on it, and
 * Pill and Card combine these into repeated pieces. Build calls them from top to bottom and
 * attaches the few behaviours that keep the screen alive: a counter, a filling bar and a button
 * that shows an alert. It keeps no pointers afterwards, and the helpers also serve other UI, such
 * as signs in the world.
 */
#include "app/desktop/render/DemoPanels.h"

#include "app/desktop/render/DemoBehaviours.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace desktop {
namespace {

using engine::GameObject;
using engine::Text;
using engine::Transform;

const glm::vec4 kDark{0.12f, 0.13f, 0.17f, 1};
const glm::vec4 kWhite{1, 1, 1, 1};

void Pill(Transform* parent, const char* name, glm::vec2 anchor, glm::vec2 at, const char* icon,
          const char* value, GameObject** textOut = nullptr) {
    // The anchor doubles as the pivot, so with {0, 1} and {20, -20} the pill's own top left corner
    // sits 20 units in from the parent's.
    GameObject* pill = DemoPanels::Widget(name, parent, anchor, at, {210, 54}, anchor);
    DemoPanels::AddImage(pill, {0.06f, 0.12f, 0.22f, 0.72f});
    DemoPanels::AddImage(
        DemoPanels::Widget("Icon", &pill->transform(), {0, 0.5f}, {4, 0}, {50, 50}, {0, 0.5f}), kWhite, icon);
    // The icon takes 4 to 54 and the text 62 to 202 of the pill's 210 units.
    GameObject* text =
        DemoPanels::Widget("Value", &pill->transform(), {0, 0.5f}, {62, 0}, {140, 50}, {0, 0.5f});
    DemoPanels::AddText(text, value, 30, kWhite, Text::Alignment::Left, true);
    if (textOut) *textOut = text;
}

void Card(Transform* content, const char* name, glm::vec4 color, const char* level, const char* price,
          bool usable, const char* label) {
    GameObject* card = GameObject::Create(name, content);
    auto* rt = card->AddComponent<engine::RectTransform>();
    // Only the height is given here; the width is left to the list's layout, which has
    // controlChildSize on.
    rt->sizeDelta = {0, 92};
    DemoPanels::AddImage(card, {1, 1, 1, 1});
    DemoPanels::AddImage(
        DemoPanels::Widget("Icon", &card->transform(), {0, 0.5f}, {12, 0}, {66, 66}, {0, 0.5f}), color);
    DemoPanels::AddText(
        DemoPanels::Widget("Name", &card->transform(), {0, 0.5f}, {90, 16}, {112, 34}, {0, 0.5f}), name, 23,
        kDark, Text::Alignment::Left, true);
    DemoPanels::AddText(
        DemoPanels::Widget("Level", &card->transform(), {0, 0.5f}, {90, -18}, {112, 30}, {0, 0.5f}), level,
        19, {0.35f, 0.38f, 0.45f, 1}, Text::Alignment::Left);
    GameObject* button =
        DemoPanels::Widget("Upgrade", &card->transform(), {1, 0.5f}, {-12, 0}, {116, 60}, {1, 0.5f});
    // One flag decides both the colour and whether the button reacts: green when usable, orange
    // when not.
    DemoPanels::AddImage(button,
                         usable ? glm::vec4(0.28f, 0.72f, 0.36f, 1) : glm::vec4(0.95f, 0.6f, 0.2f, 1));
    button->AddComponent<engine::Button>()->interactable = usable;
    // The label is made a std::string first because two C strings cannot be joined with +. An
    // empty price leaves the second line blank.
    DemoPanels::AddText(DemoPanels::Fill("Label", &button->transform(), 4), std::string(label) + "\n" + price,
                        20, kWhite, Text::Alignment::Center, true);
}

}  // namespace

GameObject* DemoPanels::Widget(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 at,
                               glm::vec2 size, glm::vec2 pivot) {
    GameObject* go = GameObject::Create(name, parent);
    // The RectTransform is added here, before any graphic, so callers can put images, text or
    // further children on the returned object at once.
    go->AddComponent<engine::RectTransform>()->Place(anchor, at, size, pivot);
    return go;
}

GameObject* DemoPanels::Fill(const char* name, Transform* parent, float margin) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->Stretch(margin);
    return go;
}

engine::Image* DemoPanels::AddImage(GameObject* go, glm::vec4 color, std::string sprite) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    // The sprite name was taken by value, so it can be moved in. Left empty, the image has just
    // its colour; the returned pointer lets the caller set more, such as the fill type.
    image->sprite = std::move(sprite);
    return image;
}

Text* DemoPanels::AddText(GameObject* go, std::string text, float size, glm::vec4 color,
                          Text::Alignment alignment, bool bold) {
    auto* t = go->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    t->alignment = alignment;
    t->bold = bold;
    return t;
}

void DemoPanels::Build() {
    GameObject* hud = GameObject::Create("HUD");
    // Stretched first, so that anchors such as {0, 1} and {1, 0.5} below refer to the edges of the
    // whole canvas.
    hud->AddComponent<engine::RectTransform>()->Stretch();
    hud->AddComponent<engine::Canvas>()->sortingOrder = 10;
    Transform* root = &hud->transform();

    GameObject* coins = nullptr;
    // The starting text equals what DemoCounter::Format makes of its default 12450, so the first
    // update causes no visible jump.
    Pill(root, "Coins", {0, 1}, {20, -20}, "icon_coin", "12.4<size=75%>K</size>", &coins);
    auto* counter = hud->AddComponent<DemoCounter>();
    counter->text = coins->GetComponent<Text>();
    // The coin pill ends at 20 + 210 = 230, which leaves a gap of 15.
    Pill(root, "Gems", {0, 1}, {245, -20}, "icon_gem", "85");

    GameObject* level = Widget("Level", root, {0.5f, 1}, {0, -18}, {250, 62}, {0.5f, 1});
    AddImage(level, {0.06f, 0.12f, 0.22f, 0.72f});
    AddImage(Widget("Star", &level->transform(), {0, 0.5f}, {6, 0}, {52, 52}, {0, 0.5f}), kWhite,
             "icon_star");
    AddText(Widget("Text", &level->transform(), {0, 1}, {66, -4}, {170, 30}, {0, 1}), "Level <b>7</b>", 24,
            kWhite, Text::Alignment::Left);
    GameObject* bar = Widget("Bar", &level->transform(), {0, 0}, {66, 10}, {170, 16}, {0, 0});
    AddImage(bar, {0.02f, 0.05f, 0.1f, 0.8f});
    engine::Image* fill = AddImage(Fill("Fill", &bar->transform(), 2), {0.4f, 0.85f, 1.0f, 1});
    fill->type = engine::Image::Type::Filled;
    auto* xp = level->AddComponent<DemoFill>();
    xp->image = fill;
    xp->period = 20.0f;
    // The bar starts at 55 percent, is full after 0.45 * 20 = 9 seconds and then begins again from
    // empty.
    xp->offset = 0.55f;

    GameObject* toast = Widget("Toast", root, {0.5f, 1}, {0, -92}, {220, 36}, {0.5f, 1});
    toast->AddComponent<engine::CanvasGroup>()->alpha = 0.6f;
    // The backdrop is only decoration, so it is taken out of the objects that pointer input can
    // hit.
    AddImage(toast, {0, 0, 0, 0.6f})->raycastTarget = false;
    AddText(Fill("Text", &toast->transform()), "Park saved", 20, kWhite);

    // The attractions list on the right.
    GameObject* panel = Widget("Attractions", root, {1, 0.5f}, {-20, -10}, {390, 540}, {1, 0.5f});
    AddImage(panel, {0.95f, 0.96f, 0.98f, 0.97f});
    AddText(Widget("Title", &panel->transform(), {0.5f, 1}, {-10, -34}, {300, 48}), "<b>Attractions</b>", 32,
            kDark);
    // The pivot is the default centre here, so a 44-unit square placed at {-30, -32} ends 8 units
    // from the right edge and 10 from the top.
    GameObject* close = Widget("Close", &panel->transform(), {1, 1}, {-30, -32}, {44, 44});
    AddImage(close, kWhite, "btn_close");
    // The button shows the alert and leaves the list open. The lambda captures nothing, so it
    // depends on no local of Build.
    close->AddComponent<engine::Button>()->onClick.Add([] { DemoAlertKey::Show(); });
    GameObject* list = GameObject::Create("List", &panel->transform());
    auto* listRect = list->AddComponent<engine::RectTransform>();
    listRect->Stretch(14);
    // Makes room for the title: the height shrinks by 62 and the centre drops by half of that, so
    // the bottom edge stays put. In the 540-unit panel the list runs from 76 to 526. Both lines
    // adjust what Stretch has set and must follow it.
    listRect->sizeDelta.y -= 62;
    listRect->anchoredPosition.y = -31;
    AddImage(list, {0.86f, 0.89f, 0.93f, 1});
    GameObject* content = GameObject::Create("Content", &list->transform());
    auto* contentRect = content->AddComponent<engine::RectTransform>();
    // Tied to the list's top edge over its full width with the pivot at the top, so the content
    // extends downwards as its height grows from 0.
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 0};
    auto* layout = content->AddComponent<engine::LayoutGroup>();
    // Seven cards of 92, six gaps of 8 and padding of 8 at both ends make 708 units, more than the
    // list's 450, so there is something to scroll.
    layout->spacing = 8;
    layout->padding = 8;
    layout->controlChildSize = true;
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    Transform* c = &content->transform();
    Card(c, "Carousel", {0.87f, 0.26f, 0.24f, 1}, "Lv. 12  <color=#2E9E4F>+18/s</color>",
         "<size=85%>2.4K</size>", true, "Upgrade");
    Card(c, "Teacups", {0.96f, 0.56f, 0.7f, 1}, "Lv. 8  <color=#2E9E4F>+11/s</color>", "<size=85%>960</size>",
         true, "Upgrade");
    Card(c, "Swing", {0.98f, 0.8f, 0.26f, 1}, "Lv. 5  <color=#2E9E4F>+7/s</color>", "<size=85%>610</size>",
         true, "Upgrade");
    Card(c, "Drop Tower", {0.26f, 0.5f, 0.88f, 1}, "<color=#C0392B>Not built</color>",
         "<size=85%>1.5K</size>", true, "Buy");
    // The locked cards pass no price and are not usable, which shows the disabled look of the
    // button beside the enabled one.
    Card(c, "Ferris Wheel", {0.56f, 0.38f, 0.78f, 1}, "Unlocks at Lv. 9", "", false, "Locked");
    Card(c, "Pirate Ship", {0.58f, 0.16f, 0.15f, 1}, "Unlocks at Lv. 11", "", false, "Locked");
    Card(c, "Bumper Cars", {0.33f, 0.35f, 0.4f, 1}, "Unlocks at Lv. 13", "", false, "Locked");

    // Settings on the lower left.
    GameObject* settings = Widget("Settings", root, {0, 0}, {20, 20}, {340, 300}, {0, 0});
    AddImage(settings, {0.07f, 0.1f, 0.16f, 0.8f});
    Transform* s = &settings->transform();
    AddText(Widget("Title", s, {0.5f, 1}, {0, -26}, {300, 40}), "Settings", 26, kWhite,
            Text::Alignment::Center, true);
    // Rows hang by their centre from the top edge. At -72 a 42-unit row covers 51 to 93, and the
    // last one, at -256, ends at 277 of the panel's 300.
    auto row = [&](const char* name, float y) { return Widget(name, s, {0.5f, 1}, {0, y}, {310, 42}); };
    GameObject* music = row("Music", -72);
    music->AddComponent<engine::Toggle>()->isOn = true;
    AddText(Fill("Label", &music->transform()), "Music", 22, kWhite, Text::Alignment::Left);
    GameObject* sound = row("Sound", -118);
    sound->AddComponent<engine::Toggle>()->isOn = false;
    AddText(Fill("Label", &sound->transform()), "Sound effects", 22, kWhite, Text::Alignment::Left);
    GameObject* volume = row("Volume", -162);
    auto* slider = volume->AddComponent<engine::Slider>();
    slider->value = 0.7f;
    GameObject* name = row("Name", -208);
    name->AddComponent<engine::InputField>()->text = "Captain Isle";
    GameObject* language = row("Language", -256);
    auto* dropdown = language->AddComponent<engine::Dropdown>();
    // The French name is split in two literals because a hex escape takes in every hex digit that
    // follows, and the "a" after it is one. The "o" in the Spanish name is not, so that literal
    // needs no split.
    dropdown->options = {"English", "Deutsch",
                         "Fran\xC3\xA7"
                         "ais",
                         "Espa\xC3\xB1ol"};

    // Icon buttons along the bottom.
    struct Big {
        const char* name;
        const char* icon;
        glm::vec4 color;
        bool usable;
    };
    const Big bigs[] = {{"Shop", "icon_gift", {0.95f, 0.45f, 0.38f, 1}, true},
                        {"Boost", "icon_boost", {0.26f, 0.5f, 0.88f, 1}, true},
                        {"Video", "icon_video", {0.56f, 0.38f, 0.78f, 1}, false}};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -120, 0 and 120, which leaves 20 units between buttons 100 wide.
        GameObject* b = Widget(bigs[i].name, root, {0.5f, 0}, {-120.0f + 120.0f * static_cast<float>(i), 20},
                               {100, 100}, {0.5f, 0});
        AddImage(b, bigs[i].color);
        b->AddComponent<engine::Button>()->interactable = bigs[i].usable;
        AddImage(Widget("Icon", &b->transform(), {0.5f, 1}, {0, -10}, {56, 56}, {0.5f, 1}), kWhite,
                 bigs[i].icon);
        AddText(Widget("Label", &b->transform(), {0.5f, 0}, {0, 6}, {96, 28}, {0.5f, 0}), bigs[i].name, 20,
                kWhite, Text::Alignment::Center, true);
    }

    GameObject* hidden = Fill("HiddenPanel", root);
    AddImage(hidden, {1, 0, 0, 1});
    AddText(Fill("Text", &hidden->transform()), "this panel is hidden", 60, kWhite);
    // Switched off only after its text is in place, so the whole subtree is hidden. Being bright
    // red and as large as the screen, it cannot be overlooked if it does show.
    hidden->SetActive(false);
}

}  // namespace desktop
