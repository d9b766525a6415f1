// A dot's centre is the middle of its rectangle's world corners; its letter is its first child's label.
//
// The pointer system looks for dots only where a move lands, so a slide is safe when none of its
// moves lands on a dot that is not spelled yet (landing on an already spelled dot adds nothing).
// On a crowded pad a straight slide may land on a dot between two letters; it then goes round
// through a point beside the straight line, tried ever farther out on either side.
#include "game/input/PadDots.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/Letters.h"

#include <algorithm>
#include <cmath>

namespace game {

std::vector<PadDot> VisibleLetterDots(const std::vector<engine::Ref<engine::GameObject>>& dots) {
    std::vector<PadDot> out;
    for (const engine::Ref<engine::GameObject>& dot : dots) {
        const engine::GameObject* o = dot.Get();
        if (!o || !o->activeInHierarchy() || o->IsDestroyPending()) continue;
        auto* rt = o->GetComponent<engine::RectTransform>();
        if (!rt || o->children().empty()) continue;
        auto* label = o->children()[0]->GetComponent<engine::Text>();
        if (!label) continue;
        engine::Vec3 c[4];
        rt->GetWorldCorners(c);
        const auto* image = o->GetComponent<engine::Image>();
        out.push_back({label->text,
                       rt->ScreenCentre(),
                       {std::abs(c[2].x - c[0].x) * 0.5f, std::abs(c[2].y - c[0].y) * 0.5f},
                       image ? image->shape : engine::ImageShape::Rectangle});
    }
    return out;
}

namespace {

constexpr int kDetourTries = 8;
constexpr float kEdgeMarginPx = 1;  // a move on a dot's very edge still counts as on it

/// `n` evenly spaced moves from `a` (excluded) to `b` (included), appended to `out`.
void Leg(engine::Vec2 a, engine::Vec2 b, int n, std::vector<engine::Vec2>& out) {
    for (int s = 1; s <= n; ++s) out.push_back(a + (b - a) * (float(s) / n));
}

/// Whether a move lands on a dot other than `target` that is not spelled yet.
bool Strays(const std::vector<engine::Vec2>& moves, const std::vector<PadDot>& dots, const std::vector<bool>& spelled,
            size_t target) {
    for (const engine::Vec2& m : moves)
        for (size_t i = 0; i < dots.size(); ++i)
            if (i != target && !spelled[i] && dots[i].Takes(m, kEdgeMarginPx)) return true;
    return false;
}

/// The moves of the slide from dot `from` to dot `to`: straight when that is safe, else round.
std::vector<engine::Vec2> SlideMoves(const std::vector<PadDot>& dots, const std::vector<bool>& spelled, size_t from,
                                     size_t to, int n) {
    const engine::Vec2 a = dots[from].screen, b = dots[to].screen;
    std::vector<engine::Vec2> moves;
    Leg(a, b, n, moves);
    if (!Strays(moves, dots, spelled, to)) return moves;
    const engine::Vec2 d = b - a;
    const float length = d.Length();
    if (length <= 0) return moves;
    const engine::Vec2 side{-d.y / length, d.x / length};
    float reach = 0;
    for (const PadDot& dot : dots) reach = std::max({reach, dot.halfSize.x, dot.halfSize.y});
    const engine::Vec2 middle = a + d * 0.5f;
    for (int k = 1; k <= kDetourTries; ++k)
        for (const float sign : {1.0f, -1.0f}) {
            const engine::Vec2 via = middle + side * (sign * reach * float(k));
            std::vector<engine::Vec2> round;
            Leg(a, via, n, round);
            Leg(via, b, n, round);
            if (!Strays(round, dots, spelled, to)) return round;
        }
    return moves;  // no way round found: the straight slide is the best there is
}

}  // namespace

std::optional<std::vector<PointerStep>> SpellGesture(const std::vector<PadDot>& dots, const std::string& word,
                                                     double secondsPerLetter, int stepsPerLetter) {
    std::vector<bool> used(dots.size(), false);
    std::vector<size_t> path;
    for (const std::string& letter : SplitLetters(word)) {
        bool found = false;
        for (size_t i = 0; i < dots.size() && !found; ++i)
            if (!used[i] && dots[i].letter == letter) {
                used[i] = true;
                path.push_back(i);
                found = true;
            }
        if (!found) return std::nullopt;
    }
    if (path.empty()) return std::nullopt;
    std::vector<PointerStep> steps;
    double t = 0;
    steps.push_back({PointerStep::Kind::Down, dots[path[0]].screen, t});
    const int n = stepsPerLetter < 1 ? 1 : stepsPerLetter;
    std::vector<bool> spelled(dots.size(), false);
    for (size_t k = 1; k < path.size(); ++k) {
        spelled[path[k - 1]] = true;
        const std::vector<engine::Vec2> moves = SlideMoves(dots, spelled, path[k - 1], path[k], n);
        for (const engine::Vec2& m : moves) {
            t += secondsPerLetter / double(moves.size());
            steps.push_back({PointerStep::Kind::Move, m, t});
        }
    }
    // A one-letter word is a tap: no move, so no drag.
    t += path.size() > 1 ? secondsPerLetter / n : kTapSeconds;
    steps.push_back({PointerStep::Kind::Up, dots[path.back()].screen, t});
    return steps;
}

}  // namespace game
