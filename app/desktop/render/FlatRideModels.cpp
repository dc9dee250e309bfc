/*
 * Builds the park's flat rides out of simple primitives and puts them into the model library. Each
 * ride function lays its parts out at rest and ties the moving ones to motions, functions that
 * turn the ride's progress p into a matrix; a chosen motion holds for the parts added after it,
 * until another is chosen or EndMotion is called. The function then sets a seat callback that
 * places seat i of n at progress p. That callback applies the same motion as the parts the riders
 * sit on, so a change to a motion, radius or height has to reach both.
 */
#include "app/desktop/render/FlatRideModels.h"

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

// Short names for static functions of RideMotion. A function pointer carries no default arguments,
// so calls through these names have to pass each argument.
constexpr auto OnCircle = &RideMotion::OnCircle;
constexpr auto OutwardYaw = &RideMotion::OutwardYaw;
constexpr auto AlongYaw = &RideMotion::AlongYaw;
constexpr auto InGroup = &RideMotion::InGroup;

float Degrees(float radians) {
    return glm::degrees(radians);
}
glm::mat4 Lift(float y) {
    return glm::translate(glm::mat4(1.0f), glm::vec3(0, y, 0));
}

// A little horse on a pole, facing along the ring.
void Horse(ModelBuilder& b, glm::vec3 at, float angle, glm::vec4 color) {
    float yaw = AlongYaw(angle);
    b.Add(P::Box, at, {0.34f, 0.42f, 0.9f}, color, {0, yaw, 0});
    // The tangent of the circle at this angle, already of unit length: at angle 0 it is (0, 0, 1).
    // The head sits 0.45 along it, which is half the body's length of 0.9, so it starts at the
    // front edge.
    glm::vec3 fwd(-std::sin(angle), 0, std::cos(angle));
    b.Add(P::Box, at + fwd * 0.45f + glm::vec3(0, 0.3f, 0), {0.26f, 0.42f, 0.3f}, color, {-20, yaw, 0});
}

// Carousel horses go up and down while the platform turns; odd and even ones in turn.
Motion HorseBob(Motion spin, float sign) {
    // The lift acts first and the spin then carries the horse round. The sine runs through six
    // periods while p goes from 0 to 1 and is zero at both ends, so the horse starts and stops at
    // the height it was built at. A sign of -1 mirrors the movement. The spin is captured by value
    // because the returned function outlives this call.
    return [spin, sign](float p) {
        return spin(p) * Lift(sign * 0.22f * std::sin(kTau * 6.0f * p) * M::Swell(p));
    };
}

Model Carousel() {
    ModelBuilder b("carousel");
    b.Add(P::Cylinder, {0, 0.2f, 0}, {8, 0.4f, 8}, cream);
    // Everything above the base turns, head first for the horses.
    Motion spin = M::Spin({0, 0, 0}, {0, 1, 0}, -2.0f);
    const int turn = b.AddMotion(spin);
    // A part follows one motion at a time, so the bobbing motions contain the spin themselves
    // instead of being added on top of it.
    const int bob[2] = {b.AddMotion(HorseBob(spin, 1.0f)), b.AddMotion(HorseBob(spin, -1.0f))};
    b.UseMotion(turn);
    b.Add(P::Cylinder, {0, 0.45f, 0}, {7.4f, 0.1f, 7.4f}, pink);
    b.Add(P::Cylinder, {0, 2.3f, 0}, {1.0f, 3.8f, 1.0f}, gold);
    const glm::vec4 horses[] = {white, pink, sky, yellow};
    for (int i = 0; i < 8; ++i) {
        float a = kTau * static_cast<float>(i) / 8.0f;
        // The pole must go back to the plain turn on each pass, since the horse before it left a
        // bobbing motion selected. The pole turns with the platform but does not go up and down.
        b.UseMotion(turn);
        b.Add(P::Cylinder, OnCircle(2.8f, a, 2.3f), {0.12f, 3.7f, 0.12f}, gold);
        // The parity of i picks both the motion and the build height, so neighbours move in
        // opposite ways. With eight horses, an even number, this also holds where the ring closes.
        b.UseMotion(bob[i % 2]);
        Horse(b, OnCircle(2.8f, a, 1.4f + 0.3f * static_cast<float>(i % 2)), a, horses[i % 4]);
    }
    b.UseMotion(turn);
    b.Add(P::Cylinder, {0, 4.25f, 0}, {8.3f, 0.45f, 8.3f}, yellow).Accent();
    // The roof takes the skin's colour: from above, what shows most of the ride.
    b.Add(P::Cone, {0, 5.3f, 0}, {8.6f, 1.7f, 8.6f}, red).Accent();
    b.Add(P::Cone, {0, 5.55f, 0}, {5.0f, 1.4f, 5.0f}, white);
    b.Add(P::Sphere, {0, 6.45f, 0}, {0.45f, 0.45f, 0.45f}, gold);
    b.Add(P::Cylinder, {0, 6.9f, 0}, {0.06f, 0.9f, 0.06f}, metal);
    b.Add(P::Box, {0.28f, 7.2f, 0}, {0.5f, 0.3f, 0.03f}, red);
    b.EndMotion();
    // The seats stand on the platform between the horses.
    b.SetSeats([spin](int i, int n, float p) {
        // The half step puts the seats midway between the horses when n is 8: seat 0 is at 22.5
        // degrees, between the horses at 0 and 45. The height of 0.5 is the top of the turning
        // platform, 0.45 plus half its thickness of 0.1.
        float a = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        return spin(p) * M::Place(OnCircle(2.8f, a, 0.5f), AlongYaw(a));
    });
    return std::move(b).Build();
}

