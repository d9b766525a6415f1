// A component that writes every lifecycle call it receives to a shared journal, for order tests.
#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

/// What the probes saw, in order ("id.Moment").
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

struct Probe : Component {
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void Note(const std::string& moment) { Journal().push_back(id + "." + moment); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnTriggerEnter(BoxCollider& other) override { Note("Trigger:" + other.gameObject().name); }
    void OnDestroy() override { Note("OnDestroy"); }
};

/// A component whose steps are set by the test; unset steps do nothing.
struct Hooks : Component {
    std::function<void(Hooks&)> start, update, lateUpdate, disable, destroy;
    std::function<void(Hooks&, BoxCollider&)> trigger;

    void Start() override { Call(start); }
    void Update() override { Call(update); }
    void LateUpdate() override { Call(lateUpdate); }
    void OnDisable() override { Call(disable); }
    void OnDestroy() override { Call(destroy); }
    void OnTriggerEnter(BoxCollider& other) override {
        if (trigger) trigger(*this, other);
    }

private:
    void Call(const std::function<void(Hooks&)>& f) {
        if (f) f(*this);
    }
};

}  // namespace engine::testing
