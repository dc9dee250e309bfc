/*
 * Builds the models of the tall rides out of simple shapes and hands them to the model library. A
 * builder function adds its still parts first; parts added between UseMotion and EndMotion follow
 * a function of the ride's phase p. The function given to SetSeats places rider i of n at the same
 * phase, and where riders sit on a moving part it multiplies by that part's own transform, which
 * keeps them attached. Parts between BeginSeatParts and EndSeatParts are laid out in a seat's own
 * space. The last step moves the builder into Build, so nothing can be added after it.
 */
#include "app/desktop/render/TallRideModels.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/render/ModelBuilder.h"
#include "app/desktop/render/ModelLibrary.h"
#include "app/desktop/render/RideMotion.h"

namespace desktop {
namespace {

using namespace palette;
using P = Primitive;
using M = RideMotion;

constexpr float kTau = glm::two_pi<float>();
constexpr float kPi = glm::pi<float>();
// Pointers to RideMotion's static functions, so the builders below can call them by their bare
// names.
constexpr auto OnCircle = &RideMotion::OnCircle;
constexpr auto OutwardYaw = &RideMotion::OutwardYaw;
constexpr auto InGroup = &RideMotion::InGroup;

glm::mat4 Lift(float y) {
    return glm::translate(glm::mat4(1.0f), glm::vec3(0, y, 0));
}

// A chair on a chain from a turning top: the top carries the pivots round, and the chairs
// fly outwards as it gathers speed.
struct ChainSwing {
    // StarFlyer fills these fields by position, so their order is part of how the struct is used.
    // This one is the distance from the axis to the pivots.
    float pivotRadius = 3.3f;
    float chain = 3.0f;
    float swingOut = 42.0f;  // degrees at full speed
    // Full turns of the top over one run of Ease from 0 to 1; a whole number brings every chair
    // back to where it started.
    float turns = 3.0f;

