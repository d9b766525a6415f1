// Mixing runs on the frame loop's thread: the window pushes a little more than a frame of samples
// to the platform each frame, so the game's Play calls need no lock.
#include "frontend/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

Mixer::Mixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 44100) { voices_.reserve(kMaxVoices); }

void Mixer::Play(const engine::AudioClipRef& clip, float volume) {
    if (!clip || clip->Samples().empty() || clip->sampleRate <= 0 || volume <= 0) return;
    if (int(voices_.size()) == kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({clip, 0, double(clip->sampleRate) / double(outputRate_), volume});
}

void Mixer::Mix(float* out, int count) {
    std::fill(out, out + count, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->Samples();
        const double last = double(s.size() - 1);
        for (int i = 0; i < count && v.position <= last; ++i, v.position += v.step) {
            if (muted_) continue;
            const size_t k = size_t(v.position);
            const float frac = float(v.position - double(k));
            const float a = s[k], b = k + 1 < s.size() ? s[k + 1] : 0.0f;
            out[i] += (a + (b - a) * frac) * v.volume;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position > double(v.clip->SampleCount() - 1); });
    for (int i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace frontend
