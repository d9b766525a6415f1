// Templates for objects made during play: a named recipe that builds a fresh object tree.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

/// Builds the components and children of a new root object. Copies made from one template are alike.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

/// A template as scene content refers to it; none when the scene sets no template.
using PrefabRef = std::shared_ptr<const Prefab>;

}  // namespace engine
