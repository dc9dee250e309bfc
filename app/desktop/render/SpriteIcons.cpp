#include "app/desktop/render/SpriteIcons.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <imgui.h>

namespace desktop {
namespace {

ImU32 Color(float r, float g, float b, glm::vec4 tint, float a = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r * tint.r, g * tint.g, b * tint.b, a * tint.a));
}

}  // namespace

SpriteIcons::Icon SpriteIcons::Recognise(std::string_view sprite) {
    std::string s(sprite);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Word {
        const char* word;
        Icon icon;
    };
    // Checked in order: "coinbooster" is a coin, "closebutton" a close mark.
    static const Word kWords[] = {
        {"close", Icon::close},   {"coin", Icon::coin},       {"soft", Icon::coin},
        {"gem", Icon::gem},       {"diamond", Icon::gem},     {"hard", Icon::gem},
        {"ticket", Icon::ticket}, {"prestige", Icon::ticket}, {"heart", Icon::heart},
        {"star", Icon::star},     {"exp", Icon::star},        {"lock", Icon::lock},
        {"check", Icon::check},   {"tick", Icon::check},      {"video", Icon::play},
        {"ads", Icon::play},      {"play", Icon::play},       {"gift", Icon::gift},
        {"chest", Icon::gift},    {"reward", Icon::gift},     {"arrow", Icon::arrow},
        {"upgrade", Icon::arrow}, {"boost", Icon::lightning}, {"speed", Icon::lightning},
    };
    for (const Word& w : kWords) {
        if (s.find(w.word) != std::string::npos) return w.icon;
    }
    return Icon::none;
}

