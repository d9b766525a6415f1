// The win and lose clips are also started by the avatar, so they sound twice in the outcome's frame.
#include "game/core/SoundManager.h"

#include "engine/scene/object.h"

namespace game {

void SoundManager::Awake() { audio = gameObject().GetComponentRef<engine::AudioSource>(); }

void SoundManager::Play(const engine::AudioClipRef& clip) {
    if (engine::AudioSource* a = audio.Get()) a->PlayOneShot(clip);
}

}  // namespace game
