#pragma once
// The pictures behind SpriteIcons, by family. Each draws in the pen's units (-1 to 1).

#include "app/desktop/render/IconPen.h"
#include "app/desktop/render/SpriteIcons.h"

namespace desktop::icons {

// Rides, piers and bridges, each in its round badge.
void DrawBuilding(const IconPen& pen, SpriteIcons::Icon icon, int variant);
// Chests, fireworks, boosters, piles, the shop's rewards and the upgrade card's signs.
void DrawReward(const IconPen& pen, SpriteIcons::Icon icon, int variant);
// A visitor's speech bubble, and the faces it shows.
void DrawEmoji(const IconPen& pen, SpriteIcons::Icon icon, int variant);

}  // namespace desktop::icons
