/*
 * Builds the skin view and hands its parts to a SkinsPanel component. Build lays out a full-screen
 * group for the markers, then a panel with a hint page and a list page, and sets up two prefabs
 * whose factories, Marker and Entry, make one marker or one card per call. Both factories link
 * their own component to the shared player save. The context must already hold the canvas and the
 * prewarm list, because Build uses them without a check.
 */
#include "scenes/SkinsPanelBuilder.h"

#include <string>

#include "data/DesignData.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "rewards/SkinsContent.h"
#include "rewards/SkinsPanel.h"
#include "rewards/SkinsSelect.h"
#include "scenes/GameLauncher.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "ui/CanvasUIFollowObject.h"
#include "ui/UI_Panel.h"

namespace {

using engine::GameObject;
using engine::Transform;

constexpr glm::vec4 kInk{0.15f, 0.2f, 0.35f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kCard{1, 1, 1, 1};
constexpr glm::vec4 kGreen{0.3f, 0.7f, 0.35f, 1};
constexpr glm::vec4 kBlue{0.2f, 0.55f, 0.9f, 1};
constexpr glm::vec4 kPurple{0.55f, 0.4f, 0.85f, 1};
constexpr glm::vec4 kGrey{0.62f, 0.64f, 0.68f, 1};
constexpr glm::vec2 kBodySize{600, 720};
constexpr glm::vec2 kCardSize{540, 100};
constexpr float kCardGap = 10;
constexpr float kListTop = 124;  // below the ride's name
constexpr int kCardsInView = 5;  // a longer list scrolls
constexpr glm::vec2 kStateSize{170, 56};

// Text with taps turned off, so that a label lying on a button leaves the tap to the button's own
// image.
engine::Text* Label(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                    glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color = kInk) {
    engine::Text* t = uibuild::Text(name, parent, anchor, offset, size, text, fontSize);
    t->color = color;
    t->raycastTarget = false;
    return t;
}

engine::Image* Picture(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size, const std::string& sprite) {
    engine::Image* image = uibuild::Image(uibuild::Box(name, parent, anchor, offset, size), kWhite, sprite);
    image->raycastTarget = false;
    return image;
}

// A state of an entry: a coloured pill with an icon and a word, hidden at start.
GameObject* Pill(const std::string& name, Transform* card, glm::vec4 color, const std::string& sprite,
                 const std::string& word, engine::Text** text = nullptr) {
    // The pill's centre is 106 from the card's right edge; less half its width, 85, that leaves a
    // margin of 21. PillButton uses the same spot and size, so the states replace one another in
    // place and two active at once would overlap.
    GameObject* pill = uibuild::ImageBox(name, card, {1, 0.5f}, {-106, 0}, kStateSize, color);
    pill->GetComponent<engine::Image>()->raycastTarget = false;
    Transform* t = &pill->transform();
    Picture("Icon", t, {0, 0.5f}, {26, 0}, {32, 32}, sprite);
    engine::Text* label = Label("Label", t, {0, 0.5f}, {102, 0}, {124, 44}, word, 22, kWhite);
    label->bold = true;
    if (text) *text = label;
    pill->SetActive(false);
    return pill;
}

// A state with a button: the pill is the button.
engine::Button* PillButton(const std::string& name, Transform* card, glm::vec4 color,
                           const std::string& sprite, const std::string& word,
                           engine::Text** text = nullptr) {
    engine::Button* button = uibuild::Button(name, card, {1, 0.5f}, {-106, 0}, kStateSize, "", color);
    Transform* t = button->transform();
    // The button's own label is switched off, since the word goes beside the icon in a second
    // text. The result of Find is used unchecked, so uibuild::Button has to keep a child called
    // "Label".
    t->Find("Label")->gameObject()->SetActive(false);
    Picture("Icon", t, {0, 0.5f}, {26, 0}, {32, 32}, sprite);
    engine::Text* label = Label("Text", t, {0, 0.5f}, {102, 0}, {124, 44}, word, 24, kWhite);
    label->bold = true;
    if (text) *text = label;
    button->gameObject()->SetActive(false);
    return button;
}

// Factory of the "SkinsContent" prefab. It builds every state of the card, hidden, and stores each
// in the entry's fields. Each call puts its card in the top slot, so a further card covers the
// first until it is moved down by contentStep.
GameObject* Entry(Transform* parent) {
    GameObject* root =
        uibuild::ImageBox("SkinsContent", parent, {0.5f, 1}, {0, -kCardSize.y * 0.5f}, kCardSize, kCard);
    root->GetComponent<engine::Image>()->raycastTarget = false;
    Transform* t = &root->transform();
    auto* entry = root->AddComponent<SkinsContent>();
    // The address is kept, not a copy, so the card sees later changes and the save has to outlive
    // it.
    entry->playerSave = &GameLauncher::playerSave();
    entry->icon = Picture("icon", t, {0, 0.5f}, {62, 0}, {84, 84}, "");
    entry->title = Label("title", t, {0, 0.5f}, {244, 22}, {220, 36}, "", 26);
    entry->title->alignment = engine::Text::Alignment::Left;
    entry->title->bold = true;
    entry->desc = Label("desc", t, {0, 0.5f}, {244, -20}, {220, 30}, "", 20, {0.35f, 0.4f, 0.5f, 1});
    entry->desc->alignment = engine::Text::Alignment::Left;

    entry->inUseObj = Pill("inUseObj", t, kGreen, "icon_check", "In use");
    engine::Text* price = nullptr;
    engine::Button* buy = PillButton("readyToBuyObj", t, kPurple, "icon_gem", "", &price);
    entry->readyToBuyObj = buy->gameObject();
    entry->buyButton = buy;
    // Two labels share this list, the buy button's first and the grey pill's second. An amount has
    // to reach both to be right in whichever state is shown.
    entry->price.emplace_back(price);
    engine::Text* short_ = nullptr;
    entry->readyToBuyNotEnoughObj = Pill("readyToBuyNotEnoughObj", t, kGrey, "icon_gem", "", &short_);
    entry->price.emplace_back(short_);
    engine::Button* use = PillButton("readyToUseObj", t, kBlue, "icon_star", "Use");
    entry->readyToUseObj = use->gameObject();
    entry->useButton = use;
    engine::Text* locked = nullptr;
    entry->lockedObj = Pill("lockedObj", t, kGrey, "icon_lock", "", &locked);
    locked->fontSize = 20;
    entry->descLocked = locked;
    return root;
}

// Factory of the "SkinsSelect" prefab. The root carries both the image and the button; the images
// and the label below it have taps turned off, so they do not take the tap from it.
GameObject* Marker(Transform* parent, engine::RectTransform* canvas) {
    GameObject* root = uibuild::Box("SkinsSelect", parent, {0.5f, 0.5f}, {0, 0}, {84, 84});
    Transform* t = &root->transform();
    auto* select = root->AddComponent<SkinsSelect>();
    select->playerSave = &GameLauncher::playerSave();
    uibuild::Image(root, {1, 1, 1, 0.92f});
    select->tapButton = root->AddComponent<engine::Button>();
    auto* follow = root->AddComponent<CanvasUIFollowObject>();
    follow->targetUI = root->GetComponent<engine::RectTransform>();
    follow->targetCanvas = canvas;
    select->uiFollowObj = follow;

    GameObject* unlock = uibuild::Object("unlockObj", t);
    unlock->GetComponent<engine::RectTransform>()->Stretch();
    select->unlockIcon = Picture("Icon", &unlock->transform(), {0.5f, 0.5f}, {0, 0}, {70, 70}, "");
    select->unlockObj = unlock;
    unlock->SetActive(false);

    GameObject* lock =
        uibuild::ImageBox("lockObj", t, {0.5f, 0.5f}, {0, 0}, {84, 84}, {0.35f, 0.38f, 0.45f, 1});
    lock->GetComponent<engine::Image>()->raycastTarget = false;
    Picture("Icon", &lock->transform(), {0.5f, 0.5f}, {0, 10}, {44, 44}, "icon_lock");
    // The label covers 1 to 27 above the square's bottom edge and the lock icon starts at 30, so
    // the two do not touch.
    select->unlockAtLv =
        Label("unlockAtLv", &lock->transform(), {0.5f, 0}, {0, 14}, {84, 26}, "", 20, kWhite);
    select->unlockAtLv->bold = true;
    select->lockObj = lock;
    lock->SetActive(false);

    GameObject* dot =
        uibuild::ImageBox("notificationObj", t, {1, 1}, {-6, -6}, {26, 26}, {0.9f, 0.2f, 0.2f, 1});
    dot->GetComponent<engine::Image>()->raycastTarget = false;
    select->notificationObj = dot;
    dot->SetActive(false);
    return root;
}

engine::Button* CloseButton(Transform* parent) {
    return uibuild::Button("closeButton", parent, {1, 1}, {-34, -34}, {52, 52}, "X", {0.85f, 0.3f, 0.3f, 1});
}

}  // namespace

void SkinsPanelBuilder::Build(GameSceneContext& context) {
    auto* canvasRect = context.canvas->gameObject()->GetComponent<engine::RectTransform>();
    // The markers lie under the panel, measured on the whole screen.
    GameObject* markers = uibuild::Object("SkinsSelectors", context.canvas);
    markers->GetComponent<engine::RectTransform>()->Stretch();

    // Created after the marker group on the same canvas: a later sibling is drawn over an earlier
    // one, so this order keeps the markers beneath.
    uibuild::PanelParts parts = uibuild::Panel("SkinsPanel", context.canvas, kBodySize, "Skins");
    // At the right, so the ride being dressed stays in view.
    auto* bodyRect = parts.body->GetComponent<engine::RectTransform>();
    // The centre lies 600 / 2 + 40 = 340 from the right edge, which leaves 40 free beside the
    // body.
    bodyRect->Place({1, 0.5f}, {-kBodySize.x * 0.5f - 40, 0}, kBodySize);
    bodyRect->shrinkToFit = true;
    // The view's own buttons close it (the park must resume), not the frame's.
    parts.panel->closeButtons.clear();
    // Clearing the list only takes the frame's button out of the panel's closers; it also has to
    // be hidden to leave the screen.
    parts.close->gameObject()->SetActive(false);
    Transform* body = &parts.body->transform();

    auto* panel = parts.root->AddComponent<SkinsPanel>();
    panel->uiPanel = parts.panel;
    panel->playerSave = &GameLauncher::playerSave();
    panel->database = &DesignData::database();
    panel->mainCanvasRt = canvasRect;
    panel->groupSkinsSelector = markers;
    markers->SetActive(false);

    GameObject* main = uibuild::Object("MainPanel", body);
    main->GetComponent<engine::RectTransform>()->Stretch();
    Picture("Icon", &main->transform(), {0.5f, 0.5f}, {0, 90}, {160, 160}, "icon_star");
    Label("Hint", &main->transform(), {0.5f, 0.5f}, {0, -60}, {520, 100},
          "Tap a marker over a ride\nto see its skins", 28);
    panel->closeButtons.emplace_back(CloseButton(&main->transform()));
    panel->skinsSelectorMainPanel = main;
    main->SetActive(false);

    GameObject* list = uibuild::Object("ListPanel", body);
    list->GetComponent<engine::RectTransform>()->Stretch();
    Transform* l = &list->transform();
    panel->structuresNameText = Label("structuresNameText", l, {0.5f, 1}, {0, -92}, {480, 44}, "", 28);
    panel->structuresNameText->bold = true;
    panel->closeButtons.emplace_back(CloseButton(l));
    panel->backOnSkinsSelectorListButton =
        uibuild::Button("backButton", l, {0, 1}, {64, -34}, {104, 52}, "Back", {0.2f, 0.55f, 0.9f, 1});
    // The entries scroll inside the view's own rectangle, which holds five of them.
    const float viewHeight = kCardsInView * (kCardSize.y + kCardGap) - kCardGap;
    // The height is 5 * (100 + 10) - 10 = 540, as the last card needs no gap after it. Starting
    // 124 below the body's top, the view has its centre at 394 and ends at 664, inside the body's
    // 720.
    GameObject* content =
        uibuild::Box("Content", l, {0.5f, 1}, {0, -kListTop - viewHeight * 0.5f}, {kCardSize.x, viewHeight});
    auto* scroll = content->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    panel->listScroll = scroll;
    panel->contentParentTo = &content->transform();
    // With a step of 110 the card centres fall at 50, 160, 270, 380 and 490 below the top, and the
    // fifth card ends at 540, exactly the view's height.
    panel->contentStep = kCardSize.y + kCardGap;
    panel->skinsSelectorListPanel = list;
    list->SetActive(false);

    // The lambda copies the pointer instead of referring to the context, since the factory can run
    // after Build has returned. The canvas itself has to outlive the prefab.
    panel->skinsSelector =
        engine::Prefab("SkinsSelect", [canvasRect](Transform* parent) { return Marker(parent, canvasRect); });
    panel->skinsSelectorContent =
        engine::Prefab("SkinsContent", [](Transform* parent) { return Entry(parent); });

    context.skinsPanel = parts.panel;
    // SoundBuilder::Build walks this list to add the opening sound, so a panel listed after it has
    // run gets none from it.
    context.prewarmPanels->emplace_back(parts.panel);
}
