#pragma once
// Lays out the emoji panel ("UI/EmojiPanel": the reward of a tapped video bubble, taken free
// or for a video, or declined with "promptObj/noThanksObj/noThanksButton") and makes the
// scene's bubble pool ("GuestEmojiManager") with its bubble template: a world-space canvas
// over a visitor's head, its collider tagged "Emoji", with the three looks "normalEmoji"
// (the picture in "emojiImage"), "videoEmoji" and "heartEmoji".

#include "engine/Prefab.h"

struct GameSceneContext;

class EmojiPanelBuilder {
public:
    static void Build(GameSceneContext& context);
    // The bubble the manager pools.
    static engine::Prefab BubbleTemplate();
};
