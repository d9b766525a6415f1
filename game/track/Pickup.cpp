// Only letter boxes count: the runners' own colliders and the avatars pass through diamonds.
#include "game/track/Pickup.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/EventManager.h"
#include "game/core/SoundManager.h"
#include "game/core/Tags.h"

namespace game {

void Pickup::OnTriggerEnter(engine::BoxCollider& other) {
    const engine::GameObject& entering = other.gameObject();
    if (entering.CompareTag(kBoxTag)) {
        EventManager::OnCollectDiamond.Raise(gameObject().Position());
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayDiamondSound();
        scene().Destroy(gameObject());
    } else if (entering.CompareTag(kBoxAITag)) {
        scene().Destroy(gameObject());
    }
}

}  // namespace game
