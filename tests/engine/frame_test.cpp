// The order of one frame as the runtime plays it: input, contacts, starts and updates, tweens, sequences,
// late steps, destruction.
#include "engine/physics/collider.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/widgets.h"
#include "probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using engine::testing::Hooks;
using engine::testing::Journal;

namespace {

struct PressNote : Component, PointerHandler {
    void OnPointerDown(const PointerEventData&) override { Journal().push_back("input"); }
};

void Note(const std::string& s) { Journal().push_back(s); }

Sequence NoteNextFrame() {
    co_await NextFrame();
    Note("sequence");
}

// Everything that happens in the scene's second frame, each thing noting itself.
void BuildStage(Scene& scene) {
    GameObject& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& button = scene.CreateObject("button", &canvas);
    button.AddComponent<RectTransform>().Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    button.AddComponent<Image>();
    button.AddComponent<PressNote>();

    GameObject& gate = scene.CreateObject("gate");
    gate.AddComponent<BoxCollider>().SetTrigger(true);
    gate.AddComponent<Hooks>().trigger = [](Hooks&, BoxCollider& other) { Note("contact " + other.gameObject().name); };

    GameObject& runner = scene.CreateObject("runner");
    runner.SetLocalPosition({0, 0, 5});
    runner.AddComponent<BoxCollider>();
    Hooks& h = runner.AddComponent<Hooks>();
    h.start = [](Hooks& self) {
        // Ends in the second frame (two frames of 1/60 s), rising little enough to still meet the gate.
        self.scene().tweens().Start(
            {self.gameObject().SelfRef(), {0, 0.5f, 0}, true, 2.0 / 60, 1, false, [] { Note("tween"); }});
        self.StartSequence(NoteNextFrame());
    };
    h.update = [](Hooks& self) {
        if (self.scene().frame() == 0) self.gameObject().SetLocalPosition({0, 0, 0});  // touches the gate next frame
        if (self.scene().frame() == 1) Note("update");
    };
    h.lateUpdate = [](Hooks& self) {
        if (self.scene().frame() == 0) {
            // Made after the frame's updates: it starts in the next frame, before any update.
            Hooks& late = self.scene().CreateObject("late").AddComponent<Hooks>();
            late.start = [](Hooks&) { Note("start"); };
            late.update = [](Hooks& me) {
                Note("late object update");
                me.scene().Destroy(me.gameObject());
            };
            late.destroy = [](Hooks&) { Note("destroy"); };
        }
        if (self.scene().frame() == 1) Note("late");
    };
}

}  // namespace

TEST(FrameOrder, InputContactsStartsUpdatesTweensSequencesLateStepsThenDestruction) {
    Journal().clear();
    Runtime runtime({}, 1);
    runtime.AddScene("stage", BuildStage);
    runtime.LoadScene("stage");
    runtime.Step(1.0 / 60);
    Journal().clear();

    const Screen& screen = runtime.screen();
    runtime.pointer().Queue({PointerInput::Kind::Down, 0, {screen.width * 0.5f, screen.height * 0.5f}});
    runtime.Step(1.0 / 60);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"input", "contact runner", "start", "update", "late object update",
                                                   "tween", "sequence", "late", "destroy"}));
}
