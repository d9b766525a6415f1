// A fixture for the player's side: a small scene with the managers the runner relies on and the
// player's track assembled from a level the test describes, plus a journal of bus raises and store use.
#pragma once

#include "engine/audio/synth.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/store/progress_store.h"
#include "engine/ui/keys.h"
#include "game/core/CharacterManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/InputManager.h"
#include "game/core/SoundManager.h"
#include "game/level/SceneContext.h"
#include "game/runner/Box.h"
#include "game/runner/CharacterController.h"
#include "game/runner/LevelEndManager.h"
#include "game/runner/Player.h"
#include "game/runner/StackManager.h"
#include "support/GameTest.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace game::testing {

/// Bus raises, store writes and saves, in the order they happened, while it lives.
class Journal {
public:
    explicit Journal(engine::ProgressStore& store) : store_(store) {
        EventManager::SetRaiseObserver([this](const char* event, const std::string&) { entries.emplace_back(event); });
        store_.SetObserver(
            {[this](const std::string& key, int32_t v) { entries.push_back("set " + key + "=" + std::to_string(v)); },
             [this] { entries.emplace_back("save"); }});
    }
    ~Journal() {
        EventManager::SetRaiseObserver({});
        store_.SetObserver({});
    }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    [[nodiscard]] int Count(const std::string& entry) const {
        return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
    }
    /// The entries that begin with one of `prefixes`, in order.
    [[nodiscard]] std::vector<std::string> Only(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return e.rfind(p, 0) == 0; }))
                out.push_back(e);
        return out;
    }
    void Clear() { entries.clear(); }

    std::vector<std::string> entries;

private:
    engine::ProgressStore& store_;
};

class RunnerTest : public GameTest {
protected:
    static constexpr float kSpeed = 4;
    static constexpr float kFrameStep = kSpeed * static_cast<float>(kDt);  ///< the runner's way in one frame

    /// A straight track with nothing on it; the finish line and the end wall far away.
    static LevelData EmptyTrack() {
        LevelData level;
        level.file = "test";
        level.number = 1;
        level.words = "AB";
        level.pad.letters = {"A", "B"};
        level.player.speed = kSpeed;
        level.player.finish = 200;
        level.player.levelEnd.end = 220;
        level.ramp.start = {2, 0.5f, 10};
        return level;
    }

    /// Opens a scene with the level scene's managers and the player's track built from `level`, and runs its first
    /// frame (which shares the load's time), so that from here every Step adds kDt to the clock.
    void OpenTrack(LevelData level) {
        Open([level](engine::Scene& s) {
            SceneContext ctx{s, level, Sounds()};
            BuildManagers(ctx);
            ctx.inputManager->AddComponent<InputManager>();
            ctx.mainCamera = &s.CreateObject("Main Camera");
            ctx.mainCamera->SetTag("MainCamera");
            ctx.mainCamera->SetLocalPosition({0, 8, -5});
            ctx.mainCamera->AddComponent<engine::Camera>();
            BuildPlayerTrack(ctx);
        });
        Step();
    }

    static GameSounds Sounds() {
        auto clip = [](const char* name) { return engine::SynthClip(name, {{440, 0.05}}); };
        return {clip("win"), clip("lose"),  clip("levelEnd"), clip("diamond"), clip("collect"),
                clip("box"), clip("error"), clip("tick"),     clip("reject")};
    }

    // The scene's pieces -------------------------------------------------------------------------
    [[nodiscard]] engine::GameObject& Runner() const { return CharacterManager::Instance()->Player()->gameObject(); }
    [[nodiscard]] CharacterController& Controller() const { return *Runner().GetComponent<CharacterController>(); }
    [[nodiscard]] engine::GameObject& Avatar() const { return Runner().GetComponentInChildren<Player>()->gameObject(); }
    [[nodiscard]] Player& AvatarPlayer() const { return *Avatar().GetComponent<Player>(); }
    [[nodiscard]] engine::Animator& Anim() const { return *Avatar().GetComponent<engine::Animator>(); }
    [[nodiscard]] bool TrailOn() const { return AvatarPlayer().trailFX->activeSelf(); }
    [[nodiscard]] StackManager& Stack() const { return *StackManager::Instance(); }
    [[nodiscard]] LevelEndManager& Ramp() const { return *LevelEndManager::Instance(); }
    [[nodiscard]] engine::GameObject& Named(const std::string& name) const {
        for (const auto& o : scene().objects())
            if (o->name == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    [[nodiscard]] engine::AudioSource& SoundSource() const {
        return *SoundManager::Instance()->gameObject().GetComponent<engine::AudioSource>();
    }

    [[nodiscard]] int Boxes() const { return static_cast<int>(Stack().boxList.size()); }
    [[nodiscard]] Box& BoxAt(int i) const { return *Stack().boxList.at(i); }
    /// World heights of the stack's boxes, oldest first.
    [[nodiscard]] std::vector<float> Heights() const {
        std::vector<float> out;
        for (const auto& b : Stack().boxList) out.push_back(b->gameObject().Position().y);
        return out;
    }

    /// The stack's heights, oldest first, are these (within 1e-4).
    [[nodiscard]] ::testing::AssertionResult HeightsAre(const std::vector<float>& expected) const {
        const std::vector<float> actual = Heights();
        bool same = actual.size() == expected.size();
        for (size_t i = 0; same && i < actual.size(); ++i) same = std::fabs(actual[i] - expected[i]) <= 1e-4f;
        if (same) return ::testing::AssertionSuccess();
        auto text = [](const std::vector<float>& v) {
            std::string t;
            for (float f : v) t += (t.empty() ? "" : ", ") + std::to_string(f);
            return "{" + t + "}";
        };
        return ::testing::AssertionFailure() << "heights " << text(actual) << ", expected " << text(expected);
    }

    // Driving ------------------------------------------------------------------------------------
    /// Sends each letter of `word` as a key, the way a committed word reaches the stack.
    static void Type(const std::string& word) {
        for (char c : word) InputManager::Instance()->SetCurrentKey(std::string(1, c));
    }
    static void Go() { EventManager::OnMovePlayer.Raise(); }
    /// Steps frames until `done` holds (at most `limit` frames); false when it never did.
    template <class F>
    bool StepUntil(F done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
};

}  // namespace game::testing
