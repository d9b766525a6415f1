// Plays the game's short clips: win, lose, diamond, collect, level end and the pad's tick and reject
// cues. Clips mix freely.
#pragma once

#include "engine/audio/audio.h"
#include "game/core/Singleton.h"
#include "game/core/Subscriptions.h"

namespace game {

class SoundManager : public Singleton<SoundManager> {
public:
    engine::AudioClipRef winSound, gameOverSound, collectSound, diamondSound, levelEndSound;
    engine::AudioClipRef tickSound, rejectSound;  ///< a dot selected; a word rejected
    engine::Ref<engine::AudioSource> audio;

    void PlayWinSound() { Play(winSound); }
    void PlayLoseSound() { Play(gameOverSound); }
    void PlayDiamondSound() { Play(diamondSound); }
    void PlayCollectSound() { Play(collectSound); }
    void PlayLevelEndSound() { Play(levelEndSound); }
    void PlayTickSound() { Play(tickSound); }
    void PlayRejectSound() { Play(rejectSound); }

protected:
    void Awake() override;

private:
    void Play(const engine::AudioClipRef& clip);

    /// What it listens to while enabled.
    Subscriptions subscriptions{this, Listens<On<EventManager::OnLevelFail, &SoundManager::PlayLoseSound>,
                                              On<EventManager::OnLevelSuccess, &SoundManager::PlayWinSound>>};
};

}  // namespace game
