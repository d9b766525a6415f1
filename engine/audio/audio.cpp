// Audio sources measure their clips against the scene clock, so a headless run reports isPlaying
// exactly as a windowed one would.
#include "engine/audio/audio.h"

#include "engine/core/check.h"

#include "engine/scene/scene.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
NullAudioDevice nullDevice;
AudioDevice* device = &nullDevice;
bool soundOn = true;
}  // namespace

// After the maker has run once, SampleCount() reads the vector instead of count_, so a maker
// giving a different number would change Duration() midway.
const std::vector<float>& AudioClip::Samples() const {
    if (make_) {
        samples_ = make_();
        make_ = nullptr;
        SPELLRACE_ASSERT(samples_.size() == count_, "a clip's maker gave another number of samples than it said");
    }
    return samples_;
}

void AudioClip::SetSamples(std::vector<float> samples) {
    samples_ = std::move(samples);
    make_ = nullptr;
}

void AudioClip::SetMaker(size_t count, std::function<std::vector<float>()> make) {
    samples_.clear();
    count_ = count;
    make_ = std::move(make);
}

AudioDevice& CurrentAudioDevice() { return *device; }
// The pointer is only borrowed: a device must be replaced here before it is destroyed.
void SetAudioDevice(AudioDevice* d) { device = d ? d : &nullDevice; }
void SetSoundOn(bool on) { soundOn = on; }
bool SoundOn() { return soundOn; }

void AudioSource::StartClip(const AudioClipRef& c, bool replaceOwn) {
    if (!c) return;
    const double now = scene().time();
    // The floor gives even an empty clip an end after now, so it counts as playing until the clock
    // moves.
    const double end = now + std::max(c->Duration(), 1e-6);
    if (replaceOwn) {
        ownEnd_ = end;
    } else {
        // Ended shots are dropped only here, which keeps the list from growing with every shot
        // played.
        std::erase_if(shotEnds_, [now](double e) { return e <= now; });
        shotEnds_.push_back(end);
    }
    ++playCount_;
    lastClip_ = c->name;
    CurrentAudioDevice().Play(c, volume);
}

void AudioSource::Play() { StartClip(clip, true); }
void AudioSource::PlayOneShot(const AudioClipRef& oneShot) { StartClip(oneShot, false); }

bool AudioSource::isPlaying() const {
    const double now = scene().time();
    // The end itself is excluded: a 0.5 s clip started at 2.0 plays at 2.4 but not at 2.5.
    if (ownEnd_ > now) return true;
    return std::any_of(shotEnds_.begin(), shotEnds_.end(), [now](double e) { return e > now; });
}

}  // namespace engine
