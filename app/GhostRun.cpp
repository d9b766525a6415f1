// The race is taken from the frame of the first tap to the frame its level is decided (won or, with
// no rival left to lose to, never), within the headless cap on one scene; the frames of a pause are
// none of the race's, as they are none of the game clock's.
#include "app/GhostRun.h"

#include "app/Options.h"
#include "app/ScriptPlayer.h"
#include "engine/scene/object.h"
#include "engine/services/analytics.h"
#include "engine/store/progress_store.h"
#include "game/core/EventManager.h"
#include "game/core/InputManager.h"
#include "game/core/LevelChoice.h"
#include "game/core/Progress.h"
#include "game/ghost/GhostScene.h"
#include "game/level/GameScenes.h"
#include "game/runner/Box.h"
#include "game/runner/Player.h"
#include "game/runner/StackManager.h"

#include <optional>

namespace app {
namespace {

/// Listens to the player's stack on the bus while the record plays.
class Capture {
public:
    // The events belong to the class, not to an object, so they outlast this one: each handler
    // registered here needs its Remove in the destructor, or a later event would call into a dead
    // Capture.
    Capture() {
        using E = game::EventManager;
        E::OnGameStart.Register<&Capture::Started>(this);
        E::OnCheckWord.Register<&Capture::Checked>(this);
        E::OnNewInputKey.Register<&Capture::Key>(this);
        E::OnMovePlayer.Register<&Capture::Moved>(this);
        E::OnBoxDropped.Register<&Capture::Dropped>(this);
        E::OnLevelEnd.Register<&Capture::Finished>(this);
        E::OnLevelSuccess.Register<&Capture::Decided>(this);
        E::OnLevelFail.Register<&Capture::Decided>(this);
    }
    ~Capture() {
        using E = game::EventManager;
        E::OnGameStart.Remove<&Capture::Started>(this);
        E::OnCheckWord.Remove<&Capture::Checked>(this);
        E::OnNewInputKey.Remove<&Capture::Key>(this);
        E::OnMovePlayer.Remove<&Capture::Moved>(this);
        E::OnBoxDropped.Remove<&Capture::Dropped>(this);
        E::OnLevelEnd.Remove<&Capture::Finished>(this);
        E::OnLevelSuccess.Remove<&Capture::Decided>(this);
        E::OnLevelFail.Remove<&Capture::Decided>(this);
    }
    // A copy would never have registered, yet its destructor would still remove handlers.
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Must be set before the first OnGameStart, since Started reads the frame through it.
    engine::Runtime* runtime = nullptr;
    game::GhostRace race;
    // The runtime's frame at the first OnGameStart; while it is empty, no event is noted and no
    // frame is taken.
    std::optional<int64_t> startFrame;
    bool decided = false;
    std::string word;  ///< the word being committed
    // A checked word stays in `word` until the next letter, which clears it first: after CAT is
    // checked, D gives "D" and not "CATD".
    bool newWord = true;

private:
    // Counts from the start, so runtime frame 150 of a race begun at 120 is 30. Callers check
    // `startFrame` first.
    [[nodiscard]] int64_t Frame() const { return runtime->frame() - *startFrame; }
    void Note(const char* event, std::string key = {}) {
        if (startFrame) race.events.push_back({Frame(), event, std::move(key)});
    }
    void Started() {
        if (!startFrame) startFrame = runtime->frame();
    }
    void Checked() { newWord = true; }
    void Key() {
        const std::string key =
            game::InputManager::Instance() ? game::InputManager::Instance()->GetCurrentKey() : std::string();
        if (key == "BACK") {
            if (!word.empty()) word.pop_back();
        } else {
            if (newWord) word.clear();
            newWord = false;
            word += key;
        }
        Note("OnNewInputKey", key);
    }
    void Moved() { Note("OnMovePlayer"); }
    void Dropped() { Note("OnBoxDropped"); }
    void Finished() {
        // A negative `finishFrame` means not finished yet; a repeated OnLevelEnd is noted but
        // leaves the first frame standing.
        if (startFrame && race.finishFrame < 0) race.finishFrame = Frame();
        Note("OnLevelEnd");
    }
    void Decided() { decided = true; }
};

/// Where the player's runner, figure and boxes stand now.
void TakeFrame(Capture& capture, const game::LevelScene& level, float laneX) {
    game::GhostRace& race = capture.race;
    game::GhostFrame frame;
    // Positions are kept relative to the player's lane, so a runner at x 3 in a lane at x 3 is
    // stored at 0.
    const engine::Vec3 lane{laneX, 0, 0};
    if (const engine::GameObject* runner = level.playerRunner.Get()) {
        frame.runner = runner->Position() - lane;
        const auto* figure = runner->GetComponentInChildren<game::Player>();
        frame.avatar = (figure ? figure->gameObject().Position() : runner->Position()) - lane;
    }
    // The boxes of all frames share one list and a frame keeps its slice: with 40 boxes stored and
    // 3 in the stack, `firstBox` is 40 and `boxCount` 3. The start must be read before the boxes
    // are added.
    frame.firstBox = static_cast<uint32_t>(race.boxes.size());
    if (const auto* stack = game::StackManager::Instance())
        for (const auto& ref : stack->boxList)
            if (const game::Box* box = ref.Get()) {
                const engine::TextMesh* letter = box->backLetterText.Get();
                race.boxes.push_back({box->gameObject().Position() - lane, letter ? letter->text : std::string()});
            }
    frame.boxCount = static_cast<uint32_t>(race.boxes.size()) - frame.firstBox;
    if (!capture.word.empty()) {
        // Unchanged words share an entry: frames showing C, CA, CA, CAT store three words and the
        // indexes 0, 1, 1, 2.
        if (race.words.empty() || race.words.back() != capture.word) race.words.push_back(capture.word);
        frame.word = static_cast<int32_t>(race.words.size()) - 1;
    }
    race.frames.push_back(frame);
}

}  // namespace

// Plays the record's input through a runtime of its own, with the recorded seed, screen and dt,
// and collects the race through Capture's events and a TakeFrame after each step.
// `record.recorded` must be set, as ParseGhostRecord ensures.
Result<game::GhostRace> RunGhostRace(const Script& record, const std::vector<game::LevelData>& levels) {
    const RecordedGame& game = *record.recorded;
    engine::ProgressStore store;  // in memory: the ghost's race stores nothing
    // A progress of 0 counts as none recorded, and the level itself is stored instead.
    store.SetInt(game::kCurrentLevelKey.name, game.progress ? game.progress : game.level);
    engine::AnalyticsFanout noReports;
    // The runtime is handed pointers to the store and the reports, so both are declared before it
    // and destroyed after it.
    engine::Runtime runtime({&store, &noReports, nullptr, nullptr}, game.seed, game.scenes);
    runtime.SetScreen({game.screenWidth, game.screenHeight});
    game::LevelScene level;
    game::RegisterGameScenes(runtime, levels, [&level](const game::LevelScene& built) {
        level = built;
        game::SwitchOffAI(built);
    });
    // Declared after the runtime, so its handlers are removed before the runtime is torn down.
    Capture capture;
    capture.runtime = &runtime;
    capture.race.dt = game.dt;
    const game::LevelData* played = game::FindLevel(levels, game.id());
    if (!played)
        return Failure{"the rival's record is a run of " + game::LevelName(game.id()) +
                       ", which this game does not have"};
    const float laneX = played->player.x;
    runtime.LoadScene(game::LevelSceneName(game.id()));
    ScriptPlayer input(record.commands, "the rival's record", true);
    while (!capture.decided && runtime.time() < kHeadlessCapSeconds) {
        // Input due at the current time goes in before the step that plays it.
        if (auto played = input.Play(runtime.time(), runtime, level); !played) return played.failure();
        const int64_t frame = runtime.frame();
        runtime.Step(game.dt);
        // A paused frame is no frame of the race (its clock stood still); a record left paused ends there.
        if (runtime.frame() == frame) {
            // With the clock standing still the time cap cannot end the loop; only a command still
            // to come could resume the game.
            if (input.finished()) break;
            continue;
        }
        // The frame in which the level is decided is still taken, as the loop tests `decided` only
        // afterwards.
        if (capture.startFrame) TakeFrame(capture, level, laneX);
    }
    return std::move(capture.race);
}

}  // namespace app
