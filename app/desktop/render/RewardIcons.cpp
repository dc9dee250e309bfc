// Chests, fireworks, boosters, piles of coins and gems, the shop's rewards and the small
// signs of the upgrade card's figures.

#include <cmath>

#include "app/desktop/render/IconDrawings.h"

namespace desktop::icons {
namespace {

using Icon = SpriteIcons::Icon;
using Rgb = IconPen::Rgb;

constexpr float kPi = 3.14159265f;
const Rgb kInk{0.16f, 0.2f, 0.33f};
const Rgb kWhite{1.0f, 1.0f, 1.0f};
const Rgb kGold{1.0f, 0.8f, 0.22f};
const Rgb kGoldDark{0.82f, 0.56f, 0.1f};

void Coin(const IconPen& p, float x, float y, float r) {
    p.Circle(x, y, r, kGoldDark);
    p.Circle(x, y - r * 0.08f, r * 0.86f, kGold);
    p.Ring(x, y - r * 0.08f, r * 0.55f, kGoldDark, r * 0.12f);
}

// A coin seen edge-on at the top of a stack.
void CoinStack(const IconPen& p, float x, float bottom, int count, float w) {
    for (int i = 0; i < count; ++i) {
        // Goes from the lowest coin up, so a coin covers part of the one beneath. With w 0.42 and
        // bottom 0.7, three coins sit at y 0.7, 0.57 and 0.43.
        const float y = bottom - static_cast<float>(i) * w * 0.32f;
        p.Ellipse(x, y, w, w * 0.36f, kGoldDark);
        p.Ellipse(x, y - w * 0.08f, w * 0.94f, w * 0.3f, kGold);
    }
}

// The light facets reuse corners of the outline, so those numbers must change together. s scales
// everything about (x, y): at 0.9 the stone spans 0.72 to either side, 0.72 up and 0.81 down.
void Gem(const IconPen& p, float x, float y, float s, Rgb body, Rgb light) {
    p.Poly({x - 0.8f * s, y - 0.3f * s, x - 0.45f * s, y - 0.8f * s, x + 0.45f * s, y - 0.8f * s,
            x + 0.8f * s, y - 0.3f * s, x, y + 0.9f * s},
           body);
    p.Poly({x - 0.45f * s, y - 0.8f * s, x + 0.45f * s, y - 0.8f * s, x + 0.8f * s, y - 0.3f * s,
            x - 0.8f * s, y - 0.3f * s},
           light);
    p.Tri(x - 0.2f * s, y - 0.3f * s, x + 0.2f * s, y - 0.3f * s, x, y + 0.75f * s, light, 0.6f);
}

// An arm is two triangles from the centre to the tip and to the notches 36 degrees on either side,
// at 0.45 r. The first tip is at -90 degrees, which is up, with notches at -54 and -126; the next
// arm, 72 degrees on, begins at the notch at -54, so no gap shows. Triangles avoid filling the
// star's concave outline in one go.
void Star(const IconPen& p, float x, float y, float r, Rgb rgb) {
    for (int i = 0; i < 5; ++i) {
        const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 5;
        const float b = a + kPi / 5, d = a - kPi / 5;
        p.Tri(x, y, x + r * std::cos(a), y + r * std::sin(a), x + 0.45f * r * std::cos(b),
              y + 0.45f * r * std::sin(b), rgb);
        p.Tri(x, y, x + 0.45f * r * std::cos(d), y + 0.45f * r * std::sin(d), x + r * std::cos(a),
              y + r * std::sin(a), rgb);
    }
}

// Up chevrons on a round badge at the lower right: one, two or three by the multiplier.
void MultiplierBadge(const IconPen& p, int multiplier) {
    // The value works as a code, not just a size: 0 gets the loop, exactly 4 has its own look, 10
    // and up share one, and other values, such as 2 or 5, are green with a single chevron.
    const Rgb colour = multiplier == 0    ? Rgb{0.62f, 0.36f, 0.9f}
                       : multiplier == 4  ? Rgb{0.25f, 0.55f, 0.95f}
                       : multiplier >= 10 ? Rgb{0.92f, 0.28f, 0.3f}
                                          : Rgb{0.3f, 0.75f, 0.35f};
    const float bx = 0.48f, by = 0.48f;
    p.Circle(bx, by, 0.5f, kWhite);
    p.Circle(bx, by, 0.42f, colour);
    if (multiplier == 0) {
        // Forever: an endless loop.
        p.Ring(bx - 0.14f, by, 0.13f, kWhite, 0.07f);
        p.Ring(bx + 0.14f, by, 0.13f, kWhite, 0.07f);
        return;
    }
    const int chevrons = multiplier >= 10 ? 3 : multiplier == 4 ? 2 : 1;
    // Centres the group on by - 0.05 whatever its count: three chevrons start at 0.48 - 0.05 -
    // 0.14 = 0.29 and follow at 0.43 and 0.57, while a single one sits at 0.43.
    const float step = 0.14f, top = by - 0.05f - step * 0.5f * static_cast<float>(chevrons - 1);
    for (int i = 0; i < chevrons; ++i) {
        const float y = top + step * static_cast<float>(i);
        p.Line(bx - 0.2f, y + 0.12f, bx, y - 0.06f, kWhite, 0.08f);
        p.Line(bx, y - 0.06f, bx + 0.2f, y + 0.12f, kWhite, 0.08f);
    }
    if (multiplier == 11) {
        // The long one: a little clock at its side.
        p.Circle(bx - 0.42f, by - 0.36f, 0.2f, kWhite);
        p.Ring(bx - 0.42f, by - 0.36f, 0.16f, kInk, 0.04f);
        p.Line(bx - 0.42f, by - 0.36f, bx - 0.42f, by - 0.47f, kInk, 0.04f);
        p.Line(bx - 0.42f, by - 0.36f, bx - 0.34f, by - 0.36f, kInk, 0.04f);
    }
}

void Chest(const IconPen& p, int tier) {
    struct Metal {
        Rgb wood, band;
    };
    const Metal looks[] = {
        {{0.62f, 0.4f, 0.22f}, {0.45f, 0.3f, 0.18f}},   // wooden
        {{0.62f, 0.4f, 0.22f}, {0.45f, 0.3f, 0.18f}},   // wooden
        {{0.5f, 0.35f, 0.22f}, {0.45f, 0.48f, 0.52f}},  // iron
        {{0.45f, 0.3f, 0.2f}, {0.82f, 0.84f, 0.88f}},   // silver
        {{0.55f, 0.32f, 0.18f}, kGold},                 // golden
        {{0.55f, 0.16f, 0.22f}, kGold},                 // royal
        {{0.3f, 0.18f, 0.45f}, {0.55f, 0.95f, 1.0f}},   // legendary
    };
    // Tiers outside the table take the nearest look, -1 the first and 9 the last; the upper bound
    // has to follow the table's seven entries.
    const Metal& m = looks[std::clamp(tier, 0, 6)];
    // Order matters from here on: the lid overlaps the body, the seam band hides where they meet,
    // the straps cross both, and the lock with its keyhole lies on top.
    p.Rect(-0.85f, -0.1f, 0.85f, 0.78f, m.wood, 0.1f);
    p.Rect(-0.85f, -0.7f, 0.85f, -0.05f, m.wood, 0.45f, ImDrawFlags_RoundCornersTop);
    p.Rect(-0.85f, -0.12f, 0.85f, 0.02f, m.band);
    for (float x : {-0.55f, 0.55f}) p.Rect(x - 0.08f, -0.68f, x + 0.08f, 0.78f, m.band);
    p.Rect(-0.18f, -0.22f, 0.18f, 0.2f, kGold, 0.05f);
    p.Circle(0, -0.02f, 0.06f, kInk);
    if (tier >= 6) {
        for (float x : {-0.6f, 0.65f}) Star(p, x, -0.78f, 0.16f, kWhite);
    }
}

void Fireworks(const IconPen& p) {
    const Rgb colours[] = {
        {1.0f, 0.35f, 0.4f}, {1.0f, 0.8f, 0.25f}, {0.4f, 0.8f, 1.0f}, {0.6f, 0.95f, 0.45f}};
    struct Burst {
        float x, y, r;
        int colour;
    };
    const Burst bursts[] = {{-0.3f, -0.35f, 0.5f, 0}, {0.42f, -0.5f, 0.38f, 2}, {0.35f, 0.2f, 0.3f, 1}};
    for (const Burst& b : bursts) {
        for (int i = 0; i < 10; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 10;
            // Steps through the four colours from the burst's own one: colour 2 gives 2, 3, 0, 1,
            // 2 and so on. Ten rays end one step off the start, so the last and first ray differ
            // as well.
            const Rgb& c = colours[(b.colour + i) % 4];
            p.Line(b.x + 0.3f * b.r * std::cos(a), b.y + 0.3f * b.r * std::sin(a), b.x + b.r * std::cos(a),
                   b.y + b.r * std::sin(a), c, 0.07f);
            p.Circle(b.x + 1.1f * b.r * std::cos(a), b.y + 1.1f * b.r * std::sin(a), 0.05f, c);
        }
        p.Circle(b.x, b.y, 0.08f, kWhite);
    }
    // The rocket's trail up from below.
    p.Line(-0.55f, 0.95f, -0.32f, 0.05f, {1.0f, 0.7f, 0.3f}, 0.06f, 0.8f);
}

void Clock(const IconPen& p) {
    p.Circle(0, 0, 0.95f, {0.3f, 0.55f, 0.9f});
    p.Circle(0, 0, 0.75f, kWhite);
    for (int i = 0; i < 12; i += 3) {
        const float a = 2 * kPi * static_cast<float>(i) / 12;
        p.Line(0.58f * std::cos(a), 0.58f * std::sin(a), 0.7f * std::cos(a), 0.7f * std::sin(a), kInk, 0.09f);
    }
    p.Line(0, 0, 0, -0.5f, kInk, 0.12f);
    p.Line(0, 0, 0.38f, 0.12f, kInk, 0.12f);
    // The hub is drawn last to hide where the two hands meet.
    p.Circle(0, 0, 0.1f, {0.9f, 0.3f, 0.3f});
}

void TicketStub(const IconPen& p) {
    const Rgb body{1.0f, 0.62f, 0.2f};
    p.Quad(-0.95f, -0.25f, 0.75f, -0.75f, 0.95f, 0.25f, -0.75f, 0.75f, body);
    // The tear line.
    p.Line(-0.05f, -0.45f, 0.2f, 0.5f, {0.85f, 0.45f, 0.1f}, 0.06f);
    Star(p, -0.4f, 0.05f, 0.28f, kWhite);
    p.Circle(0.5f, -0.1f, 0.16f, kGold);
}

// The size s scales all distances from (x, y): the top of the head is at y - 0.85 s and the lower
// edge of the shirt at y + 0.75 s.
void Person(const IconPen& p, float x, float y, float s, Rgb shirt) {
    p.Circle(x, y - 0.55f * s, 0.3f * s, {0.98f, 0.8f, 0.65f});
    p.Rect(x - 0.42f * s, y - 0.2f * s, x + 0.42f * s, y + 0.75f * s, shirt, 0.3f * s,
           ImDrawFlags_RoundCornersTop);
}

void Seat(const IconPen& p) {
    // A ride's seat with its rider: how many ride at once.
    p.Rect(-0.75f, 0.2f, 0.75f, 0.55f, {0.9f, 0.3f, 0.35f}, 0.15f);
    p.Rect(-0.75f, -0.45f, -0.45f, 0.55f, {0.9f, 0.3f, 0.35f}, 0.15f);
    Person(p, 0.05f, -0.1f, 0.75f, {0.3f, 0.55f, 0.9f});
    p.Rect(-0.6f, 0.55f, -0.45f, 0.9f, kInk);
    p.Rect(0.45f, 0.55f, 0.6f, 0.9f, kInk);
}

void Queue(const IconPen& p) {
    const Rgb shirts[] = {{0.3f, 0.55f, 0.9f}, {0.35f, 0.75f, 0.4f}, {0.9f, 0.45f, 0.3f}};
    // Goes from right to left, so the leftmost person would lie on top if they overlapped. At size
    // 0.62 a shirt is 0.52 wide and the spacing is 0.55, which leaves a thin gap.
    for (int i = 2; i >= 0; --i) {
        const float x = -0.55f + 0.55f * static_cast<float>(i);
        Person(p, x, 0.1f, 0.62f, shirts[i]);
    }
    // The rope of the queue lane.
    p.Line(-0.95f, 0.75f, 0.95f, 0.75f, {0.85f, 0.3f, 0.3f}, 0.08f);
}

void Boat(const IconPen& p) {
    p.Rect(-0.95f, 0.62f, 0.95f, 0.85f, {0.4f, 0.7f, 0.95f}, 0.1f);
    p.Poly({-0.9f, 0.05f, 0.9f, 0.05f, 0.6f, 0.65f, -0.6f, 0.65f}, kWhite);
    // The hull narrows downwards: at y 0.3 it reaches 0.775 to either side, so a stripe of 0.75
    // still stays inside it.
    p.Rect(-0.75f, 0.2f, 0.75f, 0.3f, {0.9f, 0.3f, 0.3f});
    p.Rect(-0.45f, -0.35f, 0.25f, 0.05f, {0.95f, 0.9f, 0.75f}, 0.08f);
    // Guests step off: an arrow out of the boat.
    p.Line(0.3f, -0.3f, 0.85f, -0.3f, {0.3f, 0.75f, 0.35f}, 0.12f);
    p.Tri(0.95f, -0.3f, 0.72f, -0.5f, 0.72f, -0.1f, {0.3f, 0.75f, 0.35f});
}

void Gift(const IconPen& p, int variant) {
    const Rgb boxes[] = {{0.85f, 0.35f, 0.3f}, {0.3f, 0.65f, 0.9f},  {0.55f, 0.35f, 0.85f},
                         {0.3f, 0.75f, 0.45f}, {0.95f, 0.55f, 0.2f}, {0.2f, 0.6f, 0.65f},
                         {0.85f, 0.3f, 0.55f}};
    const Rgb box = boxes[std::clamp(variant, 0, 6)];
    p.Rect(-0.8f, -0.25f, 0.8f, 0.85f, box, 0.1f);
    // The lid is lighter and sticks out 0.12 on both sides of the box. The ribbon comes after it
    // so that it crosses both.
    p.Rect(-0.92f, -0.5f, 0.92f, -0.15f, box * 1.12f, 0.1f);
    p.Rect(-0.14f, -0.5f, 0.14f, 0.85f, kGold);
    p.Ellipse(-0.28f, -0.65f, 0.26f, 0.14f, kGold, 0.4f);
    p.Ellipse(0.28f, -0.65f, 0.26f, 0.14f, kGold, -0.4f);
    // The bundles carry an island on their card.
    if (variant >= 4) p.Circle(0.45f, 0.4f, 0.22f, {0.45f, 0.78f, 0.35f});
}

void Quest(const IconPen& p) {
    p.Rect(-0.7f, -0.85f, 0.7f, 0.85f, {0.98f, 0.93f, 0.78f}, 0.12f);
    p.Rect(-0.8f, -0.95f, 0.8f, -0.72f, {0.85f, 0.65f, 0.4f}, 0.1f);
    for (float y : {-0.35f, 0.0f, 0.35f}) p.Line(-0.45f, y, 0.45f, y, {0.7f, 0.6f, 0.45f}, 0.07f);
    p.Line(-0.1f, 0.45f, 0.15f, 0.7f, {0.3f, 0.75f, 0.35f}, 0.15f);
    p.Line(0.15f, 0.7f, 0.6f, 0.1f, {0.3f, 0.75f, 0.35f}, 0.15f);
}

void Shop(const IconPen& p) {
    // With y downwards, the half turn from pi to 2 pi passes over the top. It is drawn before the
    // bag, whose upper edge at -0.35 hides the handle's ends at -0.3.
    p.Arc(0, -0.3f, 0.35f, kPi, 2 * kPi, {0.7f, 0.25f, 0.45f}, 0.12f);
    p.Rect(-0.75f, -0.35f, 0.75f, 0.85f, {0.92f, 0.4f, 0.6f}, 0.15f);
    p.Rect(-0.75f, -0.35f, 0.75f, -0.15f, {0.8f, 0.3f, 0.5f});
    Star(p, 0, 0.3f, 0.32f, kWhite);
}

void Crown(const IconPen& p) {
    p.Poly({-0.85f, 0.55f, -0.85f, -0.45f, -0.4f, 0.0f, 0.85f, 0.55f}, kGold);
    p.Poly({-0.4f, 0.0f, 0.0f, -0.65f, 0.4f, 0.0f, 0.85f, 0.55f, -0.85f, 0.55f}, kGold);
    p.Poly({0.4f, 0.0f, 0.85f, -0.45f, 0.85f, 0.55f}, kGold);
    p.Rect(-0.85f, 0.45f, 0.85f, 0.75f, kGoldDark, 0.08f);
    // The balls sit 0.03 above their points: -0.68 over the middle one at -0.65, -0.48 over the
    // outer ones at -0.45. The exact compare with 0 holds because x comes straight from the
    // literal list.
    for (float x : {-0.85f, 0.0f, 0.85f}) p.Circle(x, x == 0.0f ? -0.68f : -0.48f, 0.13f, kGold);
    p.Circle(0, 0.6f, 0.1f, {0.9f, 0.25f, 0.35f});
    p.Circle(-0.45f, 0.6f, 0.08f, {0.3f, 0.75f, 1.0f});
    p.Circle(0.45f, 0.6f, 0.08f, {0.3f, 0.75f, 1.0f});
}

void Delivery(const IconPen& p, int tier) {
    const Rgb box = tier >= 3   ? Rgb{0.55f, 0.3f, 0.75f}
                    : tier == 2 ? Rgb{0.8f, 0.55f, 0.25f}
                                : Rgb{0.3f, 0.7f, 0.9f};
    p.Poly({-0.85f, -0.2f, 0.0f, -0.6f, 0.85f, -0.2f, 0.0f, 0.2f}, box * 1.2f);
    p.Poly({-0.85f, -0.2f, 0.0f, 0.2f, 0.0f, 0.95f, -0.85f, 0.55f}, box);
    p.Poly({0.0f, 0.2f, 0.85f, -0.2f, 0.85f, 0.55f, 0.0f, 0.95f}, box * 0.8f);
    p.Line(-0.42f, -0.4f, 0.42f, 0.0f, kWhite, 0.1f, 0.8f);
    // A day's tick on the lid.
    p.Circle(0.55f, -0.6f, 0.3f, kWhite);
    p.Line(0.42f, -0.6f, 0.52f, -0.48f, {0.3f, 0.75f, 0.35f}, 0.08f);
    p.Line(0.52f, -0.48f, 0.7f, -0.72f, {0.3f, 0.75f, 0.35f}, 0.08f);
}

}  // namespace

// What the variant means depends on the icon: a tier, a multiplier, an amount or a colour choice;
// the icons called with just the pen ignore it. An icon not listed draws nothing, with no sign to
// the caller.
void DrawReward(const IconPen& p, Icon icon, int variant) {
    switch (icon) {
        case Icon::chest:
            Chest(p, variant);
            break;
        case Icon::fireworks:
            Fireworks(p);
            break;
        case Icon::coinBooster:
            Coin(p, -0.15f, -0.15f, 0.78f);
            MultiplierBadge(p, variant);
            break;
        case Icon::coinPile: {
            // Two more units of variant add one stack: 0 and 1 give one, 2 gives two, 4 gives
            // three, and from 6 on it stays at four, the length of xs.
            const int stacks = std::clamp(1 + variant / 2, 1, 4);
            const float xs[] = {0.0f, -0.45f, 0.45f, 0.0f};
            for (int i = 0; i < stacks; ++i) {
                const float x = stacks == 1 ? 0.0f : xs[i];
                const float bottom = i == 3 ? 0.35f : 0.7f;
                // Stacks vary between 2 and 4 coins: variant 4 gives heights of 3, 4 and 2.
                CoinStack(p, x, bottom, 2 + (variant + i) % 3, 0.42f);
            }
            Coin(p, 0.45f, -0.45f, 0.32f);
            break;
        }
        case Icon::gemPile: {
            // The limit of 6 matches the entries in spots; 0 or less still shows one gem.
            const int count = std::clamp(variant, 1, 6);
            const Rgb body{0.25f, 0.7f, 1.0f}, light{0.65f, 0.92f, 1.0f};
            const float spots[][2] = {{0.0f, 0.05f},  {-0.5f, 0.35f}, {0.5f, 0.35f},
                                      {-0.3f, -0.5f}, {0.35f, -0.5f}, {0.0f, 0.55f}};
            const float size = count == 1 ? 0.9f : 0.45f;
            // Counts down so that gem 0, the one nearest the centre, is painted last and lies in
            // front.
            for (int i = count - 1; i >= 0; --i) {
                const float x = count == 1 ? 0.0f : spots[i][0], y = count == 1 ? 0.0f : spots[i][1];
                Gem(p, x, y, size, i % 2 ? Rgb{0.45f, 0.4f, 1.0f} : body, light);
            }
            break;
        }
        case Icon::delivery:
            Delivery(p, variant);
            break;
        case Icon::crown:
            Crown(p);
            break;
        case Icon::clock:
            Clock(p);
            break;
        case Icon::ticketStub:
            TicketStub(p);
            break;
        case Icon::seat:
            Seat(p);
            break;
        case Icon::queue:
            Queue(p);
            break;
        case Icon::boat:
            Boat(p);
            break;
        case Icon::gift:
            Gift(p, variant);
            break;
        case Icon::quest:
            Quest(p);
            break;
        case Icon::shop:
            Shop(p);
            break;
        default:
            break;
    }
}

}  // namespace desktop::icons
