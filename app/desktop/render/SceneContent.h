#pragma once
// Everything one frame draws, gathered in one walk over the shown objects of the
// active scene and the objects kept across loads.

#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Canvas;
class GameObject;
class MeshVisual;
class SceneManager;
class Text;
}  // namespace engine

namespace desktop {

struct SceneContent {
    struct Visual {
        const engine::MeshVisual* visual = nullptr;
        const engine::GameObject* object = nullptr;
    };
    struct CanvasRoot {
        engine::GameObject* object = nullptr;
        const engine::Canvas* canvas = nullptr;
    };

    std::vector<Visual> visuals;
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

    void Clear();
    // Walks the active scene, then the persistent one; hidden subtrees are skipped.
    void Collect(engine::SceneManager& scenes);
};

}  // namespace desktop
