#pragma once
// The object templates the piers' spawners hand out: a few looks of visitors (figure,
// blob shadow, hop curves, a kind of visitor from the design data) and the normal and
// premium boats (boat, ripples, tap target). A visitor's emoji bubbles hang from its
// "EmojiParent".

#include <vector>

#include "engine/Prefab.h"

struct Database;

class ParkTemplates {
public:
    static constexpr int kVisitorLooks = 4;
    static constexpr float kHopDuration = 0.5f;  // seconds of one hop
    static constexpr float kModelStartY = 0.0f;  // the body rests on the ground
    static constexpr float kEmojiHeight = 1.3f;  // where emoji bubbles hang, over the head

    // Each new visitor takes a kind of visitor (its speed) at random from the database.
    static std::vector<engine::Prefab> Visitors(const Database* database);
    static engine::Prefab Boat(bool premium);
};