    // The top's turn and lift at a phase.
    glm::mat4 Top(float p, float lift) const {
        // The turn is applied first and the lift after it. The minus sign makes the top carry the
        // chairs towards growing angles, which is the way Chair faces them.
        return Lift(lift) * M::About({0, 0, 0}, {0, 1, 0}, -360.0f * turns * M::Ease(p));
    }
    // Chair i of n, hanging from a top whose pivots are at height `pivotY`.
    glm::mat4 Chair(int i, int n, float p, float pivotY, float lift) const {
        // Spreads the chairs evenly: chair 1 of 4 is a quarter turn round. The max keeps a count
        // of zero from dividing by zero.
        float a = kTau * static_cast<float>(i) / static_cast<float>(std::max(n, 1));
        float out = glm::radians(swingOut * M::Swell(p));
        glm::vec3 dir(std::cos(a), 0, std::sin(a));
        glm::vec3 pivot = dir * pivotRadius + glm::vec3(0, pivotY, 0);
        // The chain is the long side of a right triangle. With a chain of 3 swung out by 30
        // degrees, the chair is 1.5 further out than its pivot and 2.6 below it; at 0 degrees it
        // hangs straight down.
        glm::vec3 chair = pivot + dir * (chain * std::sin(out)) - glm::vec3(0, chain * std::cos(out), 0);
        // Facing the way it flies, its back along the chain.
        glm::vec3 z(-std::sin(a), 0, std::cos(a));
        // Points from the chair up its chain. A chain of length zero would leave no direction to
        // normalise.
        glm::vec3 y = glm::normalize(pivot - chair);
        // y lies in the upright plane through the axis and z is square to that plane, so the cross
        // product already has length 1 and the matrix neither stretches nor skews the chair.
        glm::vec3 x = glm::cross(y, z);
        glm::mat4 m(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(chair, 1));
        // The chair is placed as if the top stood still, then carried along by the top's own
        // transform.
        return Top(p, lift) * m;
    }
    // The two chains above each chair, in the chair's space.
    void Chains(ModelBuilder& b) const {
        // In the chair's space the pivot is at 0, chain, 0, because Chair puts the origin at the
        // seat and y along the chain. Both beams start beside the rider and meet at that point, at
        // whatever angle the chair flies.
        b.BeginSeatParts();
        for (int s = -1; s <= 1; s += 2)
            b.Beam(P::Cylinder, {0.18f * s, 0.3f, 0}, {0, chain, 0}, 0.04f, metal);
        b.EndSeatParts();
    }
};

Model Swing() {
    ModelBuilder b("swing");
    b.Add(P::Cylinder, {0, 0.2f, 0}, {5.2f, 0.4f, 5.2f}, cream);
    b.Add(P::Cylinder, {0, 3.3f, 0}, {0.8f, 6.0f, 0.8f}, white);
    for (float y : {1.8f, 3.6f, 5.4f}) b.Add(P::Cylinder, {0, y, 0}, {0.86f, 0.3f, 0.86f}, red);
    ChainSwing swing;
    // The lambda copies swing, so it does not depend on this function's local variable after the
    // model is built.
    b.UseMotion(b.AddMotion([swing](float p) { return swing.Top(p, 0.0f); }));
    b.Add(P::Cylinder, {0, 6.35f, 0}, {7.4f, 0.3f, 7.4f}, yellow).Accent();
    b.Add(P::Cone, {0, 7.1f, 0}, {7.6f, 1.3f, 7.6f}, teal);
    b.Add(P::Sphere, {0, 7.85f, 0}, {0.5f, 0.5f, 0.5f}, gold);
    for (int i = 0; i < 12; ++i) {
        // The half step puts the first lamp at 15 degrees, the rest following every 30.
        float a = kTau * (static_cast<float>(i) + 0.5f) / 12.0f;
        b.Add(P::Sphere, OnCircle(3.7f, a, 6.2f), {0.22f, 0.22f, 0.22f}, i % 2 ? red : white);
    }
    b.EndMotion();
    // The pivots are at 6.2, the underside of the disc (6.35 less half of 0.3). The chairs rest a
    // chain's length lower, at 3.2. Moving the disc means changing this height too.
    b.SetSeats([swing](int i, int n, float p) { return swing.Chair(i, n, p, 6.2f, 0.0f); });
    swing.Chains(b);
    return std::move(b).Build();
}

// The star flyer's top waits low for riders, climbs the tower as it turns and comes down.
float StarFlyerLift(float p) {
    // Gives -7 while Swell is 0 and 0 when it reaches 1. The model is therefore laid out with the
    // top fully raised: the disc built at 12.7 waits at 5.7, and the chairs, 3.1 below pivots at
    // 5.5, wait at 2.4.
    return -7.0f * (1.0f - M::Swell(p));
}

Model StarFlyer() {
    ModelBuilder b("starflyer");
    b.Add(P::Cylinder, {0, 0.25f, 0}, {4.6f, 0.5f, 4.6f}, darkMetal);
    b.Add(P::Cylinder, {0, 7.5f, 0}, {0.6f, 14.0f, 0.6f}, white);
    for (float y : {3.0f, 6.0f, 9.0f}) b.Add(P::Cylinder, {0, y, 0}, {0.66f, 0.4f, 0.66f}, blue);
    // Pivot radius, chain, swing in degrees and turns. Fully swung out, a chair is 2.3 + 3.1 *
    // sin(48) = 4.6 from the axis.
    ChainSwing swing{2.3f, 3.1f, 48.0f, 3.0f};
    // The top and the seats below must take the same lift, or the chairs would part from their
    // pivots.
    b.UseMotion(b.AddMotion([swing](float p) { return swing.Top(p, StarFlyerLift(p)); }));
    b.Add(P::Cylinder, {0, 12.7f, 0}, {5.0f, 0.35f, 5.0f}, blue);
    b.Add(P::ThinRing, {0, 12.5f, 0}, {5.1f, 5.1f, 5.1f}, yellow).Accent();
    b.EndMotion();
    // The star on top.
    for (int i = 0; i < 5; ++i) {
        // The first point is straight up, at 90 degrees, where the cone needs no turning; each of
        // the others is tilted by its angle less 90.
        float a = 90.0f + 72.0f * static_cast<float>(i);
        glm::vec3 dir(std::cos(glm::radians(a)), std::sin(glm::radians(a)), 0);
        b.Add(P::Cone, glm::vec3(0, 15.3f, 0) + dir * 0.55f, {0.45f, 0.9f, 0.2f}, yellow, {0, 0, a - 90.0f});
    }
    b.Add(P::Sphere, {0, 15.3f, 0}, {0.55f, 0.55f, 0.3f}, gold);
    b.Add(P::Cylinder, {0, 14.7f, 0}, {0.12f, 0.8f, 0.12f}, metal);
    b.SetSeats([swing](int i, int n, float p) { return swing.Chair(i, n, p, 12.5f, StarFlyerLift(p)); });
    swing.Chains(b);
    return std::move(b).Build();
}

Model DropTower() {
    ModelBuilder b("drop");
    b.Add(P::Box, {0, 0.25f, 0}, {4.2f, 0.5f, 4.2f}, stone);
    // Sections two units high, centred at 1.5, 3.5 and so on to 9.5, so they stand on the base at
    // 0.5 and reach the yellow cap's underside at 10.5.
    for (int i = 0; i < 5; ++i) {
        b.Add(P::Box, {0, 1.5f + 2.0f * static_cast<float>(i), 0}, {1.0f, 2.0f, 1.0f}, i % 2 ? white : red);
    }
    b.Add(P::Box, {0, 10.8f, 0}, {1.7f, 0.6f, 1.7f}, yellow);
    b.Add(P::Cone, {0, 11.6f, 0}, {1.3f, 1.0f, 1.3f}, red);
    b.Add(P::Sphere, {0, 12.2f, 0}, {0.3f, 0.3f, 0.3f}, yellow);
    // The ring of seats rests at the foot, is drawn up slowly and dropped.
    auto ring = [](float p) { return Lift(8.8f * M::DropHeight(p)); };
    // At a DropHeight of 1 the orange ring's centre goes from 1.05 to 9.85 and its top to 10.2,
    // still under the cap at 10.5. A greater lift has to leave that gap.
    b.UseMotion(b.AddMotion(ring));
    b.Add(P::Cylinder, {0, 1.05f, 0}, {3.2f, 0.7f, 3.2f}, orange).Accent();
    b.Add(P::ThinRing, {0, 1.45f, 0}, {3.3f, 3.3f, 3.3f}, yellow);
    b.EndMotion();
    b.SetSeats([ring](int i, int n, float p) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(std::max(n, 1));
        // The seat is placed on the resting ring and then lifted with it. Its radius of 1.75 is a
        // little more than the ring's 1.6, so riders sit on the outside, facing away from the
        // tower.
        return ring(p) * M::Place(OnCircle(1.75f, a, 0.6f), OutwardYaw(a));
    });
    return std::move(b).Build();
}

Model FreeFall() {
    ModelBuilder b("freefall");
    b.Add(P::Box, {0, 0.25f, 0}, {4.6f, 0.5f, 3.2f}, stone);
    for (int s = -1; s <= 1; s += 2) b.Add(P::Box, {0.95f * s, 6.5f, 0}, {0.4f, 12.0f, 0.4f}, metal);
    for (int i = 0; i < 6; ++i) {
        float y = 1.0f + 1.8f * static_cast<float>(i);
        // Flips the brace's direction at each step. Every brace starts where the last one ended,
        // which makes one zigzag up the poles, from 1.0 to 11.8.
        float l = i % 2 ? 1.0f : -1.0f;
        b.Beam(P::Box, {-0.95f * l, y, -0.1f}, {0.95f * l, y + 1.8f, -0.1f}, 0.12f, darkMetal);
    }
    b.Add(P::Box, {0, 12.7f, 0}, {2.8f, 0.6f, 0.8f}, red).Accent();
    for (int s = -1; s <= 1; s += 2) b.Add(P::Sphere, {1.25f * s, 13.1f, 0}, {0.3f, 0.3f, 0.3f}, yellow);
    b.Add(P::Box, {0, 0.7f, 1.3f}, {3.0f, 0.4f, 1.3f}, wood);
    // The gondola with two rows of seats rides up the poles and falls.
    auto gondola = [](float p) { return Lift(8.6f * M::DropHeight(p)); };
    b.UseMotion(b.AddMotion(gondola));
    b.Add(P::Box, {0, 1.7f, 0.45f}, {3.0f, 1.7f, 0.5f}, red).Accent();
    b.Add(P::Box, {0, 2.6f, 0.45f}, {3.1f, 0.12f, 0.6f}, yellow);
    b.EndMotion();
    b.SetSeats([gondola](int i, int n, float p) {
        // The first row takes the odd rider: with n of 5, perRow is 3, riders 0 to 2 sit in row 0
        // and riders 3 and 4 in row 1. The max guards the division and the remainder when n is 0.
        const int perRow = (n + 1) / 2, row = i / std::max(perRow, 1), k = i % std::max(perRow, 1);
        // Centres each rider in an equal share of a width of 2.5; three in a row sit at about
        // -0.83, 0 and 0.83.
        float x = -1.25f + 2.5f * (static_cast<float>(k) + 0.5f) / static_cast<float>(std::max(perRow, 1));
        return gondola(p) * M::Place({x, 1.05f + 0.8f * static_cast<float>(row), 0.85f}, 0.0f);
    });
    return std::move(b).Build();
}

constexpr int kGondolas = 12;
// The hub and rim are shared by the spokes, cabins and seats. At the bottom of the turn a cabin's
// centre is at 5.8 - 4.3 - 0.55 = 0.95 and its floor 0.38 lower, at 0.57, just above the base's
// top at 0.4. A larger rim needs a higher hub.
const glm::vec3 kFerrisHub(0, 5.8f, 0);
constexpr float kFerrisRim = 4.3f;

float FerrisTurn(float p) {
    // In degrees. The wheel and the gondolas both take their angle from here, so they cannot drift
    // apart.
    return 360.0f * M::Ease(p);
}

// Gondolas hang level from the rim as the wheel turns.
glm::mat4 Gondola(int k, float p) {
    float a = kTau * (static_cast<float>(k) + 0.5f) / kGondolas;
    auto rim = [&](float angle) { return kFerrisRim * glm::vec3(std::cos(angle), std::sin(angle), 0); };
    // Only a shift, with no rotation, which is what keeps the cabin upright: it is the rim point
    // after the turn less the rim point at rest. For gondola 0, resting at 15 degrees, a quarter
    // turn moves it by about -5.27 in x and 3.04 in y.
    return glm::translate(glm::mat4(1.0f), rim(a + glm::radians(FerrisTurn(p))) - rim(a));
}

glm::vec3 GondolaCentre(int k) {
    float a = kTau * (static_cast<float>(k) + 0.5f) / kGondolas;
    // The cabin's middle hangs 0.55 below its point on the rim. The half step in the angle must
    // match the one in Gondola, or the shift would start from the wrong place.
    return kFerrisHub + glm::vec3(kFerrisRim * std::cos(a), kFerrisRim * std::sin(a) - 0.55f, 0);
}

Model Ferris() {
    ModelBuilder b("ferris");
    b.Add(P::Box, {0, 0.2f, 0}, {7.2f, 0.4f, 3.2f}, stone);
    for (int s = -1; s <= 1; s += 2) {
        for (int l = -1; l <= 1; l += 2) {
            b.Beam(P::Box, {2.6f * l, 0.4f, 1.1f * s}, kFerrisHub + glm::vec3(0, 0, 0.7f * s), 0.3f, metal);
        }
    }
    b.Beam(P::Cylinder, kFerrisHub - glm::vec3(0, 0, 1.0f), kFerrisHub + glm::vec3(0, 0, 1.0f), 0.7f, gold)
        .Accent();
    // The rims and spokes really rotate about the hub, unlike the cabins, which get motions of
    // their own further down.
    b.UseMotion(b.AddMotion([](float p) { return M::About(kFerrisHub, {0, 0, 1}, FerrisTurn(p)); }));
    for (int s = -1; s <= 1; s += 2) {
        float z = 0.45f * s;
        b.Add(P::ThinRing, kFerrisHub + glm::vec3(0, 0, z), {9.0f, 9.0f, 9.0f}, white, {90, 0, 0});
        for (int i = 0; i < 8; ++i) {
            float a = kTau * static_cast<float>(i) / 8.0f;
            glm::vec3 p = kFerrisHub + glm::vec3(kFerrisRim * std::cos(a), kFerrisRim * std::sin(a), z);
            b.Beam(P::Box, kFerrisHub + glm::vec3(0, 0, z), p, 0.09f, white);
        }
    }
    const glm::vec4 cars[] = {red, yellow, blue, green, pink, orange, purple, teal};
    for (int k = 0; k < kGondolas; ++k) {
        // Open cabins, so the riders show.
        glm::vec3 c = GondolaCentre(k);
        // k is captured by value, as each cabin needs its own number after the loop has moved on.
        b.UseMotion(b.AddMotion([k](float p) { return Gondola(k, p); }));
        b.Add(P::Box, c + glm::vec3(0, -0.38f, 0), {0.9f, 0.08f, 0.8f}, cars[k % 8]);
        b.Add(P::Box, c + glm::vec3(0, -0.2f, -0.36f), {0.9f, 0.35f, 0.06f}, cars[k % 8]);
        for (int s = -1; s <= 1; s += 2)
            b.Add(P::Box, c + glm::vec3(0.42f * s, 0, 0), {0.05f, 0.75f, 0.05f}, metal);
        b.Add(P::Dome, c + glm::vec3(0, 0.37f, 0), {0.95f, 0.3f, 0.85f}, white);
    }
    b.EndMotion();
    b.SetSeats([](int i, int n, float p) {
        // Riders go round the cabins one by one, so rider 12 joins rider 0. With n of 14, cabins 0
        // and 1 hold two people, at -0.2 and 0.2, and the others hold one in the middle. There are
        // separate places for two in a cabin, 24 in all.
        const int k = i % kGondolas, inCar = InGroup(k, kGondolas, n);
        float x = inCar > 1 ? (i / kGondolas == 0 ? -0.2f : 0.2f) : 0.0f;
        return Gondola(k, p) * M::Place(GondolaCentre(k) + glm::vec3(x, -0.34f, 0), 0.0f);
    });
    return std::move(b).Build();
}

Model Balloon() {
    ModelBuilder b("balloon");
    b.Add(P::Cylinder, {0, 0.15f, 0}, {6.2f, 0.3f, 6.2f}, wood);
    b.Add(P::Cylinder, {0, 0.32f, 0}, {4.0f, 0.05f, 4.0f}, white);
    // The balloon rises with its basket, drifting a little, and settles back on its pad.
    auto flight = [](float p) {
        // Two full waves over the cycle, at most 0.35 to either side. Multiplying by Swell fades
        // the drift out as the balloon comes down, so it meets the pad in the middle.
        float sway = 0.35f * std::sin(kTau * 2.0f * p) * M::Swell(p);
        return glm::translate(glm::mat4(1.0f), glm::vec3(sway, 3.5f * M::Swell(p), 0));
    };
    b.UseMotion(b.AddMotion(flight));
    b.Add(P::Sphere, {0, 6.6f, 0}, {4.4f, 4.8f, 4.4f}, red);
    b.Add(P::Torus, {0, 6.6f, 0}, {5.5f, 1.6f, 5.5f}, yellow).Accent();
    // Turned upside down, so the envelope narrows towards the basket.
    b.Add(P::Cone, {0, 3.75f, 0}, {3.1f, 1.5f, 3.1f}, red, {180, 0, 0});
    b.Add(P::Box, {0, 2.2f, 0}, {1.8f, 0.7f, 1.8f}, wood);
    for (int sx = -1; sx <= 1; sx += 2) {
        for (int sz = -1; sz <= 1; sz += 2) {
            b.Beam(P::Cylinder, {0.8f * sx, 2.55f, 0.8f * sz}, {0.5f * sx, 3.15f, 0.5f * sz}, 0.05f,
                   darkWood);
        }
    }
    b.EndMotion();
    // The small balloons are added after EndMotion, so they stay tied to the pad while the big one
    // flies.
    b.Add(P::Sphere, {2.5f, 3.4f, 1.6f}, {1.0f, 1.15f, 1.0f}, pink);
    b.Beam(P::Cylinder, {2.5f, 2.8f, 1.6f}, {2.3f, 0.3f, 1.4f}, 0.03f, white);
    b.Add(P::Sphere, {-2.3f, 2.9f, -1.7f}, {0.85f, 1.0f, 0.85f}, sky);
    b.Beam(P::Cylinder, {-2.3f, 2.4f, -1.7f}, {-2.1f, 0.3f, -1.5f}, 0.03f, white);
    b.SetSeats([flight](int i, int n, float p) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(std::max(n, 1));
        // Riders stand in a circle of 0.5, inside a basket that reaches 0.9 from the middle, with
        // their places just above its bottom at 1.85.
        return flight(p) * M::Place(OnCircle(0.5f, a, 1.9f), OutwardYaw(a));
    });
    return std::move(b).Build();
}

