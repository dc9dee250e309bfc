/*
 * The lookup yields 0 for a missing animator or clip, so callers need no null checks.
 */
#include "ui/AnimExtensions.h"

#include "engine/Animator.h"

float AnimExtensions::ClipLength(const engine::Animator* animator, const std::string& clipName) {
    if (!animator) return 0.0f;
    const engine::AnimationClip* clip = animator->FindClip(clipName);
    return clip ? clip->length : 0.0f;
}
