/*
 * Builds the coin booster panel: a header with the current multiplier, then rows of cards looked
 * up by booster id. Small helpers make labels, pictures, pills and tags, and Card wires them into
 * a CoinBoosterContent view together with the record, the save and the database. Text that changes
 * starts empty or with a placeholder, and the state pills, tags and shop button start hidden, so
 * the views decide what appears. The finished panel is handed to the scene context and to the
 * prewarm list.
 */
#include "scenes/CoinBoosterPanelBuilder.h"

#include <string>
#include <vector>

#include "data/BoosterContentData.h"
#include "data/BoosterData.h"
#include "data/Database.h"
#include "data/DesignData.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "rewards/CoinBoosterContent.h"
#include "rewards/CoinBoosterPanel.h"
#include "scenes/GameLauncher.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "ui/UI_Panel.h"

namespace {

using engine::GameObject;
using engine::Transform;

constexpr glm::vec4 kInk{0.15f, 0.2f, 0.35f, 1};
constexpr glm::vec4 kNavy{0.1f, 0.16f, 0.32f, 1};
constexpr glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kCard{1, 1, 1, 1};
constexpr glm::vec4 kTag{0.9f, 0.88f, 0.8f, 1};

constexpr glm::vec2 kCardSize{230, 256};
// Distance between neighbouring card positions: a card is 230 wide, so 16 units stay free between
// two.
constexpr float kCardStep = 246;
// The boosters won in the park, then the shop's.
const std::vector<std::vector<const char*>> kRows = {{"BC00", "BC01", "BC02"},
                                                     {"BC03", "BC04", "BC05", "BC06"}};
constexpr float kFirstRowY = -332;
// The same 16 unit gap vertically, as a card is 256 high. Changing kCardSize means changing both
// steps.
constexpr float kRowStep = 272;

engine::Text* Label(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                    glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color = kInk) {
    // The text takes no raycasts, so it does not catch a tap meant for something it lies on.
    engine::Text* t = uibuild::Text(name, parent, anchor, offset, size, text, fontSize);
    t->color = color;
    t->raycastTarget = false;
    return t;
}

engine::Image* Picture(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size, const std::string& sprite, glm::vec4 tint = kWhite) {
    // Like the labels, pictures take no raycasts, which matters for the icon laid over the shop
    // button.
    engine::Image* image = uibuild::Image(uibuild::Box(name, parent, anchor, offset, size), tint, sprite);
    image->raycastTarget = false;
    return image;
}

// A coloured pill with a word in it, hidden until the view shows it.
GameObject* Pill(const std::string& name, Transform* card, glm::vec2 offset, glm::vec2 size, glm::vec4 color,
                 const std::string& word, glm::vec4 ink = kWhite) {
    // Anchored to the card's top centre, so the offset's y is negative to go down into the card.
    GameObject* pill = uibuild::ImageBox(name, card, {0.5f, 1}, offset, size, color);
    pill->GetComponent<engine::Image>()->raycastTarget = false;
    Label("Label", &pill->transform(), {0.5f, 0.5f}, {0, 0}, size, word, 18, ink)->bold = true;
    pill->SetActive(false);
    return pill;
}

// A row with an icon and a word or a time: where the booster comes from, or its timer.
GameObject* Tag(const std::string& name, Transform* card, glm::vec4 color, const char* sprite,
                const std::string& word, engine::Text** text = nullptr) {
    // The position is fixed, so all tags of a card lie on the same spot and the view should show
    // one at a time.
    GameObject* tag = uibuild::ImageBox(name, card, {0.5f, 1}, {0, -184}, {206, 32}, color);
    tag->GetComponent<engine::Image>()->raycastTarget = false;
    Transform* t = &tag->transform();
    Picture("Icon", t, {0, 0.5f}, {20, 0}, {24, 24}, sprite);
    // Passing a text pointer is what makes the tag a timer: the child is then named "Timer", set
    // bold and handed back to the caller. Without it the child is a plain "Label" with a fixed
    // word.
    engine::Text* label = Label(text ? "Timer" : "Label", t, {0, 0.5f}, {116, 0}, {164, 30}, word, 18);
    label->bold = text != nullptr;
    if (text) *text = label;
    tag->SetActive(false);
    return tag;
}

// Builds one card and returns its view. The caller must pass a record that outlives the view,
// because the view keeps the record's address.
CoinBoosterContent* Card(Transform* parent, const BoosterContentData& data, glm::vec2 at) {
    GameObject* root = uibuild::ImageBox(data.uniqueID, parent, {0.5f, 1}, at, kCardSize, kCard);
    root->GetComponent<engine::Image>()->raycastTarget = false;
    Transform* t = &root->transform();
    auto* view = root->AddComponent<CoinBoosterContent>();
    view->data = &data;
    view->playerSave = &GameLauncher::playerSave();
    view->database = &DesignData::database();

    engine::Text* name = Label("Name", t, {0.5f, 1}, {0, -22}, {216, 32}, data.displayName, 22);
    name->bold = true;
    Picture("Icon", t, {0.5f, 1}, {-8, -88}, {88, 88}, data.icon);
    // A veil over the picture while the booster cannot be had, or not yet.
    GameObject* veil =
        uibuild::ImageBox("unavailableObj", t, {0.5f, 1}, {-8, -88}, {96, 96}, {0.97f, 0.95f, 0.9f, 0.72f});
    // Eight units larger each way than the 88 unit icon at the same offset, so the picture's edges
    // are covered too.
    veil->GetComponent<engine::Image>()->raycastTarget = false;
    veil->SetActive(false);
    view->unavailableObjs.emplace_back(veil);

    GameObject* multiplier = uibuild::ImageBox("Multiplier", t, {0.5f, 1}, {66, -62}, {74, 40}, kNavy);
    multiplier->GetComponent<engine::Image>()->raycastTarget = false;
    // Left empty here; the view gets the text object to write the multiplier into.
    view->multiplierText =
        Label("multiplierText", &multiplier->transform(), {0.5f, 0.5f}, {0, 0}, {74, 40}, "", 26, kGold);
    view->multiplierText->bold = true;

    // One position and size for the three state pills, which therefore replace one another; two
    // shown together would overlap.
    const glm::vec2 stateAt{0, -147}, stateSize{176, 30};
    view->stateActiveObj = Pill("stateActiveObj", t, stateAt, stateSize, {0.3f, 0.7f, 0.35f, 1}, "Active");
    view->stateUnavailableObj =
        Pill("stateUnavailableObj", t, stateAt, stateSize, {0.62f, 0.64f, 0.68f, 1}, "Not available");
    view->stateAvailableObj =
        Pill("stateAvailableObj", t, stateAt, stateSize, {0.2f, 0.55f, 0.9f, 1}, "Available");

    // The time it still runs, or how long until it can be had again.
    engine::Text* running = nullptr;
    engine::Text* cooling = nullptr;
    // Tag stores the label through the last argument, so both timer tags must be built before
    // their texts are collected below.
    view->timerActiveObj =
        Tag("timerActiveObj", t, {0.8f, 0.93f, 0.8f, 1}, "icons/stat/duration", "", &running);
    view->timerCooldownObj = Tag("timerCooldownObj", t, {0.98f, 0.86f, 0.7f, 1}, "icon_lock", "", &cooling);
    // The running time goes in first and the cooldown second, so that is their order in
    // timerTexts.
    view->timerTexts.emplace_back(running);
    view->timerTexts.emplace_back(cooling);
    view->freeObj = Tag("freeObj", t, kTag, "video", "Free with a video");
    view->bubbleObj = Tag("bubbleObj", t, kTag, "icon_gift", "Guest reward");
    view->chestObj = Tag("chestObj", t, kTag, "icon_chest", "Chest reward");
    view->shopObj = Tag("shopObj", t, kTag, "icon_shop", "Shop offer");

    // Shown only while a tap does something: the free booster's video, the shop.
    const bool free = data.uniqueID == CoinBoosterContent::kFreeBooster;
    // The booster whose id equals kFreeBooster gets an orange "Watch" button; every other card
    // gets a pink "Shop" one. The icon further down follows the same flag.
    engine::Button* button =
        uibuild::Button("shopButton", t, {0.5f, 0}, {0, 30}, {184, 44}, free ? "Watch" : "Shop",
                        free ? glm::vec4{0.9f, 0.55f, 0.15f, 1} : glm::vec4{0.85f, 0.35f, 0.55f, 1});
    // Relies on uibuild::Button naming its text child "Label". The result of Find is used
    // unchecked, so a renamed child would break here.
    auto* label = button->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    label->fontSize = 24;
    label->bold = true;
    label->raycastTarget = false;
    // Moves the word 18 units right to make room for the icon at the button's left edge.
    label->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.x = 18;
    Picture("Icon", button->transform(), {0, 0.5f}, {30, 0}, {32, 32}, free ? "video" : "icon_shop");
    button->gameObject()->SetActive(false);
    view->shopButton = button;
    return view;
}

// Fills the panel's three header texts: the multiplier beside the coin icon, and two lines to its
// right, one 16 units above the middle and one 26 below.
void Header(CoinBoosterPanel& panel, Transform* body) {
    GameObject* header = uibuild::ImageBox("Header", body, {0.5f, 1}, {0, -124}, {960, 100}, kNavy);
    Transform* h = &header->transform();
    Picture("Icon", h, {0, 0.5f}, {54, 0}, {68, 68}, "icon_coin");
    // The size tag draws the "x" at 70% of the digit's height. The zero is a placeholder matching
    // the "No coin booster active" line.
    panel.currentMultipierText =
        Label("currentMultipierText", h, {0, 0.5f}, {170, 0}, {140, 84}, "0<size=70%>x</size>", 52, kGold);
    panel.currentMultipierText->bold = true;
    panel.fullCurrentMultipierTimerText = Label("fullCurrentMultipierTimerText", h, {0, 0.5f}, {580, 16},
                                                {640, 46}, "No coin booster active", 26, kWhite);
    panel.fullCurrentMultipierTimerText->alignment = engine::Text::Alignment::Left;
    panel.currentMultipierTimerText =
        Label("currentMultipierTimerText", h, {0, 0.5f}, {580, -26}, {640, 32}, "", 24, {0.75f, 0.82f, 1, 1});
    panel.currentMultipierTimerText->alignment = engine::Text::Alignment::Left;
}

}  // namespace