Model Tower() {
    ModelBuilder b("tower");
    b.Add(P::Frustum, {0, 0.5f, 0}, {4.2f, 1.0f, 4.2f}, stone);
    b.Add(P::Cylinder, {0, 6.5f, 0}, {0.95f, 11.0f, 0.95f}, white);
    for (float y : {4.0f, 8.0f, 10.5f}) b.Add(P::Cylinder, {0, y, 0}, {1.0f, 0.35f, 1.0f}, red);
    b.Add(P::Dome, {0, 12.0f, 0}, {1.8f, 1.2f, 1.8f}, red).Accent();
    b.Add(P::Cylinder, {0, 13.4f, 0}, {0.1f, 1.8f, 0.1f}, metal);
    b.Add(P::Sphere, {0, 14.35f, 0}, {0.25f, 0.25f, 0.25f}, red);
    // The open cabin turns slowly as it climbs the column and comes down again.
    auto cabin = [](float p) {
        return Lift(6.8f * M::Swell(p)) * M::About({0, 0, 0}, {0, 1, 0}, 360.0f * M::Ease(p));
    };
    // The floor, rail, posts and roof share this one motion, so the cabin moves as one piece round
    // the still column.
    b.UseMotion(b.AddMotion(cabin));
    b.Add(P::Cylinder, {0, 1.1f, 0}, {4.4f, 0.2f, 4.4f}, teal);
    b.Add(P::ThinRing, {0, 1.75f, 0}, {4.4f, 4.4f, 4.4f}, white);
    for (int i = 0; i < 6; ++i) {
        float a = kTau * static_cast<float>(i) / 6.0f;
        // The posts run from 1.2, the floor's upper face, to 2.4, which is just inside the roof.
        b.Add(P::Cylinder, OnCircle(2.1f, a, 1.8f), {0.1f, 1.2f, 0.1f}, white);
    }
    b.Add(P::Cylinder, {0, 2.45f, 0}, {4.5f, 0.15f, 4.5f}, sky);
    b.EndMotion();
    b.SetSeats([cabin](int i, int n, float p) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(std::max(n, 1));
        // Seats are on the floor's upper face at 1.2, between the column, 0.475 in radius, and the
        // posts at 2.1.
        return cabin(p) * M::Place(OnCircle(1.45f, a, 1.2f), OutwardYaw(a));
    });
    return std::move(b).Build();
}

