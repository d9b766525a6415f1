// The avatar travels with its runner as a child; only its own height changes with the stack.
#include "game/runner/RunnerObjects.h"

#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/effect.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/Build.h"

namespace game::runner {

using namespace engine;

namespace {
constexpr float kAvatarStart = 0.1f;  // the avatar's feet over an empty stack
}  // namespace

void AddRunnerBody(GameObject& runner) {
    Rigidbody& body = runner.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    runner.AddComponent<BoxCollider>().SetTrigger(true);
}

AvatarFigure AddAvatarFigure(Scene& scene, GameObject& runner, std::string name, Color body, Color trail) {
    GameObject& avatar = scene.CreateObject(std::move(name), &runner);
    avatar.SetLocalPosition({0, kAvatarStart - kRunnerHeight, 0});
    avatar.AddComponent<Animator>();
    build::Solid(scene, "Body", &avatar, {0, 0.6f, 0}, {0.6f, 1.2f, 0.6f}, body, MeshKind::Capsule, false);
    GameObject& t = scene.CreateObject("Trail", &avatar);
    t.SetLocalPosition({0, 0.3f, -0.4f});
    ParticleEffect& fx = t.AddComponent<ParticleEffect>();
    fx.kind = EffectKind::Trail;
    fx.color = trail;
    t.SetActive(false);
    return {avatar, t.SelfRef()};
}

}  // namespace game::runner
