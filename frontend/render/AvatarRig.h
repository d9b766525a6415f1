// Procedural figures for the runners' avatars, posed from their animation controllers.
//
// An object with an engine::Animator is drawn as a small figure standing on the object's origin and
// facing its +z. Meshes on that object and below it are the figure's stand-ins: they are not drawn,
// and the first one gives the figure its shirt colour. The parameters pick one pose — "isFalling" over "isWin" over a
// defeat (trigger "isDefeat", held until another pose is asked for) over "isSurfing" over idle — and the figure blends
// into it over a fraction of a second.
#pragma once

#include "engine/render/animator.h"
#include "frontend/render/MeshInstance.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace frontend {

enum class AvatarPose { Idle, Surfing, Falling, Win, Defeat };
inline constexpr int kAvatarPoseCount = 5;

/// What the figure of one animator remembers between frames.
struct AvatarState {
    std::array<float, kAvatarPoseCount> weights{1, 0, 0, 0, 0};  ///< sum to 1
    int defeatsSeen = 0;                                         ///< "isDefeat" triggers already played
    bool defeated = false;
    bool surfing = false, falling = false, win = false;  ///< last frame's parameters
    double lastTime = -1;
    uint64_t lastFrame = 0;
    std::weak_ptr<const engine::Component> owner;  ///< tells a new animator at a reused address
};

/// The pose the animator asks for now; a new "isDefeat" trigger starts the defeat, and a parameter
/// turned on later ends it.
[[nodiscard]] AvatarPose ChoosePose(const engine::Animator& animator, AvatarState& state);

/// Moves the blend weights toward `pose` over `dt` seconds.
void BlendToward(AvatarState& state, AvatarPose pose, float dt);

inline constexpr float kFigureHeight = 1.45f;  ///< feet to the top of the head, at scale 1

/// The parts of a figure posed by the state's weights at `time`, under `world`.
void AppendFigure(const engine::Mat4& world, const AvatarState& state, float time, engine::Color shirt,
                  std::vector<MeshInstance>& out);

/// The figures of a scene's animators, each with its own remembered state.
class AvatarRig {
public:
    /// Poses the animator's figure for this frame (scene time `time`, frame number `frame`).
    void Append(const engine::Animator& animator, engine::Color shirt, double time, uint64_t frame,
                std::vector<MeshInstance>& out);
    /// Forgets the figures not drawn since `frame` (their objects are gone).
    void Forget(uint64_t frame);

private:
    std::unordered_map<const engine::Animator*, AvatarState> states_;
};

}  // namespace frontend
