// A bot that plays a level the way a person does: it looks at the screen and touches it.
//
// Each frame it sees what a player sees — the letter dots of the pad and whether the menu, win or lose
// view is showing — and nothing else of the game. It taps the menu to start, then spells the level's
// words one at a time at a human pace, now and then a miss, and waits for each verdict and commit to
// pass before the next word.
#pragma once

#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer.h"
#include "game/input/PadDots.h"
#include "game/level/LevelScene.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace tools {

/// How fast the bot plays, in game seconds, and how keen it is to spell.
struct AutoplayPace {
    double thinkSeconds = 0;      ///< before each word (and before pressing a control)
    double secondsPerLetter = 0;  ///< sliding from one dot to the next
    /// Spells a new word as soon as the pad is free, as a first-time player does, whatever the track
    /// needs (and however tall the stack grows).
    bool eager = false;
    double thinkSpread = 0;  ///< each thinking time is drawn from thinkSeconds to thinkSeconds + this
    /// Above 0: a whole word's slide, whatever its length, is drawn from this to this + wordSpread
    /// (instead of secondsPerLetter a letter).
    double wordSeconds = 0;
    double wordSpread = 0;
    /// The thinking before a word runs from the last word's lift, while the pad is still busy with it;
    /// the word begins once both the thinking is over and the pad is free again.
    bool thinksFromLift = false;
    double missRate = 0;  ///< the pace's own share of misses, when the run asks for none
};

/// The presets "quick" (the default), "average", "eager" (the average's times, spelling whenever the
/// pad is free), "slow" and "first-timer" (a new player's: 0.6–1 s a word, 0.7–1 s from a lift to
/// the next word, a new word whenever the pad is free, a miss now and then); nothing for another name.
[[nodiscard]] std::optional<AutoplayPace> PaceNamed(std::string_view name);

struct AutoplaySettings {
    AutoplayPace pace = *PaceNamed("quick");
    /// 0..1: share of words that are misses (spellable on the pad, not on the list, never repeated);
    /// once the pad allows no new miss the bot spells list words only. Below 0: the pace's own.
    double missRate = 0;
    bool pressRestart = false;  ///< press the restart control of the win or lose view (soak runs)
    uint64_t seed = 1;
    /// Spell only when the track asks for it: when the stack seen under the runner is not higher than
    /// the next obstacle seen ahead, or there is no stack. Off (or an eager pace): spell word after word.
    bool watchTrack = true;
};

class AutoplayBot {
public:
    /// `words` is the level's word string, comma separated, as the level gives it.
    AutoplayBot(const std::string& words, AutoplaySettings settings);

    /// A new level's words (give them when the level's scene opens); the words used so far are forgotten.
    void SetWords(const std::string& words);

    /// Looks at the runtime's scene, whose views, controls and dots are `screen`, and queues the
    /// pointer input due by the runtime's time into its pointer router. Call once before every frame.
    /// A newly opened scene starts the bot over: it takes that scene's `screen`, taps the menu again
    /// and may use every word again.
    void Tick(engine::Runtime& runtime, const game::LevelScene& screen);

    /// One word the bot has spelled (or begun to) in this scene: what, whether a miss, and when the
    /// finger went down and came up, in game time.
    struct Attempt {
        std::string word;
        bool miss = false;
        double downAt = 0;
        double upAt = 0;
    };
    [[nodiscard]] const std::vector<Attempt>& attempts() const { return attempts_; }
    /// Every list word of this scene has been spelled (or cannot be) and no touch is pending.
    [[nodiscard]] bool OutOfWords() const { return remaining_.empty() && timeline_.empty() && !plan_; }
    [[nodiscard]] const AutoplaySettings& settings() const { return settings_; }

    static constexpr int kFingerId = 1;  ///< the bot touches with one finger

private:
    struct Timed {
        double at;
        engine::PointerInput input;
    };
    /// What the bot will do once its thinking time is over.
    struct Plan {
        enum class Kind { Word, PressRestart };
        Kind kind;
        std::string word;
        bool miss = false;
        double at = 0;
    };
    enum class Screen { None, Menu, Playing, Won, Lost };

    void StartOver(const game::LevelScene& screen);
    /// Every distinct, non-empty list word is still to be spelled.
    void Unuse();
    [[nodiscard]] Screen Look() const;
    void Decide(const engine::Scene& scene, double now, Screen screen);
    /// Carries out the plan whose thinking time is over, if the screen still allows it.
    void Carry(double now, Screen screen);
    void Tap(engine::Vec2 at, double when);
    [[nodiscard]] std::optional<std::string> NextWord();
    [[nodiscard]] std::optional<std::string> Miss();
    [[nodiscard]] std::optional<engine::Vec2> RestartControl(Screen screen) const;
    /// A thinking time of the pace.
    [[nodiscard]] double Think();
    /// The slide that spells `word` on `dots` at the pace; none when the pad cannot spell it.
    [[nodiscard]] std::optional<std::vector<game::PointerStep>> Slide(const std::vector<game::PadDot>& dots,
                                                                      const std::string& word);
    /// What a player reads off the track: is the letter stack too low for what comes next?
    [[nodiscard]] static bool TrackNeedsWord(const engine::Scene& scene);

    AutoplaySettings settings_;
    engine::Random random_;
    std::vector<std::string> list_;           ///< the level's words, in order
    std::unordered_set<std::string> listed_;  ///< the same, for the miss test
    std::vector<std::string> remaining_;      ///< list words not spelled yet in this scene
    std::unordered_set<std::string> missed_;  ///< misses spelled in this scene: a person does not repeat one
    std::deque<Timed> timeline_;              ///< touches not yet handed to the router
    std::optional<Plan> plan_;
    double nextLookAt_ = 0;
    double liftedAt_ = -1;  ///< when the last word's finger came up; below 0: none in this scene
    int scenesSeen_ = -1;
    game::LevelScene screen_;  ///< what the bot sees of the scene it plays
    std::vector<Attempt> attempts_;
};

}  // namespace tools