// A carousel with two floors on one spin. The ground floor has ten horses at radius 3.1 and the
// upper deck eight at radius 2.6; the upper ones are shifted by half a step and take the two
// bobbing motions in the opposite order.
Model Carousel2() {
    ModelBuilder b("carousel2");
    b.Add(P::Cylinder, {0, 0.25f, 0}, {8.2f, 0.5f, 8.2f}, white);
    Motion spin = M::Spin({0, 0, 0}, {0, 1, 0}, -2.0f);
    const int turn = b.AddMotion(spin);
    const int bob[2] = {b.AddMotion(HorseBob(spin, 1.0f)), b.AddMotion(HorseBob(spin, -1.0f))};
    b.UseMotion(turn);
    b.Add(P::Cylinder, {0, 0.55f, 0}, {7.6f, 0.1f, 7.6f}, sky);
    b.Add(P::Cylinder, {0, 3.0f, 0}, {1.3f, 5.0f, 1.3f}, white);
    const glm::vec4 horses[] = {white, yellow, pink};
    for (int i = 0; i < 10; ++i) {
        float a = kTau * static_cast<float>(i) / 10.0f;
        b.UseMotion(turn);
        b.Add(P::Cylinder, OnCircle(3.1f, a, 1.7f), {0.12f, 2.3f, 0.12f}, gold);
        b.UseMotion(bob[i % 2]);
        Horse(b, OnCircle(3.1f, a, 1.3f), a, horses[i % 3]);
    }
    b.UseMotion(turn);
    b.Add(P::Cylinder, {0, 2.95f, 0}, {7.8f, 0.3f, 7.8f}, blue);
    b.Add(P::Cylinder, {0, 3.2f, 0}, {7.9f, 0.2f, 7.9f}, gold);
    for (int i = 0; i < 8; ++i) {
        float a = kTau * (static_cast<float>(i) + 0.5f) / 8.0f;
        b.UseMotion(turn);
        b.Add(P::Cylinder, OnCircle(2.6f, a, 4.1f), {0.12f, 1.9f, 0.12f}, gold);
        b.UseMotion(bob[(i + 1) % 2]);
        Horse(b, OnCircle(2.6f, a, 3.8f), a, horses[(i + 1) % 3]);
    }
    b.UseMotion(turn);
    b.Add(P::Cylinder, {0, 5.15f, 0}, {8.3f, 0.45f, 8.3f}, gold).Accent();
    b.Add(P::Dome, {0, 5.35f, 0}, {8.0f, 3.4f, 8.0f}, blue);
    b.Add(P::Sphere, {0, 7.1f, 0}, {0.6f, 0.6f, 0.6f}, gold);
    b.Add(P::Cone, {0, 7.7f, 0}, {0.3f, 0.8f, 0.3f}, gold);
    b.EndMotion();
    // Half the seats on the ground floor inside the horses, the rest on the upper deck.
    b.SetSeats([spin](int i, int n, float p) {
        // The ground floor gets the odd seat: with n = 5 it holds three and the deck two, so seat
        // 3 becomes k = 0 in a ring of two, at 90 degrees. The max keeps the divisor at 1 or more
        // when a ring is empty. The heights 0.6 and 3.3 are the tops of the two floors.
        const int lower = (n + 1) / 2;
        const bool up = i >= lower;
        const int k = up ? i - lower : i, ring = up ? n - lower : lower;
        float a = kTau * (static_cast<float>(k) + 0.5f) / static_cast<float>(std::max(ring, 1));
        glm::vec3 at = up ? OnCircle(1.7f, a, 3.3f) : OnCircle(2.2f, a, 0.6f);
        return spin(p) * M::Place(at, AlongYaw(a));
    });
    return std::move(b).Build();
}

constexpr int kCups = 5;
constexpr float kCupRing = 2.75f;

// The rest position of a cup's centre, used by the parts, the motion and the seats alike. The
// offset of 0.3 rad is repeated in Teacups for the handles and for the yaw of a lone rider, so all
// three places must change together.
glm::vec3 CupCentre(int k) {
    return OnCircle(kCupRing, kTau * static_cast<float>(k) / kCups + 0.3f, 0);
}

