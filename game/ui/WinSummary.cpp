// Store reads only: the win view's report, writes and timings are WinViewManager's and UIManager's.
#include "game/ui/WinSummary.h"

#include "game/core/Days.h"
#include "game/core/Progress.h"
#include "game/core/Stats.h"
#include "game/ui/ResultCaptions.h"

#include <cstdio>

namespace game {

void WinSummary::OnEnable() {
    // The margin is what the rival still had to run along z: a finish at 50 and a rival at 38 pass
    // 12 on.
    if (engine::Text* t = marginText.Get())
        if (const engine::GameObject* r = rival.Get()) t->text = MarginCaption(rivalFinishZ - r->Position().z);
    if (engine::Text* t = totalText.Get()) t->text = TotalCaption(ReadProgress(kDiamondsKey, 0));
    engine::Text* t = nextText.Get();
    const RaceStars* stars = race.Get();
    if (!t) return;
    // With no race to ask, the next level's caption is used.
    if (stars && stars->level.IsGenerated())
        t->text = TimeCaption(stars->seconds(), stars->level.IsDaily(), ReadStats().streak.On(TodayUtc()));
    else
        t->text = NextLevelCaption(ReadProgress(kCurrentLevelKey, 1));
}

std::string TimeCaption(std::optional<double> seconds, bool daily, int streak) {
    char text[64];
    std::snprintf(text, sizeof text, "TIME %.2f S", seconds.value_or(0));
    // The 0 formatted for an unknown time is dropped here, so it never shows as a result.
    std::string out = seconds ? text : "";
    // The gap is added only after a time: 21.4 with streak 3 gives "TIME 21.40 S  STREAK 3", an
    // unknown time just "STREAK 3".
    if (daily && streak > 0) out += (out.empty() ? "" : "  ") + std::string("STREAK ") + std::to_string(streak);
    return out;
}

}  // namespace game
