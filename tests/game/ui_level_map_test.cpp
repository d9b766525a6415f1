// The level map: how each level's tile stands, what it shows from the store and the stats, that it
// opens from the menu without starting the race, plays a won level as a chosen level plays (the stored
// progress untouched), and offers a kept run's race only where the platform can race one; and its
// looks, unlocked by stars, chosen on it and worn from the level's next opening.
#include "support/race_view.h"

#include "engine/render/mesh_renderer.h"
#include "engine/ui/keys.h"
#include "game/core/Days.h"
#include "game/core/GameManager.h"
#include "game/core/LevelChoice.h"
#include "game/core/Looks.h"
#include "game/core/Stats.h"
#include "game/core/Tags.h"
#include "game/ghost/GhostScene.h"
#include "game/ui/LevelMap.h"
#include "game/ui/LooksPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using game::LevelMap;
using game::MapTile;

TEST(LevelMap, ALevelIsWonBelowTheStoredLevelNextAtItAndLockedPastIt) {
    struct Case {
        int level, stored;
        MapTile tile;
    };
    const Case cases[] = {
        {1, 1, MapTile::Next},   {2, 1, MapTile::Locked}, {1, 2, MapTile::Won},   {6, 6, MapTile::Next},
        {7, 6, MapTile::Locked}, {12, 12, MapTile::Next}, {12, 13, MapTile::Won}, {1, 40, MapTile::Won},
    };
    for (const Case& c : cases) EXPECT_EQ(game::TileOf(c.level, c.stored), c.tile) << c.level << " at " << c.stored;
}

TEST(LevelMap, TheReplaysWonShowOnlyOnceTheLastLevelIsWon) {
    struct Case {
        int stored, counted;
        const char* caption;
    };
    const Case cases[] = {
        {12, 0, ""},
        {13, 0, "REPLAYS WON: 0"},
        {16, 0, "REPLAYS WON: 3"},  // a store from before the stats: as many as the level climbed
        {16, 5, "REPLAYS WON: 5"},  // with the replays of won levels chosen on the map
    };
    for (const Case& c : cases) {
        game::PlayerStats stats;
        stats.replaysWon = c.counted;
        EXPECT_EQ(game::ReplaysCaption(c.stored, stats), c.caption) << c.stored;
    }
    EXPECT_EQ(game::MapTime(13.946), "13.95 S");
}

TEST(LevelMap, TheBonusStarsCountTheAuthoredLevelsWithBonusWordsAndAllOfThemFound) {
    const auto level = [](int number, const char* otherWords) {
        game::LevelData l;
        l.number = number;
        l.otherWords = otherWords;
        return l;
    };
    const std::vector<game::LevelData> levels = {level(1, "SOT,OPS"), level(2, ""), level(3, "ETA"), level(13, "TEA")};
    struct Case {
        std::vector<std::string> one, three, thirteen;  ///< found in Levels 1, 3 and 13
        const char* caption;
    };
    const Case cases[] = {
        {{}, {}, {}, "★ 0 / 2"},  // Level 2 has none to find, Level 13 is not on the map
        {{"SOT"}, {"ETA"}, {"TEA"}, "★ 1 / 2"},
        {{"OPS", "SOT", "TOP"}, {"ETA"}, {}, "★ 2 / 2"},  // a word the level no longer has takes nothing away
    };
    for (const Case& c : cases) {
        game::PlayerStats stats;
        stats.levels[1].bonusWords = c.one;
        stats.levels[3].bonusWords = c.three;
        stats.levels[13].bonusWords = c.thirteen;
        EXPECT_EQ(game::BonusStarsCaption(levels, stats), c.caption);
    }
    EXPECT_EQ(game::BonusStarsCaption({level(2, "")}, {}), "") << "no level with bonus words: no count";
}