Model Rocket() {
    ModelBuilder b("rocket");
    b.Add(P::Cylinder, {0, 0.2f, 0}, {6.0f, 0.4f, 6.0f}, darkMetal);
    b.Add(P::ThinRing, {0, 0.42f, 0}, {5.6f, 5.6f, 5.6f}, yellow);
    b.Add(P::Frustum, {0, 0.75f, 0}, {1.2f, 0.5f, 1.2f}, darkMetal, {180, 0, 0});
    // Service gantry beside it.
    b.Add(P::Box, {2.4f, 3.7f, -0.6f}, {0.8f, 7.0f, 0.8f}, metal);
    b.Add(P::Box, {2.4f, 7.3f, -0.6f}, {1.0f, 0.3f, 1.0f}, red);
    b.Add(P::Box, {1.65f, 5.8f, -0.3f}, {1.5f, 0.2f, 0.4f}, metal);
    // Lift-off: the rocket rises turning, riders round its waist, and lands again.
    auto flight = [](float p) {
        return Lift(4.5f * M::Swell(p)) * M::About({0, 0, 0}, {0, 1, 0}, 2.0f * 360.0f * M::Ease(p));
    };
    // Everything up to EndMotion flies; the pad and the gantry above were added before it and stay
    // behind.
    b.UseMotion(b.AddMotion(flight));
    b.Add(P::Cylinder, {0, 3.5f, 0}, {1.9f, 5.0f, 1.9f}, white);
    b.Add(P::Cylinder, {0, 5.0f, 0}, {1.95f, 0.35f, 1.95f}, red).Accent();
    b.Add(P::Cone, {0, 6.9f, 0}, {1.9f, 1.9f, 1.9f}, red);
    b.Add(P::Cylinder, {0, 4.1f, 0.93f}, {0.7f, 0.1f, 0.7f}, sky, {90, 0, 0});
    b.Add(P::ThinRing, {0, 4.1f, 0.96f}, {0.8f, 0.8f, 0.8f}, metal, {90, 0, 0});
    for (int i = 0; i < 3; ++i) {
        float a = kTau * static_cast<float>(i) / 3.0f + kPi / 2;
        // The fins stand at 90, 210 and 330 degrees. The shape's angles are in degrees, hence the
        // conversion, and each fin is turned along with its place on the circle.
        b.Add(P::Prism, OnCircle(1.15f, a, 1.7f), {1.2f, 1.9f, 0.16f}, red, {0, -glm::degrees(a), 0});
    }
    b.Add(P::Cylinder, {0, 2.55f, 0}, {2.4f, 0.12f, 2.4f}, darkMetal);
    b.EndMotion();
    b.SetSeats([flight](int i, int n, float p) {
        // The half step moves the riders off angle 0: two of them sit at 90 and 270 degrees.
        float a = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(std::max(n, 1));
        return flight(p) * M::Place(OnCircle(1.45f, a, 2.62f), OutwardYaw(a));
    });
    // A footplate under each seat, back to the hull.
    b.BeginSeatParts();
    // The seats are at 1.45, beyond the disc's edge at 1.2. Seats face outwards, so a negative z
    // reaches back to the disc and hull.
    b.Add(P::Box, {0, -0.02f, -0.2f}, {0.5f, 0.06f, 0.7f}, darkMetal);
    b.EndSeatParts();
    return std::move(b).Build();
}

