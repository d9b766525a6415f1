// Each template shares its materials between copies; a copy owns only its components.
#include "game/runner/RunnerTemplates.h"

#include "engine/physics/collider.h"
#include "engine/render/effect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/Tags.h"
#include "game/level/Build.h"
#include "game/runner/Box.h"
#include "game/runner/ErrorBox.h"

#include <memory>

namespace game::runner {

using namespace engine;

namespace {

// A unit cube's faces lie 0.5 from its centre, so a label at 0.51 clears them by 0.01.
constexpr float kFaceGap = 0.51f;  // labels sit just off the faces so they are never hidden inside

MeshRenderer& AddCube(GameObject& obj, Vec3 size, const MaterialRef& material) {
    MeshRenderer& r = obj.AddComponent<MeshRenderer>();
    r.mesh = MeshKind::Cube;
    r.size = size;
    r.materials = {material};
    return r;
}

// The label is a child of `parent`, so `local` and `euler` are relative to it and the text moves
// and turns with the cube. No letter is set here.
TextMesh& AddLabel(GameObject& parent, const char* name, Vec3 local, Vec3 euler, Color color) {
    GameObject& obj = parent.scene().CreateObject(name, &parent);
    obj.SetLocalPosition(local);
    obj.SetLocalEulerAngles(euler);
    TextMesh& t = obj.AddComponent<TextMesh>();
    t.color = color;
    return t;
}

AudioSource& AddSound(GameObject& obj, const AudioClipRef& sound) {
    AudioSource& a = obj.AddComponent<AudioSource>();
    a.clip = sound;
    return a;
}

// Only stores `build`; nothing is created until it is run on a root object, so whatever it
// captures must outlive this call.
PrefabRef MakePrefab(const char* name, std::function<void(GameObject&)> build) {
    return std::make_shared<const Prefab>(Prefab{name, std::move(build)});
}

}  // namespace

PrefabRef BoxTemplate(const AudioClipRef& sound, const BoxLook& look) {
    // Both materials are made once, outside the builder, which captures the references; made
    // inside it, they would be created anew for each box.
    const MaterialRef finalLook = build::Material("BoxFinal", look.face);
    const MaterialRef startLook = build::Material("BoxStart", look.fresh);
    const Color ink = look.ink;
    // Capturing by value copies even `sound`, a reference parameter, so the builder doesn't depend
    // on the caller's objects.
    return MakePrefab("Box", [=](GameObject& root) {
        root.SetTag(kBoxTag);
        AddCube(root, {1, 1, 1}, finalLook);
        root.AddComponent<BoxCollider>();
        AudioSource& audio = AddSound(root, sound);
        TextMesh& back = AddLabel(root, "BackLetter", {0, 0, -kFaceGap}, {0, 0, 0}, ink);
        TextMesh& right = AddLabel(root, "RightLetter", {kFaceGap, 0, 0}, {0, -90, 0}, ink);
        Box& box = root.AddComponent<Box>();
        // These refs are taken from the components just added, so each box drives its own labels
        // and sound.
        box.backLetterText = back.SelfRef<TextMesh>();
        box.rightLetterText = right.SelfRef<TextMesh>();
        // The cube is built wearing `finalLook`; the starting material is only handed to Box here,
        // not applied.
        box.startMat = startLook;
        box.audioSource = audio.SelfRef<AudioSource>();
    });
}

PrefabRef ErrorBoxTemplate(const AudioClipRef& sound) {
    const MaterialRef look = build::Material("ErrorBox", {0.9f, 0.15f, 0.15f, 1});
    return MakePrefab("ErrorBox", [=](GameObject& root) {
        // Unlike a Box, this gets no collider and no tag, so the runners' rays can't hit it.
        AddCube(root, {1, 1, 1}, look);
        root.AddComponent<ErrorBox>().audioSource = AddSound(root, sound).SelfRef<AudioSource>();
    });
}

PrefabRef PlaceholderTemplate() {
    const MaterialRef look = build::Material("Placeholder", {0.75f, 0.85f, 1.0f, 0.45f});
    return MakePrefab("Placeholder", [=](GameObject& root) {
        // At 0.9 the cube fits inside a unit box centred on the same spot, and its top is at 0.45,
        // leaving the letter 0.06 above it.
        AddCube(root, {0.9f, 0.9f, 0.9f}, look).castsShadow = false;
        // On the top face, reading along the track for a camera on the ramp's side of it.
        AddLabel(root, "Letter", {0, kFaceGap, 0}, {90, -90, 0}, {0.1f, 0.2f, 0.45f, 1});
    });
}

PrefabRef ConfettiTemplate() {
    return MakePrefab("ConfettiRain",
                      [](GameObject& root) { root.AddComponent<ParticleEffect>().kind = EffectKind::Confetti; });
}

}  // namespace game::runner