class LevelMapTest : public game::testing::RaceViewTest {
protected:
    /// Content level `level` with `stored` as "CURRENT_LEVEL", opened as the game opens it: every content
    /// level registered, so the map knows them all and can open any of them.
    void OpenAt(int level, int stored) {
        OpenContent(level, stored);
        game::RegisterGameScenes(runtime(), game::ContentDir(),
                                 [this](const game::LevelScene& built) { SetLevelScene(built); });
        runtime().LoadScene(game::LevelSceneName(level));
        Step();
    }
    [[nodiscard]] LevelMap& Map() const { return *levelScene().levelMap->GetComponent<LevelMap>(); }
    void TapNamed(const std::string& name) {
        const ScreenBox b = BoxOf(name);
        Tap((b.min + b.max) * 0.5f);
    }
    void Record(int level, int stars, double seconds) {
        game::ChangeStats([=](game::PlayerStats& s) {
            s.levels[level].stars = stars;
            s.levels[level].bestTime = seconds;
        });
    }
};

TEST_F(LevelMapTest, TheMenusButtonOpensTheMapAndNothingOnItStartsTheRace) {
    OpenAt(3, 3);
    ASSERT_FALSE(Map().IsShown());
    TapNamed("MapButton");
    ASSERT_TRUE(Map().IsShown());
    TapNamed("LevelTile5");  // locked: nothing
    TapNamed("Title");
    runtime().QueueKey(engine::kEnterKey);
    Step();
    EXPECT_FALSE(game::GameManager::Instance()->isGameStarted) << "the map's presses and keys are its own";
    EXPECT_EQ(scene().name(), "Level3");
    TapNamed("MapCloseButton");
    EXPECT_FALSE(Map().IsShown());
    EXPECT_FALSE(game::GameManager::Instance()->isGameStarted);
    StartRace();
    EXPECT_TRUE(game::GameManager::Instance()->isGameStarted)
        << "the menu starts the race again once the map is closed";
}

