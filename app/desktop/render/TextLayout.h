#pragma once
// Places rich-text runs in a box: words wrap at the box's width, each line is aligned
// as the Text asks, the block is centred vertically, and a block that would spill
// out of its box is shrunk (down to half size) the way a "best fit" label does.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "app/desktop/render/RichText.h"
#include "engine/UIWidgets.h"

struct ImFont;

namespace desktop {

class FontSet;

struct TextPiece {
    ImFont* font = nullptr;
    float size = 0.0f;
    glm::vec2 position{0.0f};  // top left, pixels, y down
    std::string text;
    glm::vec4 color{1.0f};
};

struct TextBlock {
    std::vector<TextPiece> pieces;
    glm::vec2 extent{0.0f};
    float fit = 1.0f;  // how much the sizes were scaled to fit
};

class TextLayout {
public:
    // `box` is top left and size in pixels (y down); run sizes are multiplied by `scale`.
    static TextBlock Layout(const std::vector<TextRun>& runs, const FontSet& fonts, float scale,
                            glm::vec2 boxMin, glm::vec2 boxSize, engine::Text::Alignment alignment,
                            glm::vec4 baseColor);
};

}  // namespace desktop