Model Teacups() {
    ModelBuilder b("teacups");
    b.Add(P::Cylinder, {0, 0.15f, 0}, {8, 0.3f, 8}, sky);
    // The floor turns one way and each cup the other way, faster.
    Motion floor = M::Spin({0, 0, 0}, {0, 1, 0}, 1.0f);
    b.UseMotion(b.AddMotion(floor));
    b.Add(P::Cylinder, {0, 0.32f, 0}, {6.4f, 0.06f, 6.4f}, white).Accent();
    // The motion ends before the teapot is built, so the pot stands still while the floor turns
    // round it.
    b.EndMotion();
    // The teapot in the middle.
    b.Add(P::Sphere, {0, 1.15f, 0}, {1.9f, 1.6f, 1.9f}, pink);
    b.Add(P::Dome, {0, 1.8f, 0}, {1.0f, 0.6f, 1.0f}, pink);
    b.Add(P::Sphere, {0, 2.15f, 0}, {0.3f, 0.3f, 0.3f}, gold);
    b.Beam(P::Cylinder, {0.7f, 1.0f, 0}, {1.5f, 1.7f, 0}, 0.24f, pink);
    b.Add(P::Torus, {-0.95f, 1.2f, 0}, {1.0f, 1.0f, 1.0f}, pink, {90, 0, 0});
    auto cupMotion = [floor](int k) {
        return [floor, k](float p) {
            // The cup first turns about its own rest centre, and the floor then carries the result
            // round. In the other order the cup would turn about a point it had already left.
            return floor(p) * M::About(CupCentre(k), {0, 1, 0}, -3.0f * 360.0f * M::Ease(p));
        };
    };
    const glm::vec4 cups[] = {pink, yellow, green, purple, sky};
    for (int i = 0; i < kCups; ++i) {
        float a = kTau * static_cast<float>(i) / kCups + 0.3f;
        glm::vec3 c = CupCentre(i);
        b.UseMotion(b.AddMotion(cupMotion(i)));
        b.Add(P::Cylinder, c + glm::vec3(0, 0.38f, 0), {1.9f, 0.08f, 1.9f}, white);
        // The cup parts are built at the cup's place on the floor, not round the origin, because
        // the motion turns them about that same centre. The frustum is turned upside down to form
        // the bowl.
        b.Add(P::Frustum, c + glm::vec3(0, 0.8f, 0), {1.5f, 0.8f, 1.5f}, cups[i], {180, 0, 0});
        b.Add(P::ThinRing, c + glm::vec3(0, 1.2f, 0), {1.5f, 1.5f, 1.5f}, white);
        glm::vec3 out = glm::vec3(std::cos(a), 0, std::sin(a));
        b.Add(P::Torus, c + out * 0.8f + glm::vec3(0, 0.85f, 0), {0.5f, 0.5f, 0.5f}, cups[i],
              {90, -Degrees(a) + 90, 0});
    }
    b.EndMotion();
    // Riders share the cups, facing each other.
    b.SetSeats([cupMotion](int i, int n, float p) {
        // Seats are dealt out to the cups in turn. With n = 7, seat 6 goes to cup 1 as slot 1 of
        // two, so it sits at angle pi, opposite seat 1. The added 180 degrees turn sharing riders
        // towards the middle; a rider alone sits in the cup's centre and looks outward.
        const int k = i % kCups, slot = i / kCups, inCup = InGroup(k, kCups, n);
        glm::vec3 c = CupCentre(k);
        glm::vec3 at = c + glm::vec3(0, 0.42f, 0);
        float yaw = OutwardYaw(kTau * static_cast<float>(k) / kCups + 0.3f);
        if (inCup > 1) {
            float a = kTau * static_cast<float>(slot) / static_cast<float>(inCup);
            at += OnCircle(0.34f, a, 0);
            yaw = OutwardYaw(a) + 180.0f;
        }
        return cupMotion(k)(p) * M::Place(at, yaw);
    });
    return std::move(b).Build();
}

constexpr int kCars = 5;

// The cars chase one another round the arena, weaving a little, never into each other.
glm::mat4 BumperCar(int k, float p) {
    // The eased term is the same for each car, so they stay 72 degrees apart in angle over two
    // laps. The weave depends on the angle reached and moves a car up to 0.35 in or out of the 2.5
    // by 1.8 ellipse, scaled by Swell. The heading follows the plain ellipse and leaves the weave
    // out.
    float a = kTau * static_cast<float>(k) / kCars + 0.4f + kTau * 2.0f * M::Ease(p);
    float weave = 0.35f * std::sin(3.0f * a) * M::Swell(p);
    glm::vec3 at((2.5f + weave) * std::cos(a), 0, (1.8f + weave) * std::sin(a));
    return M::Along(at, glm::vec3(-2.5f * std::sin(a), 0, 1.8f * std::cos(a)));
}

