// The objects a lane's runner is made of: the runner itself, under which its boxes ride, and the
// avatar figure standing on top of them. Each lane adds its own marker and components.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/LevelData.h"
#include "game/runner/RunnerTemplates.h"

#include <string>

namespace game::runner {

inline constexpr float kRunnerHeight = 0.5f;  ///< the runner's origin: the middle of its lowest box

/// Makes `runner` a kinematic Rigidbody without gravity with a trigger BoxCollider: it meets the
/// finish line and the pickups but never blocks a ray, until a fall hands it to physics.
void AddRunnerBody(engine::GameObject& runner);

/// A runner named `name` at the start of lane `track`: the lane's `Marker`, its body, and the lane's
/// `Controller` moving at the lane's speed.
template <class Marker, class Controller>
engine::GameObject& AddRunner(engine::Scene& scene, std::string name, const TrackData& track) {
    engine::GameObject& runner = scene.CreateObject(std::move(name));
    runner.SetLocalPosition({track.x, kRunnerHeight, 0});
    runner.AddComponent<Marker>();
    AddRunnerBody(runner);
    runner.AddComponent<Controller>()._moveSpeed = track.speed;
    return runner;
}

/// The parts of an avatar figure its component is given.
struct AvatarFigure {
    engine::GameObject& avatar;
    engine::Ref<engine::GameObject> trail;
};

/// A figure named `name` under `runner`, its feet just above the ground while the stack is empty: an
/// Animator, a capsule body of colour `body` and an inactive trail of colour `trail`.
AvatarFigure AddAvatarFigure(engine::Scene& scene, engine::GameObject& runner, std::string name, engine::Color body,
                             engine::Color trail);

/// A figure as AddAvatarFigure makes it, with the lane's `Avatar` (a RunnerAvatar) given its trail and
/// its confetti.
template <class Avatar>
Avatar& AddAvatar(engine::Scene& scene, engine::GameObject& runner, std::string name, engine::Color body,
                  engine::Color trail) {
    const AvatarFigure figure = AddAvatarFigure(scene, runner, std::move(name), body, trail);
    Avatar& avatar = figure.avatar.AddComponent<Avatar>();
    avatar.trailFX = figure.trail;
    avatar.confettiRainFX = ConfettiTemplate();
    return avatar;
}

}  // namespace game::runner
