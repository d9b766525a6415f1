// A command is due in the first frame whose time reaches it (within a rounding margin, so that a
// recorded time lands in the frame it was recorded in).
#include "app/ScriptPlayer.h"

#include "game/input/PadDots.h"

#include <algorithm>

namespace app {

namespace {
constexpr double kDue = 1e-7;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, std::string file, bool setsScreen)
    : commands_(std::move(commands)), file_(std::move(file)), setsScreen_(setsScreen) {}

void ScriptPlayer::Queue(double at, engine::PointerInput::Kind kind, engine::Vec2 bottomLeft) {
    pending_.push_back({at, {kind, 0, bottomLeft}});
}

Result<> ScriptPlayer::Run(const ScriptCommand& c, engine::Runtime& runtime, const game::LevelScene& level) {
    // Flipped in double precision, as the recorder flipped it, so a recorded point comes back exactly.
    const double height = runtime.screen().height;
    const engine::Vec2 p{static_cast<float>(c.x), static_cast<float>(height - c.y)};
    using K = engine::PointerInput::Kind;
    switch (c.kind) {
        case ScriptCommand::Kind::Down: Queue(c.at, K::Down, p); break;
        case ScriptCommand::Kind::Move: Queue(c.at, K::Move, p); break;
        case ScriptCommand::Kind::Up: Queue(c.at, K::Up, p); break;
        case ScriptCommand::Kind::Tap:
            Queue(c.at, K::Down, p);
            Queue(c.at + game::kTapSeconds, K::Up, p);
            break;
        case ScriptCommand::Kind::Key: runtime.QueueKey(c.text); break;
        case ScriptCommand::Kind::Screen:
            if (setsScreen_) runtime.SetScreen({static_cast<int>(c.x), static_cast<int>(c.y)});
            break;
        case ScriptCommand::Kind::Word: {
            const auto dots = game::VisibleLetterDots(level.padDots);
            const auto steps = game::SpellGesture(dots, c.text, 0.15);
            if (!steps)
                return Failure{file_ + " line " + std::to_string(c.line) + ": the pad cannot spell \"" + c.text + "\""};
            for (const auto& s : *steps) {
                const K kind = s.kind == game::PointerStep::Kind::Down   ? K::Down
                               : s.kind == game::PointerStep::Kind::Move ? K::Move
                                                                         : K::Up;
                Queue(c.at + s.at, kind, s.screen);
            }
            break;
        }
    }
    return Done();
}

Result<> ScriptPlayer::Play(double t, engine::Runtime& runtime, const game::LevelScene& level) {
    Result<> played = Done();
    while (played && next_ < commands_.size() && commands_[next_].at <= t + kDue)
        played = Run(commands_[next_++], runtime, level);
    // Pointer input in time order; what is due goes to the router for this frame.
    size_t kept = 0;
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const PendingPointer& a, const PendingPointer& b) { return a.at < b.at; });
    for (auto& p : pending_) {
        if (p.at <= t + kDue)
            runtime.pointer().Queue(p.input);
        else
            pending_[kept++] = p;
    }
    pending_.resize(kept);
    return played;
}

}  // namespace app
