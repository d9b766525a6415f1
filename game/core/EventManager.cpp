// The events are defined in one translation unit, in declared order, so they are constructed
// together, in that order, before main runs and before any scene exists.
#include "game/core/EventManager.h"

#include "engine/core/json_text.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"

#include <initializer_list>

namespace game {

#define SPELLRACE_DEFINE_EVENT(Class, Name) Class EventManager::Name{#Name};
SPELLRACE_BUS_EVENTS(SPELLRACE_DEFINE_EVENT)
#undef SPELLRACE_DEFINE_EVENT

namespace {
RaiseObserver& Observer() {
    static RaiseObserver observer;
    return observer;
}
}  // namespace

size_t EventManager::TotalListeners() {
    size_t total = 0;
    ForEach([&total](const auto& event) { total += event.ListenerCount(); });
    return total;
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
    std::string out;
    engine::AppendJsonString(out, letter);
    return out;
}
namespace {
std::string NumberList(std::initializer_list<float> values) {
    std::string out = "[";
    for (const float v : values) {
        if (out.size() > 1) out += ',';
        engine::AppendJsonNumber(out, static_cast<double>(v));
    }
    return out + "]";
}
}  // namespace
std::string PayloadText(engine::Vec2 p) { return NumberList({p.x, p.y}); }
std::string PayloadText(engine::Vec3 p) { return NumberList({p.x, p.y, p.z}); }

}  // namespace detail
}  // namespace game
