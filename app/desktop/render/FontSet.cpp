#include "app/desktop/render/FontSet.h"

#include <filesystem>
#include <string>

#include <imgui.h>

#include "engine/Debug.h"

namespace desktop {
namespace {

std::string FindFace(bool bold) {
    const char* folders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                             "/usr/share/fonts/dejavu"};
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* folder : folders) {
        std::filesystem::path p = std::filesystem::path(folder) / file;
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    return {};
}

// Latin-1 and Latin Extended-A for names, punctuation and currency signs (what the game's
// texts and number formats use), arrows and geometric shapes, and the few marks of the
// symbol blocks a panel may show (stars, check boxes and ticks, card suits, warning and
// gear). Every code point is baked at every size, so the list is kept to what is drawn:
// the whole symbol and dingbat blocks doubled the start-up's bake for glyphs no text has.
const ImWchar kRanges[] = {0x0020, 0x017F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF,
                           0x25A0, 0x25FF, 0x2605, 0x2606, 0x2610, 0x2612, 0x2660, 0x2667,
                           0x2699, 0x2699, 0x26A0, 0x26A1, 0x2713, 0x2718, 0};

}  // namespace

void FontSet::Load(ImFontAtlas& atlas) {
    fonts_.clear();
    std::string regular = FindFace(false), bold = FindFace(true);
    if (regular.empty()) {
        engine::Debug::LogWarning("renderer: DejaVuSans.ttf not found; panels use the built-in font");
        fonts_.push_back({13.0f, false, atlas.AddFontDefault()});
        return;
    }
    trueType_ = true;
    for (float size : {16.0f, 26.0f, 42.0f, 68.0f}) {
        ImFontConfig config;
        // Sideways oversampling places small glyphs between pixels; at title sizes a pixel
        // is a small part of a glyph and the bake would only take twice as long.
        config.OversampleH = size < 40.0f ? 2 : 1;
        config.OversampleV = 1;
        config.PixelSnapH = false;
        // The first font is ImGui's default, used by the alert and the statistics windows.
        fonts_.push_back({size, false, atlas.AddFontFromFileTTF(regular.c_str(), size, &config, kRanges)});
        if (!bold.empty()) {
            fonts_.push_back({size, true, atlas.AddFontFromFileTTF(bold.c_str(), size, &config, kRanges)});
        }
    }
    std::erase_if(fonts_, [](const Entry& e) { return e.font == nullptr; });
    if (fonts_.empty()) {
        trueType_ = false;
        fonts_.push_back({13.0f, false, atlas.AddFontDefault()});
    }
}

ImFont* FontSet::Pick(float pixelSize, bool bold) const {
    const Entry* bigEnough = nullptr;
    const Entry* largest = nullptr;
    for (const Entry& e : fonts_) {
        if (trueType_ && e.bold != bold) continue;
        // Slight downscaling keeps glyphs sharp: the smallest face that is nearly big enough.
        if (e.size >= pixelSize * 0.85f && (!bigEnough || e.size < bigEnough->size)) bigEnough = &e;
        if (!largest || e.size > largest->size) largest = &e;
    }
    if (bigEnough) return bigEnough->font;
    if (largest) return largest->font;
    return bold && trueType_ ? Pick(pixelSize, false) : nullptr;
}

}  // namespace desktop