Model Bumper() {
    ModelBuilder b("bumper");
    b.Add(P::Box, {0, 0.1f, 0}, {8, 0.2f, 6.5f}, darkMetal);
    for (int i = 0; i < 8; ++i) {
        glm::vec4 c = i % 2 ? black : yellow;
        // Eight tiles of width 1 centred from -3.5 to 3.5 fill the floor's full width of 8. The
        // shorter sides below use six tiles of 1.04, with centres from -2.6 to 2.6.
        float x = -3.5f + static_cast<float>(i);
        b.Add(P::Box, {x, 0.45f, 3.15f}, {1.0f, 0.5f, 0.2f}, c);
        b.Add(P::Box, {x, 0.45f, -3.15f}, {1.0f, 0.5f, 0.2f}, c);
    }
    for (int i = 0; i < 6; ++i) {
        glm::vec4 c = i % 2 ? yellow : black;
        float z = -2.6f + static_cast<float>(i) * 1.04f;
        b.Add(P::Box, {3.9f, 0.45f, z}, {0.2f, 0.5f, 1.04f}, c);
        b.Add(P::Box, {-3.9f, 0.45f, z}, {0.2f, 0.5f, 1.04f}, c);
    }
    for (int sx = -1; sx <= 1; sx += 2) {
        for (int sz = -1; sz <= 1; sz += 2) {
            b.Add(P::Cylinder, {3.7f * sx, 1.8f, 2.95f * sz}, {0.22f, 3.2f, 0.22f}, white);
        }
    }
    // An open canopy frame, so the cars show from above.
    for (int s = -1; s <= 1; s += 2) {
        b.Add(P::Box, {0, 3.45f, 3.0f * s}, {8.4f, 0.5f, 0.5f}, red).Accent();
        b.Add(P::Box, {3.95f * s, 3.45f, 0}, {0.5f, 0.5f, 6.5f}, red).Accent();
    }
    for (int i = -1; i <= 1; ++i) b.Add(P::Box, {2.0f * i, 3.55f, 0}, {0.25f, 0.25f, 6.2f}, white);
    const glm::vec4 cars[] = {red, blue, green, yellow, purple};
    for (int k = 0; k < kCars; ++k) {
        // Built where the car's own motion places it: round its origin, facing +z.
        b.UseMotion(b.AddMotion([k](float p) { return BumperCar(k, p); }));
        b.Add(P::Torus, {0, 0.3f, 0}, {1.4f, 1.4f, 1.7f}, black);
        b.Add(P::Box, {0, 0.45f, 0}, {1.0f, 0.4f, 1.3f}, cars[k]);
        b.Add(P::Box, {0, 0.6f, -0.45f}, {0.9f, 0.45f, 0.25f}, cars[k]);
        b.Add(P::Cylinder, {0, 1.95f, -0.5f}, {0.05f, 2.9f, 0.05f}, metal);
    }
    b.EndMotion();
    b.SetSeats([](int i, int n, float p) {
        const int k = i % kCars, inCar = InGroup(k, kCars, n);
        // A lone rider sits in the middle; in a shared car the first goes to x = -0.22 and any
        // later one to 0.22. The layout therefore has separate places for two per car, ten seats
        // in all.
        float x = inCar > 1 ? (i / kCars == 0 ? -0.22f : 0.22f) : 0.0f;
        return BumperCar(k, p) * M::Place({x, 0.65f, -0.05f}, 0.0f);
    });
    return std::move(b).Build();
}

