#pragma once
// Lays out the skin view: the markers over the rides ("UI/SkinsSelectors", one each while
// the view is open, named by its ride's uid) and the panel "UI/SkinsPanel" at the right of
// the screen, with "Body/MainPanel" (the hint and "closeButton") while the markers show and
// "Body/ListPanel" (the ride's name "structuresNameText", "backButton", "closeButton" and
// one entry per skin under "Content", named by the skin) while a ride is viewed.

struct GameSceneContext;

class SkinsPanelBuilder {
public:
    static void Build(GameSceneContext& context);
};
