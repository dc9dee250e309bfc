#pragma once
// A static field that a restart puts back to its initial value
// (`static inline ProcessStatic<std::string> SceneToLoad{"LoadingHandler.SceneToLoad", ""};`).

#include <string>
#include <utility>

#include "engine/ProcessRegistry.h"

namespace engine {

template <class T>
class ProcessStatic {
public:
    ProcessStatic(const std::string& name, T initial) : value_(initial), initial_(std::move(initial)) {
        id_ = ProcessRegistry::Register(name, [this] { value_ = initial_; });
    }
    ~ProcessStatic() { ProcessRegistry::Unregister(id_); }
    ProcessStatic(const ProcessStatic&) = delete;
    ProcessStatic& operator=(const ProcessStatic&) = delete;

    ProcessStatic& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    T& get() { return value_; }

private:
    T value_;
    T initial_;
    int id_ = 0;
};

}  // namespace engine