Model Castle() {
    ModelBuilder b("castle");
    b.Add(P::Box, {0, 0.2f, 0}, {8.6f, 0.4f, 8.6f}, darkMetal);
    for (int s = -1; s <= 1; s += 2) {
        b.Add(P::Box, {0, 1.4f, 3.6f * s}, {7.2f, 2.2f, 0.6f}, stone);
        b.Add(P::Box, {3.6f * s, 1.4f, 0}, {0.6f, 2.2f, 7.2f}, stone);
        for (int i = 0; i < 5; ++i) {
            // Five battlements along each wall at -2.4, -1.2, 0, 1.2 and 2.4. They sink 0.025 into
            // the wall, whose top is at 2.5, so no gap shows.
            float t = -2.4f + 1.2f * static_cast<float>(i);
            b.Add(P::Box, {t, 2.7f, 3.6f * s}, {0.5f, 0.45f, 0.62f}, stone);
            b.Add(P::Box, {3.6f * s, 2.7f, t}, {0.62f, 0.45f, 0.5f}, stone);
        }
    }
    for (int sx = -1; sx <= 1; sx += 2) {
        for (int sz = -1; sz <= 1; sz += 2) {
            glm::vec3 c(3.6f * sx, 0, 3.6f * sz);
            b.Add(P::Cylinder, c + glm::vec3(0, 2.1f, 0), {1.7f, 3.8f, 1.7f}, cream);
            b.Add(P::Cone, c + glm::vec3(0, 4.9f, 0), {2.1f, 1.9f, 2.1f}, blue);
            b.Add(P::Cylinder, c + glm::vec3(0, 6.1f, 0), {0.05f, 0.7f, 0.05f}, metal);
            b.Add(P::Box, c + glm::vec3(0.22f, 6.3f, 0), {0.42f, 0.26f, 0.03f}, yellow).Accent();
        }
    }
    b.Add(P::Box, {0, 2.8f, 0}, {3.2f, 5.0f, 3.2f}, cream);
    b.Add(P::Cone, {0, 6.5f, 0}, {3.8f, 2.4f, 3.8f}, blue);
    b.Add(P::Cylinder, {0, 8.1f, 0}, {0.06f, 0.9f, 0.06f}, metal);
    b.Add(P::Box, {0.3f, 8.35f, 0}, {0.6f, 0.35f, 0.03f}, red).Accent();
    for (int i = -1; i <= 1; i += 2) b.Add(P::Box, {0.7f * i, 3.6f, 1.62f}, {0.4f, 0.7f, 0.05f}, darkWood);
    b.Add(P::Box, {0, 1.1f, 3.92f}, {1.6f, 1.6f, 0.1f}, darkWood);
    b.Add(P::Cylinder, {0, 1.9f, 3.92f}, {1.6f, 0.1f, 1.6f}, darkWood, {90, 0, 0});
    // A little train of carts runs round the keep inside the walls.
    b.Add(P::ThinRing, {0, 0.42f, 0}, {4.9f, 4.9f, 4.9f}, darkWood);
    // The castle itself has no moving parts. The train runs only through this seat function, which
    // takes each seat twice round the keep.
    b.SetSeats([](int i, int n, float p) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(std::max(n, 1));
        return M::About({0, 0, 0}, {0, 1, 0}, -2.0f * 360.0f * M::Ease(p)) *
               M::Place(OnCircle(2.35f, a, 0.45f), RideMotion::AlongYaw(a));
    });
    b.BeginSeatParts();
    // The cart belongs to the seat, so it travels with it and there are as many carts as seats.
    b.Add(P::Box, {0, 0.02f, 0}, {0.55f, 0.2f, 0.65f}, red);
    b.EndSeatParts();
    return std::move(b).Build();
}

