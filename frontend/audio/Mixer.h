// The audio device the game plays on in a window: clips mixed into one mono stream.
#pragma once

#include "engine/audio/audio.h"

#include <vector>

namespace frontend {

class Mixer final : public engine::AudioDevice {
public:
    static constexpr int kMaxVoices = 32;  ///< more clips at once replace the oldest

    explicit Mixer(int outputRate);

    void Play(const engine::AudioClipRef& clip, float volume) override;
    /// Writes the next `count` output samples: every playing clip resampled to the output rate and
    /// summed, kept inside −1..1. Clips that end are dropped. Muted, the clips advance in silence.
    void Mix(float* out, int count);

    void SetMuted(bool muted) { muted_ = muted; }
    [[nodiscard]] bool muted() const { return muted_; }
    [[nodiscard]] int playing() const { return int(voices_.size()); }
    [[nodiscard]] int outputRate() const { return outputRate_; }

private:
    struct Voice {
        engine::AudioClipRef clip;
        double position = 0;  ///< in clip samples
        double step = 1;      ///< clip samples per output sample
        float volume = 1;
    };
    int outputRate_;
    bool muted_ = false;
    std::vector<Voice> voices_;
};

}  // namespace frontend
