// The bot thinks, then acts: it picks what to do, waits its thinking time, looks at the screen again and
// only then touches it, so a view that appeared in the meantime is never touched by mistake. Touches are
// kept with their game time and handed to the pointer router in the frame they fall due.
//
// After a word it waits for the verdict and the commit (one box a letter), as a player watches the
// boxes come in before spelling on; the pad takes no letters in that time anyway.
#include "tools/autoplay/AutoplayBot.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "game/core/Letters.h"
#include "game/core/LevelManager.h"
#include "game/core/Tags.h"
#include "game/input/PadDots.h"
#include "game/input/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tools {

namespace {

// A person's finger rests longer on a control than a script's tap (game::kTapSeconds) does.
constexpr double kFingerTapSeconds = 0.08;                                        // finger down to finger up
constexpr double kVerdictSeconds = game::PlayerController::kFeedbackSeconds;      // the word shows green or red
constexpr double kCommitPerLetter = game::PlayerController::kKeyIntervalSeconds;  // one box a letter
constexpr double kVerdictMargin = 0.1;      // a glance to see the pad is free again
constexpr double kLookAgainSeconds = 0.25;  // nothing to do: look again a little later
constexpr double kControlSeconds = 1.0;     // a pressed control had this long to change the screen
constexpr int kMissTries = 32;
constexpr size_t kLongestMiss = 6;

engine::PointerInput::Kind ToInput(game::PointerStep::Kind k) {
    switch (k) {
        case game::PointerStep::Kind::Down: return engine::PointerInput::Kind::Down;
        case game::PointerStep::Kind::Move: return engine::PointerInput::Kind::Move;
        case game::PointerStep::Kind::Up: break;
    }
    return engine::PointerInput::Kind::Up;
}

bool Showing(const engine::Ref<engine::GameObject>& view) {
    const engine::GameObject* o = view.Get();
    return o && o->activeSelf();
}

}  // namespace

std::optional<AutoplayPace> PaceNamed(std::string_view name) {
    if (name == "quick") return AutoplayPace{0.4, 0.12};
    if (name == "average") return AutoplayPace{1.2, 0.25};
    if (name == "eager") return AutoplayPace{1.2, 0.25, true};
    if (name == "slow") return AutoplayPace{2.5, 0.45};
    if (name == "first-timer")
        return AutoplayPace{.thinkSeconds = 0.7,
                            .eager = true,
                            .thinkSpread = 0.3,
                            .wordSeconds = 0.6,
                            .wordSpread = 0.4,
                            .thinksFromLift = true,
                            .missRate = 0.12};
    return std::nullopt;
}

AutoplayBot::AutoplayBot(const std::string& words, AutoplaySettings settings)
    : settings_(settings), random_(settings.seed) {
    if (settings_.missRate < 0) settings_.missRate = settings_.pace.missRate;
    SetWords(words);
}

void AutoplayBot::SetWords(const std::string& words) {
    list_.clear();
    game::LevelManager::SplitWords(words, list_);
    listed_ = {list_.begin(), list_.end()};
    Unuse();
}

void AutoplayBot::Unuse() {
    remaining_.clear();
    for (const std::string& w : list_)
        if (!w.empty() && std::find(remaining_.begin(), remaining_.end(), w) == remaining_.end())
            remaining_.push_back(w);
}

void AutoplayBot::StartOver(const game::LevelScene& screen) {
    timeline_.clear();
    plan_.reset();
    nextLookAt_ = 0;
    liftedAt_ = -1;
    Unuse();
    missed_.clear();
    attempts_.clear();  // a bot that plays level after level keeps only this scene's words
    screen_ = screen;
}