Model Spinner() {
    ModelBuilder b("spinner");
    b.Add(P::Cylinder, {0, 0.25f, 0}, {6.5f, 0.5f, 6.5f}, cream);
    b.Add(P::Frustum, {0, 2.0f, 0}, {1.6f, 3.2f, 1.6f}, darkMetal);
    // The tilted disc spins about its own axis.
    const glm::mat4 frame = glm::translate(glm::mat4(1.0f), glm::vec3(0, 4.0f, 0.5f)) *
                            glm::rotate(glm::mat4(1.0f), glm::radians(28.0f), glm::vec3(1, 0, 0));
    // Read from right to left: inverse(frame) takes a part into the disc's own upright
    // coordinates, the turn acts about the y axis there, and frame tilts it back. Without the pair
    // the disc would turn about the ride's vertical axis and wobble.
    Motion spin = [frame](float p) {
        return frame * M::About({0, 0, 0}, {0, 1, 0}, 3.0f * 360.0f * M::Ease(p)) * glm::inverse(frame);
    };
    b.UseMotion(b.AddMotion(spin));
    // The position and tilt must equal those in the matrix above, or the parts would not lie on
    // the axis they spin about.
    b.PushFrame({0, 4.0f, 0.5f}, {28, 0, 0});
    b.Add(P::Cylinder, {0, 0, 0}, {6.8f, 0.35f, 6.8f}, purple);
    b.Add(P::ThinRing, {0, 0.15f, 0}, {7.0f, 7.0f, 7.0f}, white).Accent();
    b.Add(P::Dome, {0, 0.17f, 0}, {1.8f, 1.3f, 1.8f}, yellow);
    const glm::vec4 backs[] = {red, yellow, blue, green};
    for (int i = 0; i < 10; ++i) {
        float a = kTau * (static_cast<float>(i) + 0.5f) / 10.0f;
        b.Add(P::Box, OnCircle(3.2f, a, 0.35f), {0.9f, 0.4f, 0.12f}, backs[i % 4], {0, OutwardYaw(a), 0});
    }
    b.PopFrame();
    b.EndMotion();
    b.SetSeats([spin, frame](int i, int n, float p) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(n);
        // The seat is given in the disc's coordinates, so frame is needed to bring it to its rest
        // place before spin moves it. With n = 10 the seats fall midway between the backs, which
        // are shifted by half a step.
        return spin(p) * frame * M::Place(OnCircle(2.7f, a, 0.18f), OutwardYaw(a));
    });
    return std::move(b).Build();
}

constexpr int kArms = 8;
const glm::vec3 kOctopusHub(0, 3.0f, 0);

float ArmAngle(int k) {
    return kTau * static_cast<float>(k) / kArms + 0.2f;
}

// The arms turn round the body and rise and fall each in its own time.
glm::mat4 OctopusArm(int k, float p) {
    float a = ArmAngle(k);
    // The phase step of 1.57 is about a quarter period, so neighbours follow one another and arms
    // k and k + 4 move together. For k = 1 the sine is already about 1 at p = 0, so the arm's pose
    // there rests on Swell alone.
    float lift = 18.0f * std::sin(kTau * 4.0f * p + static_cast<float>(k) * 1.57f) * M::Swell(p);
    glm::vec3 axis(-std::sin(a), 0, std::cos(a));
    // The arm tilts about the hub first, round the horizontal axis square to its rest direction,
    // and then turns with the body. That axis belongs to the rest pose, so the two factors cannot
    // be swapped.
    return M::About({0, 0, 0}, {0, 1, 0}, 2.0f * 360.0f * M::Ease(p)) * M::About(kOctopusHub, axis, lift);
}

// A car hangs level at the end of its arm.
glm::mat4 OctopusCar(int k, float p) {
    // The full arm motion is applied just to the arm's end point; the car itself gets the turn
    // without the tilt, which keeps it level. The final matrix moves the car from its rest place
    // to the origin, turns it there and sets it down at the moved end. The turn must match the one
    // in OctopusArm, or the car would twist against its arm.
    glm::vec3 end = OnCircle(3.3f, ArmAngle(k), 1.5f);
    glm::mat4 arm = OctopusArm(k, p);
    glm::vec3 moved(arm * glm::vec4(end, 1.0f));
    glm::mat4 turn = M::About({0, 0, 0}, {0, 1, 0}, 2.0f * 360.0f * M::Ease(p));
    turn[3] = glm::vec4(0, 0, 0, 1);
    return glm::translate(glm::mat4(1.0f), moved) * turn * glm::translate(glm::mat4(1.0f), -end);
}

Model Octopus() {
    ModelBuilder b("octopus");
    b.Add(P::Cylinder, {0, 0.2f, 0}, {7.8f, 0.4f, 7.8f}, sky).Accent();
    b.Add(P::Cylinder, {0, 1.6f, 0}, {0.9f, 2.6f, 0.9f}, darkMetal);
    b.UseMotion(b.AddMotion(M::Spin({0, 0, 0}, {0, 1, 0}, 2.0f)));
    b.Add(P::Sphere, {0, 3.4f, 0}, {2.5f, 2.3f, 2.5f}, purple);
    for (int s = -1; s <= 1; s += 2) {
        b.Add(P::Sphere, {0.48f * s, 3.65f, 1.05f}, {0.55f, 0.55f, 0.35f}, white);
        b.Add(P::Sphere, {0.48f * s, 3.65f, 1.22f}, {0.25f, 0.25f, 0.12f}, black);
    }
    const glm::vec4 cars[] = {yellow, pink, green, orange};
    for (int k = 0; k < kArms; ++k) {
        // The arm's end, radius 3.3 and height 1.5, also appears in OctopusCar and in the seat
        // callback. The three must agree for the cars to hang on the arms and the riders to sit in
        // the cars.
        glm::vec3 end = OnCircle(3.3f, ArmAngle(k), 1.5f);
        b.UseMotion(b.AddMotion([k](float p) { return OctopusArm(k, p); }));
        b.Beam(P::Cylinder, kOctopusHub, end, 0.32f, purple);
        b.UseMotion(b.AddMotion([k](float p) { return OctopusCar(k, p); }));
        b.Add(P::Frustum, end + glm::vec3(0, -0.25f, 0), {1.3f, 0.7f, 1.3f}, cars[k % 4], {180, 0, 0});
    }
    b.EndMotion();
    b.SetSeats([](int i, int n, float p) {
        const int k = i % kArms, inCar = InGroup(k, kArms, n);
        float a = ArmAngle(k);
        glm::vec3 side(-std::sin(a), 0, std::cos(a));
        // Riders who share a car sit 0.25 to either side of its middle, along the tangent. There
        // are two such places per car, so 16 seats have places of their own.
        float offset = inCar > 1 ? (i / kArms == 0 ? -0.25f : 0.25f) : 0.0f;
        glm::vec3 at = OnCircle(3.3f, a, 1.5f) + glm::vec3(0, -0.5f, 0) + side * offset;
        return OctopusCar(k, p) * M::Place(at, OutwardYaw(a));
    });
    return std::move(b).Build();
}

