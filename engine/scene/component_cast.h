// Finding components by class. A scene-wide search or a look through an object's components asks
// most components it passes whether they are of a class they are not, and a failing cast walks
// the component's class tree comparing type names: each class of component is asked once.
#pragma once

#include "engine/scene/component.h"

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

/// `dynamic_cast<T*>(c)` for a component class T, or an interface some component classes have (none
/// for none). Whether each class of component met is a T is kept, per thread (scenes of different
/// threads share nothing); a T that is not a component class is still cast for the classes that are.
template <class T>
[[nodiscard]] T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    thread_local std::unordered_map<const std::type_info*, bool> isT;
    const auto [known, added] = isT.try_emplace(&typeid(*c), false);
    if (added) known->second = dynamic_cast<T*>(c) != nullptr;
    if (!known->second) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);
}

}  // namespace engine
