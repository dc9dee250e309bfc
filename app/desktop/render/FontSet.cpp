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

// Latin-1 and Latin Extended-A for names, plus punctuation, currency signs, arrows and
// the symbol blocks the game's texts may use.
const ImWchar kRanges[] = {0x0020, 0x017F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0x2190, 0x21FF,
                           0x25A0, 0x25FF, 0x2600, 0x26FF, 0x2700, 0x27BF, 0};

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
        config.OversampleH = 2;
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
