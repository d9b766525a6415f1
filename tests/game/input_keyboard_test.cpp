// The pad played from a keyboard: letters select dots, Enter submits; after the finish line keys feed the ramp.
#include "support/GameTest.h"

#include "engine/scene/object.h"
#include "engine/ui/keys.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/input/InputManager.h"
#include "game/input/KeyboardInput.h"
#include "game/input/PlayerController.h"
#include "game/runner/StackManager.h"

namespace {

// Drives the full level scene from the keyboard. Keys queued on the runtime are read in the next
// frame: during the race they select dots on the pad, and after OnLevelEnd they reach the relay,
// which makes or removes boxes. The tests raise the start and end events themselves, so the phase
// in force when Type runs decides where its keys go.
class KeyboardTest : public game::testing::GameTest {
protected:
    // Swaps only the letters and the word list of level 1 and keeps its other data. The closing
    // Step runs one frame before a test types.
    void OpenPad(std::vector<std::string> letters, std::string words) {
        game::LevelData level = ContentLevel(1);
        level.pad.letters = std::move(letters);
        level.words = std::move(words);
        OpenLevel(level);
        Step();
    }
    // Queues the keys together and steps once, so they share a frame and must be handled in the
    // order given.
    void Type(std::initializer_list<const char*> keys) {
        for (const char* k : keys) runtime().QueueKey(k);
        Step();
    }
    game::PlayerController& Words() { return *scene().FindFirstActive<game::PlayerController>(); }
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
