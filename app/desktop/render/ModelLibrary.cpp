/*
 * Fills a name-keyed table of models once and then serves lookups by binary search. The
 * constructor adds the plain primitives, lets the ride and park tables add theirs through Add, and
 * sorts by name at the end. Find depends on that sort, while Add searches linearly because the
 * list is still unordered as it grows.
 */
#include "app/desktop/render/ModelLibrary.h"

#include <algorithm>

#include "app/desktop/render/FlatRideModels.h"
#include "app/desktop/render/ModelBuilder.h"
#include "app/desktop/render/ParkModels.h"
#include "app/desktop/render/TallRideModels.h"

namespace desktop {
namespace {

Model Single(const char* name, Primitive p) {
    ModelBuilder b(name);
    b.Add(p, {0, 0, 0}, {1, 1, 1}, palette::white).Accent();
    return std::move(b).Build();
}

}  // namespace

const ModelLibrary& ModelLibrary::Instance() {
    // A function-local static is built on the first call, and C++ makes that initialization
    // thread-safe.
    static const ModelLibrary library;
    return library;
}

ModelLibrary::ModelLibrary() : fallback_(Single("box", Primitive::Box)) {
    const std::pair<const char*, Primitive> primitives[] = {
        {"box", Primitive::Box},         {"cube", Primitive::Box},      {"cylinder", Primitive::Cylinder},
        {"cone", Primitive::Cone},       {"sphere", Primitive::Sphere}, {"dome", Primitive::Dome},
        {"torus", Primitive::Torus},     {"prism", Primitive::Prism},   {"plane", Primitive::Plane},
        {"frustum", Primitive::Frustum},
    };
    for (auto& [name, p] : primitives) Add(Single(name, p));
    FlatRideModels::AddTo(*this);
    TallRideModels::AddTo(*this);
    ParkModels::AddTo(*this);
    // This must follow the last Add, since new names are appended at the back, out of order.
    std::sort(models_.begin(), models_.end(), [](const Model& a, const Model& b) { return a.name < b.name; });
}

void ModelLibrary::Add(Model model) {
    auto it =
        std::find_if(models_.begin(), models_.end(), [&](const Model& m) { return m.name == model.name; });
    // A repeated name replaces the earlier model, so names stay unique and the later table wins.
    if (it != models_.end()) {
        *it = std::move(model);
    } else {
        models_.push_back(std::move(model));
    }
}

const Model* ModelLibrary::Find(std::string_view name) const {
    auto it = std::lower_bound(models_.begin(), models_.end(), name,
                               [](const Model& m, std::string_view n) { return m.name < n; });
    // lower_bound gives the first name not less than the one sought, which may be a different name
    // or the end, so both are checked.
    return it != models_.end() && it->name == name ? &*it : nullptr;
}

std::vector<std::string> ModelLibrary::Names() const {
    std::vector<std::string> names;
    for (const Model& m : models_) names.push_back(m.name);
    return names;
}

}  // namespace desktop
