#pragma once
// Everything one frame draws, gathered in one walk over the shown objects of the
// active scene and the objects kept across loads.
//
// A ride's look is the object that carries both a MeshVisual and an Animator: its phase
// (the fractional part of the animator's normalised time on layer 0) poses the model's
// moving parts, and when the model says where its seats ride, each child of that object
// is drawn there with everything under it (the seat and whoever sits on it). The game's
// transforms are only read; where a ride carries something is worked out here.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Canvas;
class GameObject;
class MeshVisual;
class ParticleSystem;
class SceneManager;
class Text;
}  // namespace engine

namespace desktop {

struct Model;

struct SceneContent {
    struct Visual {
        const engine::MeshVisual* visual = nullptr;
        const engine::GameObject* object = nullptr;
        glm::mat4 world{1.0f};  // where it is drawn: its own place, or where its ride carries it
        float phase = 0.0f;     // a ride's point in its cycle, 0 to 1
        // A seat carried by a ride: the ride model whose seat parts are drawn with it, at `seat`.
        const Model* seatOf = nullptr;
        glm::mat4 seat{1.0f};
    };
    struct CanvasRoot {
        engine::GameObject* object = nullptr;
        const engine::Canvas* canvas = nullptr;
    };
    struct Particles {
        enum class Look : uint8_t { puff, ripples, fireworks };
        const engine::ParticleSystem* system = nullptr;
        const engine::GameObject* object = nullptr;
        glm::mat4 world{1.0f};
        Look look = Look::puff;
    };

    std::vector<Visual> visuals;
    std::vector<Particles> particles;         // playing particle systems outside panels
    std::vector<CanvasRoot> overlayCanvases;  // back to front (by sorting order, then scene order)
    std::vector<CanvasRoot> worldCanvases;
    // Texts and images outside any canvas: labels and bars in the world, each with its subtree.
    std::vector<engine::GameObject*> looseTexts;
    bool hasIsland = false;
    glm::vec3 firstIsland{0.0f};

    // An object whose material uses the "Sea" shader is the sea itself: drawn as endless
    // water at its height, coloured by the material's "_Transparency" and "_Hue".
    struct Sea {
        bool present = false;
        float height = 0.0f;
        float transparency = 0.7f;
        float hue = 0.0f;  // degrees around the colour wheel
    } sea;

    // The highest point of each shown ride look at rest (world y), kept for the objects
    // it hangs under (its parent and grandparent): labels hung from those clear it.
    std::unordered_map<const engine::GameObject*, float> rideTops;

    // The game hangs a ride's bar and counters a fixed height over the ride, which a tall
    // ride reaches through: how far such a label (hung from the ride's object or a holder
    // under it, at least a metre up, so not a floor text) must rise to stand over the
    // ride's top instead.
    float LabelLift(const engine::GameObject& label) const;

    void Clear();
    // Walks the active scene, then the persistent one; hidden subtrees are skipped.
    void Collect(engine::SceneManager& scenes);
};

}  // namespace desktop
