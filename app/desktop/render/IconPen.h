#pragma once
// Draws the shapes of a small picture in its own units: the picture's square runs from
// -1 to 1 each way (y down, as on screen) and every colour is multiplied by the tint, so
// a greyed or shadowed icon stays one picture. Shared by the icon drawings.

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <imgui.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace desktop {

class IconPen {
public:
    using Rgb = glm::vec3;

    IconPen(ImDrawList& dl, ImVec2 center, float radius, glm::vec4 tint)
        : dl_(dl), c_(center), r_(radius), tint_(tint) {}

    ImDrawList& list() const { return dl_; }
    float radius() const { return r_; }
    ImVec2 At(float x, float y) const { return ImVec2(c_.x + x * r_, c_.y + y * r_); }
    ImU32 Col(Rgb rgb, float a = 1.0f) const {
        return ImGui::ColorConvertFloat4ToU32(
            ImVec4(std::clamp(rgb.r * tint_.r, 0.0f, 1.0f), std::clamp(rgb.g * tint_.g, 0.0f, 1.0f),
                   std::clamp(rgb.b * tint_.b, 0.0f, 1.0f), std::clamp(a * tint_.a, 0.0f, 1.0f)));
    }
    // A width in picture units, never thinner than a pixel.
    float W(float w) const { return std::max(1.0f, w * r_); }

    void Circle(float x, float y, float rad, Rgb rgb, float a = 1.0f) const {
        dl_.AddCircleFilled(At(x, y), rad * r_, Col(rgb, a), Segments(rad));
    }
    void Ring(float x, float y, float rad, Rgb rgb, float width, float a = 1.0f) const {
        dl_.AddCircle(At(x, y), rad * r_, Col(rgb, a), Segments(rad), W(width));
    }
    void Rect(float x0, float y0, float x1, float y1, Rgb rgb, float rounding = 0.0f, ImDrawFlags flags = 0,
              float a = 1.0f) const {
        dl_.AddRectFilled(At(x0, y0), At(x1, y1), Col(rgb, a), rounding * r_, flags);
    }
    void Frame(float x0, float y0, float x1, float y1, Rgb rgb, float width, float rounding = 0.0f) const {
        dl_.AddRect(At(x0, y0), At(x1, y1), Col(rgb), rounding * r_, 0, W(width));
    }
    void Line(float x0, float y0, float x1, float y1, Rgb rgb, float width, float a = 1.0f) const {
        dl_.AddLine(At(x0, y0), At(x1, y1), Col(rgb, a), W(width));
    }
    void Tri(float x0, float y0, float x1, float y1, float x2, float y2, Rgb rgb, float a = 1.0f) const {
        dl_.AddTriangleFilled(At(x0, y0), At(x1, y1), At(x2, y2), Col(rgb, a));
    }
    void Quad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3, Rgb rgb) const {
        dl_.AddQuadFilled(At(x0, y0), At(x1, y1), At(x2, y2), At(x3, y3), Col(rgb));
    }
    // A convex outline given as x, y pairs, clockwise on screen.
    void Poly(std::initializer_list<float> xy, Rgb rgb, float a = 1.0f) const {
        ImVec2 pts[24];
        int n = 0;
        for (auto it = xy.begin(); it + 1 < xy.end() && n < 24; it += 2) pts[n++] = At(*it, *(it + 1));
        dl_.AddConvexPolyFilled(pts, n, Col(rgb, a));
    }
    // An ellipse turned by `angle` radians.
    void Ellipse(float x, float y, float rx, float ry, Rgb rgb, float angle = 0.0f, float a = 1.0f) const {
        constexpr int kPoints = 28;
        ImVec2 pts[kPoints];
        const float ca = std::cos(angle), sa = std::sin(angle);
        for (int i = 0; i < kPoints; ++i) {
            const float t = 6.2831853f * static_cast<float>(i) / kPoints;
            const float ex = rx * std::cos(t), ey = ry * std::sin(t);
            pts[i] = At(x + ex * ca - ey * sa, y + ex * sa + ey * ca);
        }
        dl_.AddConvexPolyFilled(pts, kPoints, Col(rgb, a));
    }
    // An arc from angle a0 to a1 (radians, 0 along +x, clockwise on screen).
    void Arc(float x, float y, float rad, float a0, float a1, Rgb rgb, float width) const {
        dl_.PathArcTo(At(x, y), rad * r_, a0, a1, Segments(rad));
        dl_.PathStroke(Col(rgb), 0, W(width));
    }
    // The round badge a building's picture stands in: sky above, grass or sea below.
    void Backdrop(Rgb sky, Rgb ground, float horizon = 0.45f) const {
        Circle(0, 0, 1.0f, sky);
        ImVec2 lo = At(-1.0f, horizon), hi = At(1.0f, 1.0f);
        dl_.PushClipRect(lo, hi, true);
        Circle(0, 0, 1.0f, ground);
        dl_.PopClipRect();
        Ring(0, 0, 0.97f, {1.0f, 1.0f, 1.0f}, 0.06f, 0.9f);
    }

private:
    int Segments(float rad) const { return std::clamp(static_cast<int>(rad * r_ * 0.8f) + 10, 10, 48); }

    ImDrawList& dl_;
    ImVec2 c_;
    float r_;
    glm::vec4 tint_;
};

}  // namespace desktop
