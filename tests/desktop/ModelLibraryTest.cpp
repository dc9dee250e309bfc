/*
 * Checks the models built in code against the world layout, and the basic meshes they are made of.
 * Layout names are read from the world's JSON file, so a ride added there is tested without a
 * change here. Models are examined by carrying points of their unit-sized parts through the part's
 * matrix and, where it moves, its motion at a phase of the cycle, in which 0 and 1 are the same
 * moment. Mesh checks need no model: they look at edges and signed volume.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "app/desktop/render/ModelLibrary.h"
#include "app/desktop/render/PrimitiveMeshes.h"

using namespace desktop;

namespace {

// A set, so a model used by several structures is listed once. The path starts from a directory
// fixed at build time, which makes the working directory irrelevant; a file that cannot be read
// makes the parser throw.
std::set<std::string> LayoutModels() {
    std::ifstream in(std::string(ISLE_SOURCE_DIR) + "/assets/world/World01.json");
    nlohmann::json j = nlohmann::json::parse(in);
    std::set<std::string> names;
    for (const auto& island : j.at("islands")) {
        for (const auto& s : island.at("structures")) names.insert(s.at("model").get<std::string>());
    }
    return names;
}

// What a model is made of, to tell models apart.
std::multiset<std::pair<int, int>> Signature(const Model& m) {
    // A multiset ignores the order of the parts but still counts equal ones.
    std::multiset<std::pair<int, int>> sig;
    for (const ModelPart& p : m.parts) {
        // Column 3 of a matrix is its translation, here the position of the part in the model.
        glm::vec3 c(p.local[3]);
        // Height is rounded to tenths, so 1.26 is stored as 13. Size, turn and sideways position
        // are left out: two models that differ only in those count as the same shape.
        sig.insert({static_cast<int>(p.primitive), static_cast<int>(std::lround(c.y * 10))});
    }
    return sig;
}

}  // namespace

TEST(ModelLibrary, EveryModelOfTheParkExistsAndEveryRideLooksDifferent) {
    const ModelLibrary& library = ModelLibrary::Instance();
    std::set<std::string> rides = LayoutModels();
    // Guards against a layout with hardly any names, for which the loop below would pass without
    // proving much.
    ASSERT_GE(rides.size(), 20u);
    std::map<std::multiset<std::pair<int, int>>, std::string> seen;
    for (const std::string& name : rides) {
        SCOPED_TRACE(name);
        const Model* m = library.Find(name);
        ASSERT_NE(m, nullptr);
        EXPECT_GE(m->parts.size(), 8u) << "too plain to recognise";
        bool accent = false;
        for (const ModelPart& p : m->parts) accent = accent || p.Has(ModelPart::kAccent);
        EXPECT_TRUE(accent) << "the MeshVisual's colour must show somewhere";
        // emplace leaves an existing entry alone and returns it, so the message can name the model
        // that had this shape first.
        auto [it, fresh] = seen.emplace(Signature(*m), name);
        EXPECT_TRUE(fresh) << "same shape as " << it->second;
    }
    for (const char* name :
         {"construction", "path", "island", "walkway", "visitor", "boat", "box", "sphere"}) {
        EXPECT_NE(library.Find(name), nullptr) << name;
    }
    EXPECT_EQ(library.Find("no-such-model"), nullptr);
    EXPECT_EQ(library.Fallback().parts.size(), 1u);
}

// How far from its origin a model reaches on the ground: round parts are measured on
// their circles, square ones on their corners.
float Footprint(const Model& m) {
    float r = 0.0f;
    for (const ModelPart& p : m.parts) {
        bool square = p.primitive == Primitive::Box || p.primitive == Primitive::Prism ||
                      p.primitive == Primitive::Plane;
        // A ring is flat: its unit box's height is only the tube.
        bool ring = p.primitive == Primitive::Torus || p.primitive == Primitive::ThinRing;
        std::vector<glm::vec3> points;
        // Round parts use all 16 points of the circle, square ones just the first four steps for
        // their corners.
        for (int i = 0; i < 16; ++i) {
            float a = 6.2831853f * static_cast<float>(i) / 16.0f;
            for (float y : {ring ? 0.0f : -0.5f, ring ? 0.0f : 0.5f}) {
                if (square) {
                    // The two low bits of i choose the signs of x and z, so 0 to 3 visit the four
                    // corners.
                    if (i < 4) points.push_back({(i & 1) ? 0.5f : -0.5f, y, (i & 2) ? 0.5f : -0.5f});
                } else {
                    points.push_back({0.5f * std::cos(a), y, 0.5f * std::sin(a)});
                }
            }
        }
        for (glm::vec3 c : points) {
            glm::vec3 w = glm::vec3(p.local * glm::vec4(c, 1.0f));
            // Height is ignored, and the distance runs from the model's origin, so a small part
            // placed far out counts in full. Motions are not applied: this is the model at rest.
            r = std::max(r, glm::length(glm::vec2(w.x, w.z)));
        }
    }
    return r;
}

TEST(ModelLibrary, RidesFitTheirPlotsAndCullingBoundsHoldThem) {
    // Rides stand about 13 units from their neighbours and on plazas of radius 5.3; the
    // coaster has an island's middle to itself; piers and bridges reach out over the water.
    for (const std::string& name : LayoutModels()) {
        const Model& m = *ModelLibrary::Instance().Find(name);
        // Two neighbours at the usual limit take up 12.4 of the 13 units between them, which
        // leaves a gap of 0.6.
        float limit = name == "coaster" ? 9.5f : (name == "pier" || name == "bridge" ? 14.0f : 6.2f);
        EXPECT_LE(Footprint(m), limit) << name;
    }
    // Culling keeps a model while its bounding sphere is in view: every corner of every part
    // is inside, moving parts anywhere in their cycle.
    for (const std::string& name : ModelLibrary::Instance().Names()) {
        const Model& m = *ModelLibrary::Instance().Find(name);
        for (const ModelPart& p : m.parts) {
            for (float phase : {0.0f, 0.13f, 0.37f, 0.5f, 0.71f, 0.9f}) {
                // motion counts from 1, and 0 stands for a part that does not move, hence the
                // index minus one. The part's own matrix is applied first and the motion after it.
                glm::mat4 local = p.motion > 0 ? m.motions[p.motion - 1](phase) * p.local : p.local;
                for (int i = 0; i < 8; ++i) {
                    // Three bits of i choose the corner of the unit box. Round parts are tested by
                    // these corners as well.
                    glm::vec3 c((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
                    glm::vec3 w = glm::vec3(local * glm::vec4(c, 1.0f)) + p.anchor;
                    // The small allowance is for rounding.
                    ASSERT_LE(glm::length(w - m.boundsCenter), m.boundsRadius + 1e-3f)
                        << name << " at " << phase;
                }
            }
        }
    }
}

namespace {

// One ride of the layout with the number of seats to ask its model for.
struct LayoutRide {
    std::string model;
    int seats = 0;
};

// Repeats are kept, since the same model may stand in several places with different seat counts.
// Structures of other kinds are left out, and a ride without a seat count gets 0.
std::vector<LayoutRide> LayoutRides() {
    std::ifstream in(std::string(ISLE_SOURCE_DIR) + "/assets/world/World01.json");
    nlohmann::json j = nlohmann::json::parse(in);
    std::vector<LayoutRide> rides;
    for (const auto& island : j.at("islands")) {
        for (const auto& s : island.at("structures")) {
            std::string kind = s.at("kind").get<std::string>();
            // A coaster's seats ride in its carts, one each, every cart on its own phase.
            if (kind == "coaster")
                rides.push_back({"coasterCart", 1});
            else if (kind == "ride")
                rides.push_back({s.at("model").get<std::string>(), s.value("seats", 0)});
        }
    }
    return rides;
}

// Where every moving part and seat of a model is at a phase.
std::vector<glm::vec3> Pose(const Model& m, int seats, float phase) {
    // Parts come first and seats after them, so two poses of one model with the same seat count
    // match index by index.
    std::vector<glm::vec3> points;
    for (const ModelPart& p : m.parts) {
        glm::mat4 local = p.motion > 0 ? m.motions[p.motion - 1](phase) * p.local : p.local;
        // Takes the position alone, so a part that turns about its own centre does not count as
        // moving.
        points.push_back(glm::vec3(local[3]));
    }
    for (int i = 0; m.seats && i < seats; ++i) points.push_back(glm::vec3(m.seats(i, seats, phase)[3]));
    return points;
}

float Farthest(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    // Both lists must have the same length; b is read at the indices of a.
    float d = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) d = std::max(d, glm::length(a[i] - b[i]));
    return d;
}

}  // namespace

TEST(ModelLibrary, EveryRideMovesThroughItsCycleAndStopsWhereItStarted) {
    for (const LayoutRide& ride : LayoutRides()) {
        SCOPED_TRACE(ride.model);
        const Model& m = *ModelLibrary::Instance().Find(ride.model);
        ASSERT_TRUE(m.seats) << "the game's seats would stand where the game put them";
        // The pose at phase 0 is the reference for all the distances below.
        auto rest = Pose(m, ride.seats, 0.0f);
        EXPECT_LT(Farthest(rest, Pose(m, ride.seats, 1.0f)), 1e-3f) << "jumps at the end of a cycle";
        EXPECT_LT(Farthest(rest, Pose(m, ride.seats, 0.001f)), 0.05f) << "starts with a jerk";
        // Keeps the largest shift of three phases, because a ride may happen to be back near its
        // start at one of them.
        float moved = 0.0f;
        for (float phase : {0.2f, 0.4f, 0.6f})
            moved = std::max(moved, Farthest(rest, Pose(m, ride.seats, phase)));
        EXPECT_GT(moved, 0.5f) << "stands still while it runs";
    }
}

TEST(ModelLibrary, EverySeatOfARideHasAPlaceOfItsOwnOnTheRide) {
    for (const LayoutRide& ride : LayoutRides()) {
        const Model& m = *ModelLibrary::Instance().Find(ride.model);
        // Fewer seats than the layout's (a ride's capacity) spread out just the same.
        for (int seats : {ride.seats, std::min(ride.seats, 3)}) {
            for (float phase : {0.0f, 0.3f, 0.75f}) {
                SCOPED_TRACE(ride.model + " with " + std::to_string(seats) + " seats at " +
                             std::to_string(phase));
                std::vector<glm::vec3> at;
                for (int i = 0; i < seats; ++i) {
                    // Columns 0 and 1 of a seat's matrix are its side and up directions, and
                    // column 3 is its position. With an up direction of length 1, a height above
                    // 0.4 allows a lean of about 66 degrees.
                    glm::mat4 s = m.seats(i, seats, phase);
                    at.push_back(glm::vec3(s[3]));
                    // Upright enough to sit on, and not scaled.
                    EXPECT_GT(glm::vec3(s[1]).y, 0.4f) << "seat " << i;
                    EXPECT_NEAR(glm::length(glm::vec3(s[0])), 1.0f, 1e-3f);
                    // A seat may stick out of the model's bounding sphere by up to one unit.
                    EXPECT_LE(glm::length(at.back() - m.boundsCenter), m.boundsRadius + 1.0f) << "seat " << i;
                }
                // Compares every pair once; a single seat has no pair to check.
                for (size_t i = 0; i < at.size(); ++i) {
                    for (size_t j = i + 1; j < at.size(); ++j)
                        EXPECT_GT(glm::length(at[i] - at[j]), 0.2f) << "seats " << i << " and " << j;
                }
            }
        }
    }
}

// The game's train: twelve carts 0.03 of a round apart, each a cart model at its own phase.
TEST(ModelLibrary, TheCoastersCartsKeepApartAllRoundTheTrack) {
    const Model* cart = ModelLibrary::Instance().Find("coasterCart");
    ASSERT_NE(cart, nullptr);
    ASSERT_TRUE(cart->seats);
    // The late starts run past the end of the cycle: from 0.97 the last cart is at 0.97 + 11 *
    // 0.03 = 1.30, so phases above 1 have to wrap round the track.
    for (float start : {0.0f, 0.25f, 0.8f, 0.97f}) {
        std::vector<glm::vec3> at;
        for (int i = 0; i < 12; ++i)
            at.push_back(glm::vec3(cart->seats(0, 1, start + 0.03f * static_cast<float>(i))[3]));
        for (size_t i = 0; i + 1 < at.size(); ++i) {
            // Neighbours are compared along the train: too small a gap means overlapping carts,
            // too large a one a train torn apart.
            const float gap = glm::length(at[i] - at[i + 1]);
            EXPECT_GT(gap, 0.8f) << "carts " << i << " and " << i + 1 << " from " << start;
            EXPECT_LT(gap, 2.0f) << "carts " << i << " and " << i + 1 << " from " << start;
        }
    }
}

TEST(PrimitiveMeshes, EveryPrimitiveIsClosedAndFacesOutwards) {
    // The first pass over the primitives builds the fine meshes and the second the coarse ones.
    for (int i = 0; i < kPrimitiveCount * 2; ++i) {
        auto p = static_cast<Primitive>(i % kPrimitiveCount);
        const bool coarse = i >= kPrimitiveCount;
        SCOPED_TRACE(testing::Message() << static_cast<int>(p) << (coarse ? " coarse" : " fine"));
        MeshData mesh = PrimitiveMeshes::Build(p, coarse);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // Every edge of a closed surface is used once in each direction.
        std::map<std::pair<glm::vec3, glm::vec3>, int,
                 bool (*)(const std::pair<glm::vec3, glm::vec3>&, const std::pair<glm::vec3, glm::vec3>&)>
            edges([](const auto& a, const auto& b) {
                // Orders edges by their end points in whole steps of 0.0001, so 0.5 becomes 5000.
                // Triangles may store the same corner as separate vertices with tiny differences,
                // and without the rounding their shared edge would look open.
                auto key = [](const std::pair<glm::vec3, glm::vec3>& e) {
                    auto q = [](glm::vec3 v) {
                        return std::tuple(std::lround(v.x * 1e4), std::lround(v.y * 1e4),
                                          std::lround(v.z * 1e4));
                    };
                    return std::pair(q(e.first), q(e.second));
                };
                return key(a) < key(b);
            });
        double volume = 0.0;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            glm::vec3 v[3];
            for (int k = 0; k < 3; ++k) {
                // An index out of range would read past the end of the positions, so it ends the
                // test.
                ASSERT_LT(mesh.indices[t + k], mesh.positions.size());
                v[k] = mesh.positions[mesh.indices[t + k]];
            }
            // Each triangle forms a tetrahedron with the origin, whose signed volume is a sixth of
            // this product. For a closed surface the sum is the enclosed volume, positive when the
            // corners run counter-clockwise seen from outside.
            volume += glm::dot(v[0], glm::cross(v[1], v[2])) / 6.0;
            if (glm::length(glm::cross(v[1] - v[0], v[2] - v[0])) < 1e-9f) continue;  // the poles of a sphere
            // A triangle a, b, c adds the edges a to b, b to c and c to a, and the direction is
            // part of the key.
            for (int k = 0; k < 3; ++k) edges[{v[k], v[(k + 1) % 3]}] += 1;
        }
        if (p == Primitive::Plane) {
            // A flat sheet encloses nothing, and its border edges have no partner, so the
            // closed-surface checks are skipped for it.
            EXPECT_EQ(volume, 0.0);
            continue;
        }
        for (const auto& [edge, count] : edges) {
            // Two triangles that share an edge run along it in opposite directions. One turned the
            // wrong way repeats its neighbour's direction and leaves the reverse missing or the
            // counts unequal.
            auto reverse = edges.find({edge.second, edge.first});
            ASSERT_NE(reverse, edges.end()) << "an open edge";
            EXPECT_EQ(reverse->second, count);
        }
        // Matching edges prove only that the triangles agree with each other; a mesh turned inside
        // out as a whole is caught by the sign here.
        EXPECT_GT(volume, 0.0) << "faces point inwards";
    }
}
