/*
 * Turns styled runs into positioned pieces of text in three steps: cut the runs into words, blanks
 * and newlines, gather those into wrapped lines, then give the words a place and a colour. The
 * first two steps are repeated at smaller scales when the text does not fit, since a new size
 * changes the wrapping. Placement reads the lines left by the last attempt, so that attempt must
 * be the one at the chosen scale.
 */
#include "app/desktop/render/TextLayout.h"

#include <algorithm>
#include <cfloat>

#include <imgui.h>
#include <glm/vec3.hpp>

#include "app/desktop/render/FontSet.h"

namespace desktop {
namespace {

constexpr float kLineSpacing = 1.18f;

// A word, a stretch of blanks or a newline. `run` points into the caller's vector, which must
// outlive the token.
struct Token {
    const TextRun* run;
    std::string text;
    bool space = false;
    bool newline = false;
    float width = 0.0f;
    float size = 0.0f;
    ImFont* font = nullptr;
};

struct Line {
    std::vector<Token> tokens;
    float width = 0.0f;
    float height = 0.0f;
};

std::vector<Token> Tokenise(const std::vector<TextRun>& runs, const FontSet& fonts, float scale) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        float size = std::max(1.0f, run.size * scale);
        ImFont* font = fonts.Pick(size, run.bold);
        size_t i = 0;
        const std::string& t = run.text;
        while (i < t.size()) {
            Token tok{&run, {}, false, false, 0.0f, size, font};
            if (t[i] == '\n') {
                tok.newline = true;
                ++i;
            } else if (t[i] == ' ' || t[i] == '\t') {
                size_t j = t.find_first_not_of(" \t", i);
                if (j == std::string::npos) j = t.size();
                tok.text = t.substr(i, j - i);
                tok.space = true;
                i = j;
            } else {
                // A word also ends where its run ends, so a word that changes style halfway
                // becomes two tokens and a line may break between them.
                size_t j = t.find_first_of(" \t\n", i);
                if (j == std::string::npos) j = t.size();
                tok.text = t.substr(i, j - i);
                i = j;
            }
            if (font && !tok.text.empty()) {
                tok.width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, tok.text.c_str(),
                                                tok.text.c_str() + tok.text.size())
                                .x;
            }
            tokens.push_back(std::move(tok));
        }
    }
    return tokens;
}

// Greedy wrapping: a word joins the current line unless that would pass maxWidth. A word wider
// than the box is not cut, so a line can come out wider than maxWidth.
std::vector<Line> Break(const std::vector<Token>& tokens, float maxWidth, float fallbackSize) {
    std::vector<Line> lines(1);
    auto finish = [&](Line& line) {
        // Blanks left at the end would count in the width and shift centred and right-aligned
        // words to the left.
        while (!line.tokens.empty() && line.tokens.back().space) {
            line.width -= line.tokens.back().width;
            line.tokens.pop_back();
        }
        float h = 0.0f;
        for (const Token& t : line.tokens) h = std::max(h, t.size);
        line.height = (h > 0 ? h : fallbackSize) * kLineSpacing;
    };
    float lastSize = fallbackSize;
    for (const Token& t : tokens) {
        lastSize = t.size;
        if (t.newline) {
            finish(lines.back());
            // A blank line has no tokens to measure, so the newline's own size counts: size 20
            // gives 20 * 1.18 = 23.6.
            lines.back().height = std::max(lines.back().height, t.size * kLineSpacing);
            lines.emplace_back();
            continue;
        }
        Line& line = lines.back();
        if (t.space && line.tokens.empty()) continue;
        if (!t.space && !line.tokens.empty() && line.width + t.width > maxWidth + 0.5f) {
            finish(line);
            lines.emplace_back();
        }
        lines.back().tokens.push_back(t);
        lines.back().width += t.width;
    }
    finish(lines.back());
    if (lines.back().tokens.empty() && lines.size() > 1) lines.back().height = lastSize * kLineSpacing;
    return lines;
}

}  // namespace

TextBlock TextLayout::Layout(const std::vector<TextRun>& runs, const FontSet& fonts, float scale,
                             glm::vec2 boxMin, glm::vec2 boxSize, engine::Text::Alignment alignment,
                             glm::vec4 baseColor) {
    TextBlock block;
    if (runs.empty()) return block;
    std::vector<Line> lines;
    float width = 0.0f, height = 0.0f;
    auto attempt = [&](float fit) {
        std::vector<Token> tokens = Tokenise(runs, fonts, scale * fit);
        lines = Break(tokens, boxSize.x, runs.front().size * scale * fit);
        width = 0.0f;
        height = 0.0f;
        for (const Line& l : lines) {
            width = std::max(width, l.width);
            height += l.height;
        }
        // The slack avoids shrinking for a tiny overrun: a 200 by 40 box accepts up to 204.5 by
        // 44.5.
        return width <= boxSize.x * 1.02f + 0.5f && height <= boxSize.y * 1.1f + 0.5f;
    };
    // The largest size that fits: wrapping can make a smaller size take fewer lines, so search.
    float fit = 1.0f;
    if (!attempt(1.0f)) {
        // Six halvings narrow the range from 0.5 to about 0.008. `lo` moves only to scales that
        // passed; if none did, it stays at 0.5 and the block may still spill.
        float lo = 0.5f, hi = 1.0f;
        for (int i = 0; i < 6; ++i) {
            float mid = (lo + hi) * 0.5f;
            (attempt(mid) ? lo : hi) = mid;
        }
        fit = lo;
        // The last probe may have failed, so lines, width and height are made again for the chosen
        // scale.
        attempt(fit);
    }
    block.fit = fit;
    block.extent = {width, height};
    // How far below a piece's top its letters stand on the baseline.
    auto ascent = [](const Token& t) {
        return t.font && t.font->FontSize > 0.0f ? t.font->Ascent * t.size / t.font->FontSize : t.size * 0.8f;
    };
    float y = boxMin.y + (boxSize.y - height) * 0.5f;
    for (const Line& line : lines) {
        // Mixed sizes share one baseline, under the tallest letters of the line.
        float tallest = 0.0f, baseline = 0.0f;
        for (const Token& t : line.tokens) {
            if (t.space || !t.font || t.size < tallest) continue;
            tallest = t.size;
            baseline = ascent(t);
        }
        baseline += y + line.height - tallest * kLineSpacing + tallest * (kLineSpacing - 1.0f) * 0.5f;
        float x = boxMin.x;
        if (alignment == engine::Text::Alignment::Center) x += (boxSize.x - line.width) * 0.5f;
        if (alignment == engine::Text::Alignment::Right) x += boxSize.x - line.width;
        for (const Token& t : line.tokens) {
            if (!t.space && t.font) {
                glm::vec4 color = baseColor;
                // A run's colour replaces the base colour, but its alpha is multiplied by the base
                // alpha so that fading still works.
                if (t.run->color) color = glm::vec4(glm::vec3(*t.run->color), t.run->color->a * baseColor.a);
                block.pieces.push_back({t.font, t.size, {x, baseline - ascent(t)}, t.text, color});
            }
            x += t.width;
        }
        y += line.height;
    }
    return block;
}

}  // namespace desktop
