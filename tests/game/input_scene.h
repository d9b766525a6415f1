// What the word-input tests share: a scene with just the pad, a journal of bus events, and the
// finger on the pad's dots.
#pragma once

#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/EventManager.h"
#include "game/core/InputManager.h"
#include "game/core/LevelManager.h"
#include "game/input/PadDots.h"
#include "game/input/PlayerController.h"
#include "game/level/Build.h"
#include "game/level/LevelData.h"
#include "game/level/SceneContext.h"
#include "game/runner/StackManager.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {

/// A level with the given words and pad letters (laid out on a circle unless `layout` is given).
inline LevelData PadLevel(std::string words, std::vector<std::string> letters, std::vector<engine::Vec2> layout = {}) {
    LevelData level = LoadLevel(ContentDir(), 1);
    level.words = std::move(words);
    level.pad.letters = std::move(letters);
    level.pad.layout = std::move(layout);
    return level;
}

/// The pad alone: the level's word list, the key relay, an empty player stack, a canvas and the pad.
/// Accepted words cannot be committed here (the stack has no box template); use the level scene.
/// Returns the in-game view and the pad's dots.
inline LevelScene BuildPadOnly(engine::Scene& scene, const LevelData& level) {
    SceneContext ctx{scene, level, {}};
    ctx.levelManager = &scene.CreateObject("LevelManager");
    ctx.levelManager->AddComponent<LevelManager>().levelValidWords = {level.words};
    ctx.inputManager = &scene.CreateObject("InputManager");
    ctx.stackManager = &scene.CreateObject("StackManager");
    ctx.stackManager->AddComponent<StackManager>();
    ctx.canvas = &scene.CreateObject("Canvas");
    ctx.canvas->AddComponent<engine::RectTransform>();
    ctx.canvas->AddComponent<engine::Canvas>();
    ctx.inGameView = &build::Fill(scene, "InGameView", ctx.canvas);
    BuildPad(ctx);
    LevelScene built;
    built.inGameView = ctx.inGameView->SelfRef();
    for (engine::GameObject* dot : ctx.padDots) built.padDots.push_back(dot->SelfRef());
    return built;
}

/// Records the word-input traffic on the bus as "Letter:C", "Line", "Check", "Stop", "Move",
/// "Cheer", "Key:C", "Delete", with the scene time of each.
class BusJournal {
public:
    struct Entry {
        std::string what;
        double time;
    };

    BusJournal() {
        EventManager::OnNewLetter.Register<&BusJournal::Letter>(this);
        EventManager::OnUpdateLine.Register<&BusJournal::Line>(this);
        EventManager::OnCheckWord.Register<&BusJournal::Check>(this);
        EventManager::OnStopPlayer.Register<&BusJournal::Stop>(this);
        EventManager::OnMovePlayer.Register<&BusJournal::Move>(this);
        EventManager::OnCheeringText.Register<&BusJournal::Cheer>(this);
        EventManager::OnNewInputKey.Register<&BusJournal::Key>(this);
        EventManager::OnDeleteKey.Register<&BusJournal::Delete>(this);
    }
    ~BusJournal() {
        EventManager::OnNewLetter.Remove<&BusJournal::Letter>(this);
        EventManager::OnUpdateLine.Remove<&BusJournal::Line>(this);
        EventManager::OnCheckWord.Remove<&BusJournal::Check>(this);
        EventManager::OnStopPlayer.Remove<&BusJournal::Stop>(this);
        EventManager::OnMovePlayer.Remove<&BusJournal::Move>(this);
        EventManager::OnCheeringText.Remove<&BusJournal::Cheer>(this);
        EventManager::OnNewInputKey.Remove<&BusJournal::Key>(this);
        EventManager::OnDeleteKey.Remove<&BusJournal::Delete>(this);
    }
    BusJournal(const BusJournal&) = delete;
    BusJournal& operator=(const BusJournal&) = delete;

