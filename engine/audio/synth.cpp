// Plain additive synthesis with a fixed-seed noise source: the same clip every run.
#include "engine/audio/synth.h"

#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClipRef SynthClip(std::string name, const std::vector<Note>& notes, Waveform wave, float volume, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    size_t total = 0;
    for (const Note& n : notes) total += static_cast<size_t>(std::max(0, static_cast<int>(n.seconds * sampleRate)));
    // Made when a device first plays the clip: a headless game only keeps its time.
    clip->SetMaker(total, [notes, wave, volume, sampleRate, total] {
        std::vector<float> samples;
        samples.reserve(total);
        Random noise(7);
        for (const Note& n : notes) {
            const int count = static_cast<int>(n.seconds * sampleRate);
            const int fade = std::min(count / 4, sampleRate / 200);
            for (int i = 0; i < count; ++i) {
                float v = 0;
                if (n.hz > 0) {
                    // The fraction of a non-negative number, exactly as fmod(x, 1) gives it.
                    const double x = double(i) * n.hz / sampleRate;
                    const double phase = x - std::floor(x);
                    switch (wave) {
                        case Waveform::Sine: v = float(std::sin(phase * 6.283185307)); break;
                        case Waveform::Square: v = phase < 0.5 ? 0.6f : -0.6f; break;
                        case Waveform::Triangle: v = float(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase); break;
                        case Waveform::Noise: v = noise.Range(-1.0f, 1.0f); break;
                    }
                }
                float env = 1;
                if (fade > 0 && i < fade) env = float(i) / fade;
                if (fade > 0 && i > count - fade) env = float(count - i) / fade;
                samples.push_back(v * env * volume);
            }
        }
        return samples;
    });
    return clip;
}

}  // namespace engine
