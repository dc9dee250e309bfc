#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

using namespace engine;

TEST(Camera, ScreenRaysAndProjectionAgree) {
    Engine engine;
    Device::SetScreenSize(800, 600);
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    go->transform().SetPosition({0, 10, -20});
    go->transform().LookAt({0, 0, 0});
    EXPECT_EQ(Camera::main(), cam);

    Ray center = cam->ScreenPointToRay({400, 300});
    glm::vec3 toTarget = glm::normalize(glm::vec3(0, -10, 20));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(center.direction, toTarget, 1e-4f)));

    // A point projected to the screen and cast back lies on the ray.
    const glm::vec3 points[] = {{3, 0, 2}, {-5, 1, 4}, {0, 0, 0}};
    for (glm::vec3 p : points) {
        glm::vec3 s = cam->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0.0f);
        Ray r = cam->ScreenPointToRay({s.x, s.y});
        float along = glm::dot(p - r.origin, r.direction);
        glm::vec3 closest = r.GetPoint(along);
        EXPECT_LT(glm::length(closest - p), 1e-3f);
    }
    // Right of the screen is right of the camera (+x here), up is up.
    EXPECT_GT(cam->WorldToScreenPoint({5, 0, 0}).x, 400.0f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 5, 0}).y, cam->WorldToScreenPoint({0, 0, 0}).y);
}
