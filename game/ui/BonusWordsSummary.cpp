// The race's words were kept in the stats file as they were found, so the file's list already holds
// them; the union is taken all the same, for a game without a stats file (or with a full one).
#include "game/ui/BonusWordsSummary.h"

#include "game/core/LevelManager.h"
#include "game/core/Stats.h"
#include "game/input/PlayerController.h"
#include "game/level/BonusWords.h"
#include "game/ui/ResultCaptions.h"

namespace game {

void BonusWordsSummary::OnEnable() {
    engine::Text* text = caption.Get();
    const LevelManager* level = LevelManager::Instance();
    if (!text || !level) return;
    const PlayerController* pad = words.Get();
    const std::vector<std::string> race = pad ? pad->bonusWords : std::vector<std::string>{};
    std::vector<std::string> found = BonusWordsFound(level->levelId);
    found.insert(found.end(), race.begin(), race.end());
    const BonusWordTally tally = TallyBonusWords(level->otherWords, found);
    text->text = BonusWordsCaption(race, tally.found, tally.total);
}

}  // namespace game
