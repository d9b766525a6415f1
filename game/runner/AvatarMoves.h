// The moves both runners' avatars make the same way: coming down with the stack after a drop, and a
// confetti burst.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/time/sequence.h"

namespace game::runner {

/// After a drop: the trail off, a pause while the boxes go, a slide of `avatar`'s height down to
/// `standHeight()` (read when the slide starts, so a change to the stack in the pause counts), and the
/// trail back on shortly after. Start it on a component of `avatar`, so that it ends with the avatar.
engine::Sequence SettleAfterDrop(engine::GameObject& avatar, engine::Ref<engine::GameObject> trail,
                                 float (*standHeight)());

/// A copy of `confetti` above and ahead of `avatar`, gone after 3 s; none with reduced motion.
void BurstConfetti(const engine::GameObject& avatar, const engine::Prefab& confetti);

}  // namespace game::runner
