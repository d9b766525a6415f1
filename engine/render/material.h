// How a surface looks: a colour for the lit shader, shared by reference like any asset.
#pragma once

#include "engine/core/math.h"

#include <memory>
#include <string>

namespace engine {

struct Material {
    std::string name;
    Color color;
};
using MaterialRef = std::shared_ptr<const Material>;

}  // namespace engine
