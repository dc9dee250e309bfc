/*
 * Rebuilds, each frame, lists of instances indexed by pass and primitive. Build empties the lists,
 * lets AddVisual cull each visual and split it into parts, appends particles to the flat lists,
 * and finally sorts the opaque ones. RectsBelow and instanceCount read the finished lists, so they
 * describe the latest Build. Model flags and the names already warned about outlast the frame,
 * while the other members are reset or used as scratch space.
 */
#include "app/desktop/render/SceneBatcher.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/render/ModelLibrary.h"
#include "app/desktop/render/ParticleLooks.h"
#include "app/desktop/render/View.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MeshVisual.h"
#include "engine/Transform.h"

namespace desktop {
namespace {

// The columns' lengths are the scales along the three axes. Taking the largest keeps a bounding
// radius big enough under uneven scaling: scales 2, 1, 3 give 3.
float MaxScale(const glm::mat4& m) {
    return std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// Boats rock on the water, each in its own time.
glm::mat4 Rocking(const engine::GameObject& object, float t) {
    // Gives neighbouring objects different starting points: index 13 leaves 2, so 1.14. The phase
    // depends on the object alone, so a boat's motion stays continuous from frame to frame.
    float phase = static_cast<float>(object.id().index % 11) * 0.57f;
    return glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.06f * std::sin(t * 1.7f + phase), 0)) *
           glm::mat4_cast(engine::Transform::Euler(
               {1.5f * std::sin(t * 0.9f + phase), 0.0f, 2.5f * std::sin(t * 1.3f + phase)}));
}

}  // namespace

size_t SceneBatcher::instanceCount() const {
    size_t n = 0;
    for (const auto& pass : batches_) {
        for (const auto& list : pass) n += list.size();
    }
    return n;
}

void SceneBatcher::Add(const glm::mat4& m, glm::vec4 color, Primitive p, uint8_t flags) {
    // The order of the tests matters: an unlit part goes to the flat pass whatever its alpha, and
    // a see-through decal is blended rather than drawn as a decal. The threshold just under 1 lets
    // a colour with a slight rounding error stay opaque.
    int pass = (flags & ModelPart::kUnlit)   ? kFlat
               : color.a < 0.999f            ? kBlended
               : (flags & ModelPart::kDecal) ? kDecal
                                             : kOpaque;
    batches_[pass][static_cast<int>(p)].push_back({m, color});
}

void SceneBatcher::Build(const SceneContent& content, const View& view, float time, float seaLevel) {
    stats_ = Stats{};
    time_ = time;
    for (size_t& start : coarseStart_) start = 0;
    for (auto& pass : batches_) {
        // Clearing keeps the capacity, so later frames seldom need to allocate.
        for (auto& list : pass) list.clear();
    }
    stats_.visuals = static_cast<int>(content.visuals.size());
    for (const SceneContent::Visual& v : content.visuals) AddVisual(v, view);
    auto& flat = batches_[kFlat];
    // Unlit model parts may already be in these two lists, so particles are counted as the growth:
    // 40 before and 100 after means 60.
    size_t before =
        flat[static_cast<int>(Primitive::Sphere)].size() + flat[static_cast<int>(Primitive::Torus)].size();
    for (const SceneContent::Particles& p : content.particles) {
        ParticleLooks::Add(p, seaLevel, flat[static_cast<int>(Primitive::Sphere)],
                           flat[static_cast<int>(Primitive::Torus)]);
    }
    size_t after =
        flat[static_cast<int>(Primitive::Sphere)].size() + flat[static_cast<int>(Primitive::Torus)].size();
    stats_.particles = static_cast<int>(after - before);
    // Must follow the visuals, as it reorders complete lists. Only opaque lists are sorted; the
    // others keep the order in which parts were added.
    for (int p = 0; p < kPrimitiveCount; ++p) coarseStart_[p] = FrontToBack(batches_[kOpaque][p], view);
}