// The coaster's circuit: a stadium of two straights joined by half circles, with a lift
// hill on the back straight and a loop on the front one.
glm::vec3 CoasterTrack(float s) {
    // With these sizes each half circle is about 10.68 long and the whole circuit about 39.36. The
    // pieces are taken in order below, each one subtracting its length from s before the next is
    // tried.
    constexpr float kStraight = 9.0f, kRadius = 3.4f;
    const float turn = kPi * kRadius;
    const float total = 2 * kStraight + 2 * turn;
    // Keeps the fraction of s, so any value lands on the circuit, including a negative one: -0.004
    // becomes 0.996. CoasterCar relies on this when it looks behind a cart at the start.
    s = (s - std::floor(s)) * total;
    if (s < kStraight) {  // front straight, left to right
        return {-kStraight / 2 + s, 1.3f, kRadius};
    }
    s -= kStraight;
    if (s < turn) {
        // Runs from 90 to -90 degrees, starting at z 3.4, where the front straight ends, and
        // reaching the back straight at -3.4. The height climbs from 1.3 to 2.3, the foot of the
        // lift hill.
        float a = kPi / 2 - s / kRadius;
        return {kStraight / 2 + kRadius * std::cos(a), 1.3f + 1.0f * (s / turn), kRadius * std::sin(a)};
    }
    s -= turn;
    if (s < kStraight) {  // back straight, right to left: up the lift hill and down
        float t = s / kStraight;
        // Climbs from 2.3 to 6.5 over the first 0.6 of the straight, levelling out at the crest,
        // then drops evenly to 1.5. Both formulas give 6.5 at t of 0.6; changing one without the
        // other would leave a step in the track.
        float h = t < 0.6f ? 2.3f + 4.2f * std::sin(t / 0.6f * kPi / 2) : 6.5f - 5.0f * (t - 0.6f) / 0.4f;
        return {kStraight / 2 - s, std::max(h, 1.5f), -kRadius};
    }
    s -= kStraight;
    // Runs from -90 to -270 degrees, back to z 3.4, while the height falls from 1.5 to 1.3,
    // exactly where the front straight begins.
    float a = -kPi / 2 - s / kRadius;
    return {-kStraight / 2 + kRadius * std::cos(a), 1.5f - 0.2f * (s / turn), kRadius * std::sin(a)};
}

