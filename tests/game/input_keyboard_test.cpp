// The pad played from a keyboard: Enter starts the race from the menu, letters select dots, Backspace
// takes the last one back, Enter submits; after the finish line keys feed the ramp.
#include "input_scene.h"

#include "engine/scene/object.h"
#include "engine/ui/keys.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/InputManager.h"
#include "game/input/KeyboardInput.h"
#include "game/input/PlayerController.h"
#include "game/runner/StackManager.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIManager.h"

namespace {

class KeyboardTest : public game::testing::GameTest {
protected:
    void OpenPad(std::vector<std::string> letters, std::string words) {
        game::LevelData level = ContentLevel(1);
        level.pad.letters = std::move(letters);
        level.words = std::move(words);
        OpenLevel(level);
        Step();
    }
    void Type(std::initializer_list<const char*> keys) {
        for (const char* k : keys) runtime().QueueKey(k);
        Step();
    }
    game::PlayerController& Words() { return *scene().FindFirstActive<game::PlayerController>(); }
    static bool Started() { return game::GameManager::Instance()->isGameStarted; }
    static size_t Boxes() { return game::StackManager::Instance()->boxList.size(); }
};

}  // namespace

TEST_F(KeyboardTest, BeforeTheRaceStartsKeysDoNothing) {
    OpenPad({"C", "A", "T"}, "CAT");
    Type({"C", "A"});
    EXPECT_TRUE(Words().selectedNodes.empty());
}

TEST_F(KeyboardTest, LettersSelectTheNextUnselectedDotAndEnterSubmits) {
    OpenPad({"A", "B", "A"}, "ABA");
    game::EventManager::OnGameStart.Raise();
    Type({"A", "B", "A", "A", "Z"});
    ASSERT_EQ(Words().selectedNodes.size(), 3u);  // the third A and the Z find no free dot
    // The two A's must be different dots: the second A skips the one already selected.
    EXPECT_NE(Words().selectedNodes[0], Words().selectedNodes[2]);
    EXPECT_EQ(Words().currentWord, "ABA");
    Type({engine::kEnterKey});
    StepSeconds(0.5 + 0.1 * 3 + 0.1);
    EXPECT_EQ(Boxes(), 3u);
    // The accepted word passes through the relay letter by letter, so its last letter remains as
    // the current key.
    EXPECT_EQ(game::InputManager::Instance()->GetCurrentKey(), "A");
}

TEST_F(KeyboardTest, EnterWithoutASelectionChecksNothing) {
    OpenPad({"C", "A", "T"}, "CAT");
    game::EventManager::OnGameStart.Raise();
    int checks = 0;
    struct Counter : engine::Component {
        int* n = nullptr;
        void Count() { ++*n; }
    };
    auto& counter = scene().CreateObject("counter").AddComponent<Counter>();
    // Count writes through this pointer, so it has to be set before the handler is registered.
    counter.n = &checks;
    game::EventManager::OnCheckWord.Register<&Counter::Count>(&counter);
    Type({engine::kEnterKey});
    // Removed while the local count still exists; a handler left on the bus would write to it
    // after the test returns.
    game::EventManager::OnCheckWord.Remove<&Counter::Count>(&counter);
    EXPECT_EQ(checks, 0);
}

TEST_F(KeyboardTest, AfterTheFinishLineKeysGoToTheRelayAndEnterIsIgnored) {
    OpenPad({"C", "A", "T"}, "CAT");
    game::EventManager::OnGameStart.Raise();
    game::EventManager::OnLevelEnd.Raise();  // hides the pad
    Type({"W", engine::kEnterKey, "BACK"});
    EXPECT_EQ(game::InputManager::Instance()->GetCurrentKey(), "BACK");
    EXPECT_EQ(Boxes(), 0u);  // W made a box, BACK took it again
    // The count of zero above would also hold if no box were ever made; this key shows that the
    // relay does make them.
    Type({"I"});
    EXPECT_EQ(Boxes(), 1u);
}

