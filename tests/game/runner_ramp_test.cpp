// The level-end letter ramp: placeholders laid out at the start, filled in order after the finish.
#include "runner_track.h"

#include "engine/render/mesh_renderer.h"
#include "game/runner/ErrorBox.h"

using game::testing::RunnerTest;
using namespace game;

namespace {

// Opens a track whose ramp has the given letters, sends keys straight to the InputManager and
// reads the result from the scene's root objects. The ramp listens only once OnLevelEnd is raised,
// so the tests raise it themselves instead of running to the finish line.
class RampTest : public RunnerTest {
protected:
    void OpenRamp(std::vector<std::string> letters) {
        LevelData level = EmptyTrack();
        level.ramp.letters = std::move(letters);
        OpenTrack(level);
    }
    // Takes a whole string, unlike Type, so that a special key such as kBackKey can be sent too.
    static void Key(const std::string& key) { InputManager::Instance()->SetCurrentKey(key); }

    /// Boxes standing on the ramp (the stack's boxes ride under the runner), by position.
    [[nodiscard]] std::vector<engine::GameObject*> RampBoxes() const { return Roots<Box>(); }
    [[nodiscard]] std::vector<engine::GameObject*> ErrorBoxes() const { return Roots<ErrorBox>(); }
    [[nodiscard]] engine::Vec3 Slot(int i) const { return Ramp().startPos->Position() + engine::Vec3{0, 0, float(i)}; }
    /// Placeholder i still waits for its letter (a filled one is destroyed at the end of the frame).
    [[nodiscard]] bool Waiting(int i) const {
        // The handle gives null once the object is gone, hence the two checks. An index outside
        // the list makes at() throw.
        const engine::GameObject* p = Ramp().levelEndPlaceholdersList.at(i).Get();
        return p && !p->IsDestroyPending();
    }

private:
    // Root objects with a T that are not about to be destroyed, in the scene's object order. The
    // tests rely on that order when they match boxes[i] with Slot(i).
    template <class T>
    [[nodiscard]] std::vector<engine::GameObject*> Roots() const {
        std::vector<engine::GameObject*> out;
        for (const auto& o : scene().objects())
            if (!o->parent() && !o->IsDestroyPending() && o->GetComponent<T>()) out.push_back(o.get());
        return out;
    }
};

}  // namespace

TEST_F(RampTest, PlaceholdersStandOneUnitApartWithTheirLetters) {
    OpenRamp({"A", "B", "C"});
    const auto& list = Ramp().levelEndPlaceholdersList;
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i]->Position(), Slot(i));
        EXPECT_EQ(list[i]->GetComponentInChildren<engine::TextMesh>()->text, std::string(1, "ABC"[i]));
        EXPECT_TRUE(list[i]->GetComponent<engine::MeshRenderer>()->isActiveAndEnabled())
            << "made while the level loads, and live";
    }
}

TEST_F(RampTest, KeysFillThePlaceholdersInOrderAndWrongKeysShowAnError) {
    struct Case {
        std::vector<std::string> keys;
        int index;           ///< currentLetterIndex afterwards
        std::string placed;  ///< the ramp boxes' letters, first placeholder first
        size_t errors;       ///< error boxes shown
        int errorAt;         ///< placeholder of the last error box, if any
    };
    // In the first row A fills placeholder 0, X is wrong for placeholder 1 and puts an error box
    // there without moving the index, and B then fills placeholder 1, leaving the index at 2.
    const Case cases[] = {
        {{"A", "X", "B"}, 2, "AB", 1, 1},
        {{"a"}, 0, "", 1, 0},                     // case counts
        {{"A", engine::kBackKey}, 1, "A", 1, 1},  // delete takes nothing back
        {{"A", "B", "C", "D"}, 3, "ABC", 0, -1},  // a full row places nothing more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        OpenRamp({"A", "B", "C"});
        EventManager::OnLevelEnd.Raise();
        // No frame runs between the keys and the checks, so error boxes have had no time to go
        // away and filled placeholders are still only marked for destruction.
        for (const auto& k : c.keys) Key(k);
        EXPECT_EQ(Ramp().currentLetterIndex, c.index);
        const auto boxes = RampBoxes();
        // Fatal, because the loop below indexes c.placed by the number of boxes found.
        ASSERT_EQ(boxes.size(), c.placed.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i]->Position(), Slot(int(i)));
            EXPECT_EQ(boxes[i]->GetComponent<Box>()->backLetterText->text, std::string(1, c.placed[i]));
            EXPECT_FALSE(Waiting(int(i))) << "a filled placeholder is removed";
        }
        const auto errors = ErrorBoxes();
        ASSERT_EQ(errors.size(), c.errors);
        // Without errors errorAt is -1, which is no placeholder, and back() of an empty list would
        // be undefined.
        if (!errors.empty()) {
            EXPECT_EQ(errors.back()->Position(), Slot(c.errorAt));
        }
        for (int i = c.index; i < 3; ++i) EXPECT_TRUE(Waiting(i));
    }
}

TEST_F(RampTest, ARampBoxSoundsAndAnErrorBoxSoundsAndGoesAway) {
    OpenRamp({"A", "B"});
    EventManager::OnLevelEnd.Raise();
    Key("A");
    Key("Q");
    Step();
    EXPECT_EQ(RampBoxes().at(0)->GetComponent<engine::AudioSource>()->playCount(), 1);
    engine::GameObject* error = ErrorBoxes().at(0);
    EXPECT_EQ(error->GetComponent<engine::AudioSource>()->lastClipName(), "error");
    // The two waits bracket the error box's life: it still stands after 0.4 s and is gone 0.2 s
    // later.
    StepSeconds(0.4);
    EXPECT_EQ(ErrorBoxes().size(), 1u);
    StepSeconds(0.2);
    EXPECT_TRUE(ErrorBoxes().empty());
}

TEST_F(RampTest, KeysBeforeTheFinishLineDoNotReachTheRamp) {
    OpenRamp({"A", "B"});
    Key("A");
    Key("Z");
    Key(engine::kBackKey);
    EXPECT_EQ(Ramp().currentLetterIndex, 0);
    EXPECT_TRUE(RampBoxes().empty());
    EXPECT_TRUE(ErrorBoxes().empty());
}

TEST_F(RampTest, ASecondLevelEndMakesEveryKeyReachTheRampTwice) {
    OpenRamp({"A", "B", "C"});
    EventManager::OnLevelEnd.Raise();
    EventManager::OnLevelEnd.Raise();
    Key("A");  // fills placeholder 0, then its second delivery is wrong for placeholder 1
    EXPECT_EQ(Ramp().currentLetterIndex, 1);
    EXPECT_EQ(RampBoxes().size(), 1u);
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    // The error stands at placeholder 1 because the first delivery had already moved the index on
    // when the second came.
    EXPECT_EQ(ErrorBoxes()[0]->Position(), Slot(1));
}

TEST_F(RampTest, TheFallEventClosesTheRamp) {
    OpenRamp({"A"});
    EventManager::OnLevelEnd.Raise();
    EventManager::OnLevelEndFall.Raise();
    // A is the right letter for placeholder 0, so an index still at 0 shows that the key did not
    // arrive, not that it was wrong.
    Key("A");
    EXPECT_EQ(Ramp().currentLetterIndex, 0);
}
