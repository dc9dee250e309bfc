/*
 * Builds the body of a panel that offers a reward, in two halves that take turns: a prompt with a
 * free button and a video button, and a collect view for after the offer. Build makes both halves
 * under the body and stores their widgets in the RewardOrderPanel it is given, leaving the prompt
 * active and the collect view hidden. Icons fills either half with one icon and text per reward
 * kind. Kinds are matched by position, so the kind table and the text arrays must keep the same
 * order.
 */
#include "scenes/RewardOrderPanelBuilder.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "rewards/RewardOrderPanel.h"
#include "ui/UI_Panel.h"

namespace {

using engine::GameObject;
using engine::Transform;

constexpr glm::vec4 kDark{0.15f, 0.2f, 0.35f, 1};
constexpr glm::vec4 kFree{0.3f, 0.72f, 0.32f, 1};
constexpr glm::vec4 kVideo{0.55f, 0.3f, 0.85f, 1};

// A part fills its parent and draws nothing itself; it exists so that a group of widgets can be
// switched as one object.
GameObject* Part(const std::string& name, Transform* parent) {
    GameObject* go = uibuild::Object(name, parent);
    go->GetComponent<engine::RectTransform>()->Stretch();
    return go;
}

// The name becomes the name of the icon's object in the tree, so changing it changes the path
// under which the icon is found.
struct Kind {
    const char* name;
    const char* sprite;
};
// In the order of the reward kinds.
constexpr Kind kKinds[RewardOrderPanel::kRewardKinds] = {
    {"softCurrency", "icon_coin"},
    {"hardCurrency", "icon_gem"},
    {"coinBooster", "icons/booster/coin_x2"},
    {"speedBooster", "icons/booster/fireworks"},
};

// One view's four icons, each with the text of its kind under it; all hidden until shown.
void Icons(Transform* view, const char* group, std::vector<engine::Ref<GameObject>>& icons,
           engine::Ref<engine::Text>* texts[RewardOrderPanel::kRewardKinds]) {
    GameObject* holder = Part(group, view);
    // k selects the table row, the text field and, as the icons are appended in this order to a
    // list that starts empty, the icon's index.
    for (int k = 0; k < RewardOrderPanel::kRewardKinds; ++k) {
        GameObject* icon = uibuild::Object(kKinds[k].name, &holder->transform());
        icon->GetComponent<engine::RectTransform>()->Stretch();
        // The four kinds are laid at the same spot, so they are meant to be shown one at a time.
        // With centred boxes the picture covers 105 to 275 below the top and its text 282 to 338.
        GameObject* picture = uibuild::Box("Icon", &icon->transform(), {0.5f, 1.0f}, {0, -190}, {170, 170});
        uibuild::Image(picture, engine::colors::white, kKinds[k].sprite)->raycastTarget = false;
        engine::Text* text =
            uibuild::Text("Amount", &icon->transform(), {0.5f, 1.0f}, {0, -310}, {580, 56}, "", 30);
        text->color = kDark;
        text->bold = true;
        text->raycastTarget = false;
        *texts[k] = text;
        icons.emplace_back(icon);
        icon->SetActive(false);
    }
}

}  // namespace

// Finds the part by the name Build gives it, so call it after Build.
Transform* RewardOrderPanelBuilder::Prompt(const uibuild::PanelParts& parts) {
    return parts.body->transform().Find("promptObj");
}

void RewardOrderPanelBuilder::Build(const uibuild::PanelParts& parts, RewardOrderPanel& panel,
                                    const std::string& freeLabel) {
    Transform* body = &parts.body->transform();
    panel.uiPanel = parts.panel;

    GameObject* prompt = Part("promptObj", body);
    Transform* p = &prompt->transform();
    // Must list the fields in the order of kKinds: coins, gems, coin booster, speed booster. The
    // array reaches Icons as a plain pointer, so the compiler does not check its length, and a
    // swapped pair would put an amount under the wrong icon.
    engine::Ref<engine::Text>* promptTexts[] = {&panel.softCurrencyRewardText, &panel.hardCurrencyRewardText,
                                                &panel.cashBoosterTimerText, &panel.speedBoosterTimerText};
    Icons(p, "rewards", panel.rewards, promptTexts);
    panel.txtDescription = uibuild::Text("txtDescription", p, {0.5f, 0.0f}, {0, 200}, {560, 40}, "", 26);
    panel.txtDescription->color = kDark;
    // The free and the video button have the same place and size, each in a part of its own, so
    // that one can stand in for the other. Both are left active here.
    GameObject* freeObj = Part("freeObj", p);
    panel.freeObj = freeObj;
    panel.freeButton = uibuild::Button("freeButton", &freeObj->transform(), {0.5f, 0.0f}, {0, 120}, {300, 80},
                                       freeLabel, kFree);
    GameObject* watchAdsObj = Part("watchAdsObj", p);
    panel.watchAdsObj = watchAdsObj;
    engine::Button* watch = uibuild::Button("watchAdsButton", &watchAdsObj->transform(), {0.5f, 0.0f},
                                            {0, 120}, {300, 80}, "Watch Video", kVideo);
    panel.watchAdsButton = watch;
    GameObject* play =
        uibuild::Box("VideoIcon", &watch->gameObject()->transform(), {0.0f, 0.5f}, {46, 0}, {48, 48});
    uibuild::Image(play, engine::colors::white, "video")->raycastTarget = false;
    // The close button belongs to the frame and not to the prompt's tree, so it is listed as well;
    // otherwise it would stay on screen over the collect view.
    panel.promptObj = {prompt, parts.close->gameObject()};

    GameObject* collect = Part("collectObj", body);
    Transform* c = &collect->transform();
    engine::Ref<engine::Text>* collectTexts[] = {
        &panel.softCurrencyRewardCollectText, &panel.hardCurrencyRewardCollectText,
        &panel.cashBoosterTimerCollectText, &panel.speedBoosterTimerCollectText};
    Icons(c, "rewardsCollect", panel.rewardsCollect, collectTexts);
    uibuild::Text("Caption", c, {0.5f, 0.0f}, {0, 200}, {560, 40}, "Thanks for watching!", 26)->color = kDark;
    panel.continueCollectButton =
        uibuild::Button("continueCollectButton", c, {0.5f, 0.0f}, {0, 120}, {300, 80}, "Continue", kFree);
    // Where the prompt's close button is: it pays too.
    panel.xCollectButton =
        uibuild::Button("xCollectButton", c, {1.0f, 1.0f}, {-34, -34}, {52, 52}, "X", {0.85f, 0.3f, 0.3f, 1});
    panel.collectObj = {collect};
    // The two halves overlap, so the panel starts with the prompt alone.
    collect->SetActive(false);
}