const glm::vec3 kPirateAxle(0, 5.4f, 0);

Model Pirate() {
    ModelBuilder b("pirate");
    b.Add(P::Box, {0, 0.15f, 0}, {7.6f, 0.3f, 3.6f}, stone);
    for (int s = -1; s <= 1; s += 2) {
        float z = 1.45f * s;
        b.Beam(P::Box, {-2.9f, 0.3f, z}, {0, 5.4f, z}, 0.3f, darkWood);
        b.Beam(P::Box, {2.9f, 0.3f, z}, {0, 5.4f, z}, 0.3f, darkWood);
    }
    b.Beam(P::Cylinder, {0, 5.4f, -1.7f}, {0, 5.4f, 1.7f}, 0.38f, metal);
    // The ship hangs from the axle and swings higher and higher, then calms down.
    Motion swing = M::Swing(kPirateAxle, {0, 0, 1}, 55.0f, 3);
    b.UseMotion(b.AddMotion(swing));
    // Heights from here to PopFrame count from the axle: the hull at -3.8 is centred 1.6 above the
    // ground.
    b.PushFrame(kPirateAxle, {0, 0, 0});
    for (int s = -1; s <= 1; s += 2) b.Beam(P::Box, {0, 0, 1.1f * s}, {0, -3.4f, 0.8f * s}, 0.16f, metal);
    b.Add(P::Box, {0, -3.8f, 0}, {5.0f, 1.0f, 1.8f}, darkRed);
    b.Add(P::Box, {2.75f, -3.45f, 0}, {0.9f, 1.5f, 1.8f}, darkWood, {0, 0, -12});
    b.Add(P::Box, {-2.75f, -3.4f, 0}, {0.9f, 1.6f, 1.8f}, darkWood, {0, 0, 12});
    b.Add(P::Box, {0, -3.28f, 0}, {5.2f, 0.1f, 1.6f}, wood).Accent();
    b.Add(P::Cylinder, {0.4f, -2.1f, 0}, {0.16f, 2.4f, 0.16f}, darkWood);
    b.Add(P::Box, {0.4f, -2.0f, 0}, {1.7f, 1.5f, 0.06f}, white);
    b.Add(P::Box, {0.65f, -0.8f, 0}, {0.5f, 0.3f, 0.04f}, black);
    b.PopFrame();
    b.EndMotion();
    // Two rows along the deck, facing each other across it.
    b.SetSeats([swing](int i, int n, float p) {
        // The first row takes the odd seat. With n = 5 it has three, at x = -1.33, 0 and 1.33, and
        // the second row two, at -1 and 1. No frame applies here, so the axle's height is added by
        // hand; -3.23 below it is the top of the deck.
        const int first = (n + 1) / 2;
        const bool back = i >= first;
        const int k = back ? i - first : i, row = back ? n - first : first;
        float x = -2.0f + 4.0f * (static_cast<float>(k) + 0.5f) / static_cast<float>(std::max(row, 1));
        return swing(p) * M::Place({x, kPirateAxle.y - 3.23f, back ? 0.45f : -0.45f}, back ? 180.0f : 0.0f);
    });
    return std::move(b).Build();
}

