// A dot's centre is the middle of its rectangle's world corners; its letter is its first child's label.
#include "game/input/PadDots.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace game {

std::vector<PadDot> VisibleLetterDots(const engine::Scene& scene) {
    std::vector<PadDot> out;
    for (engine::GameObject* o : scene.FindObjectsWithTag("LETTER")) {
        auto* rt = o->GetComponent<engine::RectTransform>();
        if (!rt || o->children().empty()) continue;
        auto* label = o->children()[0]->GetComponent<engine::Text>();
        if (!label) continue;
        engine::Vec3 c[4];
        rt->GetWorldCorners(c);
        out.push_back({label->text, {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f}});
    }
    return out;
}

std::vector<std::string> SplitLetters(const std::string& word) {
    std::vector<std::string> out;
    for (unsigned char ch : word) {
        if ((ch & 0xC0) != 0x80 || out.empty())
            out.emplace_back(1, static_cast<char>(ch));
        else
            out.back().push_back(static_cast<char>(ch));
    }
    return out;
}

std::optional<std::vector<PointerStep>> SpellGesture(const std::vector<PadDot>& dots, const std::string& word,
                                                     double secondsPerLetter, int stepsPerLetter) {
    std::vector<bool> used(dots.size(), false);
    std::vector<engine::Vec2> path;
    for (const std::string& letter : SplitLetters(word)) {
        bool found = false;
        for (size_t i = 0; i < dots.size() && !found; ++i)
            if (!used[i] && dots[i].letter == letter) {
                used[i] = true;
                path.push_back(dots[i].screen);
                found = true;
            }
        if (!found) return std::nullopt;
    }
    if (path.empty()) return std::nullopt;
    std::vector<PointerStep> steps;
    double t = 0;
    steps.push_back({PointerStep::Kind::Down, path[0], t});
    const int n = stepsPerLetter < 1 ? 1 : stepsPerLetter;
    for (size_t k = 1; k < path.size(); ++k)
        for (int s = 1; s <= n; ++s) {
            t += secondsPerLetter / n;
            steps.push_back({PointerStep::Kind::Move, path[k - 1] + (path[k] - path[k - 1]) * (float(s) / n), t});
        }
    // A one-letter word is a tap: no move, so no drag.
    t += path.size() > 1 ? secondsPerLetter / n : 0.05;
    steps.push_back({PointerStep::Kind::Up, path.back(), t});
    return steps;
}

}  // namespace game
