// Store reads only: the win view's report, writes and timings are WinViewManager's and UIManager's.
#include "game/ui/WinSummary.h"

#include "game/core/Progress.h"
#include "game/ui/ResultCaptions.h"

namespace game {

void WinSummary::OnEnable() {
    if (engine::Text* t = marginText.Get())
        if (const engine::GameObject* r = rival.Get()) t->text = MarginCaption(rivalFinishZ - r->Position().z);
    if (engine::Text* t = totalText.Get()) t->text = TotalCaption(ReadProgress(kDiamondsKey, 0));
    if (engine::Text* t = nextText.Get()) t->text = NextLevelCaption(ReadProgress(kCurrentLevelKey, 1));
}

}  // namespace game