Model Wave() {
    ModelBuilder b("wave");
    b.Add(P::Box, {0, 0.15f, 0}, {8.4f, 0.3f, 3.8f}, stone);
    // A half-pipe in the xy plane that the board rides up and down.
    const glm::vec3 centre(0, 4.1f, 0);
    constexpr int kSegments = 10;
    auto at = [centre](int i) {
        // The arc runs from 200 to 340 degrees, with its lowest point at 270. For i = 5 that gives
        // y = 4.1 - 3.7 = 0.4, and both ends reach about y = 2.83.
        float t = glm::radians(200.0f + 140.0f * static_cast<float>(i) / kSegments);
        return centre + 3.7f * glm::vec3(std::cos(t), std::sin(t), 0);
    };
    for (int i = 0; i < kSegments; ++i) {
        b.Beam(P::Box, at(i), at(i + 1), {2.8f, 0.22f}, i % 2 ? white : sky);
        for (int s = -1; s <= 1; s += 2) {
            glm::vec3 side(0, 0.25f, 1.45f * s);
            b.Beam(P::Box, at(i) + side, at(i + 1) + side, 0.12f, white);
        }
    }
    for (int s = -1; s <= 1; s += 2) {
        for (int e = -1; e <= 1; e += 2) {
            glm::vec3 top = at(e < 0 ? 0 : kSegments);
            b.Beam(P::Box, {top.x, 0.3f, 1.2f * s}, {top.x, top.y, 1.2f * s}, 0.25f, metal);
        }
        // Here s picks the end of the pipe and not the side, so each end gets one rounded cap
        // across its width.
        b.Add(P::Sphere, at(s < 0 ? 0 : kSegments) + glm::vec3(0, 0.35f, 0), {0.8f, 0.5f, 2.9f}, white);
    }
    // The board rests at the bottom and rides up either side of the pipe.
    Motion ride = M::Swing(centre, {0, 0, 1}, 62.0f, 3);
    b.UseMotion(b.AddMotion(ride));
    b.Beam(P::Box, {-0.9f, 0.7f, 0}, {0.9f, 0.7f, 0}, {2.0f, 0.3f}, orange).Accent();
    for (int s = -1; s <= 1; s += 2) {
        b.Beam(P::Box, {0.95f * s, 0.85f, -1.0f}, {0.95f * s, 0.85f, 1.0f}, 0.1f, yellow);
    }
    b.EndMotion();
    b.SetSeats([ride](int i, int n, float p) {
        // Rows of three across the board, rounded up: n = 7 makes three rows, and seat 6 sits
        // alone in the last one at x = 0.6, z = -0.6. The yaw of 90 turns the riders to face along
        // the board's travel.
        const int rows = (n + 2) / 3;
        const int row = i / 3, column = i % 3;
        float x = -0.9f + 1.8f * (static_cast<float>(row) + 0.5f) / static_cast<float>(std::max(rows, 1));
        return ride(p) * M::Place({x, 0.85f, -0.6f + 0.6f * static_cast<float>(column)}, 90.0f);
    });
    return std::move(b).Build();
}

// The log flume's course: up the lift hill, down the drop, and round the flat channel
// back to the foot of the hill. `s` is the fraction of the way round.
glm::vec3 FlumeCourse(float s) {
    // The first point is repeated at the end, so the five legs close the loop. The points of the
    // hill and the drop are repeated in LogFlume as foot, top and splash, and the logs leave the
    // water if one set changes alone.
    static const glm::vec3 points[] = {{-3.2f, 0.5f, -2.1f}, {1.2f, 3.6f, -2.1f}, {3.2f, 0.5f, -2.1f},
                                       {3.2f, 0.5f, 2.1f},   {-3.2f, 0.5f, 2.1f}, {-3.2f, 0.5f, -2.1f}};
    constexpr int kLegs = 5;
    float lengths[kLegs], total = 0.0f;
    for (int i = 0; i < kLegs; ++i) total += lengths[i] = glm::length(points[i + 1] - points[i]);
    // Dropping the whole part of s lets callers pass values below 0 or above 1. The rest is a
    // distance along the legs, whose lengths add up to about 23.87. For s = 0.677 it is 16.16; the
    // first three legs use up 13.27, which leaves 2.89 on the front channel, at x = 0.31.
    float d = (s - std::floor(s)) * total;
    for (int i = 0; i < kLegs; ++i) {
        if (d <= lengths[i]) return glm::mix(points[i], points[i + 1], d / lengths[i]);
        d -= lengths[i];
    }
    // Reached when rounding leaves a little distance over after the last leg; the loop's closing
    // point is the right place then.
    return points[0];
}

constexpr int kLogs = 2;

glm::mat4 FlumeLog(int k, float p) {
    // One log waits in the front channel, the other on the lift hill; each goes once round.
    float s = (k == 0 ? 0.677f : 0.177f) + M::Ease(p);
    // The heading comes from points about 0.48 before and after the log, so it turns gradually at
    // the corners and the hilltop, where the course itself changes direction at once. Both logs
    // add the same eased value and stay half a course apart.
    glm::vec3 ahead = FlumeCourse(s + 0.02f), behind = FlumeCourse(s - 0.02f);
    return M::Along(FlumeCourse(s) + glm::vec3(0, 0.35f, 0), ahead - behind);
}