void SpriteIcons::Draw(ImDrawList& dl, Icon icon, ImVec2 min, ImVec2 max, glm::vec4 tint) {
    float side = std::min(max.x - min.x, max.y - min.y);
    if (side <= 1.0f) return;
    ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    float r = side * 0.46f;
    auto at = [&](float x, float y) { return ImVec2(c.x + x * r, c.y + y * r); };
    ImU32 outline = Color(0.2f, 0.15f, 0.1f, tint, 0.55f);
    switch (icon) {
        case Icon::coin:
            dl.AddCircleFilled(c, r, Color(0.85f, 0.6f, 0.1f, tint), 24);
            dl.AddCircleFilled(c, r * 0.82f, Color(1.0f, 0.82f, 0.25f, tint), 24);
            dl.AddCircle(c, r * 0.58f, Color(0.85f, 0.6f, 0.1f, tint), 24, std::max(1.0f, r * 0.1f));
            break;
        case Icon::gem: {
            ImVec2 pts[] = {at(0, -0.95f), at(0.85f, -0.25f), at(0, 0.95f), at(-0.85f, -0.25f)};
            dl.AddConvexPolyFilled(pts, 4, Color(0.3f, 0.75f, 1.0f, tint));
            ImVec2 top[] = {at(0, -0.95f), at(0.85f, -0.25f), at(-0.85f, -0.25f)};
            dl.AddConvexPolyFilled(top, 3, Color(0.65f, 0.92f, 1.0f, tint));
            dl.AddPolyline(pts, 4, outline, ImDrawFlags_Closed, std::max(1.0f, r * 0.06f));
            break;
        }
        case Icon::ticket:
            dl.AddRectFilled(at(-0.95f, -0.55f), at(0.95f, 0.55f), Color(0.8f, 0.82f, 0.88f, tint),
                             r * 0.15f);
            dl.AddRect(at(-0.7f, -0.32f), at(0.7f, 0.32f), Color(0.45f, 0.48f, 0.58f, tint), r * 0.08f, 0,
                       std::max(1.0f, r * 0.08f));
            break;
        case Icon::heart: {
            ImU32 col = Color(0.95f, 0.25f, 0.35f, tint);
            dl.AddCircleFilled(at(-0.42f, -0.3f), r * 0.48f, col, 20);
            dl.AddCircleFilled(at(0.42f, -0.3f), r * 0.48f, col, 20);
            ImVec2 tri[] = {at(-0.88f, -0.15f), at(0.88f, -0.15f), at(0, 0.9f)};
            dl.AddConvexPolyFilled(tri, 3, col);
            break;
        }
        case Icon::star: {
            ImVec2 pts[10];
            for (int i = 0; i < 10; ++i) {
                float a = -1.5708f + 3.14159f * static_cast<float>(i) / 5.0f;
                float k = i % 2 ? 0.45f : 1.0f;
                pts[i] = at(k * std::cos(a), k * std::sin(a));
            }
            // A star is not convex: fill it as a fan from the centre.
            ImU32 col = Color(1.0f, 0.8f, 0.2f, tint);
            for (int i = 0; i < 10; ++i) dl.AddTriangleFilled(c, pts[i], pts[(i + 1) % 10], col);
            break;
        }
        case Icon::lock:
            dl.AddCircle(at(0, -0.3f), r * 0.42f, Color(0.55f, 0.55f, 0.6f, tint), 20,
                         std::max(1.5f, r * 0.16f));
            dl.AddRectFilled(at(-0.65f, -0.15f), at(0.65f, 0.85f), Color(0.95f, 0.72f, 0.2f, tint),
                             r * 0.15f);
            dl.AddCircleFilled(at(0, 0.3f), r * 0.13f, Color(0.35f, 0.25f, 0.1f, tint), 12);
            break;
        case Icon::close: {
            dl.AddCircleFilled(c, r, Color(0.9f, 0.3f, 0.3f, tint), 24);
            ImU32 white = Color(1, 1, 1, tint);
            float w = std::max(1.5f, r * 0.22f);
            dl.AddLine(at(-0.45f, -0.45f), at(0.45f, 0.45f), white, w);
            dl.AddLine(at(0.45f, -0.45f), at(-0.45f, 0.45f), white, w);
            break;
        }
        case Icon::check: {
            ImVec2 pts[] = {at(-0.7f, 0.0f), at(-0.2f, 0.5f), at(0.75f, -0.55f)};
            dl.AddPolyline(pts, 3, Color(0.3f, 0.8f, 0.35f, tint), 0, std::max(2.0f, r * 0.28f));
            break;
        }
        case Icon::play: {
            dl.AddRectFilled(at(-0.95f, -0.7f), at(0.95f, 0.7f), Color(0.55f, 0.3f, 0.85f, tint), r * 0.25f);
            ImVec2 tri[] = {at(-0.3f, -0.4f), at(0.45f, 0.0f), at(-0.3f, 0.4f)};
            dl.AddConvexPolyFilled(tri, 3, Color(1, 1, 1, tint));
            break;
        }
        case Icon::gift:
            dl.AddRectFilled(at(-0.85f, -0.3f), at(0.85f, 0.85f), Color(0.85f, 0.35f, 0.3f, tint), r * 0.1f);
            dl.AddRectFilled(at(-0.95f, -0.55f), at(0.95f, -0.2f), Color(0.95f, 0.45f, 0.38f, tint),
                             r * 0.1f);
            dl.AddRectFilled(at(-0.15f, -0.55f), at(0.15f, 0.85f), Color(1.0f, 0.82f, 0.25f, tint));
            break;
        case Icon::arrow: {
            ImVec2 head[] = {at(0, -0.9f), at(0.75f, 0.0f), at(-0.75f, 0.0f)};
            ImU32 col = Color(0.35f, 0.8f, 0.35f, tint);
            dl.AddConvexPolyFilled(head, 3, col);
            dl.AddRectFilled(at(-0.3f, -0.05f), at(0.3f, 0.85f), col);
            break;
        }
        case Icon::lightning: {
            ImU32 col = Color(1.0f, 0.78f, 0.15f, tint);
            ImVec2 a[] = {at(0.25f, -0.95f), at(-0.55f, 0.15f), at(0.05f, 0.15f)};
            ImVec2 b[] = {at(-0.05f, -0.15f), at(0.55f, -0.15f), at(-0.25f, 0.95f)};
            dl.AddConvexPolyFilled(a, 3, col);
            dl.AddConvexPolyFilled(b, 3, col);
            break;
        }
        case Icon::none:
            break;
    }
}

}  // namespace desktop
