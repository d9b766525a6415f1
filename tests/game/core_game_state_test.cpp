// The race state, the level reports and the two managers' sounds.
#include "support/GameTest.h"

#include "engine/audio/audio.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelChoice.h"
#include "game/core/Progress.h"
#include "game/core/SoundManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

using game::EventManager;
using game::GameManager;
using game::SoundManager;
using game::testing::GameTest;

namespace {

// Makes a clip of the given length out of zero samples: the count is the seconds times the clip's
// own sample rate, with the fraction cut off. The tests compare names, play counts and play state,
// so silence will do, while the duration still decides when a source falls quiet.
engine::AudioClipRef Clip(const std::string& name, double seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->SetSamples(std::vector<float>(static_cast<size_t>(seconds * c->sampleRate), 0.0f));
    return c;
}

// The four pointers belong to the scene that the latest OpenManagers call built. A test that calls
// it in a loop gets new components each round and must reach them through these members, not
// through copies kept from an earlier round.
class GameStateTest : public GameTest {
protected:
    void OpenManagers() {
        Open([this](engine::Scene& s) {
            engine::GameObject& g = s.CreateObject("GameManager");
            game = &g.AddComponent<GameManager>();
            // Each manager gets a source on its own object, so plays counted on gameAudio stay
            // apart from those on soundAudio.
            gameAudio = &g.AddComponent<engine::AudioSource>();
            game->winSound = Clip("win", 1);
            game->levelEndSound = Clip("levelEnd", 1);
            game->gameOverSound = Clip("lose", 1);
            // At 0.1 s the box clip runs out within the 0.2 s that the guard test steps, which is
            // how that test arrives at a silent source.
            game->boxSound = Clip("box", 0.1);
            engine::GameObject& m = s.CreateObject("SoundManager");
            soundAudio = &m.AddComponent<engine::AudioSource>();
            sound = &m.AddComponent<SoundManager>();
            sound->winSound = Clip("win", 1);
            sound->gameOverSound = Clip("lose", 1);
            sound->collectSound = Clip("collect", 0.1);
            // Lasts twice the 0.1 s that the mixing test steps, so its source is still sounding
            // when the next clips are asked for.
            sound->diamondSound = Clip("diamond", 0.2);
            sound->levelEndSound = Clip("levelEnd", 0.5);
        });
    }
    [[nodiscard]] int Reports(const std::string& kind) const {
        int n = 0;
        // A match adds 1 and any other kind adds 0, so a level_started report does not disturb a
        // count of level_finished.
        for (const auto& r : analytics.reports) n += r.kind == kind;
        return n;
    }

    GameManager* game = nullptr;
    SoundManager* sound = nullptr;
    engine::AudioSource *gameAudio = nullptr, *soundAudio = nullptr;
};

}  // namespace

TEST_F(GameStateTest, TheLevelStartedReportCarriesTheStoredLevelNumber) {
    struct Case {
        // Empty means that the key is not written at all, and the level then counts as 1.
        std::optional<int32_t> stored;
        const char* label;
    };
    for (const Case& c : {Case{std::nullopt, "Level 1"}, Case{4, "Level 4"}, Case{15, "Level 15"}}) {
        store = engine::ProgressStore();
        if (c.stored) store.SetInt(game::kCurrentLevelKey.name, *c.stored);
        // Without this the second round would find the first round's report as well, and the size
        // check below would fail.
        analytics.reports.clear();
        OpenManagers();
        // Three frames rather than one, so that a report repeated on each frame would show as a
        // size above 1.
        Step(3);
        ASSERT_EQ(analytics.reports.size(), 1u) << c.label;
        EXPECT_EQ(analytics.reports[0].kind, "level_started");
        EXPECT_EQ(analytics.reports[0].label, c.label);
        EXPECT_EQ(game->currentLevel, c.stored.value_or(1));
    }
}

TEST_F(GameStateTest, TheGameStartsWithTheFirstGameStartEvent) {
    OpenManagers();
    EXPECT_FALSE(game->isGameStarted);
    EventManager::OnGameStart.Raise();
    EXPECT_TRUE(game->isGameStarted);
    // A second start must change nothing: the flag stays set, and the manager is still subscribed
    // exactly once.
    EventManager::OnGameStart.Raise();
    EXPECT_TRUE(game->isGameStarted);
    EXPECT_EQ(EventManager::OnGameStart.CountOf<&GameManager::StartGame>(game), 1);
    // The event is reached through the class and not through a scene, so a manager that is
    // switched off has to take its handler out itself. The count going from 1 to 0 shows that it
    // does.
    game->SetEnabled(false);
    EXPECT_EQ(EventManager::OnGameStart.CountOf<&GameManager::StartGame>(game), 0);
}