// A cart on the track at a phase of its own track animation: one round per cycle, from the
// start of the front straight.
glm::mat4 CoasterCar(float p) {
    // The direction comes from two points 0.008 of the circuit apart, about 0.31 units, so the
    // cart also tilts on slopes and turns through the curves.
    glm::vec3 ahead = CoasterTrack(p + 0.004f), behind = CoasterTrack(p - 0.004f);
    // The 0.1 raises the cart clear of the rail, which is 0.16 thick and centred on the track.
    return M::Along(CoasterTrack(p) + glm::vec3(0, 0.1f, 0), ahead - behind);
}

Model Coaster() {
    ModelBuilder b("coaster");
    constexpr int kPoints = 48;
    for (int i = 0; i < kPoints; ++i) {
        glm::vec3 a = CoasterTrack(static_cast<float>(i) / kPoints);
        // For the last piece this is CoasterTrack(1), which wraps to the start and closes the
        // circuit.
        glm::vec3 c = CoasterTrack(static_cast<float>(i + 1) / kPoints);
        b.Beam(P::Box, a, c, {1.0f, 0.16f}, red);
        // A post under every third point, sixteen in all. Its centre is at half the track's height
        // and its length is that height, so it reaches from the ground to the rail.
        if (i % 3 == 0) b.Add(P::Cylinder, {a.x, a.y * 0.5f, a.z}, {0.18f, a.y, 0.18f}, white);
    }
    // The loop stands on the front straight.
    for (float z : {2.95f, 3.85f}) {
        // A ring on each side of the rail at z 3.4. Its lowest point is 3.9 - 2.7 = 1.2, about the
        // height of the front straight.
        b.Add(P::ThinRing, {1.5f, 3.9f, z}, {5.4f, 5.4f, 5.4f}, red, {90, 0, 0});
    }
    for (int s = -1; s <= 1; s += 2)
        b.Beam(P::Box, {1.5f + 1.8f * s, 0, 3.4f}, {1.5f, 3.9f, 3.4f}, 0.2f, white);
    // Station with its roof over the start of the front straight.
    b.Add(P::Box, {-3.0f, 0.5f, 4.5f}, {4.0f, 1.0f, 1.2f}, wood);
    for (int s = -1; s <= 1; s += 2)
        b.Add(P::Cylinder, {-3.0f + 1.8f * s, 2.0f, 4.7f}, {0.15f, 2.6f, 0.15f}, white);
    b.Add(P::Prism, {-3.0f, 3.5f, 3.9f}, {4.4f, 0.8f, 2.4f}, yellow, {0, 90, 0}).Accent();
    // The carts are objects of their own (CoasterCart), each at its own place on the track.
    return std::move(b).Build();
}

