// An animation controller: named boolean parameters and triggers that the platform's poses follow.
#pragma once

#include "engine/scene/component.h"

#include <map>
#include <string>

namespace engine {

class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    [[nodiscard]] bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    /// Fires a trigger; the renderer consumes it when it starts the triggered pose.
    void SetTrigger(const std::string& name) { ++triggers_[name]; }
    [[nodiscard]] int TriggerCount(const std::string& name) const {
        auto it = triggers_.find(name);
        return it == triggers_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, int> triggers_;
};

}  // namespace engine