void AutoplayBot::Tick(engine::Runtime& runtime, const game::LevelScene& screen) {
    engine::Scene* scene = runtime.scene();
    if (!scene) return;
    if (runtime.scenesOpened() != scenesSeen_) {
        scenesSeen_ = runtime.scenesOpened();
        StartOver(screen);
    }
    const double now = runtime.time();
    while (!timeline_.empty() && timeline_.front().at <= now) {
        runtime.pointer().Queue(timeline_.front().input);
        timeline_.pop_front();
    }
    if (!timeline_.empty() || now < nextLookAt_) return;
    const Screen seen = Look();
    if (plan_)
        Carry(now, seen);
    else
        Decide(*scene, now, seen);
}

AutoplayBot::Screen AutoplayBot::Look() const {
    if (Showing(screen_.winView)) return Screen::Won;
    if (Showing(screen_.loseView)) return Screen::Lost;
    if (Showing(screen_.mainMenuView)) return Screen::Menu;
    return screen_.mainMenuView ? Screen::Playing : Screen::None;
}

void AutoplayBot::Decide(const engine::Scene& scene, double now, Screen screen) {
    nextLookAt_ = now + kLookAgainSeconds;
    switch (screen) {
        case Screen::Menu: {
            const engine::Screen& s = scene.screen();
            Tap({s.width * 0.5f, s.height * 0.5f}, now);
            nextLookAt_ = now + kFingerTapSeconds + kControlSeconds;
            return;
        }
        case Screen::Won:
        case Screen::Lost:
            if (settings_.pressRestart) plan_ = Plan{Plan::Kind::PressRestart, {}, false, now + Think()};
            break;
        case Screen::Playing: {
            if (remaining_.empty()) return;
            if (settings_.watchTrack && !settings_.pace.eager && !TrackNeedsWord(scene)) return;
            std::optional<std::string> miss;
            if (settings_.missRate > 0 && random_.Range(0.0f, 1.0f) < settings_.missRate) miss = Miss();
            // The pad is free now; a pace that thinks from the lift may have done its thinking already.
            const double thought = Think();
            const double at =
                settings_.pace.thinksFromLift && liftedAt_ >= 0 ? std::max(now, liftedAt_ + thought) : now + thought;
            if (miss)
                plan_ = Plan{Plan::Kind::Word, std::move(*miss), true, at};
            else if (std::optional<std::string> word = NextWord())
                plan_ = Plan{Plan::Kind::Word, std::move(*word), false, at};
            break;
        }
        case Screen::None: break;
    }
    if (plan_) nextLookAt_ = plan_->at;
}

void AutoplayBot::Carry(double now, Screen screen) {
    Plan plan = std::move(*plan_);
    plan_.reset();
    nextLookAt_ = now;
    if (plan.kind == Plan::Kind::PressRestart) {
        if (std::optional<engine::Vec2> control = RestartControl(screen)) {
            Tap(*control, now);
            nextLookAt_ = now + kFingerTapSeconds + kControlSeconds;
        }
        return;
    }
    if (screen != Screen::Playing) {
        if (!plan.miss) remaining_.push_back(std::move(plan.word));  // not spelled: still to do
        return;
    }
    const auto gesture = Slide(game::VisibleLetterDots(screen_.padDots), plan.word);
    if (!gesture) return;  // the pad cannot spell it (or is hidden): the word is given up
    for (const game::PointerStep& step : *gesture)
        timeline_.push_back({now + step.at, {ToInput(step.kind), kFingerId, step.screen}});
    const double upAt = now + gesture->back().at;
    liftedAt_ = upAt;
    const double letters = static_cast<double>(game::SplitLetters(plan.word).size());
    nextLookAt_ = upAt + kVerdictSeconds + kCommitPerLetter * letters + kVerdictMargin;
    attempts_.push_back({std::move(plan.word), plan.miss, now, upAt});
}

double AutoplayBot::Think() {
    const AutoplayPace& pace = settings_.pace;
    return pace.thinkSpread > 0 ? pace.thinkSeconds + random_.Range(0.0f, static_cast<float>(pace.thinkSpread))
                                : pace.thinkSeconds;
}