// One cart, in the coaster's space: its phase is the cart's own place along the track.
Model CoasterCart() {
    ModelBuilder b("coasterCart");
    // The shapes below are laid out round the cart's own origin; this motion is what puts them on
    // the track.
    b.UseMotion(b.AddMotion([](float p) { return CoasterCar(p); }));
    b.Add(P::Box, {0, 0.3f, 0}, {0.9f, 0.4f, 0.85f}, blue).Accent();
    b.Add(P::Box, {0, 0.45f, -0.38f}, {0.9f, 0.3f, 0.1f}, yellow);
    b.Add(P::Box, {0, 0.15f, 0.4f}, {0.7f, 0.12f, 0.1f}, metal);
    b.EndMotion();
    // The rider's number and the count are ignored, as a cart has one place. It uses the same
    // transform as the cart's body, so the rider tilts along with it.
    b.SetSeats([](int, int, float p) { return CoasterCar(p) * M::Place({0, 0.5f, 0.05f}, 0.0f); });
    return std::move(b).Build();
}

}  // namespace

// A ride built above reaches the library only through its line here. The coaster and its cart are
// separate models, and both have to be added for the carts to be seen.
void TallRideModels::AddTo(ModelLibrary& library) {
    library.Add(Swing());
    library.Add(StarFlyer());
    library.Add(DropTower());
    library.Add(FreeFall());
    library.Add(Ferris());
    library.Add(Balloon());
    library.Add(Tower());
    library.Add(Rocket());
    library.Add(Castle());
    library.Add(Coaster());
    library.Add(CoasterCart());
}

}  // namespace desktop