TEST_F(KeyboardTest, ALostRaceTakesNoKeys) {
    OpenPad({"C", "A", "T"}, "CAT");
    game::EventManager::OnGameStart.Raise();
    // The race is started first, so the empty selection comes from the loss and not from a race
    // that has yet to begin.
    game::GameManager::Instance()->GameOver();
    Type({"C"});
    EXPECT_TRUE(Words().selectedNodes.empty());
}

TEST_F(KeyboardTest, EnterStartsTheRaceFromTheMenuUnlessTheSettingsAreOpen) {
    OpenPad({"C", "A", "T"}, "CAT");
    game::testing::BusJournal journal;
    int starts = 0;
    struct Counter : engine::Component {
        int* n = nullptr;
        void Count() { ++*n; }
    };
    auto& counter = scene().CreateObject("counter").AddComponent<Counter>();
    counter.n = &starts;
    game::EventManager::OnGameStart.Register<&Counter::Count>(&counter);
    game::SettingsPanel* settings = nullptr;
    for (const auto& o : scene().objects())
        if (auto* p = o->GetComponent<game::SettingsPanel>()) settings = p;
    ASSERT_NE(settings, nullptr);

    settings->Open();
    Type({engine::kEnterKey});
    EXPECT_FALSE(Started()) << "over the settings";
    settings->Close();
    Type({"C"});
    EXPECT_FALSE(Started()) << "a letter is not the start";
    Type({engine::kEnterKey});
    EXPECT_TRUE(Started());
    EXPECT_FALSE(game::UIManager::Instance()->MainMenuView->activeSelf());
    EXPECT_TRUE(Words().selectedNodes.empty());
    EXPECT_EQ(journal.Count("Check"), 0) << "the Enter that started the race submits nothing";
    Type({engine::kEnterKey});
    game::EventManager::OnGameStart.Remove<&Counter::Count>(&counter);
    EXPECT_EQ(starts, 1);
}

// Backspace takes back the last letter, its dot and its line; taking back the only one drops the word
// and lets the runner go on; nothing is taken back from a word being checked or committed.
TEST_F(KeyboardTest, BackspaceTakesBackTheLastLetterOfTheWord) {
    OpenPad({"C", "A", "T", "S"}, "CAT,CATS");
    game::EventManager::OnGameStart.Raise();
    game::testing::BusJournal journal;
    game::PlayerController& w = Words();
    Type({"C", "A", "T", "S", engine::kBackKey});
    EXPECT_EQ(w.currentWord, "CAT");
    EXPECT_EQ(w.currentwordtext->text, "CAT");
    EXPECT_EQ(w.currentlettersnbrtext->text, "3");
    ASSERT_EQ(w.selectedNodes.size(), 3u);
    EXPECT_EQ(w.positions.size(), 3u);
    EXPECT_EQ(w.lines.size(), 2u);
    for (const auto& dot : w.letters) {
        if (dot->children().front()->GetComponent<engine::Text>()->text != "S") continue;
        EXPECT_EQ(dot->GetComponent<engine::Image>()->color, engine::Color::White()) << "S is free again";
    }
    Type({"S", engine::kBackKey, engine::kEnterKey});
    StepSeconds(0.5 + 0.1 * 3 + 0.1);
    ASSERT_EQ(Boxes(), 3u) << "CAT, as typed";

    journal.Clear();
    Type({"A", engine::kBackKey});
    EXPECT_EQ(w.currentWord, "");
    EXPECT_TRUE(w.selectedNodes.empty());
    EXPECT_TRUE(w.lines.empty());
    EXPECT_EQ(journal.Count("Stop"), 1);
    EXPECT_EQ(journal.Count("Move"), 1) << "the runner goes on";
    Type({engine::kBackKey});
    EXPECT_EQ(journal.Count("Move"), 1) << "nothing left to take back";

    Type({"C", "A", "T", "S", engine::kEnterKey});
    Type({engine::kBackKey});
    EXPECT_EQ(w.currentWord, "CATS") << "under its verdict";
    StepSeconds(0.6);
    Type({engine::kBackKey});
    StepSeconds(0.5);
    EXPECT_EQ(Boxes(), 7u) << "committed whole";
}
