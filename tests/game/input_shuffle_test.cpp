// The pad's shuffle button: every letter moves to another dot's place, sliding there unless motion is
// reduced; nothing happens while the pad is busy; the button keeps its corner clear of the dots.
#include "engine/ui/pointer.h"
#include "game/core/Settings.h"
#include "game/input/PadShuffle.h"
#include "input_scene.h"

#include <map>

using engine::Vec2;
using game::testing::PadLevel;
using game::testing::PadTest;
using Places = std::map<std::string, Vec2>;

namespace {

// Taps the shuffle button, or calls the shuffle directly, and compares where each letter's dot
// stood before and after. The tests open the full level scene, because an accepted word has to be
// committed here and the pad-only scene cannot do that. Letters() takes a snapshot of the screen
// places keyed by letter, and ExpectEveryLetterMoved() compares two of them. A test therefore
// opens its level first, takes a snapshot, shuffles, and lets the slide run out before it compares
// places, unless motion is reduced.
class ShuffleTest : public PadTest {
protected:
    void OpenPadLevel(std::vector<std::string> letters = {"C", "A", "T", "S"}) {
        OpenLevelAndStart(PadLevel("CAT,ACT,SAT", std::move(letters)));
    }
    // Finds the button by name among the scene's objects. If there is none, the failure is
    // recorded and the first object stands in, only so that the reference is valid.
    [[nodiscard]] engine::GameObject& Button() const {
        for (const auto& o : scene().objects())
            if (o->name == "ShuffleButton") return *o;
        ADD_FAILURE() << "no shuffle button";
        return *scene().objects().front();
    }
    [[nodiscard]] Vec2 ButtonCentre() const {
        engine::Vec3 c[4];
        Button().GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        // Corners 0 and 2 are diagonal, so their midpoint is the centre wherever the pivot lies:
        // (10, 20) and (50, 60) give (30, 40).
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    /// Where each letter's dot is on screen.
    [[nodiscard]] Places Letters() const {
        Places out;
        // Keyed by letter, so a letter used twice would keep only its last dot; the levels in
        // these tests use distinct letters.
        for (const game::PadDot& d : Dots()) out[d.letter] = d.screen;
        return out;
    }
    static void ExpectEveryLetterMoved(const Places& before, const Places& after) {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(before.size(), after.size());
        std::vector<Vec2> placesBefore, placesAfter;
        for (const auto& [letter, at] : before) {
            // A dot must move by more than 1, while a place counts as an old one within 0.01, so a
            // dot stopped partway along its slide fails the second check.
            EXPECT_GT((after.at(letter) - at).Length(), 1.0f) << letter << " kept its place";
            placesBefore.push_back(at);
            placesAfter.push_back(after.at(letter));
        }
        for (const Vec2 p : placesAfter) {
            bool aPlaceOfBefore = false;
            for (const Vec2 q : placesBefore) aPlaceOfBefore |= (p - q).Length() < 0.01f;
            EXPECT_TRUE(aPlaceOfBefore) << "a dot's place is one the pad had";
        }
    }
};

}  // namespace

TEST_F(ShuffleTest, EveryLetterSlidesToTheDotOfAnotherAndTheWordsSpellAsBefore) {
    OpenPadLevel();
    const Places before = Letters();
    Tap(ButtonCentre());
    Step();
    const Places moving = Letters();
    EXPECT_GT((moving.at("C") - before.at("C")).Length(), 0.5f) << "on its way";
    // The slide must still be running for both the key and the press below, so the wait covers
    // only half of it.
    StepSeconds(game::PadShuffle::kSlideSeconds * 0.5);
    // Halfway, a dot takes no finger and no key: a word begun on it would be drawn to dots still moving.
    runtime().QueueKey("C");
    Step();
    EXPECT_TRUE(Words().selectedNodes.empty()) << "a key";
    Spell({"C", "A", "T"});
    EXPECT_TRUE(Words().typedWords.empty()) << "a finger";
    // A full slide time from the halfway point, so every dot has arrived before the places are
    // compared.
    StepSeconds(game::PadShuffle::kSlideSeconds);
    const Places after = Letters();
    ExpectEveryLetterMoved(before, after);
    // The dots are looked up by letter at their new places. The list holds one CAT, so the try
    // made during the slide left nothing behind.
    Spell({"C", "A", "T"});
    EXPECT_EQ(Words().typedWords, (std::vector<std::string>{"CAT"}));
}

TEST_F(ShuffleTest, WithReducedMotionTheLettersTakeTheirNewPlacesAtOnce) {
    settings.SetInt(game::kSettings[int(game::Setting::ReducedMotion)].key, 1);
    OpenPadLevel({"P", "L", "A", "N", "E", "T"});
    const Places before = Letters();
    Tap(ButtonCentre());
    // Read with no extra frame after the tap: a slide just begun would leave the dots between
    // places and fail the check.
    const Places after = Letters();
    ExpectEveryLetterMoved(before, after);
    Step();
    EXPECT_EQ(Letters(), after) << "nothing slides";
}

// Busy: a word being drawn, checked or committed, a press the pad refused still down, the dots sliding.
TEST_F(ShuffleTest, NothingMovesWhileThePadIsBusy) {
    OpenPadLevel();
    game::PadShuffle& shuffle = *scene().FindFirstActive<game::PadShuffle>();
    const auto expectStill = [&](const char* what) {
        const Places before = Letters();
        EXPECT_TRUE(shuffle.Busy()) << what;
        // Called directly rather than through the button, so it is Shuffle() itself that must
        // refuse. The frame after it gives a wrongly started slide time to show.
        shuffle.Shuffle();
        Step();
        EXPECT_EQ(Letters(), before) << what;
    };
    Spell({"C", "A"}, false);
    expectStill("a word being drawn");
    // The lift starts the check. CA is not in the level's list, so the word is refused and the
    // loop below ends with the pad free again.
    Pointer(engine::PointerInput::Kind::Up, DotAt("A"));
    expectStill("the word checked");
    while (Words().isCheckingWord) Step();
    Spell({"C", "A", "T"});
    // A refused word is done after half a second, so a pad still checking at 0.6 seconds is
    // committing the accepted CAT.
    StepSeconds(0.6);
    ASSERT_TRUE(Words().isCheckingWord);
    expectStill("the word committed");
    // Pressed during the commit and held past its end, so that the refused press is the only thing
    // left to keep the pad busy.
    Pointer(engine::PointerInput::Kind::Down, DotAt("S"));
    while (Words().isCheckingWord) Step();
    expectStill("a press the pad refused, still down");
    Pointer(engine::PointerInput::Kind::Up, DotAt("S"));
    EXPECT_FALSE(shuffle.Busy());
    shuffle.Shuffle();
    Step();
    // While the dots slide, a second press deals no new places.
    const auto places = [&] {
        std::vector<Vec2> out;
        // Reads the places dealt in the layout, not those on screen, so the comparison does not
        // depend on how far the slide has got.
        for (const auto& [dot, centre] : shuffle.layout->dots) out.push_back(centre);
        return out;
    };
    const std::vector<Vec2> dealt = places();
    EXPECT_TRUE(shuffle.Busy()) << "the dots sliding";
    shuffle.Shuffle();
    EXPECT_EQ(places(), dealt);
}

TEST_F(ShuffleTest, TheButtonKeepsItsCornerClearOfTheDotsForEitherHand) {
    for (const bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
        settings.SetInt(game::kSettings[int(game::Setting::LeftHanded)].key, leftHanded ? 1 : 0);
        for (size_t n = 4; n <= 7; ++n) {
            std::vector<std::string> letters;
            for (size_t i = 0; i < n; ++i) letters.emplace_back(1, char('A' + i));
            // The level is opened anew for each hand and dot count, after the setting is written.
            // ABC can be spelled at every count, since even four dots give A to D.
            OpenLevelAndStart(PadLevel("ABC", letters));
            const Vec2 button = ButtonCentre();
            // The hit test at the button's centre would return another object if one lay over it.
            engine::GameObject* hit = engine::PointerRouter::HitTest(scene(), button);
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->name, "ShuffleButton") << n << " dots";
            engine::Vec3 b[4], pad[4];
            Button().GetComponent<engine::RectTransform>()->GetWorldCorners(b);
            Words().lettersBG->GetComponent<engine::RectTransform>()->GetWorldCorners(pad);
            EXPECT_EQ(button.x < (pad[0].x + pad[2].x) * 0.5f, leftHanded) << "on the thumb's side";
            // Half the button's width serves as its radius. With a button 80 wide and a dot of
            // half size 50, the centres must be more than 90 apart.
            const float radius = (b[2].x - b[0].x) * 0.5f;
            for (const game::PadDot& d : Dots())
                EXPECT_GT((d.screen - button).Length(), d.halfSize.x + radius) << d.letter << " of " << n;
        }
    }
}
