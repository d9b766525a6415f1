// A fixture for the AI opponent's tests: a small scene with the managers the AI relies on and the AI's
// track assembled from a level the test describes, plus a record of the bus raises with their times.
#pragma once

#include "engine/audio/audio.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "game/ai/BoxAI.h"
#include "game/ai/CharacterControllerAI.h"
#include "game/ai/PlayerAI.h"
#include "game/ai/StackManagerAI.h"
#include "game/core/CharacterManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/InputManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/level/SceneContext.h"
#include "support/GameTest.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

/// Every raise on the bus while it lives: the event, the scene time and the AI's key at that moment.
class RaiseLog {
public:
    struct Raise {
        std::string event;
        double time;
        std::string keyAI;
    };

    RaiseLog() {
        EventManager::SetRaiseObserver([this](const char* event, const std::string&) {
            const engine::Scene* s = engine::Runtime::CurrentScene();
            const InputManager* input = s ? InputManager::Instance() : nullptr;
            raises.push_back({event, s ? s->time() : 0, input ? input->GetCurrentKeyAI() : ""});
        });
    }
    ~RaiseLog() { EventManager::SetRaiseObserver({}); }
    RaiseLog(const RaiseLog&) = delete;
    RaiseLog& operator=(const RaiseLog&) = delete;

    [[nodiscard]] int Count(const std::string& event) const {
        return static_cast<int>(
            std::count_if(raises.begin(), raises.end(), [&](const Raise& r) { return r.event == event; }));
    }
    [[nodiscard]] std::vector<Raise> Of(const std::string& event) const {
        std::vector<Raise> out;
        std::copy_if(raises.begin(), raises.end(), std::back_inserter(out),
                     [&](const Raise& r) { return r.event == event; });
        return out;
    }
    /// The letters the AI announced, in order.
    [[nodiscard]] std::string TypedAI() const {
        std::string s;
        for (const Raise& r : Of("OnNewInputAI")) s += r.keyAI;
        return s;
    }

    std::vector<Raise> raises;
};

/// A level with only an AI track; the rest of the level stays empty.
inline LevelData AILevel(std::string words, TrackData ai) {
    LevelData level;
    level.number = 1;
    level.words = std::move(words);
    level.ai = std::move(ai);
    return level;
}

/// An AI track at x = −3, speed 3, with nothing on it but what the test adds; its end area far away.
inline TrackData PlainTrack() {
    TrackData t;
    t.x = -3;
    t.speed = 3;
    t.finish = 200;
    t.levelEnd.end = 220;
    return t;
}

class AITest : public GameTest {
protected:
    /// Opens the level scene's managers and the AI's track of `level`. Without words the level's
    /// list is empty.
    void OpenAI(const LevelData& level, bool withWords = true) {
        Open([level, withWords](engine::Scene& s) {
            SceneContext ctx{s, level, {}};
            BuildManagers(ctx);
            if (!withWords) ctx.levelManager->GetComponent<LevelManager>()->levelValidWords = {};
            ctx.inputManager->AddComponent<InputManager>();
            BuildAITrack(ctx);
        });
    }

    [[nodiscard]] static CharacterControllerAI& ai() {
        return *CharacterManager::Instance()->PlayerAI()->gameObject().GetComponent<CharacterControllerAI>();
    }
    [[nodiscard]] static engine::GameObject& runner() { return CharacterManager::Instance()->PlayerAI()->gameObject(); }
    [[nodiscard]] static StackManagerAI& stack() { return *StackManagerAI::Instance(); }
    [[nodiscard]] static PlayerAI& avatar() { return *runner().GetComponentInChildren<PlayerAI>(); }
    [[nodiscard]] static engine::Animator& anim() { return *avatar().gameObject().GetComponent<engine::Animator>(); }
    [[nodiscard]] static GameManager& game() { return *GameManager::Instance(); }

    /// The AI types one letter, as its auto-typer does.
    static void TypeAI(const std::string& key) {
        InputManager::Instance()->SetCurrentKeyAI(key);
        EventManager::OnNewInputAI.Raise();
    }
    static void TypeAIWord(const std::string& word) {
        for (char c : word) TypeAI(std::string(1, c));
    }
    /// The AI gives up its `n` newest boxes, as it does at an obstacle.
    static void DropNewest(int n) {
        std::vector<engine::Ref<BoxAI>>& list = stack().boxList;
        const std::vector<engine::Ref<BoxAI>> newest(list.end() - n, list.end());
        for (const auto& b : newest) b->DropBox();
        EventManager::OnBoxDroppedAI.Raise();
    }
    [[nodiscard]] static std::vector<float> BoxHeights() {
        std::vector<float> h;
        for (const auto& b : stack().boxList) h.push_back(b->gameObject().Position().y);
        return h;
    }
    [[nodiscard]] static float AvatarHeight() { return avatar().gameObject().Position().y; }
    [[nodiscard]] static bool TrailOn() { return avatar().trailFX->activeSelf(); }

    /// Steps frame by frame until `done` holds or `seconds` have passed; whether it came to hold.
    template <class F>
    bool StepUntil(F done, double seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt); i < n; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    RaiseLog bus;
};

}  // namespace game::testing
