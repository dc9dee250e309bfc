#include "scenes/IAPPanelBuilder.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "scenes/GameLauncher.h"
#include "scenes/GameSceneContext.h"
#include "scenes/UIBuild.h"
#include "store/IAPContent.h"
#include "store/IAPController.h"
#include "store/IAPPanel.h"
#include "ui/UI_Panel.h"

namespace {

using engine::GameObject;
using engine::Transform;

const glm::vec4 kInk{0.15f, 0.2f, 0.35f, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kBuy{0.2f, 0.6f, 0.28f, 1};
const glm::vec2 kRowSize{820, 124};
const glm::vec2 kButtonSize{220, 84};

engine::Text* Label(const char* name, Transform* parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                    float fontSize) {
    engine::Text* t = uibuild::Text(name, parent, anchor, offset, size, "", fontSize);
    t->color = kInk;
    t->alignment = engine::Text::Alignment::Left;
    t->raycastTarget = false;
    return t;
}

GameObject* BuildRow(Transform* parent) {
    GameObject* root = uibuild::ImageBox("IAPContent", parent, {0.5f, 1.0f}, {0, 0}, kRowSize, kWhite);
    Transform* t = &root->transform();
    auto* row = root->AddComponent<IAPContent>();

    GameObject* icon = uibuild::Box("Icon", t, {0, 0.5f}, {66, 0}, {96, 96});
    row->imgIcon = uibuild::Image(icon, kWhite);
    row->imgIcon->raycastTarget = false;

    const float textLeft = 132, textWidth = 440;
    row->txtName = Label("Name", t, {0, 1}, {textLeft + textWidth * 0.5f, -32}, {textWidth, 40}, 28);
    row->txtName->bold = true;
    row->txtDesc = Label("Gives", t, {0, 0}, {textLeft + textWidth * 0.5f, 40}, {textWidth, 56}, 21);

    engine::Button* buy =
        uibuild::Button("BuyButton", t, {1, 0.5f}, {-kButtonSize.x * 0.5f - 20, 0}, kButtonSize, "", kBuy);
    Transform* b = buy->transform();
    auto* price = b->Find("Label")->gameObject()->GetComponent<engine::Text>();
    price->fontSize = 28;
    price->bold = true;
    price->raycastTarget = false;
    row->txtNewPrice = price;
    GameObject* gem = uibuild::Box("Gem", b, {0, 0.5f}, {36, 0}, {44, 44});
    uibuild::Image(gem, kWhite, "icon_gem")->raycastTarget = false;
    gem->SetActive(false);
    row->objCurrencyIcon = gem;
    row->buy = buy;
    return root;
}

}  // namespace

void IAPPanelBuilder::Build(GameSceneContext& context) {
    uibuild::PanelParts parts = uibuild::Panel("IAPPanel", context.canvas, {900, 800}, "Shop");
    auto* shop = parts.root->AddComponent<IAPPanel>();
    shop->uiPanel = parts.panel;
    shop->m_PlayerSave = &GameLauncher::playerSave();

    GameObject* list = uibuild::Box("List", &parts.body->transform(), {0.5f, 0.5f}, {0, -36}, {840, 664});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->content = list;
    shop->scrollRect = scroll;
    list->AddComponent<engine::LayoutGroup>()->spacing = 12;
    shop->contentParent = &list->transform();
    shop->content = engine::Prefab("IAPContent", BuildRow);
    // The store controller is made with the game controller, before any panel.
    if (GameObject* controller = GameObject::Find("GameController"))
        shop->iapController = controller->GetComponent<IAPController>();

    context.prewarmPanels->emplace_back(parts.panel);
    context.iapPanel = parts.panel;
}
