// The camera looks down the track at a fixed pitch. A screen row r (from the top) sees along the ray
// that falls atan((2r − 1)·tan(fov/2)) below the view's centre, so the feet and the head rows give
// two rays from the camera to the runner's vertical: their slopes fix the distance behind and the
// height. The pitch is then found by bisection so that the ground ahead lands on its row (a steeper
// pitch lifts the ground ahead up the screen).
#include "game/camera/RaceFraming.h"

#include "engine/core/math.h"
#include "game/core/Letters.h"
#include "game/core/LevelManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kXTowardAI = 0.3f;  ///< share of the way from the player's lane to the AI's
constexpr float kMinPitch = 15, kMaxPitch = 75;

/// Slope (down per unit forward) of the ray through screen row `fromTop` at `pitch` degrees.
float RaySlope(float fromTop, float pitch, float fieldOfView) {
    const float halfTan = std::tan(fieldOfView * 0.5f * engine::kDegToRad);
    return std::tan(pitch * engine::kDegToRad + std::atan((2 * fromTop - 1) * halfTan));
}

RaceFraming Solve(float pitch, float feet, float head, const RaceFramingTargets& t, float fieldOfView) {
    RaceFraming f;
    f.pitch = pitch;
    f.fieldOfView = fieldOfView;
    const float feetSlope = RaySlope(t.feetFromTop, pitch, fieldOfView);
    const float distance = (head - feet) / (feetSlope - RaySlope(t.headFromTop, pitch, fieldOfView));
    f.behind = -distance;
    f.height = feet + distance * feetSlope;
    return f;
}

/// Screen row (from the top) of the ground `ahead` units in front of the runner.
float AheadRow(const RaceFraming& f, float ahead) {
    const float below = std::atan(f.height / (ahead - f.behind)) - f.pitch * engine::kDegToRad;
    return 0.5f + 0.5f * std::tan(below) / std::tan(f.fieldOfView * 0.5f * engine::kDegToRad);
}

}  // namespace

int TallestStack(const LevelData& level) {
    int need = 0;
    for (const ObstacleData& o : level.player.obstacles) need = std::max(need, o.nbrboxes);
    for (const DiamondData& d : level.player.diamonds) need = std::max(need, static_cast<int>(std::ceil(d.y)));
    size_t longest = 0;
    std::vector<std::string> words;
    LevelManager::SplitWords(level.words, words);
    for (const std::string& w : words) longest = std::max(longest, SplitLetters(w).size());
    return need + static_cast<int>(longest);
}

RaceFraming FrameRace(const LevelData& level, int tallestStack, const RaceFramingTargets& targets) {
    const float fieldOfView = RaceFraming{}.fieldOfView;
    const float feet = kAvatarStandHeight;
    const float head = static_cast<float>(tallestStack) + kAvatarStandHeight + kAvatarFigureHeight;
    float lo = kMinPitch, hi = kMaxPitch;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        // The ground ahead still below its row: pitch down further.
        if (AheadRow(Solve(mid, feet, head, targets, fieldOfView), targets.lookAhead) > targets.aheadFromTop)
            lo = mid;
        else
            hi = mid;
    }
    RaceFraming f = Solve(0.5f * (lo + hi), feet, head, targets, fieldOfView);
    f.x = level.player.x + (level.ai.x - level.player.x) * kXTowardAI;
    return f;
}

}  // namespace game
