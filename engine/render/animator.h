// An animation controller: named boolean parameters and triggers that the platform's poses follow.
// A parameter is named by a typed constant (see avatar_pose.h), so a flag cannot be fired as a
// trigger, nor a name misspelt, without the compiler seeing it.
#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// A boolean parameter of an animator, by its name.
struct AnimatorBool {
    std::string_view name;
};
/// A trigger of an animator, by its name.
struct AnimatorTrigger {
    std::string_view name;
};

class Animator : public Component {
public:
    void SetBool(AnimatorBool parameter, bool value) {
        auto it = bools_.find(parameter.name);
        if (it == bools_.end())
            bools_.emplace(std::string(parameter.name), value);
        else
            it->second = value;
    }
    [[nodiscard]] bool GetBool(AnimatorBool parameter) const {
        auto it = bools_.find(parameter.name);
        return it != bools_.end() && it->second;
    }
    /// Fires a trigger; the renderer consumes it when it starts the triggered pose.
    void SetTrigger(AnimatorTrigger trigger) {
        auto it = triggers_.find(trigger.name);
        if (it == triggers_.end())
            triggers_.emplace(std::string(trigger.name), 1);
        else
            ++it->second;
    }
    [[nodiscard]] int TriggerCount(AnimatorTrigger trigger) const {
        auto it = triggers_.find(trigger.name);
        return it == triggers_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> triggers_;
};

}  // namespace engine
