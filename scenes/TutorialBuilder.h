#pragma once
// The guided first play: the tutorial's canvas ("Tutorial") with its seven pages
// ("Tutorial/Pages/Page0".."Page6"; the welcome and park-ready pages hold an "OK" button
// over a dimmed screen, the upgrade pages dim everything but the button or card to tap),
// the camera holder whose clips move the camera between steps, and the tutorial's own
// fireworks. Runs after the main menu's builder.

struct GameSceneContext;

class TutorialBuilder {
public:
    static void Build(GameSceneContext& context);
};
