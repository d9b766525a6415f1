// The templates the player's side copies during play: letter boxes, error boxes, ramp placeholders, confetti.
#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/prefab.h"
#include "game/core/Looks.h"

namespace game::runner {

/// A one-unit letter box tagged "BOX" in the style `look`: Box, a solid collider, letters on its back
/// and right faces, and an AudioSource playing `sound`.
engine::PrefabRef BoxTemplate(const engine::AudioClipRef& sound, const BoxLook& look);
/// A red box with ErrorBox and an AudioSource playing `sound`.
engine::PrefabRef ErrorBoxTemplate(const engine::AudioClipRef& sound);
/// A pale frame with a letter label on a child.
engine::PrefabRef PlaceholderTemplate();
/// A burst of confetti.
engine::PrefabRef ConfettiTemplate();

}  // namespace game::runner
