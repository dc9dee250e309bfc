/*
 * Draws particle effects as sphere and ring instances computed afresh on each call. Nothing is
 * simulated or stored here: positions, sizes and alpha follow from the system's time, its particle
 * count and hashes of stable integers, so a particle moves smoothly between frames. Add picks the
 * effect by its look, and the helpers append to the caller's lists without clearing them.
 */
#include "app/desktop/render/ParticleLooks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace desktop {
namespace {

constexpr float kTau = glm::two_pi<float>();

// A number in [0, 1) from a few integers, the same every frame.
float Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // A float holds 24-bit integers exactly, so keeping the top 24 bits means the quotient cannot
    // round up to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

Instance Ball(glm::vec3 at, float size, glm::vec4 color) {
    return {glm::translate(glm::mat4(1.0f), at) * glm::scale(glm::mat4(1.0f), glm::vec3(size)), color};
}

void Fireworks(const SceneContent::Particles& p, std::vector<Instance>& out) {
    static const glm::vec4 colours[] = {{1.0f, 0.3f, 0.3f, 1},  {1.0f, 0.85f, 0.3f, 1},
                                        {0.45f, 1.0f, 0.5f, 1}, {0.45f, 0.8f, 1.0f, 1},
                                        {1.0f, 0.5f, 0.85f, 1}, {1.0f, 1.0f, 0.95f, 1}};
    const engine::ParticleSystem& ps = *p.system;
    const int total = std::max(ps.maxParticles, 1);
    // Rounds up, so the shells together have room for all the particles.
    const int perShell = std::max(1, (total + ParticleLooks::kShells - 1) / ParticleLooks::kShells);
    const int count = ps.particleCount();
    const float t = ps.duration > 0 ? std::clamp(ps.time() / ps.duration, 0.0f, 1.0f) : 0.0f;
    // The play count seeds the hashes: shells hold their place and colour during one play and
    // change on the next.
    const uint32_t play = static_cast<uint32_t>(ps.playCount());
    const glm::vec3 origin(p.world[3]);
    for (int shell = 0; shell < ParticleLooks::kShells; ++shell) {
        // Shells go up one after another while the effect emits, each somewhere else in the sky.
        const float born = 0.5f * static_cast<float>(shell * perShell) / static_cast<float>(total);
        // The shell's own progress, rescaled to end with the effect: one born at 0.25 is at u =
        // 0.5 when t is 0.625.
        const float u = std::clamp((t - born) / (1.0f - born), 0.0f, 1.0f);
        if (u <= 0.0f) continue;
        const uint32_t s = static_cast<uint32_t>(shell);
        glm::vec3 centre =
            origin + glm::vec3(20.0f * (Hash(play, s, 1) - 0.5f), 8.0f * (Hash(play, s, 2) - 0.5f),
                               12.0f * (Hash(play, s, 3) - 0.5f));
        glm::vec4 colour = colours[static_cast<size_t>(Hash(play, s, 4) * 6.0f) % 6];
        // Bursts fast and then slows: at u = 0.5 the radius is already 6.125 of 7, while the fade
        // below is still 0.75.
        const float radius = 7.0f * (1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u));
        const float fade = 1.0f - u * u;
        const float spin = kTau * Hash(play, s, 5);
        for (int i = 0; i < perShell; ++i) {
            // Particles are numbered across the shells, so the system's current count also cuts
            // off a shell that is only partly emitted.
            if (shell * perShell + i >= count) break;
            // Evenly over a sphere (a golden-angle spiral), turned differently for each shell.
            float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(perShell);
            // The max keeps a rounding error near the poles from giving sqrt a negative number.
            float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            float a = spin + 2.39996f * static_cast<float>(i);
            glm::vec3 dir(r * std::cos(a), y, r * std::sin(a));
            glm::vec3 at = centre + dir * radius - glm::vec3(0, 2.5f * u * u, 0);
            out.push_back(Ball(at, 0.6f * (1.0f - 0.4f * u), glm::vec4(glm::vec3(colour), fade)));
            // A smaller, fainter ball 0.9 closer to the centre makes a tail, so each particle adds
            // two instances.
            out.push_back(
                Ball(at - dir * 0.9f, 0.35f * (1.0f - 0.4f * u), glm::vec4(glm::vec3(colour), 0.5f * fade)));
        }
    }
}

void Puff(const SceneContent::Particles& p, std::vector<Instance>& out) {
    const engine::ParticleSystem& ps = *p.system;
    const int count = ps.particleCount();
    const float t = ps.duration > 0 ? std::clamp(ps.time() / ps.duration, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 origin(p.world[3]);
    // The object's index varies the pattern between objects; without an object it is 0.
    const uint32_t id = p.object ? p.object->id().index : 0u;
    for (int i = 0; i < count; ++i) {
        // The hash shifts each ball by less than one slot of the circle, so they look uneven yet
        // keep their order. A count of 0 never reaches this division.
        float a = kTau * (static_cast<float>(i) + Hash(id, static_cast<uint32_t>(i), 7)) /
                  static_cast<float>(count);
        glm::vec3 at = origin + glm::vec3(std::cos(a), 0, std::sin(a)) * (0.25f + 0.8f * t) +
                       glm::vec3(0, 0.25f + 0.7f * t, 0);
        // Over the effect the size halves from 0.3 to 0.15 and the alpha falls from 0.75 to 0.
        out.push_back(Ball(at, 0.3f * (1.0f - 0.5f * t), {1.0f, 1.0f, 1.0f, 0.75f * (1.0f - t)}));
    }
}

void Ripples(const SceneContent::Particles& p, float seaLevel, std::vector<Instance>& out) {
    const engine::ParticleSystem& ps = *p.system;
    // A ring for every few particles, spreading out behind the boat.
    const int rings = std::clamp(ps.particleCount() / 6, 1, 4);
    const glm::vec3 origin(p.world[3]);
    // The matrix's third column is the object's +z axis, so its negative points backwards. It is
    // flattened to stay on the water, with world -z as the fallback when the axis is nearly
    // vertical.
    glm::vec3 back = -glm::vec3(p.world[2]);
    back.y = 0.0f;
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0, 0, -1);
    for (int j = 0; j < rings; ++j) {
        float age = ps.time() / 1.6f + static_cast<float>(j) / static_cast<float>(rings);
        // Keeping only the fraction loops each ring, evenly staggered: with four rings at time 0.8
        // the ages are 0.5, 0.75, 0 and 0.25.
        age -= std::floor(age);
        float radius = 1.2f + 2.2f * age;
        glm::vec3 at = origin + back * (1.5f + 3.0f * age);
        at.y = seaLevel + 0.04f;
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(radius / 0.4f, 0.25f, radius / 0.4f));
        // Alpha reaches 0 as the age nears 1, which hides the ring's jump back to its start.
        out.push_back({m, {1.0f, 1.0f, 1.0f, 0.4f * (1.0f - age)}});
    }
}

}  // namespace

void ParticleLooks::Add(const SceneContent::Particles& particles, float seaLevel,
                        std::vector<Instance>& spheres, std::vector<Instance>& rings) {
    // The helpers dereference the system unchecked, so this test has to come first.
    if (!particles.system) return;
    switch (particles.look) {
        case SceneContent::Particles::Look::fireworks:
            Fireworks(particles, spheres);
            break;
        case SceneContent::Particles::Look::ripples:
            Ripples(particles, seaLevel, rings);
            break;
        case SceneContent::Particles::Look::puff:
            Puff(particles, spheres);
            break;
    }
}

}  // namespace desktop
