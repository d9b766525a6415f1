// The typed-key relay: the last key of the player and of the AI. "BACK" means delete.
#pragma once

#include "game/core/Singleton.h"

#include <optional>
#include <string>

namespace game {

class InputManager : public Singleton<InputManager> {
public:
    /// Stores the key, then raises OnDeleteKey for engine::kBackKey ("BACK") and OnNewInputKey for
    /// anything else.
    void SetCurrentKey(const std::string& key);
    /// The player's last key; empty before the first.
    [[nodiscard]] const std::string& GetCurrentKey() const { return currentInputKey ? *currentInputKey : empty_; }
    /// Stores the AI's key; raises nothing (the AI announces its keys itself).
    void SetCurrentKeyAI(const std::string& key) { currentInputKeyAI = key; }
    [[nodiscard]] const std::string& GetCurrentKeyAI() const { return currentInputKeyAI ? *currentInputKeyAI : empty_; }

private:
    std::optional<std::string> currentInputKey;
    std::optional<std::string> currentInputKeyAI;
    static inline const std::string empty_;
};

}  // namespace game