TEST_F(LevelMapTest, EachTileShowsItsLevelAsTheStoreAndTheStatsHoldIt) {
    OpenAt(6, 5);
    Record(1, 3, 13.95);
    Record(2, 1, 20.5);
    game::ChangeStats([](game::PlayerStats& s) {
        s.levels[1].bonusWords = {"SCAT"};  // Level 1's only one
        s.levels[2].bonusWords = {"SOT"};   // one of Level 2's two
        s.levels[4].bonusWords = {"DARE"};  // a word of Level 4's list: it has no bonus words
    });
    TapNamed("MapButton");
    const auto& tiles = Map().tiles;
    enum class Bonus { None, Dark, Lit };
    struct Case {
        int level;
        engine::Color face;
        int lit;           ///< stars
        const char* time;  ///< shown under them
        bool play, lock;
        Bonus bonus;  ///< the bonus words' star, on a won tile
    };
    const Case cases[] = {
        {1, LevelMap::kWonColor, 3, "13.95 S", false, false, Bonus::Lit},
        {2, LevelMap::kWonColor, 1, "20.50 S", false, false, Bonus::Dark},
        {3, LevelMap::kWonColor, 0, "–", false, false, Bonus::Dark},  // won before the stats were kept
        {4, LevelMap::kWonColor, 0, "–", false, false, Bonus::None},
        {5, LevelMap::kNextColor, 0, nullptr, true, false, Bonus::Dark},
        {6, LevelMap::kLockedColor, 0, nullptr, false, true,
         Bonus::Dark},  // the level being played is chosen, not stored
        {12, LevelMap::kLockedColor, 0, nullptr, false, true, Bonus::Dark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Level " + std::to_string(c.level));
        const LevelMap::Tile& tile = tiles[size_t(c.level - 1)];
        EXPECT_EQ(tile.face->color, c.face);
        EXPECT_EQ(tile.starRow->activeSelf(), c.time != nullptr);
        if (c.time) {
            EXPECT_EQ(tile.time->text, c.time);
        }
        int lit = 0;
        for (const auto& star : tile.stars) lit += star->color == LevelMap::kStarLit;
        EXPECT_EQ(lit, c.lit);
        EXPECT_EQ(tile.bonusStar->gameObject().activeSelf(), c.bonus != Bonus::None);
        EXPECT_EQ(tile.bonusStar->color, c.bonus == Bonus::Lit ? LevelMap::kBonusStarLit : LevelMap::kStarDark);
        EXPECT_EQ(tile.play->activeSelf(), c.play);
        EXPECT_EQ(tile.lock->activeSelf(), c.lock);
        EXPECT_FALSE(tile.raceBest->activeSelf()) << "no platform to race a kept run";
    }
    EXPECT_EQ(Map().totalStars->text, "★ 4 / 36") << "the stars that unlock the looks: the race's alone";
    EXPECT_EQ(Map().bonusStars->text, "★ 1 / 11") << "of the eleven levels with bonus words";
    EXPECT_EQ(Map().replays->text, "");

    // The last of Level 2's found in a race: its star lights the next time the map opens.
    game::ChangeStats([](game::PlayerStats& s) { s.levels[2].bonusWords.push_back("OPS"); });
    TapNamed("MapCloseButton");
    TapNamed("MapButton");
    EXPECT_EQ(tiles[1].bonusStar->color, LevelMap::kBonusStarLit);
    EXPECT_EQ(Map().bonusStars->text, "★ 2 / 11");
    EXPECT_EQ(Map().totalStars->text, "★ 4 / 36");
}

TEST_F(LevelMapTest, AWonLevelPlaysAsAChosenLevelAndTheStoredProgressStays) {
    OpenAt(6, 6);
    TapNamed("MapButton");
    TapNamed("LevelTile8");  // locked
    EXPECT_EQ(scene().name(), "Level6");
    TapNamed("LevelTile2");
    EXPECT_EQ(scene().name(), "Level2");
    EXPECT_EQ(store.GetStoredInt("CURRENT_LEVEL", 1), 6) << "nothing written";
    EXPECT_EQ(game::ReadProgress(game::kCurrentLevelKey, 1), 2)
        << "played as Level 2, its caption and its rival's pace";
    EXPECT_EQ(game::GameManager::Instance()->currentLevel, 2);
    // The next level is played from the map too, as the stored progress would play it.
    TapNamed("MapButton");
    TapNamed("LevelTile6");
    EXPECT_EQ(scene().name(), "Level6");
    EXPECT_EQ(game::ReadProgress(game::kCurrentLevelKey, 1), 6);
}

TEST_F(LevelMapTest, AKeptRunIsOfferedBesideItsWonLevelWhereThePlatformCanRaceIt) {
    OpenAt(4, 4);
    std::vector<int> raced;
    Map().raceBest = [&](int level) { raced.push_back(level); };
    Map().hasBest = [](int level) {
        return level == 2 || level == 4;
    };  // a kept run of the next level: from an old store
    TapNamed("MapButton");
    for (int level = 1; level <= 12; ++level)
        EXPECT_EQ(Map().tiles[size_t(level - 1)].raceBest->activeSelf(), level == 2) << level;
    TapNamed("RaceBest2");
    EXPECT_EQ(raced, std::vector<int>{2});
    Map().RaceBest(4);
    Map().RaceBest(1);
    EXPECT_EQ(raced, std::vector<int>{2}) << "only a won level with a kept run";
}

TEST_F(LevelMapTest, AfterTheLastLevelEveryLevelIsWonAndTheReplaysWonShow) {
    OpenAt(7, 15);
    game::ChangeStats([](game::PlayerStats& s) { s.replaysWon = 5; });
    TapNamed("MapButton");
    for (const LevelMap::Tile& tile : Map().tiles) EXPECT_EQ(tile.face->color, LevelMap::kWonColor);
    EXPECT_EQ(Map().replays->text, "REPLAYS WON: 5");
}

TEST_F(LevelMapTest, DailyAndMoreLevelsOpenGeneratedLevelsWhereThePlatformMakesThem) {
    std::vector<game::LevelId> asked;
    OpenAt(6, 6);
    EXPECT_FALSE(levelScene().dailyControl->activeSelf()) << "no platform to make a level";
    Map().playGenerated = [&](const game::LevelId& level) { asked.push_back(level); };
    Map().Refresh();
    EXPECT_TRUE(levelScene().dailyControl->activeSelf());
    EXPECT_EQ(Map().streakText->text, "") << "no day won yet";
    TapNamed("DailyButton");
    EXPECT_EQ(asked, std::vector<game::LevelId>{game::LevelId::Daily(game::TodayUtc())});
    EXPECT_FALSE(game::GameManager::Instance()->isGameStarted) << "a press on DAILY is no start of the race";
    TapNamed("MapButton");
    EXPECT_FALSE(Map().moreControl->activeSelf()) << "before the last authored level is won";
    Map().PlayMore();
    EXPECT_EQ(asked.size(), 1u);

    game::ChangeStats([](game::PlayerStats& s) {
        s.endlessWon = 14;
        s.streak = {game::TodayUtc() - 1, 4};
    });
    OpenAt(3, 13);
    Map().playGenerated = [&](const game::LevelId& level) { asked.push_back(level); };
    Map().Refresh();
    EXPECT_EQ(Map().streakText->text, "STREAK 4") << "today's race may still be won";
    TapNamed("MapButton");
    ASSERT_TRUE(Map().moreControl->activeInHierarchy());
    EXPECT_EQ(Map().moreText->text, "MORE LEVELS\n15") << "the one after the highest won";
    TapNamed("MoreLevelsButton");
    EXPECT_EQ(asked.back(), game::LevelId(15));
}

}  // namespace

