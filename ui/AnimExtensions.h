#pragma once
// Small helpers over the animator.

#include <string>

namespace engine {
class Animator;
}

class AnimExtensions {
public:
    // The length of the animator's first clip of that name; 0 without one (or without an animator).
    static float ClipLength(const engine::Animator* animator, const std::string& clipName);
};
