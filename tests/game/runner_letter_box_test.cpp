// The letter box both stacks share, run over each side: the player's boxes (Box, settling 0.2 s after
// a drop) and the AI's (BoxAI, 0.25 s). A key makes a box at the bottom and lifts the older ones at
// once, dropped boxes stay where they were given up, the rest settle, and a key during a settle seats
// the stack for good.
#include "ai_track.h"
#include "runner_track.h"

using namespace game;

namespace {

/// The player's side on a track with nothing on it.
class PlayerSide : public game::testing::RunnerTest {
protected:
    using BoxType = Box;
    static constexpr double kWait = 0.2;  ///< seconds after a drop before the stack starts down

    void OpenSide() { OpenTrack(EmptyTrack()); }
    static void Key(const std::string& key) { InputManager::Instance()->SetCurrentKey(key); }
    static void RaiseDropped() { EventManager::OnBoxDropped.Raise(); }
    static std::vector<engine::Ref<Box>>& List() { return StackManager::Instance()->boxList; }
    [[nodiscard]] engine::GameObject& SideRunner() const { return Runner(); }
    /// The raises of the event a box raises when it joins the stack.
    [[nodiscard]] int JoinedEvents() const { return journal_.Count("OnMovePlayerStack"); }

private:
    game::testing::Journal journal_{store};
};

/// The AI's side on a track with nothing on it.
class AISide : public game::testing::AITest {
protected:
    using BoxType = BoxAI;
    static constexpr double kWait = 0.25;

    void OpenSide() {
        OpenAI(game::testing::AILevel("AB", game::testing::PlainTrack()));
        Step();
    }
    static void Key(const std::string& key) { TypeAI(key); }
    static void RaiseDropped() { EventManager::OnBoxDroppedAI.Raise(); }
    static std::vector<engine::Ref<BoxAI>>& List() { return StackManagerAI::Instance()->boxList; }
    [[nodiscard]] engine::GameObject& SideRunner() const { return runner(); }
    [[nodiscard]] int JoinedEvents() const { return bus.Count("OnMovePlayerAI"); }
};

template <class Side>
class LetterBoxTest : public Side {
protected:
    void SetUp() override { this->OpenSide(); }

    void Keys(const std::string& word) {
        for (char c : word) this->Key(std::string(1, c));
    }
    /// What a runner does at a wall: drops the `count` newest boxes, then announces it.
    void DropNewest(int count) {
        auto& list = this->List();
        const std::vector<engine::Ref<typename Side::BoxType>> newest(list.end() - count, list.end());
        for (const auto& b : newest) b->DropBox();
        this->RaiseDropped();
    }
    [[nodiscard]] engine::GameObject& BoxObject(int i) { return this->List().at(i)->gameObject(); }
    /// The stack's heights, oldest first.
    [[nodiscard]] std::vector<float> Heights() {
        std::vector<float> out;
        for (const auto& b : this->List()) out.push_back(b->gameObject().Position().y);
        return out;
    }
    /// The stack's heights are these, within 1e-4.
    [[nodiscard]] ::testing::AssertionResult HeightsAre(const std::vector<float>& expected) {
        const std::vector<float> actual = Heights();
        bool same = actual.size() == expected.size();
        for (size_t i = 0; same && i < actual.size(); ++i) same = std::fabs(actual[i] - expected[i]) <= 1e-4f;
        if (same) return ::testing::AssertionSuccess();
        std::string text;
        for (float f : actual) text += (text.empty() ? "" : ", ") + std::to_string(f);
        return ::testing::AssertionFailure() << "heights {" << text << "}";
    }
    /// Moves the runner on along the track, as it does while it rides.
    void RideOn(float z) { this->SideRunner().SetPosition(this->SideRunner().Position() + engine::Vec3{0, 0, z}); }
};

using Sides = ::testing::Types<PlayerSide, AISide>;
class SideNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, PlayerSide> ? "Player" : "AI";
    }
};
TYPED_TEST_SUITE(LetterBoxTest, Sides, SideNames);

}  // namespace