Model LogFlume() {
    ModelBuilder b("log");
    glm::vec4 flow = water;
    b.Add(P::Box, {0, 0.1f, 0}, {8.2f, 0.2f, 6.0f}, stone);
    // The flat channel on three sides, the lift hill and the drop on the fourth.
    auto channel = [&](glm::vec3 a, glm::vec3 c, bool alongX) {
        glm::vec3 mid = (a + c) * 0.5f;
        // The extra 1.3 is one channel width, half of it at either end, so that channels meeting
        // at a corner overlap and leave no gap. The two ends must differ along one axis alone, the
        // one named by alongX.
        float length = glm::length(c - a) + 1.3f;
        glm::vec3 size = alongX ? glm::vec3(length, 0.3f, 1.3f) : glm::vec3(1.3f, 0.3f, length);
        b.Add(P::Box, mid + glm::vec3(0, 0.35f, 0), size, flow);
        glm::vec3 wall = alongX ? glm::vec3(length, 0.55f, 0.18f) : glm::vec3(0.18f, 0.55f, length);
        glm::vec3 off = alongX ? glm::vec3(0, 0, 0.72f) : glm::vec3(0.72f, 0, 0);
        b.Add(P::Box, mid + off + glm::vec3(0, 0.45f, 0), wall, wood);
        b.Add(P::Box, mid - off + glm::vec3(0, 0.45f, 0), wall, wood);
    };
    channel({-3.2f, 0, 2.1f}, {3.2f, 0, 2.1f}, true);
    channel({-3.2f, 0, -2.1f}, {-3.2f, 0, 2.1f}, false);
    channel({3.2f, 0, -2.1f}, {3.2f, 0, 2.1f}, false);
    glm::vec3 foot(-3.2f, 0.5f, -2.1f), top(1.2f, 3.6f, -2.1f), splash(3.2f, 0.5f, -2.1f);
    b.Beam(P::Box, foot, top, {1.3f, 0.3f}, flow);
    b.Beam(P::Box, top, splash, {1.3f, 0.3f}, flow);
    for (float s : {-0.72f, 0.72f}) {
        glm::vec3 side(0, 0.3f, s);
        b.Beam(P::Box, foot + side, top + side, 0.16f, wood);
        b.Beam(P::Box, top + side, splash + side, 0.16f, wood);
    }
    for (int i = 1; i <= 3; ++i) {
        glm::vec3 p = foot + (top - foot) * (static_cast<float>(i) / 4.0f);
        // Centred at half its height, each post stands on y = 0 and reaches up to the middle of
        // the hill's beam: for i = 1 that is 1.275.
        b.Add(P::Box, {p.x, p.y * 0.5f, p.z}, {0.25f, p.y, 0.25f}, darkWood);
    }
    b.Add(P::Box, {top.x, top.y * 0.5f, top.z}, {0.3f, top.y, 0.3f}, darkWood);
    b.Add(P::Cylinder, splash + glm::vec3(0, 0.02f, 0), {2.4f, 0.3f, 2.4f}, white);
    for (int k = 0; k < kLogs; ++k) {
        b.UseMotion(b.AddMotion([k](float p) { return FlumeLog(k, p); }));
        // Logs are built round the origin and lie along z, because FlumeLog both places and turns
        // them.
        b.Add(P::Cylinder, {0, 0, 0}, {0.75f, 1.7f, 0.75f}, wood, {90, 0, 0});
        b.Add(P::Box, {0, 0.3f, 0}, {0.5f, 0.1f, 1.3f}, darkWood);
    }
    b.EndMotion();
    // Station hut by the entrance.
    b.Add(P::Box, {-1.2f, 0.9f, 0.0f}, {1.6f, 1.4f, 1.4f}, cream);
    b.Add(P::Prism, {-1.2f, 1.95f, 0.0f}, {1.9f, 0.7f, 1.7f}, red).Accent();
    b.SetSeats([](int i, int n, float p) {
        const int k = i % kLogs, slot = i / kLogs, inLog = InGroup(k, kLogs, n);
        // Spreads the riders over 1.1 of the log's length, the first one in front. With n = 5, log
        // 0 carries three, at z = 0.37, 0 and -0.37, and log 1 two, at 0.275 and -0.275.
        float z = 0.55f - 1.1f * (static_cast<float>(slot) + 0.5f) / static_cast<float>(std::max(inLog, 1));
        return FlumeLog(k, p) * M::Place({0, 0.32f, z}, 0.0f);
    });
    return std::move(b).Build();
}

}  // namespace

// The ride functions are local to this source, so this is the one way their models get out: a new
// ride needs a line here as well as its function.
void FlatRideModels::AddTo(ModelLibrary& library) {
    library.Add(Carousel());
    library.Add(Carousel2());
    library.Add(Teacups());
    library.Add(Bumper());
    library.Add(Spinner());
    library.Add(Octopus());
    library.Add(Pirate());
    library.Add(Wave());
    library.Add(LogFlume());
}

}  // namespace desktop