size_t SceneBatcher::FrontToBack(std::vector<Instance>& list, const View& view) {
    // The nearest first, so what they hide fails the depth test before it is shaded: an
    // island's grass hides most of its sand, and the sand the lagoon. The order of equally
    // near parts is kept. Parts only a few pixels across go last, to be drawn coarse.
    order_.clear();
    const glm::vec3 eye = view.eye();
    size_t coarse = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const glm::vec3 center(list[i].model[3]);
        const glm::vec3 d = center - eye;
        // View space looks along -z, so the sign is flipped to make depth positive ahead of the
        // eye. A part whose centre is not beyond the near plane is never called small. Otherwise,
        // a largest side of 0.2 at 40 pixels per unit gives a radius of 4 pixels, which is below
        // the limit of 5.
        const float depth = -(view.view() * glm::vec4(center, 1.0f)).z;
        // Every primitive fits its unit box: half its largest side bounds its radius.
        const bool small = depth > view.nearPlane() &&
                           0.5f * MaxScale(list[i].model) * view.PixelsPerUnit(depth) < kCoarseBelowPixels;
        coarse += small ? 1 : 0;
        // The squared distance orders parts just as the distance would, without a root.
        order_.push_back({small, glm::dot(d, d), static_cast<uint32_t>(i)});
    }
    std::stable_sort(order_.begin(), order_.end(), [](const Order& a, const Order& b) {
        // Where the flags differ, the fine part comes first; distance decides only within the same
        // group.
        return a.coarse != b.coarse ? b.coarse : a.distance < b.distance;
    });
    // Only the small keys were sorted; each instance is now copied once into place. The swap
    // leaves the old buffer in sorted_ for the next list to reuse.
    sorted_.clear();
    for (const Order& o : order_) sorted_.push_back(list[o.index]);
    list.swap(sorted_);
    // The index of the first coarse part: 100 parts with 30 coarse give 70. With none coarse it
    // equals the list's size.
    return list.size() - coarse;
}

std::vector<SceneBatcher::ScreenRect> SceneBatcher::RectsBelow(float height, const View& view) const {
    const glm::vec2 screen = view.screen();
    const ScreenRect all{glm::vec2(0.0f), screen};
    std::vector<ScreenRect> rects;
    for (int pass : {kOpaque, kDecal}) {
        for (const auto& list : batches_[pass]) {
            for (const Instance& instance : list) {
                // The part's world box (every primitive fits the unit box), cut off at `height`.
                glm::vec3 low(instance.model[3]), high(low);
                // Each model axis adds half its extent in every world direction, which gives the
                // exact box round a turned unit cube. Turned 45 degrees about +y, a unit cube
                // reaches 0.354 + 0.354 = 0.707 along x.
                for (int axis = 0; axis < 3; ++axis) {
                    const glm::vec3 half = glm::abs(glm::vec3(instance.model[axis])) * 0.5f;
                    low -= half;
                    high += half;
                }
                if (low.y >= height) continue;
                high.y = std::min(high.y, height);
                // Starts inside out, so that the corners pull the edges into place.
                ScreenRect r{screen, glm::vec2(0.0f)};
                bool behind = false;
                for (int c = 0; c < 8 && !behind; ++c) {
                    const glm::vec4 clip =
                        view.viewProjection() * glm::vec4((c & 1) ? high.x : low.x, (c & 2) ? high.y : low.y,
                                                          (c & 4) ? high.z : low.z, 1.0f);
                    // A corner level with or behind the eye has no usable projection. The loop
                    // stops there and the whole screen replaces r, so the result of the division
                    // below is not used.
                    behind = clip.w <= 1e-3f;
                    // Maps -1..1 to pixels: 0.5 on a screen 1920 wide gives 0.75 * 1920 = 1440.
                    const glm::vec2 at = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
                    r.min = glm::min(r.min, at);
                    r.max = glm::max(r.max, at);
                }
                if (behind) r = all;
                // A pixel's margin for rounding, then kept on screen.
                r.min = glm::max(glm::floor(r.min) - 1.0f, glm::vec2(0.0f));
                r.max = glm::min(glm::ceil(r.max) + 1.0f, screen);
                if (r.min.x >= r.max.x || r.min.y >= r.max.y) continue;
                rects.push_back(r);
            }
        }
    }
    // Two rectangles become one where it covers no more pixels than drawing both would.
    auto area = [](const ScreenRect& r) { return (r.max.x - r.min.x) * (r.max.y - r.min.y); };
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size();) {
            const ScreenRect both{glm::min(rects[i].min, rects[j].min), glm::max(rects[i].max, rects[j].max)};
            // Two 10 by 10 squares overlapping by half span 150 pixels against 200 and merge; set
            // 5 apart they would span 250 and stay separate.
            if (area(both) <= area(rects[i]) + area(rects[j])) {
                rects[i] = both;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                j = i + 1;  // the grown rectangle may now reach ones it was checked against
            } else {
                ++j;
            }
        }
    }
    return rects;
}