TYPED_TEST(LetterBoxTest, EachKeyEntersAtTheBottomAndLiftsTheOlderBoxes) {
    this->Keys("ABC");
    EXPECT_TRUE(this->HeightsAre({2.5f, 1.5f, 0.5f}));
    EXPECT_EQ(this->JoinedEvents(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& box = *this->List().at(i);
        const std::string letter(1, "ABC"[i]);
        EXPECT_EQ(box.backLetterText->text, letter);
        EXPECT_EQ(box.rightLetterText->text, letter);
        EXPECT_EQ(box.gameObject().parent(), &this->SideRunner()) << "rides with the runner";
    }
    EXPECT_EQ(this->BoxObject(2).Position(), this->SideRunner().Position()) << "the new box stays at the runner";
    this->RideOn(5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(this->BoxObject(i).Position().z, this->SideRunner().Position().z);
}

TYPED_TEST(LetterBoxTest, DroppedBoxesStayBehindAndTheRestSettleAfterTheWait) {
    this->Keys("ABCD");
    engine::GameObject& c = this->BoxObject(2);
    engine::GameObject& d = this->BoxObject(3);
    const float z = this->SideRunner().Position().z;
    this->DropNewest(2);
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_EQ(d.parent(), nullptr);
    this->RideOn(2);

    this->StepSeconds(TypeParam::kWait - 0.05);
    EXPECT_TRUE(this->HeightsAre({3.5f, 2.5f})) << "still waiting";
    this->StepSeconds(0.15);  // half way down
    EXPECT_TRUE(this->HeightsAre({2.5f, 1.5f}));
    this->StepSeconds(0.15);
    EXPECT_TRUE(this->HeightsAre({1.5f, 0.5f}));

    EXPECT_FLOAT_EQ(c.Position().y, 1.5f);
    EXPECT_FLOAT_EQ(d.Position().y, 0.5f);
    EXPECT_FLOAT_EQ(c.Position().z, z) << "left where it was while the runner moved on";
    // A later key or drop moves a dropped box no more.
    this->Keys("E");
    this->DropNewest(1);
    this->StepSeconds(1);
    EXPECT_FLOAT_EQ(c.Position().y, 1.5f);
    EXPECT_FLOAT_EQ(d.Position().y, 0.5f);
}

// A box given up while an earlier drop's settle moves it stays exactly where it was when it was dropped.
TYPED_TEST(LetterBoxTest, ABoxDroppedDuringASettleStaysWhereItWasDropped) {
    const struct {
        const char* name;
        double after;  ///< seconds after the first drop
    } cases[] = {{"during the wait", 0.1}, {"during the slide", TypeParam::kWait + 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        this->OpenSide();
        this->Keys("VWXYZ");
        this->DropNewest(1);
        this->StepSeconds(c.after);
        engine::GameObject& second = this->BoxObject(3);
        const float y = second.Position().y;
        this->DropNewest(1);
        this->StepSeconds(1);
        EXPECT_FLOAT_EQ(second.Position().y, y);
        EXPECT_TRUE(this->HeightsAre({2.5f, 1.5f, 0.5f}));
    }
}

// A key during a settle seats every box at its slot for the new count at once, and for good: the
// settle under way does not carry it on towards the slot of the shorter stack.
TYPED_TEST(LetterBoxTest, AKeyDuringASettleSeatsTheStackForGood) {
    const struct {
        const char* name;
        double after;  ///< seconds after the drop
    } cases[] = {{"during the wait", 0.1}, {"during the slide", TypeParam::kWait + 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        this->OpenSide();
        this->Keys("ABC");
        this->DropNewest(1);
        this->StepSeconds(c.after);
        this->Keys("D");
        EXPECT_TRUE(this->HeightsAre({2.5f, 1.5f, 0.5f})) << "at once";
        this->StepSeconds(0.5);
        EXPECT_TRUE(this->HeightsAre({2.5f, 1.5f, 0.5f}));
    }
}

// Each box runs one settle per drop, each sliding to the slot as counted when its own wait ends.
TYPED_TEST(LetterBoxTest, TwoQuickDropsEachSettleToTheCountWhenTheirWaitEnds) {
    this->Keys("ABCD");
    this->DropNewest(1);
    this->StepSeconds(0.1);
    this->DropNewest(1);
    this->StepSeconds(TypeParam::kWait);  // the first settle is half way to the slots of two boxes
    EXPECT_TRUE(this->HeightsAre({2.5f, 1.5f}));
    this->StepSeconds(0.3);
    EXPECT_TRUE(this->HeightsAre({1.5f, 0.5f}));
}

TYPED_TEST(LetterBoxTest, DropBoxOutsideTheStackDoesNothing) {
    this->Keys("AB");
    auto& b = *this->List().at(1);
    b.DropBox();
    b.gameObject().SetParent(&this->SideRunner(), true);  // whatever holds it, a second drop leaves it alone
    b.DropBox();
    EXPECT_EQ(b.gameObject().parent(), &this->SideRunner());
    EXPECT_EQ(this->List().size(), 1u);
}