    std::vector<Entry> entries;
    std::vector<engine::Vec2> linePoints;
    std::vector<engine::GameObject*> letterObjects;

    /// The names of the entries, optionally only those starting with `prefix`.
    [[nodiscard]] std::vector<std::string> Names(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const Entry& e : entries)
            if (e.what.rfind(prefix, 0) == 0) out.push_back(e.what);
        return out;
    }
    [[nodiscard]] int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what;
        return n;
    }
    void Clear() {
        entries.clear();
        linePoints.clear();
        letterObjects.clear();
    }

private:
    void Note(std::string what) {
        engine::Scene* s = engine::Runtime::CurrentScene();
        entries.push_back({std::move(what), s ? s->time() : 0});
    }
    void Letter(engine::GameObject* dot) {
        letterObjects.push_back(dot);
        Note("Letter:" + dot->children().front()->GetComponent<engine::Text>()->text);
    }
    void Line(engine::Vec2 p) {
        linePoints.push_back(p);
        Note("Line");
    }
    void Check() { Note("Check"); }
    void Stop() { Note("Stop"); }
    void Move() { Note("Move"); }
    void Cheer() { Note("Cheer"); }
    void Key() { Note("Key:" + InputManager::Instance()->GetCurrentKey()); }
    void Delete() { Note("Delete:" + InputManager::Instance()->GetCurrentKey()); }
};

/// A game test with the finger on the pad.
class PadTest : public GameTest {
protected:
    static constexpr int kFinger = 1;

    void OpenPad(const LevelData& level) {
        Open([this, level](engine::Scene& s) { SetLevelScene(BuildPadOnly(s, level)); });
    }

    [[nodiscard]] PlayerController& Words() const { return *scene().FindFirstActive<PlayerController>(); }

    /// The screen centre of the first visible dot showing `letter`.
    [[nodiscard]] engine::Vec2 DotAt(const std::string& letter) const {
        for (const PadDot& d : Dots())
            if (d.letter == letter) return d.screen;
        ADD_FAILURE() << "no dot " << letter;
        return {};
    }
    [[nodiscard]] engine::GameObject* DotObject(const std::string& letter) const {
        for (const engine::Ref<engine::GameObject>& dot : levelScene().padDots)
            if (engine::GameObject* o = dot.Get();
                o && o->activeInHierarchy() && o->children().front()->GetComponent<engine::Text>()->text == letter)
                return o;
        return nullptr;
    }

    /// One pointer event, delivered in the next frame.
    void Pointer(engine::PointerInput::Kind kind, engine::Vec2 at, int id = kFinger) {
        runtime().pointer().Queue({kind, id, at});
        Step();
    }
    void Tap(engine::Vec2 at) {
        Pointer(engine::PointerInput::Kind::Down, at);
        Pointer(engine::PointerInput::Kind::Up, at);
    }
    /// Slides from `from` to `to` in `moves` frames.
    void Slide(engine::Vec2 from, engine::Vec2 to, int moves = 4) {
        for (int s = 1; s <= moves; ++s)
            Pointer(engine::PointerInput::Kind::Move, from + (to - from) * (float(s) / moves));
    }
    /// Down on the first letter, a slide over each next one, and (when `lift`) up on the last.
    void Spell(const std::vector<std::string>& word, bool lift = true) {
        engine::Vec2 at = DotAt(word.front());
        Pointer(engine::PointerInput::Kind::Down, at);
        for (size_t i = 1; i < word.size(); ++i) {
            const engine::Vec2 next = DotAt(word[i]);
            Slide(at, next);
            at = next;
        }
        if (lift) Pointer(engine::PointerInput::Kind::Up, at);
    }

    /// The standard level scene, past its main menu (the first tap starts the race).
    void OpenLevelAndStart(const LevelData& level) {
        OpenLevel(level);
        Step();
        Tap({5, 950});
        Step();
    }
};

}  // namespace game::testing
