#pragma once
// Rich text as the game writes it: "<size=75%>K</size>", "<size=30>", "<color=#FFCC00>",
// "<color=red>", "<b>", "<i>", nested and closed in any order the game uses. A tag
// the renderer does not know stays in the text as written, the way the player
// would see a typo.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace desktop {

struct TextRun {
    std::string text;                // may hold '\n'
    float size = 0.0f;               // pixels (or UI units)
    std::optional<glm::vec4> color;  // unset: the Text's own colour
    bool bold = false;
    bool italic = false;
};

class RichText {
public:
    // Splits into runs of one style. Adjacent runs of the same style are merged.
    static std::vector<TextRun> Parse(std::string_view text, float baseSize, bool baseBold);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "orange", "lightblue", ...).
    static std::optional<glm::vec4> ParseColor(std::string_view value);
    // The text without any recognised tag.
    static std::string PlainText(std::string_view text);
};

}  // namespace desktop
