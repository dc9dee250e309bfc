// The bubbles over visitors' heads and the faces in them.

#include <cmath>

#include "app/desktop/render/IconDrawings.h"

namespace desktop::icons {
namespace {

using Icon = SpriteIcons::Icon;
using Rgb = IconPen::Rgb;

constexpr float kPi = 3.14159265f;
const Rgb kInk{0.22f, 0.14f, 0.08f};
const Rgb kYellow{1.0f, 0.84f, 0.25f};
const Rgb kYellowDark{0.9f, 0.62f, 0.1f};
const Rgb kRed{0.92f, 0.22f, 0.3f};
const Rgb kWhite{1.0f, 1.0f, 1.0f};

// A round bubble with its tail pointing down at the visitor.
void Bubble(const IconPen& p) {
    // The y axis grows downward here, so the tail's tip at y = 1.0 is the lowest point. The grey
    // shapes go first and are a little larger: a radius of 0.9 under a white one of 0.84 leaves a
    // rim of 0.06.
    p.Tri(-0.3f, 0.55f, 0.15f, 0.6f, -0.05f, 1.0f, {0.55f, 0.55f, 0.6f}, 0.5f);
    p.Circle(0, -0.1f, 0.9f, {0.55f, 0.55f, 0.6f}, 0.5f);
    p.Tri(-0.26f, 0.5f, 0.12f, 0.55f, -0.04f, 0.92f, kWhite);
    p.Circle(0, -0.1f, 0.84f, kWhite);
}

// Two circles make the lobes and a triangle the point, scaled by s round (x, y). At s = 0.2, as
// the love face uses it, the lobes have a radius of 0.1 and the tip lies 0.19 below the centre.
void Heart(const IconPen& p, float x, float y, float s) {
    p.Circle(x - 0.45f * s, y - 0.25f * s, 0.5f * s, kRed);
    p.Circle(x + 0.45f * s, y - 0.25f * s, 0.5f * s, kRed);
    p.Tri(x - 0.92f * s, y - 0.1f * s, x + 0.92f * s, y - 0.1f * s, x, y + 0.95f * s, kRed);
}

// The first ray is at -pi / 2, straight up as y grows downward, and the others follow every 72
// degrees. Two triangles make each a wedge reaching 0.35 rad to either side of its middle, so gaps
// of about 0.56 rad stay between neighbours.
void StarEye(const IconPen& p, float x, float y, float r) {
    for (int i = 0; i < 5; ++i) {
        const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 5;
        p.Tri(x, y, x + r * std::cos(a - 0.35f), y + r * std::sin(a - 0.35f), x + r * std::cos(a),
              y + r * std::sin(a), {0.95f, 0.45f, 0.1f});
        p.Tri(x, y, x + r * std::cos(a), y + r * std::sin(a), x + r * std::cos(a + 0.35f),
              y + r * std::sin(a + 0.35f), {0.95f, 0.45f, 0.1f});
    }
}

// The shared disc goes first because the features are painted over it. Its yellow circle is
// smaller and shifted up and left, which leaves the dark edge wider at the lower right.
void Face(const IconPen& p, int face) {
    p.Circle(0, 0, 0.9f, kYellowDark);
    p.Circle(-0.03f, -0.04f, 0.84f, kYellow);
    const float eyeY = -0.2f, eyeX = 0.3f;
    switch (face) {
        case SpriteIcons::love:
            Heart(p, -eyeX, eyeY, 0.2f);
            Heart(p, eyeX, eyeY, 0.2f);
            p.Arc(0, 0.1f, 0.4f, 0.2f, kPi - 0.2f, kInk, 0.1f);
            break;
        case SpriteIcons::laugh:
            p.Arc(-eyeX, eyeY + 0.05f, 0.14f, kPi, 2 * kPi, kInk, 0.09f);
            p.Arc(eyeX, eyeY + 0.05f, 0.14f, kPi, 2 * kPi, kInk, 0.09f);
            p.Poly({-0.45f, 0.15f, 0.45f, 0.15f, 0.3f, 0.5f, 0.0f, 0.6f, -0.3f, 0.5f}, kInk);
            p.Poly({-0.22f, 0.47f, 0.22f, 0.47f, 0.0f, 0.56f}, kRed);
            break;
        case SpriteIcons::impatient:
            p.Circle(-eyeX, eyeY, 0.1f, kInk);
            p.Circle(eyeX, eyeY, 0.1f, kInk);
            p.Line(-0.48f, -0.48f, -0.16f, -0.36f, kInk, 0.08f);
            p.Line(0.48f, -0.48f, 0.16f, -0.36f, kInk, 0.08f);
            p.Line(-0.3f, 0.38f, 0.3f, 0.38f, kInk, 0.1f);
            p.Circle(0.62f, -0.5f, 0.13f, {0.45f, 0.7f, 1.0f});
            p.Tri(0.52f, -0.55f, 0.72f, -0.55f, 0.62f, -0.8f, {0.45f, 0.7f, 1.0f});
            break;
        case SpriteIcons::thinking:
            p.Circle(-eyeX, eyeY - 0.05f, 0.1f, kInk);
            p.Circle(eyeX, eyeY - 0.05f, 0.1f, kInk);
            p.Line(0.14f, -0.5f, 0.46f, -0.58f, kInk, 0.08f);
            p.Line(-0.2f, 0.42f, 0.25f, 0.32f, kInk, 0.1f);
            p.Circle(-0.35f, 0.62f, 0.2f, kYellowDark);
            break;
        case SpriteIcons::excited:
            StarEye(p, -eyeX, eyeY, 0.2f);
            StarEye(p, eyeX, eyeY, 0.2f);
            p.Poly({-0.4f, 0.18f, 0.4f, 0.18f, 0.25f, 0.48f, 0.0f, 0.56f, -0.25f, 0.48f}, kInk);
            break;
        case SpriteIcons::wow:
            p.Circle(-eyeX, eyeY, 0.16f, kWhite);
            p.Circle(eyeX, eyeY, 0.16f, kWhite);
            // The pupils come after the whites, which would otherwise cover them.
            p.Circle(-eyeX, eyeY, 0.08f, kInk);
            p.Circle(eyeX, eyeY, 0.08f, kInk);
            p.Ellipse(0, 0.38f, 0.14f, 0.2f, kInk);
            break;
        case SpriteIcons::happy:
        // An unknown face number ends up here too, so the disc is never left without features.
        default:
            p.Circle(-eyeX, eyeY, 0.1f, kInk);
            p.Circle(eyeX, eyeY, 0.1f, kInk);
            p.Arc(0, 0.05f, 0.45f, 0.35f, kPi - 0.35f, kInk, 0.1f);
            p.Circle(-0.55f, 0.18f, 0.12f, {1.0f, 0.55f, 0.45f}, 0.6f);
            p.Circle(0.55f, 0.18f, 0.12f, {1.0f, 0.55f, 0.45f}, 0.6f);
            break;
    }
}

}  // namespace

// The variant matters for faces alone; the bubble ignores it. Any icon other than emojiBubble is
// drawn as a face, with no bubble behind it.
void DrawEmoji(const IconPen& pen, Icon icon, int variant) {
    if (icon == Icon::emojiBubble) {
        Bubble(pen);
    } else {
        Face(pen, variant);
    }
}

}  // namespace desktop::icons
