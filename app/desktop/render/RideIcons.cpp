// The park's buildings as small pictures in a round badge: each ride as the kind of ride
// the park shows (see the models of FlatRideModels, TallRideModels and ParkModels), piers
// and bridges with their own flags and materials. A skin changes the main colours.

#include <cmath>

#include "app/desktop/render/IconDrawings.h"

namespace desktop::icons {
namespace {

using Icon = SpriteIcons::Icon;
using Rgb = IconPen::Rgb;

constexpr float kPi = 3.14159265f;
const Rgb kSky{0.66f, 0.86f, 0.98f};
const Rgb kGrass{0.45f, 0.78f, 0.38f};
const Rgb kSea{0.25f, 0.6f, 0.88f};
const Rgb kWhite{1.0f, 1.0f, 1.0f};
const Rgb kSteel{0.62f, 0.66f, 0.74f};
const Rgb kDark{0.22f, 0.25f, 0.35f};
const Rgb kWood{0.66f, 0.45f, 0.26f};
const Rgb kWoodDark{0.46f, 0.3f, 0.17f};
const Rgb kGold{1.0f, 0.8f, 0.22f};

// The main colour of a building in a skin: its own first, then three others.
Rgb Paint(int skin, Rgb own) {
    // Skins 1, 2 and 3 take entries 0, 1 and 2, and skin 4 wraps round to the first. The test for
    // skin <= 0 also keeps the index from going negative.
    const Rgb others[] = {{0.3f, 0.55f, 0.95f}, {0.95f, 0.7f, 0.15f}, {0.55f, 0.35f, 0.85f}};
    return skin <= 0 ? own : others[(skin - 1) % 3];
}

// A striped cone roof from y `base` up to `apex`, `w` to either side.
void StripedRoof(const IconPen& p, float cx, float base, float apex, float w, Rgb a, Rgb b) {
    constexpr int kStripes = 6;
    for (int i = 0; i < kStripes; ++i) {
        // Six equal stripes span 2 * w. With cx = 0 and w = 0.76 each is about 0.253 wide, and the
        // first runs from -0.76 to about -0.507.
        const float x0 = cx - w + 2 * w * static_cast<float>(i) / kStripes;
        const float x1 = cx - w + 2 * w * static_cast<float>(i + 1) / kStripes;
        // y grows downwards, so apex, right, left is clockwise on screen, the order Dear ImGui
        // expects for anti-aliased fills.
        p.Tri(cx, apex, x1, base, x0, base, i % 2 ? b : a);
    }
    // One round scallop on each stripe border, ends included, hence seven for six stripes. The
    // radius is 0.55 of half a stripe, which leaves gaps between them.
    for (int i = 0; i <= kStripes; ++i) {
        const float x = cx - w + 2 * w * static_cast<float>(i) / kStripes;
        p.Circle(x, base, w / kStripes * 0.55f, i % 2 ? b : a);
    }
}

// (x, y) is the middle of the body and `s` scales all offsets and line widths, so the horse keeps
// its proportions. Legs come first so the body covers their upper ends, and the saddle goes on
// top.
void Horse(const IconPen& p, float x, float y, float s, Rgb saddle) {
    const Rgb coat{0.98f, 0.96f, 0.9f};
    p.Line(x - 0.08f * s, y + 0.04f * s, x - 0.14f * s, y + 0.16f * s, coat, 0.04f * s);
    p.Line(x + 0.08f * s, y + 0.04f * s, x + 0.14f * s, y + 0.16f * s, coat, 0.04f * s);
    p.Ellipse(x, y, 0.14f * s, 0.07f * s, coat);
    p.Ellipse(x + 0.15f * s, y - 0.08f * s, 0.06f * s, 0.05f * s, coat, -0.6f);
    p.Rect(x - 0.05f * s, y - 0.07f * s, x + 0.05f * s, y - 0.02f * s, saddle);
}

// Painted from back to front: platform, poles, horses, roof. Both variants share the platform and
// the flag; the second deck only raises the roof and adds a row of horses.
void Carousel(const IconPen& p, int skin, bool twoDecks) {
    const Rgb roof = Paint(skin, {0.9f, 0.25f, 0.3f});
    const Rgb rim{0.98f, 0.85f, 0.45f};
    p.Ellipse(0, 0.6f, 0.8f, 0.12f, kWoodDark);
    p.Rect(-0.8f, 0.46f, 0.8f, 0.6f, rim);
    // The higher roof base, -0.42 instead of -0.22, makes room for the upper deck. The poles start
    // from this value, so they follow the roof.
    const float roofBase = twoDecks ? -0.42f : -0.22f;
    for (float x : {-0.56f, -0.19f, 0.19f, 0.56f}) p.Line(x, roofBase, x, 0.47f, {0.95f, 0.8f, 0.4f}, 0.04f);
    if (twoDecks) {
        p.Rect(-0.74f, -0.02f, 0.74f, 0.08f, rim);
        for (int i = 0; i < 4; ++i) {
            // Gives about -0.56, -0.19, 0.19 and 0.56, the x positions of the poles above. Change
            // both together or the horses leave their poles.
            const float x = -0.56f + 0.373f * static_cast<float>(i);
            // Odd horses sit higher than even ones, as if caught at different points of their
            // up-and-down travel. The upper row uses the same pattern at a smaller scale.
            Horse(p, x, i % 2 ? 0.3f : 0.38f, 0.85f, roof);
            Horse(p, x, i % 2 ? -0.22f : -0.14f, 0.75f, {0.3f, 0.6f, 0.9f});
        }
        StripedRoof(p, 0, roofBase, -0.82f, 0.76f, roof, kWhite);
    } else {
        for (int i = 0; i < 4; ++i) {
            const float x = -0.56f + 0.373f * static_cast<float>(i);
            Horse(p, x, i % 2 ? 0.12f : 0.28f, 1.0f, i % 2 ? Rgb{0.3f, 0.6f, 0.9f} : roof);
        }
        StripedRoof(p, 0, roofBase, -0.72f, 0.82f, roof, kWhite);
    }
    // The flagpole starts at the apex of the single-deck roof. On the taller roof, with its apex
    // at -0.82, the lower 0.1 is drawn over the stripes.
    p.Line(0, -0.72f, 0, -0.92f, kDark, 0.03f);
    p.Tri(0, -0.92f, 0.16f, -0.86f, 0, -0.8f, kGold);
}

// (x, y) is near the middle of the cup and `s` scales it. All shades are multiples of one colour:
// saucer, handle, and the darker ellipse that closes the flat top as the opening.
void Cup(const IconPen& p, float x, float y, float s, Rgb colour) {
    p.Ellipse(x, y + 0.17f * s, 0.34f * s, 0.08f * s, colour * 0.75f);
    // Angles from -90 to 90 degrees give the right half of a circle, so the handle bulges away
    // from the body, which is drawn next and covers its ends.
    p.Arc(x + 0.28f * s, y, 0.1f * s, -kPi / 2, kPi / 2, colour * 0.85f, 0.05f * s);
    p.Rect(x - 0.27f * s, y - 0.12f * s, x + 0.27f * s, y + 0.15f * s, colour, 0.22f * s,
           ImDrawFlags_RoundCornersBottom);
    p.Ellipse(x, y - 0.12f * s, 0.27f * s, 0.06f * s, colour * 0.7f);
    p.Circle(x - 0.1f * s, y + 0.02f * s, 0.05f * s, kWhite, 0.8f);
}

// The skin colours the teapot alone; the cups keep fixed colours so they stay distinct from each
// other.
void Teacups(const IconPen& p, int skin) {
    p.Ellipse(0, 0.58f, 0.85f, 0.16f, {0.8f, 0.72f, 0.9f});
    // The teapot behind.
    const Rgb pot = Paint(skin, {0.35f, 0.75f, 0.7f});
    p.Circle(0, -0.3f, 0.28f, pot);
    p.Rect(-0.12f, -0.66f, 0.12f, -0.52f, pot * 0.8f, 0.05f);
    p.Line(0.25f, -0.3f, 0.48f, -0.48f, pot, 0.08f);
    Cup(p, -0.45f, 0.28f, 1.0f, {0.95f, 0.45f, 0.6f});
    Cup(p, 0.45f, 0.3f, 1.0f, {0.98f, 0.78f, 0.25f});
    // The front cup is lowest in the picture and has to be drawn last, since it overlaps the inner
    // edges of the two behind it.
    Cup(p, 0.0f, 0.5f, 0.8f, {0.45f, 0.6f, 0.95f});
}

void ChairSwing(const IconPen& p, int skin) {
    const Rgb canopy = Paint(skin, {0.95f, 0.55f, 0.2f});
    p.Ellipse(0, 0.62f, 0.45f, 0.09f, kSteel * 0.8f);
    p.Rect(-0.06f, -0.55f, 0.06f, 0.62f, kSteel);
    // Chairs and chain tops are paired by index. Each chair lies further out than its top, -0.82
    // against -0.62 for instance, so the chains splay outwards as if the ride were turning.
    const float chairs[][2] = {{-0.82f, 0.02f}, {-0.42f, 0.18f}, {0.42f, 0.18f}, {0.82f, 0.02f}};
    const float tops[] = {-0.62f, -0.3f, 0.3f, 0.62f};
    for (int i = 0; i < 4; ++i) {
        p.Line(tops[i], -0.42f, chairs[i][0], chairs[i][1], kDark, 0.025f);
        p.Rect(chairs[i][0] - 0.09f, chairs[i][1], chairs[i][0] + 0.09f, chairs[i][1] + 0.1f,
               i % 2 ? Rgb{0.3f, 0.6f, 0.9f} : Rgb{0.9f, 0.3f, 0.35f}, 0.03f);
    }
    // Drawn after the chains so that the roof and its scallops lie over their upper ends, which
    // sit on the same base line of -0.42.
    StripedRoof(p, 0, -0.42f, -0.85f, 0.72f, canopy, kWhite);
}

void DropTower(const IconPen& p, int skin) {
    const Rgb ring = Paint(skin, {0.95f, 0.4f, 0.3f});
    p.Rect(-0.35f, 0.55f, 0.35f, 0.68f, kSteel * 0.8f, 0.04f);
    p.Rect(-0.09f, -0.84f, 0.09f, 0.6f, kSteel);
    // Bracing on the mast: each stroke crosses the full width of 0.18 and drops 0.1, with the next
    // one starting 0.2 lower.
    for (float y = -0.7f; y < 0.5f; y += 0.2f) p.Line(-0.09f, y, 0.09f, y + 0.1f, kWhite, 0.02f, 0.7f);
    p.Rect(-0.16f, -0.95f, 0.16f, -0.82f, {0.9f, 0.3f, 0.3f}, 0.04f);
    // The ring of seats on its way down, with the riders' legs dangling.
    for (float x : {-0.34f, -0.17f, 0.0f, 0.17f, 0.34f}) p.Rect(x - 0.04f, -0.24f, x + 0.04f, -0.08f, kDark);
    p.Ellipse(0, -0.3f, 0.45f, 0.1f, ring);
    p.Ellipse(0, -0.33f, 0.3f, 0.05f, ring * 1.15f);
    // An arrow on either side pointing down. The head starts at 0.28, slightly above the end of
    // the shaft at 0.3, so no gap shows between them.
    for (float x : {-0.6f, 0.6f}) {
        p.Line(x, 0.0f, x, 0.3f, kWhite, 0.03f, 0.8f);
        p.Tri(x - 0.08f, 0.28f, x + 0.08f, 0.28f, x, 0.4f, kWhite, 0.8f);
    }
}

void FerrisWheel(const IconPen& p, int skin) {
    const Rgb rim = Paint(skin, {0.95f, 0.95f, 0.98f});
    // Centre height and radius of the wheel. Spokes, rims and cabins are all computed from these
    // two, but the legs below have fixed feet at y 0.66.
    const float cy = -0.12f, R = 0.66f;
    p.Line(0, cy, -0.5f, 0.66f, kSteel * 0.8f, 0.07f);
    p.Line(0, cy, 0.5f, 0.66f, kSteel * 0.8f, 0.07f);
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 8;
        p.Line(0, cy, R * std::cos(a), cy + R * std::sin(a), kSteel, 0.025f);
    }
    p.Ring(0, cy, R, rim, 0.06f);
    p.Ring(0, cy, R * 0.45f, rim, 0.035f);
    const Rgb cabins[] = {
        {0.95f, 0.35f, 0.35f}, {0.3f, 0.6f, 0.95f}, {0.98f, 0.78f, 0.2f}, {0.4f, 0.8f, 0.45f}};
    for (int i = 0; i < 8; ++i) {
        // The half step puts the cabins midway between the spokes. For i = 0 the angle is 22.5
        // degrees, which gives x of about 0.61 and y of about 0.13.
        const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / 8;
        const float x = R * std::cos(a), y = cy + R * std::sin(a);
        // The box hangs down from its point on the rim and is not rotated, so cabins stay upright
        // all round. Cabins i and i + 4 face each other and share a colour.
        p.Rect(x - 0.09f, y + 0.0f, x + 0.09f, y + 0.15f, cabins[i % 4], 0.05f);
    }
    p.Circle(0, cy, 0.08f, kGold);
}

// The frame legs and both arms start at the pivot (0, -0.68). The ship itself is given as fixed
// points, already tilted, so a different swing means changing arms, hull, trim, mast and sail
// together.
void PirateShip(const IconPen& p, int skin) {
    const Rgb hull = Paint(skin, {0.6f, 0.35f, 0.18f});
    p.Line(0, -0.68f, -0.6f, 0.62f, kDark, 0.06f);
    p.Line(0, -0.68f, 0.6f, 0.62f, kDark, 0.06f);
    // The ship swung to one side on its arms.
    p.Line(0, -0.68f, -0.28f, 0.05f, kSteel, 0.04f);
    p.Line(0, -0.68f, 0.32f, -0.05f, kSteel, 0.04f);
    // The deck line rises from -0.02 on the left to -0.24 on the right; the gold trim below has a
    // similar slope.
    p.Poly({-0.8f, -0.02f, 0.82f, -0.24f, 0.6f, 0.22f, -0.52f, 0.34f}, hull);
    p.Line(-0.7f, 0.1f, 0.74f, -0.1f, kGold, 0.04f);
    p.Line(0.05f, -0.14f, 0.0f, -0.62f, kWoodDark, 0.04f);
    p.Tri(0.02f, -0.58f, 0.04f, -0.22f, 0.34f, -0.3f, kWhite);
    p.Rect(-0.02f, -0.72f, 0.2f, -0.6f, kDark);
    p.Circle(0.09f, -0.66f, 0.03f, kWhite);
    // The cap is last because it hides the point where legs and arms meet.
    p.Circle(0, -0.68f, 0.06f, kGold);
}

// The pole runs from the car to a fixed y of -0.7, where BumperCars draws the ceiling; the two
// heights must agree. It is drawn first so that the car covers its foot.
void BumperCar(const IconPen& p, float x, float y, Rgb body) {
    p.Line(x, y - 0.1f, x, -0.7f, kDark, 0.025f);
    p.Rect(x - 0.34f, y - 0.04f, x + 0.34f, y + 0.24f, kDark, 0.12f);
    p.Rect(x - 0.3f, y - 0.1f, x + 0.3f, y + 0.18f, body, 0.1f);
    p.Rect(x - 0.14f, y - 0.18f, x + 0.08f, y - 0.02f, body * 0.75f, 0.04f);
    p.Circle(x - 0.03f, y - 0.24f, 0.07f, {0.98f, 0.8f, 0.65f});
}

void BumperCars(const IconPen& p, int skin) {
    p.Ellipse(0, 0.48f, 0.86f, 0.26f, {0.5f, 0.55f, 0.65f});
    p.Line(-0.75f, -0.7f, 0.75f, -0.7f, kDark, 0.05f);
    // Only this car takes the skin; the other stays blue.
    BumperCar(p, -0.36f, 0.3f, Paint(skin, {0.92f, 0.3f, 0.3f}));
    BumperCar(p, 0.38f, 0.16f, {0.3f, 0.55f, 0.95f});
    // Sparks where the poles touch the ceiling.
    for (float x : {-0.36f, 0.38f}) {
        for (int i = 0; i < 4; ++i) {
            // Angles of 45, 135, 225 and 315 degrees, so the four strokes form an X around the
            // contact point.
            const float a = kPi * (0.25f + 0.5f * static_cast<float>(i));
            p.Line(x, -0.7f, x + 0.14f * std::cos(a), -0.7f + 0.14f * std::sin(a), kGold, 0.03f);
        }
    }
}

void DiscSpinner(const IconPen& p, int skin) {
    const Rgb disc = Paint(skin, {0.6f, 0.35f, 0.85f});
    p.Ellipse(0, 0.62f, 0.42f, 0.09f, kSteel * 0.8f);
    p.Rect(-0.1f, -0.1f, 0.1f, 0.62f, kSteel);
    // In radians. With y growing downwards a negative angle lifts the right side of the disc.
    const float tilt = -0.35f;
    // The darker ellipse lies 0.04 lower than the bright one, and the strip left showing reads as
    // the thickness of the disc.
    p.Ellipse(0, -0.18f, 0.8f, 0.28f, disc * 0.75f, tilt);
    p.Ellipse(0, -0.22f, 0.76f, 0.24f, disc, tilt);
    const float ca = std::cos(tilt), sa = std::sin(tilt);
    const Rgb seats[] = {{0.98f, 0.78f, 0.2f}, {0.95f, 0.35f, 0.35f}, {0.35f, 0.8f, 0.5f}};
    for (int i = 0; i < 9; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / 9;
        const float ex = 0.62f * std::cos(t), ey = 0.18f * std::sin(t);
        // Rotates the seat by the same tilt as the disc, then moves it to the disc's centre. At t
        // = 0 the seat is at about (0.58, -0.43), higher than the centre at -0.22. Nine seats with
        // three colours close the circle without equal neighbours.
        p.Circle(ex * ca - ey * sa, -0.22f + ex * sa + ey * ca, 0.07f, seats[i % 3]);
    }
    p.Circle(0, -0.22f, 0.1f, kGold);
}

void Balloon(const IconPen& p, int skin) {
    const Rgb a = Paint(skin, {0.98f, 0.78f, 0.2f}), b{0.92f, 0.32f, 0.3f};
    // The envelope is this tapering piece plus a circle. Both are repeated in the stripe loop, so
    // a change of shape has to be made in both places or the stripes no longer follow the outline.
    p.Poly({-0.46f, -0.24f, 0.46f, -0.24f, 0.17f, 0.28f, -0.17f, 0.28f}, a);
    p.Circle(0, -0.4f, 0.5f, a);
    // Stripes: the same shapes clipped to bands.
    for (float x0 : {-0.3f, 0.1f}) {
        ImDrawList& dl = p.list();
        // The band is 0.2 wide. Passing true intersects it with the clip already in force, so a
        // stripe cannot escape an outer clip. Each push needs its pop before the next band.
        dl.PushClipRect(p.At(x0, -1.0f), p.At(x0 + 0.2f, 1.0f), true);
        p.Poly({-0.46f, -0.24f, 0.46f, -0.24f, 0.17f, 0.28f, -0.17f, 0.28f}, b);
        p.Circle(0, -0.4f, 0.5f, b);
        dl.PopClipRect();
    }
    p.Line(-0.15f, 0.28f, -0.12f, 0.46f, kWoodDark, 0.02f);
    p.Line(0.15f, 0.28f, 0.12f, 0.46f, kWoodDark, 0.02f);
    // The basket comes after the ropes and covers their lower ends: they reach 0.46, its top is at
    // 0.44.
    p.Rect(-0.16f, 0.44f, 0.16f, 0.66f, kWood, 0.04f);
    p.Rect(-0.16f, 0.44f, 0.16f, 0.49f, kWoodDark);
}

void HalfPipe(const IconPen& p, int skin) {
    const Rgb pipe = Paint(skin, {0.3f, 0.75f, 0.8f});
    const float cy = -0.3f, R = 0.72f;
    for (float x : {-0.62f, 0.62f}) p.Line(x, 0.1f, x, 0.66f, kSteel, 0.05f);
    // Angles between 0 and pi are the lower half of a circle when y grows downwards, giving a U
    // that is open at the top. Its lowest point is cy + R = 0.42.
    p.Arc(0, cy, R, 0.15f, kPi - 0.15f, pipe, 0.13f);
    p.Arc(0, cy, R - 0.1f, 0.2f, kPi - 0.2f, pipe * 1.2f, 0.03f);
    // The board up the left side, riders on it.
    const float a = kPi - 0.7f;
    const float bx = (R - 0.12f) * std::cos(a), by = cy + (R - 0.12f) * std::sin(a);
    // (tx, ty) runs along the pipe and is half the board's length; (nx, ny) points outwards from
    // the centre and is the board's thickness. Both follow from `a`, so changing that angle moves
    // board and riders together.
    const float tx = std::cos(a + kPi / 2) * 0.28f, ty = std::sin(a + kPi / 2) * 0.28f;
    const float nx = std::cos(a) * 0.1f, ny = std::sin(a) * 0.1f;
    p.Quad(bx - tx, by - ty, bx + tx, by + ty, bx + tx + nx, by + ty + ny, bx - tx + nx, by - ty + ny,
           {0.95f, 0.4f, 0.3f});
    // `k` spreads the riders along the board. Subtracting the outward vector puts them on the
    // inner side, above the board's surface.
    for (float k : {-0.6f, 0.0f, 0.6f})
        p.Circle(bx + tx * k - nx * 1.2f, by + ty * k - ny * 1.2f, 0.07f, {0.98f, 0.8f, 0.65f});
}

void LogFlume(const IconPen& p, int skin) {
    const Rgb water{0.35f, 0.7f, 0.98f};
    p.Poly({-0.85f, 0.6f, -0.55f, -0.55f, -0.25f, -0.55f, 0.2f, 0.6f}, {0.55f, 0.5f, 0.45f});
    // The chute lies over the rock slope and runs into the pool, which is drawn next and covers
    // its lower end.
    p.Quad(-0.55f, -0.62f, -0.25f, -0.62f, 0.3f, 0.52f, 0.02f, 0.58f, water);
    p.Ellipse(0.35f, 0.56f, 0.55f, 0.12f, water);
    // The log halfway down, and its splash.
    const Rgb log = Paint(skin, kWood);
    p.Quad(-0.35f, -0.3f, -0.12f, -0.36f, 0.06f, 0.04f, -0.17f, 0.1f, log);
    p.Circle(-0.2f, -0.2f, 0.07f, {0.98f, 0.8f, 0.65f});
    p.Circle(-0.08f, 0.02f, 0.07f, {0.98f, 0.8f, 0.65f});
    for (int i = 0; i < 5; ++i) {
        const float x = 0.2f + 0.12f * static_cast<float>(i),
                    y = 0.42f - 0.1f * std::sin(kPi * static_cast<float>(i) / 4);
        p.Circle(x, y - 0.08f, 0.07f, kWhite);
    }
    p.Circle(0.55f, -0.35f, 0.1f, {0.35f, 0.65f, 0.3f});
    p.Line(0.55f, -0.25f, 0.55f, 0.15f, kWoodDark, 0.04f);
}

void ObservationTower(const IconPen& p, int skin) {
    const Rgb cabin = Paint(skin, {0.3f, 0.6f, 0.95f});
    p.Rect(-0.3f, 0.55f, 0.3f, 0.68f, kSteel * 0.8f, 0.04f);
    p.Rect(-0.07f, -0.82f, 0.07f, 0.6f, kSteel);
    p.Tri(0, -0.98f, 0.07f, -0.8f, -0.07f, -0.8f, {0.9f, 0.3f, 0.3f});
    // The cabin is painted over the mast, so the mast seems to pass through it. The darker ledge
    // below is wider and overlaps the cabin's lower edge to leave no seam.
    p.Rect(-0.44f, -0.14f, 0.44f, 0.14f, cabin, 0.1f);
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
        p.Rect(x - 0.06f, -0.08f, x + 0.06f, 0.04f, {0.85f, 0.95f, 1.0f}, 0.02f);
    p.Rect(-0.5f, 0.12f, 0.5f, 0.18f, cabin * 0.7f, 0.03f);
}

void Rocket(const IconPen& p, int skin) {
    const Rgb trim = Paint(skin, {0.92f, 0.3f, 0.3f});
    p.Rect(0.5f, -0.6f, 0.58f, 0.62f, kSteel);
    for (float y = -0.5f; y < 0.6f; y += 0.25f) p.Line(0.36f, y, 0.5f, y, kSteel, 0.03f);
    // Flames and fins come before the hull, which reaches down to 0.48 and so covers the upper
    // edge of the flames at 0.44.
    p.Tri(-0.12f, 0.44f, 0.12f, 0.44f, 0, 0.82f, {1.0f, 0.55f, 0.15f});
    p.Tri(-0.06f, 0.44f, 0.06f, 0.44f, 0, 0.66f, kGold);
    p.Tri(-0.18f, 0.15f, -0.18f, 0.5f, -0.42f, 0.52f, trim);
    p.Tri(0.18f, 0.15f, 0.42f, 0.52f, 0.18f, 0.5f, trim);
    p.Ellipse(0, -0.12f, 0.21f, 0.6f, kWhite);
    ImDrawList& dl = p.list();
    // The nose is the hull ellipse painted again in the trim colour, clipped to what lies above
    // -0.45. The hull's tip is at -0.72, which leaves a cap 0.27 high that fits the outline
    // exactly. The clip has to end before the window is drawn.
    dl.PushClipRect(p.At(-1, -1), p.At(1, -0.45f), true);
    p.Ellipse(0, -0.12f, 0.21f, 0.6f, trim);
    dl.PopClipRect();
    p.Circle(0, -0.2f, 0.1f, kDark);
    p.Circle(0, -0.2f, 0.07f, {0.6f, 0.85f, 1.0f});
    p.Line(-0.21f, 0.12f, 0.21f, 0.12f, trim, 0.04f);
}

void Castle(const IconPen& p, int skin) {
    const Rgb stone{0.85f, 0.82f, 0.78f}, roof = Paint(skin, {0.9f, 0.45f, 0.65f});
    p.Rect(-0.58f, -0.15f, 0.58f, 0.62f, stone);
    // Battlements 0.12 wide every 0.22, so the gaps are 0.1. They reach down to -0.14, just into
    // the wall, whose top is at -0.15.
    for (float x = -0.54f; x < 0.56f; x += 0.22f) p.Rect(x, -0.25f, x + 0.12f, -0.14f, stone);
    p.Rect(-0.2f, -0.55f, 0.2f, -0.15f, stone * 0.95f);
    p.Tri(0, -0.9f, 0.26f, -0.54f, -0.26f, -0.54f, roof);
    for (float x : {-0.6f, 0.6f}) {
        // Each tower spans 0.16 to either side of x, covering the end of the wall at 0.58. Its
        // roof overlaps the tower's top by 0.02.
        p.Rect(x - 0.16f, -0.4f, x + 0.16f, 0.62f, stone * 0.92f);
        p.Tri(x, -0.8f, x + 0.21f, -0.38f, x - 0.21f, -0.38f, roof);
        p.Line(x, -0.8f, x, -0.95f, kDark, 0.02f);
        p.Tri(x, -0.95f, x + 0.13f, -0.9f, x, -0.85f, {0.35f, 0.7f, 0.95f});
        p.Rect(x - 0.05f, -0.15f, x + 0.05f, 0.0f, kDark, 0.05f, ImDrawFlags_RoundCornersTop);
    }
    // The corner radius of 0.15 is half the gate's width, which turns the top into a round arch.
    p.Rect(-0.15f, 0.22f, 0.15f, 0.62f, kWoodDark, 0.15f, ImDrawFlags_RoundCornersTop);
    p.Rect(-0.06f, -0.45f, 0.06f, -0.32f, kDark, 0.05f, ImDrawFlags_RoundCornersTop);
}

void FreeFall(const IconPen& p, int skin) {
    const Rgb car = Paint(skin, {0.98f, 0.6f, 0.2f});
    for (float x : {-0.34f, 0.34f}) p.Rect(x - 0.06f, -0.9f, x + 0.06f, 0.64f, kSteel);
    p.Rect(-0.42f, -0.96f, 0.42f, -0.86f, {0.9f, 0.3f, 0.3f}, 0.03f);
    p.Rect(-0.5f, 0.55f, 0.5f, 0.68f, kSteel * 0.8f, 0.04f);
    // The car is slightly wider than the space between the pillars and overlaps each by 0.02, so
    // it looks attached to them.
    p.Rect(-0.3f, -0.62f, 0.3f, -0.36f, car, 0.05f);
    for (float x : {-0.17f, 0.0f, 0.17f}) {
        p.Circle(x, -0.54f, 0.05f, {0.98f, 0.8f, 0.65f});
        // The legs begin at -0.36, exactly where the car ends; move both together.
        p.Rect(x - 0.035f, -0.36f, x + 0.035f, -0.24f, kDark);
    }
    for (float x : {-0.15f, 0.0f, 0.15f}) p.Line(x, -0.15f, x, 0.3f, kWhite, 0.03f, 0.75f);
}

void Octopus(const IconPen& p, int skin) {
    const Rgb body = Paint(skin, {0.65f, 0.4f, 0.85f});
    const float cars[][2] = {{-0.74f, 0.28f}, {-0.3f, 0.52f}, {0.3f, 0.52f}, {0.74f, 0.28f}};
    const Rgb colours[] = {
        {0.98f, 0.78f, 0.2f}, {0.35f, 0.8f, 0.5f}, {0.3f, 0.6f, 0.95f}, {0.95f, 0.4f, 0.35f}};
    ImDrawList& dl = p.list();
    for (int i = 0; i < 4; ++i) {
        const float x = cars[i][0], y = cars[i][1];
        // Goes straight to the draw list, so points, colour and width have to be converted by the
        // pen first. The control points are multiples of x, which makes left and right arms mirror
        // images. The arm ends on the top edge of its car.
        dl.AddBezierCubic(p.At(0, -0.15f), p.At(x * 0.3f, 0.2f), p.At(x * 0.8f, y - 0.5f), p.At(x, y - 0.08f),
                          p.Col(body * 0.85f), p.W(0.09f), 16);
        p.Rect(x - 0.15f, y - 0.08f, x + 0.15f, y + 0.12f, colours[i], 0.08f, ImDrawFlags_RoundCornersBottom);
    }
    // Drawn after the arms to hide their common root at (0, -0.15).
    p.Circle(0, -0.32f, 0.34f, body);
    p.Rect(-0.3f, -0.32f, 0.3f, -0.05f, body, 0.1f, ImDrawFlags_RoundCornersBottom);
    for (float x : {-0.13f, 0.13f}) {
        p.Circle(x, -0.36f, 0.09f, kWhite);
        p.Circle(x + 0.02f, -0.35f, 0.045f, kDark);
    }
    // Only the lower part of the circle, with 0.3 radians left off at both ends, which makes a
    // smile.
    p.Arc(0, -0.24f, 0.08f, 0.3f, kPi - 0.3f, kDark, 0.025f);
}

void StarFlyer(const IconPen& p, int skin) {
    const Rgb ring = Paint(skin, {0.3f, 0.55f, 0.95f});
    p.Rect(-0.3f, 0.55f, 0.3f, 0.68f, kSteel * 0.8f, 0.04f);
    p.Rect(-0.06f, -0.7f, 0.06f, 0.6f, kSteel);
    for (int i = 0; i < 5; ++i) {
        // The first tip is at -90 degrees, straight up, and the others follow every 72 degrees.
        const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 5;
        // The inner corners lie 36 degrees to either side of the tip, at 0.45 of its radius. Each
        // point of the star is two triangles meeting along the line from centre to tip.
        const float b = a + kPi / 5, d = a - kPi / 5;
        const float r = 0.17f, cy = -0.76f;
        p.Tri(0, cy, r * std::cos(a), cy + r * std::sin(a), 0.45f * r * std::cos(b),
              cy + 0.45f * r * std::sin(b), kGold);
        p.Tri(0, cy, 0.45f * r * std::cos(d), cy + 0.45f * r * std::sin(d), r * std::cos(a),
              cy + r * std::sin(a), kGold);
    }
    const float seats[][2] = {{-0.8f, -0.12f}, {-0.45f, 0.0f}, {0.45f, 0.0f}, {0.8f, -0.12f}};
    for (int i = 0; i < 4; ++i) {
        // The two chains on a side share one top, at -0.4 or 0.4. The ring is drawn last and
        // covers those ends.
        const float top = i < 2 ? -0.4f : 0.4f;
        p.Line(top, -0.46f, seats[i][0], seats[i][1], kDark, 0.02f);
        p.Circle(seats[i][0], seats[i][1] + 0.04f, 0.07f, i % 2 ? Rgb{0.95f, 0.4f, 0.35f} : kGold);
    }
    p.Ellipse(0, -0.48f, 0.48f, 0.08f, ring);
}

void Coaster(const IconPen& p, int skin) {
    const Rgb track = Paint(skin, {0.92f, 0.3f, 0.3f});
    ImDrawList& dl = p.list();
    for (float x : {-0.62f, -0.42f, 0.25f, 0.6f}) {
        // Support heights chosen by position: -0.35 and -0.55 under the hill, 0.25 under the loop.
        // They are set by hand and do not follow the curve.
        const float top = x < 0 ? (x < -0.5f ? -0.35f : -0.55f) : 0.25f;
        p.Line(x, top, x, 0.64f, kSteel, 0.03f);
    }
    dl.AddBezierCubic(p.At(-0.9f, 0.45f), p.At(-0.7f, -0.95f), p.At(-0.35f, -0.95f), p.At(-0.1f, 0.4f),
                      p.Col(track), p.W(0.07f), 24);
    // Starts at the end point of the hill curve, (-0.1, 0.4), so the track is continuous. The
    // loop's lowest point, 0.05 + 0.34 = 0.39, rests on this line.
    p.Line(-0.1f, 0.4f, 0.8f, 0.4f, track, 0.07f);
    p.Ring(0.35f, 0.05f, 0.34f, track, 0.07f);
    p.Rect(-0.9f, 0.55f, 0.9f, 0.68f, kSteel * 0.8f, 0.03f);
    // The train on the lift hill.
    const float cars[][2] = {{-0.72f, -0.28f}, {-0.6f, -0.52f}};
    for (const auto& c : cars) {
        p.Rect(c[0] - 0.1f, c[1] - 0.08f, c[0] + 0.1f, c[1] + 0.06f, {0.98f, 0.78f, 0.2f}, 0.04f);
        p.Circle(c[0], c[1] - 0.12f, 0.05f, {0.98f, 0.8f, 0.65f});
    }
}

void Pier(const IconPen& p, int variant) {
    // The ones digit picks the pier and the tens digit the skin: 12 is pier 2 in skin 1. The whole
    // variant is passed in for this reason.
    const int which = variant % 10, skin = variant / 10;
    const Rgb flags[] = {{0.95f, 0.4f, 0.3f}, {0.3f, 0.75f, 0.7f}, kGold};
    // The same colour is used for the stripe on the ferry, so boat and flag always match.
    const Rgb flag = skin > 0 ? Paint(skin, flags[which % 3]) : flags[which % 3];
    // Posts into the water, then the deck with its planks.
    for (float x : {-0.7f, -0.35f, 0.0f, 0.35f}) p.Rect(x - 0.04f, 0.1f, x + 0.04f, 0.62f, kWoodDark);
    p.Rect(-0.85f, 0.0f, 0.5f, 0.14f, kWood, 0.03f);
    for (float x = -0.75f; x < 0.5f; x += 0.15f) p.Line(x, 0.0f, x, 0.14f, kWoodDark, 0.015f);
    p.Line(-0.85f, -0.12f, 0.5f, -0.12f, kWoodDark, 0.025f);
    for (float x : {-0.8f, -0.4f, 0.0f, 0.42f}) p.Line(x, -0.12f, x, 0.0f, kWoodDark, 0.025f);
    // The flag at the pier head.
    p.Line(-0.7f, 0.0f, -0.7f, -0.75f, kDark, 0.03f);
    p.Tri(-0.68f, -0.75f, -0.3f, -0.64f, -0.68f, -0.52f, flag);
    // The ferry alongside.
    const Rgb hull = which == 2 ? Rgb{0.98f, 0.98f, 1.0f} : Rgb{0.95f, 0.95f, 0.92f};
    p.Poly({0.2f, 0.32f, 0.92f, 0.32f, 0.78f, 0.56f, 0.3f, 0.56f}, hull);
    p.Rect(0.22f, 0.38f, 0.9f, 0.43f, flag);
    p.Rect(0.38f, 0.12f, 0.72f, 0.32f, which == 2 ? kGold : Rgb{0.3f, 0.55f, 0.9f}, 0.04f);
    if (which == 2) {
        for (float x : {-0.45f, 0.05f}) p.Circle(x, -0.55f, 0.06f, kGold);
    }
}

void Bridge(const IconPen& p, int variant) {
    // Only the ones digit is used: 0 is the rope bridge, 1 the one with palms, 2 the stone one
    // over lava.
    const int which = variant % 10;
    // The deck is a piece of a large circle centred low in the badge. Its top is at 1.25 - 1.45 =
    // -0.2, and 0.6 radians to either side it ends near x = 0.82, y = 0.05.
    const float cx = 0.0f, cy = 1.25f, R = 1.45f;
    const float a0 = -kPi / 2 - 0.6f, a1 = -kPi / 2 + 0.6f;
    ImDrawList& dl = p.list();
    if (which == 2) {
        // A river of lava between the rocks.
        p.Ellipse(0, 0.6f, 0.58f, 0.16f, {1.0f, 0.45f, 0.1f});
        p.Ellipse(0.05f, 0.58f, 0.32f, 0.06f, {1.0f, 0.85f, 0.3f});
    } else {
        // The banks either side, within the badge.
        for (float x : {-1.0f, 0.56f}) {
            // Cuts a large grass circle down to a strip at either edge, so the outer side of each
            // bank is round like the badge and the inner side is straight.
            dl.PushClipRect(p.At(x, 0.05f), p.At(x + 0.44f, 1.0f), true);
            p.Circle(0, 0, 0.97f, kGrass);
            dl.PopClipRect();
        }
    }
    const Rgb rail = which == 0 ? kWoodDark : Rgb{0.6f, 0.42f, 0.22f};
    const Rgb deck = which == 0 ? kWood : which == 1 ? Rgb{0.78f, 0.58f, 0.32f} : Rgb{0.45f, 0.42f, 0.42f};
    p.Arc(cx, cy, R, a0, a1, deck, 0.16f);
    if (which == 2) {
        // Seven stones at equal angles along the deck's own arc. The small lighter circle is
        // shifted up and left as a highlight.
        for (int i = 0; i <= 6; ++i) {
            const float a = a0 + (a1 - a0) * static_cast<float>(i) / 6;
            p.Circle(cx + R * std::cos(a), cy + R * std::sin(a), 0.1f, {0.58f, 0.53f, 0.52f});
            p.Circle(cx + R * std::cos(a) - 0.03f, cy + R * std::sin(a) - 0.03f, 0.04f, {0.7f, 0.66f, 0.64f});
        }
        // The stone bridge has neither posts nor rails.
        return;
    }
    for (int i = 0; i <= 8; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / 8;
        // The posts stand at equal angles on the arc but rise vertically, to 0.3 above it. The
        // rope below relies on that height.
        const float x = cx + R * std::cos(a), y = cy + R * std::sin(a);
        p.Line(x, y - 0.04f, x, y - 0.3f, rail, 0.03f);
    }
    if (which == 0) {
        // Rope hand rails that sag between the posts.
        for (int i = 0; i < 8; ++i) {
            // `b` is the angle of the next post, so each rope piece runs from one post top to the
            // next, and nine posts need eight pieces.
            const float a = a0 + (a1 - a0) * static_cast<float>(i) / 8, b = a + (a1 - a0) / 8;
            const ImVec2 from = p.At(cx + R * std::cos(a), cy + R * std::sin(a) - 0.3f);
            const ImVec2 to = p.At(cx + R * std::cos(b), cy + R * std::sin(b) - 0.3f);
            // These points are already on the screen, so the sag is given as a share of the badge
            // radius to scale with the icon. A quadratic curve reaches only halfway to its control
            // point, so 0.08 here hangs about 0.04.
            const ImVec2 mid((from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f + p.radius() * 0.08f);
            dl.AddBezierQuadratic(from, mid, to, p.Col(rail), p.W(0.025f), 6);
        }
        return;
    }
    // Shares the deck's centre, so the rail is concentric with it. Its top, at -0.5, meets the top
    // of the middle post.
    p.Arc(cx, cy, R + 0.3f, a0 + 0.02f, a1 - 0.02f, rail, 0.05f);
    // Palms at the ends.
    for (float x : {-0.66f, 0.66f}) {
        p.Line(x, 0.3f, x + 0.04f, -0.4f, kWoodDark, 0.045f);
        // All four angles are negative and so point upwards. Each frond is moved out along its
        // angle and turned by it, which makes it radiate from the crown.
        for (float a : {-2.7f, -2.0f, -1.15f, -0.45f})
            p.Ellipse(x + 0.04f + 0.15f * std::cos(a), -0.38f + 0.1f * std::sin(a), 0.16f, 0.05f,
                      {0.3f, 0.65f, 0.3f}, a);
    }
}

}  // namespace

// Paints the background and then one building over it. For most icons only the tens digit of
// `variant` matters, as the skin; pier and bridge get the whole value because their ones digit
// selects a design.
void DrawBuilding(const IconPen& p, Icon icon, int variant) {
    const int skin = variant / 10;
    const bool water = icon == Icon::pier || icon == Icon::bridge;
    const bool lava = icon == Icon::bridge && variant % 10 == 2;
    // Has to come first, as everything else is painted over it. Lava is tested before water
    // because a lava bridge counts as both: it gets its own sky and ground colours but keeps the
    // 0.3 of the water icons.
    p.Backdrop(lava ? Rgb{0.99f, 0.82f, 0.66f} : kSky,
               lava    ? Rgb{0.38f, 0.3f, 0.28f}
               : water ? kSea
                       : kGrass,
               water ? 0.3f : 0.5f);
    switch (icon) {
        case Icon::carousel:
            Carousel(p, skin, false);
            break;
        case Icon::doubleCarousel:
            Carousel(p, skin, true);
            break;
        case Icon::teacups:
            Teacups(p, skin);
            break;
        case Icon::chairSwing:
            ChairSwing(p, skin);
            break;
        case Icon::dropTower:
            DropTower(p, skin);
            break;
        case Icon::ferrisWheel:
            FerrisWheel(p, skin);
            break;
        case Icon::pirateShip:
            PirateShip(p, skin);
            break;
        case Icon::bumperCars:
            BumperCars(p, skin);
            break;
        case Icon::discSpinner:
            DiscSpinner(p, skin);
            break;
        case Icon::balloon:
            Balloon(p, skin);
            break;
        case Icon::halfPipe:
            HalfPipe(p, skin);
            break;
        case Icon::logFlume:
            LogFlume(p, skin);
            break;
        case Icon::observationTower:
            ObservationTower(p, skin);
            break;
        case Icon::rocket:
            Rocket(p, skin);
            break;
        case Icon::castle:
            Castle(p, skin);
            break;
        case Icon::freeFall:
            FreeFall(p, skin);
            break;
        case Icon::octopus:
            Octopus(p, skin);
            break;
        case Icon::starFlyer:
            StarFlyer(p, skin);
            break;
        case Icon::coaster:
            Coaster(p, skin);
            break;
        case Icon::pier:
            Pier(p, variant);
            break;
        case Icon::bridge:
            Bridge(p, variant);
            break;
        // Icons that are not buildings end up with the backdrop alone.
        default:
            break;
    }
}

}  // namespace desktop::icons
