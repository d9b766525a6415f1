// The registry through which letter boxes and finish lines find the two runners.
#pragma once

#include "engine/core/ref.h"
#include "game/core/Singleton.h"

namespace game {

class Character;
class CharacterAI;

class CharacterManager : public Singleton<CharacterManager> {
public:
    engine::Ref<CharacterAI> playerAI;
    engine::Ref<Character> player;

    [[nodiscard]] Character* Player() const { return player.Get(); }
    void SetPlayer(Character* c);
    [[nodiscard]] CharacterAI* PlayerAI() const { return playerAI.Get(); }
    void SetPlayerAI(CharacterAI* c);

    void AddCharacter(Character* character) { SetPlayer(character); }
    /// Empties the slot, whichever marker is passed.
    void RemoveCharacter(Character*) { player.Reset(); }
    void AddCharacterAI(CharacterAI* characterai) { SetPlayerAI(characterai); }
    void RemoveCharacterAI(CharacterAI*) { playerAI.Reset(); }
};

/// Marks the player's runner.
class Character : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Marks the AI's runner.
class CharacterAI : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
