// A figure is a handful of primitives hung from three joints (body, shoulders, hips). Each pose is a
// set of joint angles that may sway with time; the drawn figure is the weighted mean of the poses,
// so a change of parameters melts from one pose into the next instead of snapping.
#include "frontend/render/AvatarRig.h"

#include "engine/render/avatar_pose.h"
#include "engine/scene/object.h"

#include <cmath>

namespace frontend {

using engine::Color;
using engine::Mat4;
using engine::MeshKind;
using engine::Vec3;

namespace {

constexpr float kBlendSeconds = 0.12f;  ///< time constant of the blend

/// Joint values of one pose; angles in degrees.
struct Joints {
    float bodyY = 0;     ///< lift of the whole figure
    float yaw = 0;       ///< turn of the whole figure
    float lean = 0;      ///< upper body forward
    float armRoll = 10;  ///< arms raised sideways, mirrored
    float armSwing = 0;  ///< left arm forward, right arm back
    float legSpread = 0;
    float legSwing = 0;  ///< left leg forward, right leg back
    float head = 0;      ///< nod down
};

Joints PoseJoints(AvatarPose pose, float t) {
    Joints j;
    switch (pose) {
        case AvatarPose::Idle:
            j.bodyY = 0.015f * std::sin(t * 2.5f);
            j.armSwing = 4 * std::sin(t * 2.5f);
            break;
        case AvatarPose::Surfing:
            j.bodyY = -0.1f + 0.02f * std::sin(t * 6);
            j.yaw = 35;
            j.lean = 15;
            j.armRoll = 70 + 6 * std::sin(t * 5);
            j.legSpread = 18;
            j.head = -8;
            break;
        case AvatarPose::Falling:
            j.lean = -12;
            j.armRoll = 145 + 25 * std::sin(t * 14);
            j.legSwing = 30 * std::sin(t * 14);
            j.head = -15;
            break;
        case AvatarPose::Win:
            j.bodyY = 0.25f * std::fabs(std::sin(t * 5));
            j.armRoll = 155 + 12 * std::sin(t * 10);
            j.legSpread = 8;
            j.head = -12;
            break;
        case AvatarPose::Defeat:
            j.bodyY = -0.1f;
            j.lean = 32;
            j.armRoll = 6;
            j.armSwing = -12;
            j.legSpread = 10;
            j.head = 35;
            break;
    }
    return j;
}

Joints Blended(const AvatarState& s, float t) {
    Joints sum{0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < kAvatarPoseCount; ++i) {
        const float w = s.weights[size_t(i)];
        if (w <= 0) continue;
        const Joints j = PoseJoints(AvatarPose(i), t);
        sum.bodyY += j.bodyY * w;
        sum.yaw += j.yaw * w;
        sum.lean += j.lean * w;
        sum.armRoll += j.armRoll * w;
        sum.armSwing += j.armSwing * w;
        sum.legSpread += j.legSpread * w;
        sum.legSwing += j.legSwing * w;
        sum.head += j.head * w;
    }
    return sum;
}

Mat4 Rot(float x, float y, float z) { return Mat4::RotationEuler({x, y, z}); }

struct Palette {
    Color shirt, skin{1.0f, 0.8f, 0.62f, 1}, pants{0.2f, 0.26f, 0.5f, 1}, shoes{0.97f, 0.97f, 0.97f, 1},
        hair{0.3f, 0.18f, 0.1f, 1}, eyes{0.08f, 0.08f, 0.1f, 1};
};

void Part(std::vector<MeshInstance>& out, MeshKind kind, const Mat4& frame, Vec3 at, Vec3 size, Color c) {
    out.push_back({kind, frame * Mat4::Translation(at) * Mat4::Scale(size), c, true});
}

/// A limb hanging from `joint` along its −y: an arm or a leg with a hand or a shoe at its end.
void Limb(std::vector<MeshInstance>& out, const Mat4& joint, float length, float thickness, Color limb, Vec3 endSize,
          Vec3 endOffset, Color end) {
    Part(out, MeshKind::Cylinder, joint, {0, -length * 0.5f, 0}, {thickness, length, thickness}, limb);
    Part(out, MeshKind::Sphere, joint, Vec3{0, -length, 0} + endOffset, endSize, end);
}

}  // namespace

AvatarPose ChoosePose(const engine::Animator& a, AvatarState& s) {
    const bool surfing = a.GetBool(engine::pose::kSurfing), falling = a.GetBool(engine::pose::kFalling);
    const bool win = a.GetBool(engine::pose::kWin);
    const int defeats = a.TriggerCount(engine::pose::kDefeat);
    if ((surfing && !s.surfing) || (falling && !s.falling) || (win && !s.win)) s.defeated = false;
    if (defeats > s.defeatsSeen) {
        s.defeatsSeen = defeats;
        s.defeated = true;
    }
    s.surfing = surfing;
    s.falling = falling;
    s.win = win;
    if (falling) return AvatarPose::Falling;
    if (win) return AvatarPose::Win;
    if (s.defeated) return AvatarPose::Defeat;
    if (surfing) return AvatarPose::Surfing;
    return AvatarPose::Idle;
}

void BlendToward(AvatarState& s, AvatarPose pose, float dt) {
    const float k = dt > 0 ? 1 - std::exp(-dt / kBlendSeconds) : 0;
    float sum = 0;
    for (int i = 0; i < kAvatarPoseCount; ++i) {
        float& w = s.weights[size_t(i)];
        w += ((i == int(pose) ? 1.0f : 0.0f) - w) * k;
        sum += w;
    }
    for (float& w : s.weights) w /= sum > 0 ? sum : 1;
}

void AppendFigure(const Mat4& world, const AvatarState& s, float t, Color shirt, std::vector<MeshInstance>& out) {
    const Joints j = Blended(s, t);
    const Palette p{shirt};
    constexpr float kModelHeight = 1.94f;  // of the parts below, before scaling
    const float k = kFigureHeight / kModelHeight;
    const Mat4 root = world * Mat4::Scale({k, k, k}) * Mat4::Translation({0, j.bodyY, 0}) * Rot(0, j.yaw, 0);
    const float hipY = 0.72f;
    // Legs hang from the hips of the root, so the feet stay under the figure whatever the lean.
    for (int side : {-1, 1}) {
        const Mat4 hip = root * Mat4::Translation({0.12f * float(side), hipY, 0}) *
                         Rot(-j.legSwing * float(side), 0, j.legSpread * float(side));
        Limb(out, hip, 0.62f, 0.17f, p.pants, {0.2f, 0.14f, 0.3f}, {0, -0.03f, 0.05f}, p.shoes);
    }
    const Mat4 body = root * Mat4::Translation({0, hipY, 0}) * Rot(j.lean, 0, 0);
    Part(out, MeshKind::Capsule, body, {0, 0.3f, 0}, {0.5f, 0.76f, 0.36f}, p.shirt);
    for (int side : {-1, 1}) {
        const Mat4 shoulder = body * Mat4::Translation({0.3f * float(side), 0.52f, 0}) *
                              Rot(-j.armSwing * float(side), 0, j.armRoll * float(side));
        Limb(out, shoulder, 0.46f, 0.12f, p.shirt, {0.15f, 0.15f, 0.15f}, {}, p.skin);
    }
    const Mat4 head = body * Mat4::Translation({0, 0.78f, 0}) * Rot(j.head, 0, 0);
    Part(out, MeshKind::Sphere, head, {0, 0.2f, 0}, {0.44f, 0.44f, 0.44f}, p.skin);
    Part(out, MeshKind::Sphere, head, {0, 0.33f, -0.03f}, {0.47f, 0.26f, 0.47f}, p.hair);
    for (int side : {-1, 1})
        Part(out, MeshKind::Sphere, head, {0.08f * float(side), 0.23f, 0.2f}, {0.07f, 0.09f, 0.05f}, p.eyes);
}

void AvatarRig::Append(const engine::Animator& animator, Color shirt, double time, uint64_t frame,
                       std::vector<MeshInstance>& out) {
    AvatarState& s = states_[&animator];
    if (s.owner.lock().get() != &animator) s = AvatarState{.owner = animator.weak_from_this()};
    const AvatarPose pose = ChoosePose(animator, s);
    if (s.lastTime < 0) {
        // A new figure starts in its pose instead of blending in from idle.
        s.weights.fill(0);
        s.weights[size_t(pose)] = 1;
    } else {
        BlendToward(s, pose, float(time - s.lastTime));
    }
    s.lastTime = time;
    s.lastFrame = frame;
    AppendFigure(animator.gameObject().WorldMatrix(), s, float(time), shirt, out);
}

void AvatarRig::Forget(uint64_t frame) {
    std::erase_if(states_, [frame](const auto& entry) { return entry.second.lastFrame < frame; });
}

}  // namespace frontend
