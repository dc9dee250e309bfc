#pragma once
// The game names its pictures ("icon_coin", "gem", "btn_close"); there are no image
// files, so the common ones are drawn as small vector icons, tinted by the Image's
// colour. Any other name is drawn as a plain rounded panel by the caller.

#include <string_view>

#include <glm/vec4.hpp>

struct ImDrawList;
struct ImVec2;

namespace desktop {

class SpriteIcons {
public:
    enum class Icon {
        none,
        coin,
        gem,
        ticket,
        heart,
        star,
        lock,
        close,
        check,
        play,
        gift,
        arrow,
        lightning
    };

    static Icon Recognise(std::string_view sprite);
    // Draws the icon centred in the box (a square of the box's smaller side).
    static void Draw(ImDrawList& list, Icon icon, ImVec2 min, ImVec2 max, glm::vec4 tint);
};

}  // namespace desktop
