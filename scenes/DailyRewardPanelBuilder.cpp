/*
 * Builds the daily delivery panel and hands its texts, reward lines and buttons to
 * DailyRewardPanel. The reward lines start hidden inside a vertical stack, so their order of
 * creation is their order on screen. Both the large button and the corner button are given to
 * DailyRewardPanel rather than left to the generic panel.
 */
#include "scenes/DailyRewardPanelBuilder.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "rewards/DailyRewardPanel.h"
#include "scenes/GameLauncher.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "ui/UI_Panel.h"

namespace {

using engine::GameObject;
using engine::Transform;

constexpr glm::vec4 kDark{0.15f, 0.2f, 0.35f, 1};
constexpr glm::vec4 kCard{0.9f, 0.88f, 0.8f, 1};
constexpr glm::vec4 kContinue{0.3f, 0.72f, 0.32f, 1};

// One currency's line: its icon and the amount ("<obj>/Icon", "<obj>/<text>"), hidden
// until a delivery pays that currency.
GameObject* RewardLine(const std::string& name, Transform* parent, const std::string& sprite,
                       const std::string& textName, engine::Ref<engine::Text>& text) {
    // The zero offset is only a start, as the layout group on the parent places the line.
    GameObject* line = uibuild::Box(name, parent, {0.5f, 1.0f}, {0, 0}, {360, 54});
    uibuild::Image(line, kCard)->raycastTarget = false;
    GameObject* icon = uibuild::Box("Icon", &line->transform(), {0.0f, 0.5f}, {44, 0}, {44, 44});
    uibuild::Image(icon, engine::colors::white, sprite)->raycastTarget = false;
    engine::Text* amount =
        uibuild::Text(textName, &line->transform(), {0.0f, 0.5f}, {210, 0}, {250, 46}, "", 30);
    amount->color = kDark;
    amount->bold = true;
    amount->alignment = engine::Text::Alignment::Left;
    amount->raycastTarget = false;
    // Written through the reference, so the caller's panel field is filled along with the returned
    // line object.
    text = amount;
    line->SetActive(false);
    return line;
}

}  // namespace

void DailyRewardPanelBuilder::Build(GameSceneContext& context) {
    uibuild::PanelParts parts =
        uibuild::Panel("DailyRewardPanel", context.canvas, {640, 600}, "Daily Delivery");
    Transform* body = &parts.body->transform();
    auto* daily = parts.root->AddComponent<DailyRewardPanel>();
    daily->uiPanel = parts.panel;
    daily->playerSave = &GameLauncher::playerSave();

    GameObject* icon = uibuild::Box("Icon", body, {0.5f, 1.0f}, {0, -122}, {104, 104});
    uibuild::Image(icon, engine::colors::white, "icons/shop/DD0100")->raycastTarget = false;

    // Empty until a delivery is shown; the 96 unit height leaves room for several lines at size
    // 26.
    daily->txtDayBig = uibuild::Text("txtDayBig", body, {0.5f, 1.0f}, {0, -232}, {580, 96}, "", 26);
    daily->txtDayBig->color = kDark;

    // The currencies paid, stacked from the top in coin, gem, heart order.
    GameObject* rewards = uibuild::Box("Rewards", body, {0.5f, 1.0f}, {0, -378}, {360, 178});
    // Three lines of 54 with two gaps of 8 make 178, exactly the height of the Rewards box. A
    // fourth line, or a taller one, needs a larger box.
    auto* stack = rewards->AddComponent<engine::LayoutGroup>();
    stack->direction = engine::LayoutGroup::Direction::Vertical;
    stack->spacing = 8;
    Transform* r = &rewards->transform();
    // Each call fills two panel fields, the line's object and its amount text, and they have to
    // belong to the same currency.
    daily->objSoftCurrencyReward = RewardLine("objSoftCurrencyReward", r, "icon_coin",
                                              "txtSoftCurrencyReward", daily->txtSoftCurrencyReward);
    daily->objHardCurrencyReward = RewardLine("objHardCurrencyReward", r, "icon_gem", "txtHardCurrencyReward",
                                              daily->txtHardCurrencyReward);
    daily->objHeartCurrencyReward = RewardLine("objHeartCurrencyReward", r, "icon_heart",
                                               "txtHeartCurrencyReward", daily->txtHeartCurrencyReward);

    daily->btnContinue =
        uibuild::Button("btnContinue", body, {0.5f, 0.0f}, {0, 66}, {300, 76}, "Collect", kContinue);
    // Depends on the button's text child being called "Label"; the lookup is not checked.
    auto* label = daily->btnContinue->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    label->fontSize = 28;
    label->bold = true;
    // The corner button collects too: a delivery is never dismissed unpaid.
    daily->btnContinueXButton = parts.close;
    // Empties the generic panel's list of closing buttons, while the corner button itself stays
    // reachable through btnContinueXButton. Left in the list, it could close the panel on its own
    // besides collecting.
    parts.panel->closeButtons.clear();

    context.dailyRewardPanel = parts.panel;
    context.prewarmPanels->emplace_back(parts.panel);
}
