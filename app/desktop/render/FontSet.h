#pragma once
// The fonts the panels are drawn with: one TrueType face (regular and bold) baked at a
// few sizes, so large titles stay sharp and small labels stay crisp. Without the
// face on the machine, ImGui's built-in font stands in (scaled).

#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace desktop {

class FontSet {
public:
    // Adds the fonts to the atlas; call before the atlas texture is built.
    void Load(ImFontAtlas& atlas);
    // The baked font closest to (and preferably above) the pixel size.
    ImFont* Pick(float pixelSize, bool bold) const;
    bool trueType() const { return trueType_; }

private:
    struct Entry {
        float size;
        bool bold;
        ImFont* font;
    };
    std::vector<Entry> fonts_;
    bool trueType_ = false;
};

}  // namespace desktop