std::optional<std::vector<game::PointerStep>> AutoplayBot::Slide(const std::vector<game::PadDot>& dots,
                                                                 const std::string& word) {
    const AutoplayPace& pace = settings_.pace;
    if (pace.wordSeconds <= 0) return game::SpellGesture(dots, word, pace.secondsPerLetter);
    const double seconds = pace.wordSeconds + random_.Range(0.0f, static_cast<float>(pace.wordSpread));
    // Slid at one second a letter, then timed to last the word's drawn time.
    auto gesture = game::SpellGesture(dots, word, 1);
    if (!gesture || gesture->back().at <= 0) return gesture;
    const double scale = seconds / gesture->back().at;
    for (game::PointerStep& step : *gesture) step.at *= scale;
    return gesture;
}

void AutoplayBot::Tap(engine::Vec2 at, double when) {
    timeline_.push_back({when, {engine::PointerInput::Kind::Down, kFingerId, at}});
    timeline_.push_back({when + kFingerTapSeconds, {engine::PointerInput::Kind::Up, kFingerId, at}});
}

std::optional<std::string> AutoplayBot::NextWord() {
    if (remaining_.empty()) return std::nullopt;
    const int i = random_.Range(0, static_cast<int>(remaining_.size()));
    std::string word = std::move(remaining_[i]);
    remaining_.erase(remaining_.begin() + i);
    return word;
}

std::optional<std::string> AutoplayBot::Miss() {
    const std::vector<game::PadDot> dots = game::VisibleLetterDots(screen_.padDots);
    if (dots.empty()) return std::nullopt;
    std::vector<size_t> order(dots.size());
    for (int tries = 0; tries < kMissTries; ++tries) {
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        const size_t longest = std::min(dots.size(), kLongestMiss);
        const size_t length = static_cast<size_t>(random_.Range(longest > 1 ? 2 : 1, static_cast<int>(longest) + 1));
        std::string word;
        for (size_t k = 0; k < length; ++k) {
            const size_t pick = k + static_cast<size_t>(random_.Range(0, static_cast<int>(order.size() - k)));
            std::swap(order[k], order[pick]);
            word += dots[order[k]].letter;
        }
        if (!listed_.count(word) && missed_.insert(word).second) return word;
    }
    return std::nullopt;  // every scramble tried is a list word or was tried before
}

bool AutoplayBot::TrackNeedsWord(const engine::Scene& scene) {
    // The player's stack is the column of "BOX" boxes riding under one runner; obstacles show how many
    // boxes they take by their height.
    const engine::GameObject* runner = nullptr;
    int stack = 0;
    for (const engine::GameObject* box : scene.FindObjectsWithTag(game::kBoxTag))
        if (box->parent() && (!runner || box->parent() == runner)) {
            runner = box->parent();
            ++stack;
        }
    if (!runner) return true;
    const engine::Vec3 at = runner->Position();
    float nearest = 1e9f;
    int height = -1;
    for (const engine::GameObject* o : scene.FindObjectsWithTag(game::kObstacleTag)) {
        const engine::Vec3 p = o->Position();
        const auto* shape = o->GetComponent<engine::MeshRenderer>();
        if (!shape || std::fabs(p.x - at.x) > 1.5f || p.z < at.z || p.z - at.z >= nearest) continue;
        nearest = p.z - at.z;
        height = static_cast<int>(std::lround(shape->size.y * o->localScale().y));
    }
    return stack <= height;
}

std::optional<engine::Vec2> AutoplayBot::RestartControl(Screen screen) const {
    // The win view's control leads on to the next level, the lose view's plays the level again.
    const engine::GameObject* control = screen == Screen::Won    ? screen_.nextControl.Get()
                                        : screen == Screen::Lost ? screen_.restartControl.Get()
                                                                 : nullptr;
    const auto* rt = control ? control->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !control->activeSelf()) return std::nullopt;
    return rt->ScreenCentre();
}

}  // namespace tools