TEST_F(GameStateTest, ALossIsReportedOnceWithTheDiamondsAsTheScore) {
    for (int diamonds : {0, 3}) {
        OpenManagers();
        // Each round opens new managers but shares the analytics list; clearing it lets the count
        // of 1 below stand for this round's loss alone.
        analytics.reports.clear();
        game->bonuscoins = diamonds;
        game->GameOver();  // both loss handlers call it
        game->GameOver();
        EXPECT_TRUE(game->isGameOver);
        ASSERT_EQ(Reports("level_finished"), 1) << diamonds;
        EXPECT_FALSE(analytics.reports.back().completed);
        EXPECT_EQ(analytics.reports.back().score, static_cast<float>(diamonds));
        EXPECT_EQ(game->GetBonusPoints(), diamonds);
        // The AI's loss has a flag of its own: two calls of GameOver leave it unset, and
        // GameOverAI sets it without adding a report.
        EXPECT_FALSE(game->isGameOverAI);
        game->GameOverAI();
        EXPECT_TRUE(game->isGameOverAI);
        EXPECT_EQ(Reports("level_finished"), 1) << "the AI's loss is not reported";
    }
}

TEST_F(GameStateTest, RestartingLogsTheStoredLevelAndReopensItsScene) {
    store.SetInt(game::kCurrentLevelKey.name, 3);
    OpenManagers();
    // The scene has to be registered under the name for level 3 before the restart asks for it.
    runtime().AddScene(game::LevelSceneName(3), [](engine::Scene&) {});
    game->GameRestart();
    EXPECT_EQ(CountLogs("currentLevel StartNewGame: 3"), 1);
    // The new scene is checked after a frame has run. The game pointer belongs to the scene that
    // was left, so it is not used from here on.
    Step();
    EXPECT_EQ(scene().name(), "Level3");
}

TEST_F(GameStateTest, TheGameManagersGuardedSoundsPlayOnlyOnASilentSource) {
    struct Case {
        const char* clip;
        std::function<void(GameManager&)> play;
    };
    const Case cases[] = {
        {"win", [](GameManager& g) { g.PlayWinSound(); }},
        {"levelEnd", [](GameManager& g) { g.PlayLevelEndSound(); }},
        {"lose", [](GameManager& g) { g.PlayLoseSound(); }},
    };
    // The play count tells the story of each round: the box sound makes it 1, the guarded clip is
    // refused and leaves it at 1, a second box sound makes it 2, the guarded clip on the silent
    // source makes it 3, and asking for that clip again leaves it at 3.
    for (const Case& c : cases) {
        OpenManagers();
        Step();
        game->PlayBoxSound();  // 0.1 s, played whatever else sounds
        EXPECT_TRUE(gameAudio->isPlaying());
        c.play(*game);
        EXPECT_EQ(gameAudio->playCount(), 1) << c.clip << " while the box sound plays";
        game->PlayBoxSound();
        EXPECT_EQ(gameAudio->playCount(), 2) << "the box sound is not guarded";
        // Both box sounds started at the same moment and last 0.1 s, so 0.2 s outlasts them both.
        StepSeconds(0.2);
        EXPECT_FALSE(gameAudio->isPlaying());
        c.play(*game);
        EXPECT_EQ(gameAudio->playCount(), 3) << c.clip << " on a silent source";
        EXPECT_EQ(gameAudio->lastClipName(), c.clip);
        c.play(*game);
        EXPECT_EQ(gameAudio->playCount(), 3) << c.clip << " does not restart itself";
    }
}

TEST_F(GameStateTest, TheSoundManagerMixesEveryClipItIsAskedFor) {
    OpenManagers();
    Step();
    sound->PlayDiamondSound();
    sound->PlayDiamondSound();  // two diamonds in one frame
    EXPECT_EQ(soundAudio->playCount(), 2);
    EXPECT_EQ(soundAudio->lastClipName(), "diamond");
    // The diamonds last 0.2 s, so the source is still busy here. The first clip in the table below
    // is therefore asked for over a sounding source, where the game manager's guard would have
    // refused it.
    StepSeconds(0.1);
    EXPECT_TRUE(soundAudio->isPlaying());

    struct Case {
        const char* clip;
        std::function<void(SoundManager&)> play;
    };
    // The last two rows leave the manager argument unused and raise an event instead, which shows
    // that the manager is subscribed to both outcomes and answers each with one sound.
    const Case cases[] = {
        {"win", [](SoundManager& m) { m.PlayWinSound(); }},
        {"lose", [](SoundManager& m) { m.PlayLoseSound(); }},
        {"collect", [](SoundManager& m) { m.PlayCollectSound(); }},
        {"levelEnd", [](SoundManager& m) { m.PlayLevelEndSound(); }},
        {"win", [](SoundManager&) { EventManager::OnLevelSuccess.Raise(); }},
        {"lose", [](SoundManager&) { EventManager::OnLevelFail.Raise(); }},
    };
    for (const Case& c : cases) {
        // Taken anew each time, since the plays add up over the loop on one source.
        const int before = soundAudio->playCount();
        c.play(*sound);
        EXPECT_EQ(soundAudio->playCount(), before + 1) << c.clip;
        EXPECT_EQ(soundAudio->lastClipName(), c.clip);
    }
}

TEST_F(GameStateTest, ADisabledSoundManagerNoLongerHearsTheOutcome) {
    OpenManagers();
    // Disabling must remove both event handlers; with either one left in place, the count at the
    // end would be above 0.
    sound->SetEnabled(false);
    EventManager::OnLevelSuccess.Raise();
    EventManager::OnLevelFail.Raise();
    EXPECT_EQ(soundAudio->playCount(), 0);
}
