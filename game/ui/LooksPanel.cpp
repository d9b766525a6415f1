// A chosen look is kept in the stats at once; the scene shows it from its next opening, which closing
// the panel brings about (the race has not begun while the map shows, so nothing is lost by it).
#include "game/ui/LooksPanel.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "game/core/Progress.h"
#include "game/core/Stats.h"

#include <string>

namespace game {

namespace {

/// Draws each swatch of `looks`: the ring round the chosen one, the lock and the stars needed over the
/// locked ones, the name under the others.
template <class Look, size_t N>
void Show(std::array<LooksPanel::Swatch, N>& swatches, const std::array<Look, N>& looks, const Look& chosen,
          int stars) {
    for (size_t i = 0; i < N; ++i) {
        const bool open = stars >= looks[i].stars;
        if (engine::GameObject* ring = swatches[i].ring.Get()) ring->SetActive(&looks[i] == &chosen);
        if (engine::GameObject* lock = swatches[i].lock.Get()) lock->SetActive(!open);
        if (engine::Text* caption = swatches[i].caption.Get())
            caption->text = open ? std::string(looks[i].caption) : "★ " + std::to_string(looks[i].stars);
    }
}

/// The name of look `index` of `looks` when the stars unlock it; none otherwise.
template <class Look, size_t N>
const char* OpenName(const std::array<Look, N>& looks, int index, int stars) {
    if (index < 0 || index >= int(N) || stars < looks[size_t(index)].stars) return nullptr;
    return looks[size_t(index)].name;
}

}  // namespace

void LooksPanel::Open() {
    chosen_ = false;
    Refresh();
    gameObject().SetActive(true);
}

void LooksPanel::Close() {
    gameObject().SetActive(false);
    if (chosen_) engine::Runtime::Current()->LoadScene(scene().name());
}

void LooksPanel::Choose(LookKind kind, int index) {
    const PlayerStats stats = ReadStats();
    const int stars = LookStars(stats);
    const bool runner = kind == LookKind::Runner;
    const char* name = runner ? OpenName(kRunnerLooks, index, stars) : OpenName(kBoxLooks, index, stars);
    if (!name || std::string(name) == (runner ? ChosenRunnerLook(stats).name : ChosenBoxLook(stats).name)) return;
    ChangeStats([runner, name](PlayerStats& s) { (runner ? s.looks.runner : s.looks.boxes) = name; });
    chosen_ = true;
    Refresh();
}

void LooksPanel::Refresh() {
    const PlayerStats stats = ReadStats();
    const int stars = LookStars(stats);
    Show(runners, kRunnerLooks, ChosenRunnerLook(stats), stars);
    Show(boxes, kBoxLooks, ChosenBoxLook(stats), stars);
    if (engine::Text* total = totalStars.Get())
        total->text = "★ " + std::to_string(stars) + " / " + std::to_string(kAuthoredLevels * kMaxStars);
}

}  // namespace game
