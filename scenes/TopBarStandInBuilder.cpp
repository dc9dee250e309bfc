/*
 * Builds the bar at the top of the canvas with its four balance slots, and links each slot's text
 * to a field of TopBarStandIn through a table of member pointers.
 */
#include "scenes/TopBarStandInBuilder.h"

#include "engine/GameObject.h"
#include "engine/UIWidgets.h"
#include "scenes/UIBuild.h"
#include "ui/TopBarStandIn.h"

void TopBarStandInBuilder::Build(GameSceneContext& context) {
    engine::GameObject* bar = uibuild::Box("TopBar", context.canvas, {0.5f, 1.0f}, {0, -44}, {1100, 72});
    uibuild::Image(bar, {0.08f, 0.12f, 0.25f, 0.85f});
    auto* top = bar->AddComponent<TopBarStandIn>();
    struct Slot {
        const char* name;
        const char* icon;
        glm::vec4 color;
        engine::Ref<engine::Text> TopBarStandIn::*field;
    };
    const Slot slots[] = {
        {"Coins", "coin", {1.0f, 0.82f, 0.2f, 1}, &TopBarStandIn::coins},
        {"Gems", "gem", {0.45f, 0.85f, 1.0f, 1}, &TopBarStandIn::gems},
        {"Tickets", "ticket", {0.85f, 0.85f, 0.9f, 1}, &TopBarStandIn::tickets},
        {"Hearts", "heart", {1.0f, 0.45f, 0.55f, 1}, &TopBarStandIn::hearts},
    };
    for (int i = 0; i < 4; ++i) {
        const Slot& s = slots[i];
        // The centres fall at -412, -137, 138 and 413. Slots 250 wide leave 25 between them and
        // stay within the bar's 1100. The loop's limit of 4 has to match the table's rows, and a
        // fifth slot at this spacing would lie outside the bar.
        float x = -412.0f + 275.0f * static_cast<float>(i);
        engine::GameObject* slot = uibuild::Box(s.name, &bar->transform(), {0.5f, 0.5f}, {x, 0}, {250, 56});
        uibuild::Image(slot, {0.15f, 0.2f, 0.38f, 1});
        engine::GameObject* icon = uibuild::Box("Icon", &slot->transform(), {0, 0.5f}, {30, 0}, {44, 44});
        uibuild::Image(icon, s.color, s.icon);
        engine::Text* text =
            uibuild::Text("Value", &slot->transform(), {0.5f, 0.5f}, {24, 0}, {180, 48}, "0", 30);
        text->bold = true;
        top->*s.field = text;
    }
}
