// Audio sources measure their clips against the scene clock, so a headless run reports isPlaying
// exactly as a windowed one would.
#include "engine/audio/audio.h"

#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {
namespace {
// Play and PlayOneShot both go through StartClip, which notes when the clip will end in scene time
// and then hands it to the current device. isPlaying compares those ends with the clock and never
// asks the device.
NullAudioDevice nullDevice;
AudioDevice* device = &nullDevice;
bool soundOn = true;
}  // namespace

AudioDevice& CurrentAudioDevice() { return *device; }
void SetAudioDevice(AudioDevice* d) { device = d ? d : &nullDevice; }
void SetSoundOn(bool on) { soundOn = on; }
bool SoundOn() { return soundOn; }

void AudioSource::StartClip(const AudioClipRef& c, bool replaceOwn) {
    if (!c) return;
    const double now = scene().time();
    // The floor lets a clip without samples still count as playing until the clock moves on.
    const double end = now + std::max(c->Duration(), 1e-6);
    if (replaceOwn) {
        ownEnd_ = end;
    } else {
        // Shots that have ended are dropped only here, when another one starts.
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
    if (ownEnd_ > now) return true;
    return std::any_of(shotEnds_.begin(), shotEnds_.end(), [now](double e) { return e > now; });
}

}  // namespace engine