void SceneBatcher::AddVisual(const SceneContent::Visual& v, const View& view) {
    const engine::MeshVisual& visual = *v.visual;
    const ModelLibrary& library = ModelLibrary::Instance();
    const Model* model = library.Find(visual.model);
    if (!model) {
        // The insertion succeeds only the first time, so a missing model is logged once per name
        // and not every frame.
        if (warned_.insert(visual.model).second) {
            engine::Debug::LogWarning("renderer: no model named \"" + visual.model + "\"; drawn as a box");
        }
        model = &library.Fallback();
    }
    // The union of the parts' flags is worked out once per model and kept by address, so models
    // must stay where they are with their flags unchanged.
    auto [flagIt, isNew] = modelFlags_.try_emplace(model, 0);
    if (isNew) {
        for (const ModelPart& part : model->parts) flagIt->second |= part.flags;
    }
    const uint8_t flags = flagIt->second;

    glm::mat4 world = v.world;
    if (flags & ModelPart::kFaceCamera) {
        // Keep the place and size, turn about the vertical to look at the eye.
        glm::vec3 at(world[3]);
        glm::vec3 scale(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                        glm::length(glm::vec3(world[2])));
        glm::vec3 toEye = view.eye() - at;
        // The yaw that turns +z towards the eye: an eye due +x gives 90 degrees. Height is left
        // out, so the model stays upright.
        float yaw = std::atan2(toEye.x, toEye.z);
        world = glm::translate(glm::mat4(1.0f), at) * glm::rotate(glm::mat4(1.0f), yaw, glm::vec3(0, 1, 0)) *
                glm::scale(glm::mat4(1.0f), scale);
    }
    const glm::mat4 sized = world * glm::scale(glm::mat4(1.0f), visual.size);
    glm::vec3 center(sized * glm::vec4(model->boundsCenter, 1.0f));
    // Leaving here also skips the seat parts below, so a culled rider's seat is not drawn either.
    if (!view.SphereVisible(center, model->boundsRadius * MaxScale(sized))) return;
    ++stats_.drawn;

    glm::mat4 rocked = sized;
    // Rocking is applied before the size, so a larger boat heaves further.
    if (flags & ModelPart::kBob) rocked = sized * Rocking(*v.object, time_);
    // Each motion is evaluated once here and shared by the parts that follow it.
    poses_.resize(model->motions.size());
    for (size_t k = 0; k < model->motions.size(); ++k) poses_[k] = sized * model->motions[k](v.phase);
    const float minSize = std::min({visual.size.x, visual.size.y, visual.size.z});

    for (const ModelPart& part : model->parts) {
        // Accent parts take the visual's colour but keep their own alpha. The visual's alpha then
        // fades every part: 0.5 on 0.5 gives 0.25.
        glm::vec4 color =
            part.Has(ModelPart::kAccent) ? glm::vec4(glm::vec3(visual.color), part.color.a) : part.color;
        color.a *= visual.color.a;
        if (color.a <= 0.0f) continue;
        glm::mat4 m;
        if (part.Has(ModelPart::kRigid)) {
            // The anchor follows the stretched size while the shape scales evenly by the smallest
            // side. With size (4, 1, 2), an anchor at x 0.5 moves to 2 and the part keeps scale 1.
            // This case is tested first, so a rigid part ignores motion and rocking.
            m = world * glm::translate(glm::mat4(1.0f), part.anchor * visual.size) *
                glm::scale(glm::mat4(1.0f), glm::vec3(minSize)) * part.local;
        } else if (part.motion > 0) {
            // Motions are numbered from 1, as 0 means the part has none.
            m = poses_[part.motion - 1] * part.local;
        } else if (part.Has(ModelPart::kBob)) {
            m = rocked * part.local;
        } else {
            m = sized * part.local;
        }
        Add(m, color, part.primitive, part.flags);
    }
    if (v.seatOf) {
        // Seat parts are placed by the seat's own matrix, so the rider's size does not stretch
        // them, though accents still take the rider's colour.
        for (const ModelPart& part : v.seatOf->seatParts) {
            glm::vec4 color =
                part.Has(ModelPart::kAccent) ? glm::vec4(glm::vec3(visual.color), part.color.a) : part.color;
            color.a *= visual.color.a;
            if (color.a > 0.0f) Add(v.seat * part.local, color, part.primitive, part.flags);
        }
    }
}

}  // namespace desktop
