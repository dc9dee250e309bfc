#pragma once
// The table from a MeshVisual's model name to its composed model: the plain
// primitives, every ride, and the park's pieces (islands, paths, piers, bridges,
// boats, visitors, building sites). Built once; read-only afterwards.

#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/render/Model.h"

namespace desktop {

class ModelBuilder;

class ModelLibrary {
public:
    static const ModelLibrary& Instance();

    // Null for a name the table does not know.
    const Model* Find(std::string_view name) const;
    // What an unknown name is drawn as: a plain box in the visual's colour.
    const Model& Fallback() const { return fallback_; }
    std::vector<std::string> Names() const;

    void Add(Model model);

private:
    ModelLibrary();
    std::vector<Model> models_;
    Model fallback_;
};

}  // namespace desktop