void CoinBoosterPanelBuilder::Build(GameSceneContext& context) {
    uibuild::PanelParts parts =
        uibuild::Panel("CoinBoosterPanel", context.canvas, {1040, 760}, "Coin Boosters");
    Transform* body = &parts.body->transform();
    // The view goes on the panel's root and must exist before Header, which writes into its
    // fields.
    auto* panel = parts.root->AddComponent<CoinBoosterPanel>();
    panel->uiPanel = parts.panel;
    panel->playerSave = &GameLauncher::playerSave();
    panel->database = &DesignData::database();
    Header(*panel, body);

    GameObject* boosters = uibuild::Object("Boosters", body);
    // Stretched over the body, so card offsets measured from its top centre are also offsets from
    // the body's.
    boosters->GetComponent<engine::RectTransform>()->Stretch();
    const BoosterData& records = DesignData::database().data.boosterData;
    for (size_t row = 0; row < kRows.size(); ++row) {
        // Centres the row on x = 0. Three cards start at -0.5 * 246 * 2 = -246 and give -246, 0,
        // 246; four start at -369 and give -369, -123, 123, 369.
        const float first = -0.5f * kCardStep * static_cast<float>(kRows[row].size() - 1);
        for (size_t i = 0; i < kRows[row].size(); ++i) {
            // Design data without a booster has no view for it.
            const BoosterContentData* data = records.GetData(kRows[row][i]);
            // The position comes from the index in kRows, so a skipped booster leaves its place
            // empty and the others do not move up.
            if (!data) continue;
            const glm::vec2 at{first + kCardStep * static_cast<float>(i),
                               kFirstRowY - kRowStep * static_cast<float>(row)};
            // The row number lowers y by 272, from -332 in the first row to -604 in the second.
            panel->coinBoosterContents.emplace_back(Card(&boosters->transform(), *data, at));
        }
    }

    context.coinBoosterPanel = parts.panel;
    context.prewarmPanels->emplace_back(parts.panel);
}
