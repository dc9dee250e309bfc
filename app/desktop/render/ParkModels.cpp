#include "app/desktop/render/ParkModels.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "app/desktop/render/ModelBuilder.h"
#include "app/desktop/render/ModelLibrary.h"

namespace desktop {
namespace {

using namespace palette;
using P = Primitive;

constexpr float kTau = glm::two_pi<float>();

void Palm(ModelBuilder& b, float lean, float height) {
    glm::vec3 dir(std::cos(lean), 0, std::sin(lean));
    glm::vec3 points[4];
    for (int i = 0; i < 4; ++i) {
        float t = static_cast<float>(i) / 3.0f;
        points[i] = dir * (1.1f * t * t) + glm::vec3(0, height * t, 0);
    }
    for (int i = 0; i < 3; ++i) b.Beam(P::Cylinder, points[i], points[i + 1], 0.32f - 0.05f * i, wood);
    glm::vec3 top = points[3];
    for (int i = 0; i < 6; ++i) {
        float a = kTau * static_cast<float>(i) / 6.0f + lean;
        glm::vec3 out(std::cos(a), 0, std::sin(a));
        b.Beam(P::Box, top, top + out * 1.9f + glm::vec3(0, -0.7f, 0), {0.65f, 0.07f}, i % 2 ? leaf : green);
    }
    b.Add(P::Sphere, top + glm::vec3(0.15f, -0.25f, 0.1f), {0.28f, 0.28f, 0.28f}, darkWood);
    b.Add(P::Sphere, top + glm::vec3(-0.12f, -0.28f, 0.05f), {0.26f, 0.26f, 0.26f}, darkWood);
}

void Rocks(ModelBuilder& b) {
    b.Add(P::Sphere, {0, 0.1f, 0}, {1.3f, 0.8f, 1.1f}, stone);
    b.Add(P::Sphere, {0.8f, 0.05f, 0.4f}, {0.7f, 0.5f, 0.6f}, metal);
}

void Bush(ModelBuilder& b) {
    b.Add(P::Sphere, {0, 0.35f, 0}, {1.2f, 0.9f, 1.2f}, leaf);
    b.Add(P::Sphere, {0.6f, 0.25f, 0.3f}, {0.8f, 0.6f, 0.8f}, green);
    b.Add(P::Sphere, {0.2f, 0.45f, 0.2f}, {0.25f, 0.25f, 0.25f}, pink);
}

Model Island() {
    // Unit radius: the object's size is (radius, 1, radius).
    ModelBuilder b("island");
    // The lagoon around the beach shows through the water.
    b.Add(P::Round, {0, ParkModels::kSeaLevel - 0.15f, 0}, {2.5f, 0.04f, 2.5f}, {0.5f, 0.85f, 0.82f, 1});
    b.Add(P::Round, {0, -0.9f, 0}, {2.12f, 1.6f, 2.12f}, sand);
    b.Add(P::Round, {0, -0.2f, 0}, {1.96f, 0.4f, 1.96f}, grass).Accent();
    // Decoration near the shore, kept clear of the four axes where piers and bridges land.
    const float angles[] = {32, 58, 122, 148, 212, 238, 302, 328};
    for (int i = 0; i < 8; ++i) {
        float a = glm::radians(angles[i]);
        b.BeginRigid({0.88f * std::cos(a), 0, 0.88f * std::sin(a)});
        if (i % 4 == 3) {
            Rocks(b);
        } else if (i % 4 == 1) {
            Bush(b);
            b.EndRigid();
            b.BeginRigid({0.94f * std::cos(a + 0.08f), 0, 0.94f * std::sin(a + 0.08f)});
            Palm(b, a + 0.4f, 4.2f);
        } else {
            Palm(b, a + 0.2f, 3.6f + 0.3f * static_cast<float>(i % 3));
        }
        b.EndRigid();
    }
    return std::move(b).Build();
}

Model Plaza() {
    // The paved ground a built ride stands on.
    // Barely above the grass, so the game's shadows (2 cm up) lie on it.
    ModelBuilder b("path");
    b.Add(P::Round, {0, -0.02f, 0}, {10.6f, 0.04f, 10.6f}, {0.72f, 0.68f, 0.6f, 1}).Decal();
    b.Add(P::Round, {0, -0.012f, 0}, {10.0f, 0.04f, 10.0f}, paving).Accent().Decal();
    return std::move(b).Build();
}

Model Walkway() {
    // A straight piece of footpath: size x is its width, z its length.
    ModelBuilder b("walkway");
    b.Add(P::Box, {0, -0.015f, 0}, {1.0f, 0.04f, 1.0f}, paving).Accent().Decal();
    return std::move(b).Build();
}

Model Pier() {
    // From the island's edge out to sea along +z; boats moor at the far end.
    ModelBuilder b("pier");
    b.Add(P::Box, {0, -0.12f, 3.75f}, {3.0f, 0.24f, 12.5f}, wood);
    for (int i = 0; i < 12; ++i) {
        b.Add(P::Box, {0, 0.005f, -2.0f + static_cast<float>(i) * 1.05f}, {3.0f, 0.02f, 0.12f}, darkWood);
    }
    for (int s = -1; s <= 1; s += 2) {
        for (int i = 0; i < 5; ++i) {
            float z = 1.0f + 2.3f * static_cast<float>(i);
            b.Add(P::Cylinder, {1.45f * s, -0.9f, z}, {0.32f, 1.6f, 0.32f}, darkWood);
            b.Add(P::Cylinder, {1.45f * s, 0.35f, z}, {0.1f, 0.7f, 0.1f}, white);
        }
        b.Add(P::Box, {1.45f * s, 0.7f, 5.6f}, {0.1f, 0.1f, 9.4f}, white);
    }
    b.Add(P::Box, {1.0f, 0.85f, -0.6f}, {1.3f, 1.7f, 1.3f}, cream);
    b.Add(P::Prism, {1.0f, 2.0f, -0.6f}, {1.6f, 0.7f, 1.6f}, red).Accent();
    b.Add(P::Box, {0.33f, 1.0f, -0.6f}, {0.04f, 0.6f, 0.8f}, sky);
    for (int s = -1; s <= 1; s += 2) {
        b.Add(P::Cylinder, {1.1f * s, 0.2f, 9.7f}, {0.3f, 0.4f, 0.3f}, darkMetal);
    }
    b.Add(P::Cylinder, {-1.2f, 1.2f, 9.6f}, {0.1f, 2.4f, 0.1f}, darkMetal);
    b.Add(P::Sphere, {-1.2f, 2.5f, 9.6f}, {0.35f, 0.35f, 0.35f}, yellow);
    return std::move(b).Build();
}

Model Bridge() {
    // Spans the strait along +z, arching over the water.
    ModelBuilder b("bridge");
    constexpr int kSegments = 8;
    auto at = [](int i) {
        float t = static_cast<float>(i) / kSegments;
        return glm::vec3(0, 0.05f + 1.1f * std::sin(t * glm::pi<float>()), -1.5f + 14.0f * t);
    };
    for (int i = 0; i < kSegments; ++i) {
        b.Beam(P::Box, at(i), at(i + 1), {2.6f, 0.22f}, i % 2 ? wood : darkWood);
        for (int s = -1; s <= 1; s += 2) {
            glm::vec3 rail(1.25f * s, 0.8f, 0);
            b.Beam(P::Box, at(i) + rail, at(i + 1) + rail, 0.1f, white);
            b.Add(P::Cylinder, at(i) + glm::vec3(1.25f * s, 0.4f, 0), {0.12f, 0.8f, 0.12f}, white);
        }
    }
    for (int s = -1; s <= 1; s += 2) {
        for (int e = 0; e <= kSegments; e += kSegments) {
            glm::vec3 p = at(e) + glm::vec3(1.35f * s, 0, 0);
            b.Add(P::Box, p + glm::vec3(0, 0.1f, 0), {0.5f, 1.6f, 0.5f}, stone);
            b.Add(P::Sphere, p + glm::vec3(0, 1.05f, 0), {0.35f, 0.35f, 0.35f}, stone).Accent();
        }
        b.Add(P::Cylinder, at(kSegments / 2) + glm::vec3(1.0f * s, -1.2f, 0), {0.5f, 1.6f, 0.5f}, stone);
    }
    return std::move(b).Build();
}

Model Construction() {
    // A building site: the look of a ride that is not built yet.
    ModelBuilder b("construction");
    b.Add(P::Box, {0, 0.08f, 0}, {5.6f, 0.16f, 5.6f}, {0.6f, 0.52f, 0.42f, 1});
    for (int sx = -1; sx <= 1; sx += 2) {
        for (int sz = -1; sz <= 1; sz += 2) {
            b.Add(P::Cylinder, {2.0f * sx, 1.2f, 2.0f * sz}, {0.13f, 2.2f, 0.13f}, metal);
        }
        for (float y : {1.1f, 2.2f}) {
            b.Add(P::Box, {2.0f * sx, y, 0}, {0.1f, 0.1f, 4.1f}, metal);
            b.Add(P::Box, {0, y, 2.0f * sx}, {4.1f, 0.1f, 0.1f}, metal);
        }
        b.Beam(P::Box, {2.0f * sx, 0.2f, -2.0f}, {2.0f * sx, 1.1f, 2.0f}, 0.08f, metal);
    }
    b.Add(P::Box, {0, 1.18f, -1.4f}, {4.2f, 0.08f, 1.1f}, wood);
    b.Add(P::Box, {-0.4f, 0.65f, -0.4f}, {2.4f, 1.0f, 1.8f}, metal).Accent();
    for (int i = 0; i < 3; ++i) {
        b.Add(P::Box, {1.2f, 0.3f + 0.28f * static_cast<float>(i), 0.9f}, {1.0f, 0.26f, 0.5f},
              {0.75f, 0.4f, 0.3f, 1}, {0, 12.0f * static_cast<float>(i), 0});
    }
    for (int i = 0; i < 5; ++i) {
        b.Add(P::Box, {-2.0f + static_cast<float>(i), 0.75f, 2.9f}, {1.0f, 0.3f, 0.12f},
              i % 2 ? black : yellow);
    }
    for (int s = -1; s <= 1; s += 2) b.Add(P::Box, {2.3f * s, 0.45f, 2.9f}, {0.12f, 0.9f, 0.12f}, white);
    for (int s = -1; s <= 1; s += 2) {
        glm::vec3 c(2.9f * s, 0, 3.4f);
        b.Add(P::Cone, c + glm::vec3(0, 0.4f, 0), {0.55f, 0.8f, 0.55f}, orange);
        b.Add(P::Cylinder, c + glm::vec3(0, 0.42f, 0), {0.4f, 0.12f, 0.4f}, white);
    }
    return std::move(b).Build();
}

Model Boat() {
    // The deck is at the object's height (level with the piers); the hull sits in the sea.
    ModelBuilder b("boat");
    b.SetDefaultFlags(ModelPart::kBob);
    b.Add(P::Box, {0, -0.55f, -0.3f}, {2.2f, 0.8f, 4.2f}, white);
    b.Add(P::Prism, {0, -0.55f, 2.35f}, {2.2f, 1.1f, 0.8f}, white, {90, 0, 0});
    b.Add(P::Box, {0, -0.3f, -0.3f}, {2.26f, 0.16f, 4.26f}, blue).Accent();
    b.Add(P::Box, {0, -0.15f, 0.6f}, {2.0f, 0.05f, 2.6f}, wood);
    b.Add(P::Box, {0, 0.3f, -1.2f}, {1.6f, 0.9f, 1.6f}, white);
    b.Add(P::Box, {0, 0.42f, -1.2f}, {1.64f, 0.32f, 1.3f}, sky);
    b.Add(P::Box, {0, 0.8f, -1.2f}, {1.85f, 0.12f, 1.85f}, blue).Accent();
    b.Add(P::Cylinder, {0, 1.2f, -1.6f}, {0.06f, 0.8f, 0.06f}, metal);
    b.Add(P::Box, {0.2f, 1.45f, -1.6f}, {0.4f, 0.25f, 0.03f}, red);
    return std::move(b).Build();
}

Model Visitor() {
    // The figure alone, standing on its origin: the game hops it and draws its shadow apart.
    ModelBuilder b("visitor");
    b.Add(P::Sphere, {0, 0.24f, 0}, {0.38f, 0.32f, 0.38f}, blue).Accent();
    b.Add(P::Cylinder, {0, 0.42f, 0}, {0.38f, 0.36f, 0.38f}, blue).Accent();
    b.Add(P::Sphere, {0, 0.6f, 0}, {0.38f, 0.2f, 0.38f}, blue).Accent();
    b.Add(P::Sphere, {0, 0.86f, 0}, {0.32f, 0.32f, 0.32f}, skin);
    for (int s = -1; s <= 1; s += 2) b.Add(P::Box, {0.065f * s, 0.89f, 0.15f}, {0.045f, 0.06f, 0.03f}, black);
    return std::move(b).Build();
}

Model Shadow() {
    // A blob shadow: a flat disc in the object's xy plane (the game lays it on the ground
    // and shrinks it while the body is in the air), in the visual's colour and alpha.
    ModelBuilder b("shadow");
    b.Add(P::Cylinder, {0, 0, 0}, {1.0f, 1.0f, 1.0f}, black, {90, 0, 0}).Accent().Unlit();
    return std::move(b).Build();
}

Model Seat() {
    // A seat of a ride (the game sizes it down to half).
    ModelBuilder b("seat");
    b.Add(P::Box, {0, 0.15f, 0}, {0.9f, 0.22f, 0.85f}, darkMetal).Accent();
    b.Add(P::Box, {0, 0.55f, -0.38f}, {0.9f, 0.75f, 0.16f}, darkMetal).Accent();
    b.Add(P::Box, {0, 0.62f, 0.35f}, {0.9f, 0.08f, 0.08f}, yellow);
    return std::move(b).Build();
}

Model Sign() {
    // The price board over a ride that can be bought; the price text floats above it.
    ModelBuilder b("sign");
    b.SetDefaultFlags(ModelPart::kFaceCamera);
    b.Add(P::Box, {0, 0, -0.05f}, {3.3f, 1.45f, 0.15f}, white);
    b.Add(P::Box, {0, 0, 0}, {3.0f, 1.2f, 0.25f}, yellow).Accent();
    b.Add(P::Cylinder, {0, -1.8f, -0.05f}, {0.16f, 2.4f, 0.16f}, white);
    // Seen from the front a model's +x is on the viewer's left: the coin sits left of the price.
    b.Add(P::Cylinder, {1.05f, 0, 0.14f}, {0.7f, 0.06f, 0.7f}, gold, {90, 0, 0});
    b.Add(P::Cylinder, {1.05f, 0, 0.17f}, {0.5f, 0.04f, 0.5f}, yellow, {90, 0, 0});
    return std::move(b).Build();
}

// The round badge beside the board: can the player afford it (an arrow) or not (a lock).
Model SignBadge(const char* name, bool enough) {
    ModelBuilder b(name);
    b.SetDefaultFlags(ModelPart::kFaceCamera);
    glm::vec3 c(-1.95f, -0.45f, 0.15f);
    b.Add(P::Cylinder, c, {1.1f, 0.22f, 1.1f}, white, {90, 0, 0});
    b.Add(P::Cylinder, c + glm::vec3(0, 0, 0.04f), {0.95f, 0.22f, 0.95f}, enough ? green : red, {90, 0, 0})
        .Accent();
    glm::vec3 face = c + glm::vec3(0, 0, 0.16f);
    if (enough) {
        b.Add(P::Prism, face + glm::vec3(0, 0.1f, 0), {0.5f, 0.3f, 0.06f}, white);
        b.Add(P::Box, face + glm::vec3(0, -0.15f, 0), {0.18f, 0.3f, 0.06f}, white);
    } else {
        b.Add(P::Box, face + glm::vec3(0, -0.1f, 0), {0.4f, 0.3f, 0.06f}, white);
        b.Add(P::Torus, face + glm::vec3(0, 0.08f, 0), {0.32f, 0.3f, 0.32f}, white, {90, 0, 0});
    }
    return std::move(b).Build();
}

Model Chest() {
    // A chest afloat: it rocks on the water as boats do.
    ModelBuilder b("chest");
    b.SetDefaultFlags(ModelPart::kBob);
    b.Add(P::Box, {0, 0.3f, 0}, {1.0f, 0.6f, 0.7f}, wood).Accent();
    b.Add(P::Cylinder, {0, 0.62f, 0}, {0.7f, 1.0f, 0.7f}, darkWood, {0, 0, 90});
    for (int s = -1; s <= 1; s += 2) b.Add(P::Box, {0.3f * s, 0.45f, 0}, {0.1f, 0.95f, 0.74f}, gold);
    b.Add(P::Box, {0, 0.58f, 0.36f}, {0.18f, 0.22f, 0.05f}, gold);
    // Gold trim along the lid's edge and the foot.
    b.Add(P::Box, {0, 0.61f, 0}, {1.04f, 0.06f, 0.74f}, gold);
    b.Add(P::Box, {0, 0.03f, 0}, {1.04f, 0.06f, 0.74f}, gold);
    return std::move(b).Build();
}

}  // namespace

void ParkModels::AddTo(ModelLibrary& library) {
    library.Add(Island());
    library.Add(Plaza());
    library.Add(Walkway());
    library.Add(Pier());
    library.Add(Bridge());
    library.Add(Construction());
    library.Add(Boat());
    library.Add(Visitor());
    library.Add(Shadow());
    library.Add(Chest());
    library.Add(Seat());
    library.Add(Sign());
    library.Add(SignBadge("signEnough", true));
    library.Add(SignBadge("signNotEnough", false));
}

}  // namespace desktop