namespace {

// A race against a kept run is of its level alone: its menu offers no map to another level.
TEST_F(LevelMapTest, ARaceAgainstARunLeadsToNoOtherLevel) {
    const game::LevelData level = game::GhostLevel(ContentLevel(3));
    auto race = std::make_shared<game::GhostRace>();
    race->frames.emplace_back();
    race->dt = kDt;
    Open(
        [&](engine::Scene& s) {
            const game::LevelScene built = game::BuildLevelScene(s, level);
            game::AddGhostRival(s, built, level.ai.x, race, {});
            SetLevelScene(built);
        },
        "Level3");
    Step();
    EXPECT_TRUE(levelScene().mainMenuView->activeInHierarchy());
    EXPECT_FALSE(levelScene().mapControl->activeInHierarchy());
}

}  // namespace

namespace {

using game::LooksPanel;

TEST(Looks, AChoiceCountsOnlyWhereTheStarsUnlockIt) {
    struct Case {
        const char* runner;
        int stars;  ///< of Levels 1 to 12
        const char* shown;
    };
    const Case cases[] = {
        {"", 36, "blue"},        // none chosen: the game's own
        {"green", 4, "green"},   // exactly the stars it needs
        {"green", 3, "blue"},    // fewer: a file edited by hand
        {"purple", 36, "blue"},  // a look this game does not have
        {"gold", 24, "gold"},
    };
    for (const Case& c : cases) {
        game::PlayerStats stats;
        stats.looks.runner = c.runner;
        for (int level = 1; level <= 12 && c.stars - (level - 1) * 3 > 0; ++level)
            stats.levels[level].stars = std::min(3, c.stars - (level - 1) * 3);
        stats.levels[20].stars = 3;  // a generated level's stars count for nothing here
        ASSERT_EQ(game::LookStars(stats), c.stars);
        EXPECT_STREQ(game::ChosenRunnerLook(stats).name, c.shown) << c.runner << " with " << c.stars;
    }
    game::PlayerStats stats;
    stats.looks.boxes = "night";
    stats.levels[1].stars = 3;
    EXPECT_STREQ(game::ChosenBoxLook(stats).name, "classic");
}

class LooksTest : public LevelMapTest {
protected:
    [[nodiscard]] LooksPanel& Panel() const { return *Find("LooksPanel").GetComponent<LooksPanel>(); }
    [[nodiscard]] engine::Color BodyColour() const {
        for (engine::GameObject* child : levelScene().playerRunner->children())
            for (engine::GameObject* part : child->children())
                if (part->name == "Body") return part->GetComponent<engine::MeshRenderer>()->DrawColor();
        ADD_FAILURE() << "no body";
        return {};
    }
    void WinStars(int stars) {
        game::ChangeStats([stars](game::PlayerStats& s) {
            for (int level = 1; level <= 12; ++level) s.levels[level].stars = std::clamp(stars - (level - 1) * 3, 0, 3);
        });
    }
};

TEST_F(LooksTest, ALookTheStarsUnlockIsChosenAndTheLevelOpensAgainInIt) {
    OpenAt(3, 3);
    WinStars(5);  // GREEN (4) but not ORANGE (9); MINT boxes need 6
    TapNamed("MapButton");
    TapNamed("LooksButton");
    ASSERT_TRUE(Panel().gameObject().activeInHierarchy());
    const auto shown = [&] {
        std::vector<bool> rings, locks;
        for (const auto& s : Panel().runners)
            rings.push_back(s.ring->activeSelf()), locks.push_back(s.lock->activeSelf());
        return std::pair{rings, locks};
    };
    EXPECT_EQ(shown().first, (std::vector<bool>{true, false, false, false, false})) << "the game's own, chosen";
    EXPECT_EQ(shown().second, (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(Panel().runners[2].caption->text, "★ 9");
    EXPECT_EQ(Panel().runners[1].caption->text, "GREEN");
    EXPECT_TRUE(Panel().boxes[1].lock->activeSelf());

    TapNamed("RunnerLook2");  // locked: nothing
    TapNamed("BoxLook1");     // locked: nothing
    EXPECT_EQ(game::ReadStats().looks, game::ChosenLooks{});
    TapNamed("RunnerLook1");
    EXPECT_EQ(game::ReadStats().looks.runner, "green");
    EXPECT_EQ(shown().first, (std::vector<bool>{false, true, false, false, false}));
    const int opened = runtime().scenesOpened();
    TapNamed("LooksDoneButton");
    EXPECT_EQ(runtime().scenesOpened(), opened + 1) << "the level opened again";
    EXPECT_EQ(scene().name(), "Level3");
    EXPECT_EQ(BodyColour(), game::kRunnerLooks[1].body);
    EXPECT_FALSE(Map().IsShown());
}

TEST_F(LooksTest, ThePanelClosedWithoutANewChoiceLeavesTheLevelAsItIs) {
    OpenAt(3, 3);
    TapNamed("MapButton");
    TapNamed("LooksButton");
    TapNamed("RunnerLook0");  // the one chosen already
    const int opened = runtime().scenesOpened();
    TapNamed("LooksDoneButton");
    EXPECT_EQ(runtime().scenesOpened(), opened);
    EXPECT_TRUE(Map().IsShown()) << "back on the map";
    EXPECT_EQ(BodyColour(), game::kRunnerLooks[0].body);
}

TEST_F(LooksTest, TheChosenBoxesAreThoseOfTheRace) {
    OpenAt(2, 2);
    WinStars(36);
    game::ChangeStats([](game::PlayerStats& s) { s.looks.boxes = "night"; });
    OpenAt(2, 2);
    StartRace();
    Spell(ContentLevel(2).words.substr(0, ContentLevel(2).words.find(',')));
    StepSeconds(1);
    int boxes = 0;
    for (const auto& o : scene().objects())
        if (o->CompareTag(game::kBoxTag) && !o->IsDestroyPending()) {
            ++boxes;
            const engine::Color drawn = o->GetComponent<engine::MeshRenderer>()->DrawColor();
            EXPECT_TRUE(drawn == game::kBoxLooks[3].face || drawn == game::kBoxLooks[3].fresh)
                << "the style's, settled or coming in";
        }
    EXPECT_GT(boxes, 0);
}

}  // namespace
