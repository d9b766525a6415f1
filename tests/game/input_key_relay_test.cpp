// The typed-key relay: the player's keys are stored, then announced; the AI's are only stored.
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/input/KeyboardInput.h"
#include "game/runner/Box.h"
#include "input_scene.h"

using game::InputManager;
using game::testing::BusJournal;
using game::testing::GameTest;
using Names = std::vector<std::string>;

namespace {

// Checks the relay between typed keys and the event bus. The scene holds a GameManager and one
// object carrying both InputManager and KeyboardInput, so a test can call the relay's setters
// directly or queue keys on the runtime and Step. The journal listens on the bus and reads the
// current key while an event is being raised, so each recorded name also shows what was stored at
// that moment.
class KeyRelayTest : public GameTest {
protected:
    void SetUp() override {
        Open([](engine::Scene& s) {
            s.CreateObject("GameManager").AddComponent<game::GameManager>();
            engine::GameObject& o = s.CreateObject("InputManager");
            o.AddComponent<InputManager>();
            o.AddComponent<game::KeyboardInput>();
        });
    }
    static InputManager& Relay() { return *InputManager::Instance(); }

    BusJournal journal;
};

}  // namespace

TEST_F(KeyRelayTest, OnlyTheExactTextBACKDeletes) {
    struct Case {
        const char* key;
        const char* event;
    };
    // The text after the colon is the key as the handler read it, so a match also shows that the
    // key was stored before the event went out.
    const Case cases[] = {
        {"BACK", "Delete:BACK"}, {"back", "Key:back"}, {"Back", "Key:Back"}, {"BACK ", "Key:BACK "},
        {" BACK", "Key: BACK"},  {"A", "Key:A"},       {"", "Key:"},         {"BACKSPACE", "Key:BACKSPACE"},
    };
    for (const Case& c : cases) {
        journal.Clear();
        Relay().SetCurrentKey(c.key);
        EXPECT_EQ(journal.Names(), Names{c.event}) << '"' << c.key << '"';
        EXPECT_EQ(Relay().GetCurrentKey(), c.key) << "the key stays until the next one";
    }
}

TEST_F(KeyRelayTest, NoKeyBeforeTheFirst) {
    EXPECT_EQ(Relay().GetCurrentKey(), "");
    EXPECT_EQ(Relay().GetCurrentKeyAI(), "");
}

TEST_F(KeyRelayTest, ThePlayersAndTheAIsKeysAreIndependent) {
    Relay().SetCurrentKey("P");
    Relay().SetCurrentKeyAI("Q");
    EXPECT_EQ(Relay().GetCurrentKey(), "P");
    EXPECT_EQ(Relay().GetCurrentKeyAI(), "Q");
    EXPECT_EQ(journal.Names(), Names{"Key:P"}) << "the AI's key raises nothing";
    Relay().SetCurrentKey("BACK");
    EXPECT_EQ(Relay().GetCurrentKeyAI(), "Q");
    // BACK as the AI's key raises no Delete, so the journal still ends with the player's own.
    Relay().SetCurrentKeyAI("BACK");
    EXPECT_EQ(Relay().GetCurrentKey(), "BACK");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(journal.Names(), (Names{"Key:P", "Delete:BACK"}));
}

TEST_F(KeyRelayTest, KeysTypedInOneFrameAreRelayedInOrderEachReadByItsOwnEvent) {
    // The race runs and there is no pad to play: keys go straight to the relay.
    game::EventManager::OnGameStart.Raise();
    journal.Clear();
    runtime().QueueKey("S");
    runtime().QueueKey("BACK");
    runtime().QueueKey("o");
    Step();
    // Storing and announcing must alternate per key. If the three were stored first and announced
    // afterwards, each handler would read "o".
    EXPECT_EQ(journal.Names(), (Names{"Key:S", "Delete:BACK", "Key:o"}));
    journal.Clear();
    Step();
    EXPECT_TRUE(journal.entries.empty()) << "a key is relayed once";
}

class TypedKeysInALevelTest : public game::testing::PadTest {};

TEST_F(TypedKeysInALevelTest, ALetterKeyMakesABoxWithItsTextAndBACKTakesTheNewestAway) {
    OpenLevelAndStart(ContentLevel(1));
    game::EventManager::OnLevelEnd.Raise();  // the pad is hidden: keys now feed the relay
    // A reference to the live list, so the sizes below follow each Step. It belongs to this
    // scene's StackManager and must not be kept across opening another level.
    auto& boxes = game::StackManager::Instance()->boxList;
    runtime().QueueKey("BACK");
    Step();
    EXPECT_TRUE(boxes.empty()) << "a delete on an empty stack makes no box";
    runtime().QueueKey("back");
    runtime().QueueKey("Back");
    Step();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->backLetterText->text, "back");
    EXPECT_EQ(boxes[1]->backLetterText->text, "Back");
    // The list goes from "back", "Back" to just "back": the last entry leaves and the first keeps
    // its place.
    runtime().QueueKey("BACK");
    Step();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->backLetterText->text, "back");
}
