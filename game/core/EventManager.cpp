// The 24 events are defined in one translation unit, in declared order, so they are constructed
// together, in that order, before main runs and before any scene exists.
#include "game/core/EventManager.h"

#include "engine/scene/object.h"
#include "engine/ui/widgets.h"

#include <nlohmann/json.hpp>

namespace game {

GameEvent EventManager::OnNewInputKey{"OnNewInputKey"};
GameEvent EventManager::OnDeleteKey{"OnDeleteKey"};
GameEvent EventManager::OnMovePlayer{"OnMovePlayer"};
GameEvent EventManager::OnStopPlayer{"OnStopPlayer"};
GameEvent EventManager::OnMovePlayerStack{"OnMovePlayerStack"};
GameEvent EventManager::OnGameStart{"OnGameStart"};
GameEvent EventManager::OnGameRestart{"OnGameRestart"};
GameEvent EventManager::OnLevelEnd{"OnLevelEnd"};
GameEvent EventManager::OnLevelEndFall{"OnLevelEndFall"};
GameEvent EventManager::OnLevelFinish{"OnLevelFinish"};
GameEvent EventManager::OnLevelSuccess{"OnLevelSuccess"};
GameEvent EventManager::OnLevelFail{"OnLevelFail"};
GameEvent EventManager::OnBoxDropped{"OnBoxDropped"};
GameEvent EventManager::OnCheeringText{"OnCheeringText"};
DiamondCollectEvent EventManager::OnCollectDiamond{"OnCollectDiamond"};
NewLetterEvent EventManager::OnNewLetter{"OnNewLetter"};
UpdateLineEvent EventManager::OnUpdateLine{"OnUpdateLine"};
GameEvent EventManager::OnCheckWord{"OnCheckWord"};
GameEvent EventManager::OnMovePlayerAI{"OnMovePlayerAI"};
GameEvent EventManager::OnLevelEndAI{"OnLevelEndAI"};
GameEvent EventManager::OnLevelFinishAI{"OnLevelFinishAI"};
GameEvent EventManager::OnLevelEndFallAI{"OnLevelEndFallAI"};
GameEvent EventManager::OnBoxDroppedAI{"OnBoxDroppedAI"};
GameEvent EventManager::OnNewInputAI{"OnNewInputAI"};

namespace {
RaiseObserver& Observer() {
    static RaiseObserver observer;
    return observer;
}
}  // namespace

size_t EventManager::TotalListeners() {
    return OnNewInputKey.ListenerCount() + OnDeleteKey.ListenerCount() + OnMovePlayer.ListenerCount() +
           OnStopPlayer.ListenerCount() + OnMovePlayerStack.ListenerCount() + OnGameStart.ListenerCount() +
           OnGameRestart.ListenerCount() + OnLevelEnd.ListenerCount() + OnLevelEndFall.ListenerCount() +
           OnLevelFinish.ListenerCount() + OnLevelSuccess.ListenerCount() + OnLevelFail.ListenerCount() +
           OnBoxDropped.ListenerCount() + OnCheeringText.ListenerCount() + OnCollectDiamond.ListenerCount() +
           OnNewLetter.ListenerCount() + OnUpdateLine.ListenerCount() + OnCheckWord.ListenerCount() +
           OnMovePlayerAI.ListenerCount() + OnLevelEndAI.ListenerCount() + OnLevelFinishAI.ListenerCount() +
           OnLevelEndFallAI.ListenerCount() + OnBoxDroppedAI.ListenerCount() + OnNewInputAI.ListenerCount();
}

void EventManager::SetRaiseObserver(RaiseObserver observer) {
    Observer() = std::move(observer);
    detail::observed = static_cast<bool>(Observer());
}

namespace detail {

void NotifyRaise(const char* event, const std::string& payload) { Observer()(event, payload); }

// Payloads are printed as JSON values so the trace can embed them as they are.
std::string PayloadText(engine::GameObject* obj) {
    // A letter dot's letter is the text of its first child's label.
    std::string letter;
    if (obj && !obj->children().empty())
        if (auto* t = obj->children()[0]->GetComponent<engine::Text>()) letter = t->text;
    return nlohmann::json(letter).dump();
}
std::string PayloadText(engine::Vec2 p) { return nlohmann::json::array({p.x, p.y}).dump(); }
std::string PayloadText(engine::Vec3 p) { return nlohmann::json::array({p.x, p.y, p.z}).dump(); }

}  // namespace detail
}  // namespace game
