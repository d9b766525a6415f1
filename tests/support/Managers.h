// What the tests of a scene with two managers of a kind share: the rule's error and a game manager
// set up as a level's.
#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "game/core/GameManager.h"

#include <string>

namespace game::testing {

/// The error the managers' accessor logs when a scene holds two managers of a kind.
inline const std::string kDuplicateError =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the Init "
    "scene and destroying all instances";

/// A GameManager on an object of its own, with the audio source a level's carries.
inline void AddGameManager(engine::Scene& s) {
    engine::GameObject& o = s.CreateObject("GameManager");
    o.AddComponent<GameManager>();
    o.AddComponent<engine::AudioSource>();
}

}  // namespace game::testing
