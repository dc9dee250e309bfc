#include "app/desktop/render/TallRideModels.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "app/desktop/render/ModelBuilder.h"
#include "app/desktop/render/ModelLibrary.h"

namespace desktop {
namespace {

using namespace palette;
using P = Primitive;

constexpr float kTau = glm::two_pi<float>();
constexpr float kPi = glm::pi<float>();

glm::vec3 OnCircle(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Seats hanging from a rotating top on chains, swung outwards.
void ChainSeats(ModelBuilder& b, int count, float topRadius, float topY, float seatRadius, float seatY,
                glm::vec4 a, glm::vec4 c) {
    for (int i = 0; i < count; ++i) {
        float angle = kTau * static_cast<float>(i) / static_cast<float>(count);
        glm::vec3 top = OnCircle(topRadius, angle, topY);
        glm::vec3 seat = OnCircle(seatRadius, angle, seatY);
        b.Beam(P::Cylinder, top, seat, 0.05f, metal);
        b.Add(P::Box, seat - glm::vec3(0, 0.1f, 0), {0.5f, 0.14f, 0.45f}, i % 2 ? a : c,
              {0, -glm::degrees(angle), 0});
    }
}

Model Swing() {
    ModelBuilder b("swing");
    b.Add(P::Cylinder, {0, 0.2f, 0}, {5.2f, 0.4f, 5.2f}, cream);
    b.Add(P::Cylinder, {0, 3.3f, 0}, {0.8f, 6.0f, 0.8f}, white);
    for (float y : {1.8f, 3.6f, 5.4f}) b.Add(P::Cylinder, {0, y, 0}, {0.86f, 0.3f, 0.86f}, red);
    b.Add(P::Cylinder, {0, 6.35f, 0}, {7.4f, 0.3f, 7.4f}, yellow).Accent();
    b.Add(P::Cone, {0, 7.1f, 0}, {7.6f, 1.3f, 7.6f}, teal);
    b.Add(P::Sphere, {0, 7.85f, 0}, {0.5f, 0.5f, 0.5f}, gold);
    ChainSeats(b, 12, 3.3f, 6.2f, 4.1f, 3.1f, red, blue);
    return std::move(b).Build();
}

Model StarFlyer() {
    ModelBuilder b("starflyer");
    b.Add(P::Cylinder, {0, 0.25f, 0}, {4.6f, 0.5f, 4.6f}, darkMetal);
    b.Add(P::Cylinder, {0, 7.5f, 0}, {0.6f, 14.0f, 0.6f}, white);
    for (float y : {3.0f, 6.0f, 9.0f}) b.Add(P::Cylinder, {0, y, 0}, {0.66f, 0.4f, 0.66f}, blue);
    b.Add(P::Cylinder, {0, 12.7f, 0}, {5.0f, 0.35f, 5.0f}, blue);
    b.Add(P::ThinRing, {0, 12.5f, 0}, {5.1f, 5.1f, 5.1f}, yellow).Accent();
    ChainSeats(b, 12, 2.3f, 12.5f, 3.7f, 9.4f, yellow, yellow);
    // The star on top.
    for (int i = 0; i < 5; ++i) {
        float a = 90.0f + 72.0f * static_cast<float>(i);
        glm::vec3 dir(std::cos(glm::radians(a)), std::sin(glm::radians(a)), 0);
        b.Add(P::Cone, glm::vec3(0, 15.3f, 0) + dir * 0.55f, {0.45f, 0.9f, 0.2f}, yellow, {0, 0, a - 90.0f});
    }
    b.Add(P::Sphere, {0, 15.3f, 0}, {0.55f, 0.55f, 0.3f}, gold);
    b.Add(P::Cylinder, {0, 14.7f, 0}, {0.12f, 0.8f, 0.12f}, metal);
    return std::move(b).Build();
}

Model DropTower() {
    ModelBuilder b("drop");
    b.Add(P::Box, {0, 0.25f, 0}, {4.2f, 0.5f, 4.2f}, stone);
    for (int i = 0; i < 5; ++i) {
        b.Add(P::Box, {0, 1.5f + 2.0f * static_cast<float>(i), 0}, {1.0f, 2.0f, 1.0f}, i % 2 ? white : red);
    }
    b.Add(P::Cylinder, {0, 5.2f, 0}, {3.2f, 0.7f, 3.2f}, orange).Accent();
    for (int i = 0; i < 8; ++i) {
        float a = kTau * static_cast<float>(i) / 8.0f;
        b.Add(P::Box, OnCircle(1.55f, a, 4.55f), {0.45f, 0.6f, 0.4f}, blue, {0, -glm::degrees(a), 0});
    }
    b.Add(P::Box, {0, 10.8f, 0}, {1.7f, 0.6f, 1.7f}, yellow);
    b.Add(P::Cone, {0, 11.6f, 0}, {1.3f, 1.0f, 1.3f}, red);
    b.Add(P::Sphere, {0, 12.2f, 0}, {0.3f, 0.3f, 0.3f}, yellow);
    return std::move(b).Build();
}

Model FreeFall() {
    ModelBuilder b("freefall");
    b.Add(P::Box, {0, 0.25f, 0}, {4.6f, 0.5f, 3.2f}, stone);
    for (int s = -1; s <= 1; s += 2) b.Add(P::Box, {0.95f * s, 6.5f, 0}, {0.4f, 12.0f, 0.4f}, metal);
    for (int i = 0; i < 6; ++i) {
        float y = 1.0f + 1.8f * static_cast<float>(i);
        float l = i % 2 ? 1.0f : -1.0f;
        b.Beam(P::Box, {-0.95f * l, y, -0.1f}, {0.95f * l, y + 1.8f, -0.1f}, 0.12f, darkMetal);
    }
    b.Add(P::Box, {0, 12.7f, 0}, {2.8f, 0.6f, 0.8f}, red).Accent();
    for (int s = -1; s <= 1; s += 2) b.Add(P::Sphere, {1.25f * s, 13.1f, 0}, {0.3f, 0.3f, 0.3f}, yellow);
    b.Add(P::Box, {0, 9.6f, 0.45f}, {1.6f, 1.2f, 0.6f}, red).Accent();
    for (int i = -1; i <= 1; ++i) {
        b.Add(P::Box, {0.5f * static_cast<float>(i), 9.2f, 0.9f}, {0.4f, 0.5f, 0.4f}, yellow);
    }
    b.Add(P::Box, {0, 0.7f, 1.3f}, {3.0f, 0.4f, 1.3f}, wood);
    return std::move(b).Build();
}

Model Ferris() {
    ModelBuilder b("ferris");
    glm::vec3 hub(0, 5.2f, 0);
    float rim = 4.3f;
    b.Add(P::Box, {0, 0.2f, 0}, {7.2f, 0.4f, 3.2f}, stone);
    for (int s = -1; s <= 1; s += 2) {
        float z = 0.45f * s;
        b.Add(P::ThinRing, hub + glm::vec3(0, 0, z), {9.0f, 9.0f, 9.0f}, white, {90, 0, 0});
        for (int i = 0; i < 8; ++i) {
            float a = kTau * static_cast<float>(i) / 8.0f;
            glm::vec3 p = hub + glm::vec3(rim * std::cos(a), rim * std::sin(a), z);
            b.Beam(P::Box, hub + glm::vec3(0, 0, z), p, 0.09f, white);
        }
        for (int l = -1; l <= 1; l += 2) {
            b.Beam(P::Box, {2.4f * l, 0.4f, 1.1f * s}, hub + glm::vec3(0, 0, 0.7f * s), 0.3f, metal);
        }
    }
    b.Beam(P::Cylinder, hub - glm::vec3(0, 0, 1.0f), hub + glm::vec3(0, 0, 1.0f), 0.7f, gold).Accent();
    const glm::vec4 cars[] = {red, yellow, blue, green, pink, orange, purple, teal};
    for (int i = 0; i < 8; ++i) {
        float a = kTau * (static_cast<float>(i) + 0.5f) / 8.0f;
        glm::vec3 p = hub + glm::vec3(rim * std::cos(a), rim * std::sin(a) - 0.55f, 0);
        b.Add(P::Box, p, {0.8f, 0.75f, 0.75f}, cars[i]);
        b.Add(P::Dome, p + glm::vec3(0, 0.37f, 0), {0.9f, 0.35f, 0.85f}, white);
    }
    return std::move(b).Build();
}

Model Balloon() {
    ModelBuilder b("balloon");
    b.Add(P::Cylinder, {0, 0.15f, 0}, {6.2f, 0.3f, 6.2f}, wood);
    b.Add(P::Cylinder, {0, 0.32f, 0}, {4.0f, 0.05f, 4.0f}, white);
    b.Add(P::Sphere, {0, 6.6f, 0}, {4.4f, 4.8f, 4.4f}, red);
    b.Add(P::Torus, {0, 6.6f, 0}, {5.5f, 1.6f, 5.5f}, yellow).Accent();
    b.Add(P::Cone, {0, 3.75f, 0}, {3.1f, 1.5f, 3.1f}, red, {180, 0, 0});
    b.Add(P::Box, {0, 2.3f, 0}, {1.2f, 0.9f, 1.2f}, wood);
    for (int sx = -1; sx <= 1; sx += 2) {
        for (int sz = -1; sz <= 1; sz += 2) {
            b.Beam(P::Cylinder, {0.55f * sx, 2.7f, 0.55f * sz}, {0.95f * sx, 3.3f, 0.95f * sz}, 0.05f,
                   darkWood);
        }
        b.Beam(P::Cylinder, {0.6f * sx, 1.9f, 0}, {2.6f * sx, 0.3f, 0}, 0.05f, white);
    }
    b.Add(P::Sphere, {2.5f, 3.4f, 1.6f}, {1.0f, 1.15f, 1.0f}, pink);
    b.Beam(P::Cylinder, {2.5f, 2.8f, 1.6f}, {2.3f, 0.3f, 1.4f}, 0.03f, white);
    b.Add(P::Sphere, {-2.3f, 2.9f, -1.7f}, {0.85f, 1.0f, 0.85f}, sky);
    b.Beam(P::Cylinder, {-2.3f, 2.4f, -1.7f}, {-2.1f, 0.3f, -1.5f}, 0.03f, white);
    return std::move(b).Build();
}

Model Tower() {
    ModelBuilder b("tower");
    b.Add(P::Frustum, {0, 0.5f, 0}, {4.2f, 1.0f, 4.2f}, stone);
    b.Add(P::Cylinder, {0, 6.5f, 0}, {0.95f, 11.0f, 0.95f}, white);
    for (float y : {2.5f, 8.0f, 10.5f}) b.Add(P::Cylinder, {0, y, 0}, {1.0f, 0.35f, 1.0f}, red);
    b.Add(P::Cylinder, {0, 5.6f, 0}, {4.2f, 1.3f, 4.2f}, teal);
    b.Add(P::Cylinder, {0, 5.7f, 0}, {4.3f, 0.5f, 4.3f}, sky);
    b.Add(P::Cylinder, {0, 6.3f, 0}, {4.5f, 0.15f, 4.5f}, white);
    b.Add(P::Dome, {0, 12.0f, 0}, {1.8f, 1.2f, 1.8f}, red).Accent();
    b.Add(P::Cylinder, {0, 13.4f, 0}, {0.1f, 1.8f, 0.1f}, metal);
    b.Add(P::Sphere, {0, 14.35f, 0}, {0.25f, 0.25f, 0.25f}, red);
    return std::move(b).Build();
}

Model Rocket() {
    ModelBuilder b("rocket");
    b.Add(P::Cylinder, {0, 0.2f, 0}, {6.0f, 0.4f, 6.0f}, darkMetal);
    b.Add(P::ThinRing, {0, 0.42f, 0}, {5.6f, 5.6f, 5.6f}, yellow);
    b.Add(P::Frustum, {0, 0.75f, 0}, {1.2f, 0.5f, 1.2f}, darkMetal, {180, 0, 0});
    b.Add(P::Cylinder, {0, 3.5f, 0}, {1.9f, 5.0f, 1.9f}, white);
    b.Add(P::Cylinder, {0, 5.0f, 0}, {1.95f, 0.35f, 1.95f}, red).Accent();
    b.Add(P::Cone, {0, 6.9f, 0}, {1.9f, 1.9f, 1.9f}, red);
    b.Add(P::Cylinder, {0, 4.1f, 0.93f}, {0.7f, 0.1f, 0.7f}, sky, {90, 0, 0});
    b.Add(P::ThinRing, {0, 4.1f, 0.96f}, {0.8f, 0.8f, 0.8f}, metal, {90, 0, 0});
    for (int i = 0; i < 3; ++i) {
        float a = kTau * static_cast<float>(i) / 3.0f + kPi / 2;
        b.Add(P::Prism, OnCircle(1.15f, a, 1.7f), {1.2f, 1.9f, 0.16f}, red, {0, -glm::degrees(a), 0});
    }
    // Service gantry beside it.
    b.Add(P::Box, {2.4f, 3.7f, -0.6f}, {0.8f, 7.0f, 0.8f}, metal);
    b.Add(P::Box, {2.4f, 7.3f, -0.6f}, {1.0f, 0.3f, 1.0f}, red);
    b.Add(P::Box, {1.65f, 5.8f, -0.3f}, {1.5f, 0.2f, 0.4f}, metal);
    return std::move(b).Build();
}

Model Castle() {
    ModelBuilder b("castle");
    b.Add(P::Box, {0, 0.2f, 0}, {8.6f, 0.4f, 8.6f}, darkMetal);
    for (int s = -1; s <= 1; s += 2) {
        b.Add(P::Box, {0, 1.4f, 3.6f * s}, {7.2f, 2.2f, 0.6f}, stone);
        b.Add(P::Box, {3.6f * s, 1.4f, 0}, {0.6f, 2.2f, 7.2f}, stone);
        for (int i = 0; i < 5; ++i) {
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
    return std::move(b).Build();
}

// The coaster's circuit: a stadium of two straights joined by half circles, with a lift
// hill on the back straight and a loop on the front one.
glm::vec3 CoasterTrack(float s) {
    constexpr float kStraight = 9.0f, kRadius = 3.4f;
    const float turn = kPi * kRadius;
    const float total = 2 * kStraight + 2 * turn;
    s = std::fmod(s, 1.0f) * total;
    if (s < kStraight) {  // front straight, left to right
        return {-kStraight / 2 + s, 1.3f, kRadius};
    }
    s -= kStraight;
    if (s < turn) {
        float a = kPi / 2 - s / kRadius;
        return {kStraight / 2 + kRadius * std::cos(a), 1.3f + 1.0f * (s / turn), kRadius * std::sin(a)};
    }
    s -= turn;
    if (s < kStraight) {  // back straight, right to left: up the lift hill and down
        float t = s / kStraight;
        float h = t < 0.6f ? 2.3f + 4.2f * std::sin(t / 0.6f * kPi / 2) : 6.5f - 5.0f * (t - 0.6f) / 0.4f;
        return {kStraight / 2 - s, std::max(h, 1.5f), -kRadius};
    }
    s -= kStraight;
    float a = -kPi / 2 - s / kRadius;
    return {-kStraight / 2 + kRadius * std::cos(a), 1.5f - 0.2f * (s / turn), kRadius * std::sin(a)};
}

Model Coaster() {
    ModelBuilder b("coaster");
    constexpr int kPoints = 48;
    for (int i = 0; i < kPoints; ++i) {
        glm::vec3 a = CoasterTrack(static_cast<float>(i) / kPoints);
        glm::vec3 c = CoasterTrack(static_cast<float>(i + 1) / kPoints);
        b.Beam(P::Box, a, c, {1.0f, 0.16f}, red);
        if (i % 3 == 0) b.Add(P::Cylinder, {a.x, a.y * 0.5f, a.z}, {0.18f, a.y, 0.18f}, white);
    }
    // The loop stands on the front straight.
    for (float z : {2.95f, 3.85f}) {
        b.Add(P::ThinRing, {1.5f, 3.9f, z}, {5.4f, 5.4f, 5.4f}, red, {90, 0, 0});
    }
    for (int s = -1; s <= 1; s += 2)
        b.Beam(P::Box, {1.5f + 1.8f * s, 0, 3.4f}, {1.5f, 3.9f, 3.4f}, 0.2f, white);
    // Station with its roof over the start of the front straight.
    b.Add(P::Box, {-3.0f, 0.5f, 4.5f}, {4.0f, 1.0f, 1.2f}, wood);
    for (int s = -1; s <= 1; s += 2)
        b.Add(P::Cylinder, {-3.0f + 1.8f * s, 2.0f, 4.7f}, {0.15f, 2.6f, 0.15f}, white);
    b.Add(P::Prism, {-3.0f, 3.5f, 3.9f}, {4.4f, 0.8f, 2.4f}, yellow, {0, 90, 0}).Accent();
    // A train climbing the lift hill.
    for (int i = 0; i < 3; ++i) {
        float s = 0.56f + 0.018f * static_cast<float>(i);
        glm::vec3 a = CoasterTrack(s), c = CoasterTrack(s + 0.012f);
        glm::vec3 up(0, 0.35f, 0);
        b.Beam(P::Box, a + up, c + up, {0.9f, 0.5f}, i == 0 ? yellow : blue);
    }
    return std::move(b).Build();
}

}  // namespace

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
}

}  // namespace desktop
