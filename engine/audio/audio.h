// Sound clips, audio sources and the device they play on; the null device only keeps time.
#pragma once

#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A short mono sound. Samples may be synthesised in code; a clip without samples is silent.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;  ///< -1..1
    [[nodiscard]] double Duration() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

/// Where sources send what they play. A real device mixes; the null device ignores it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(const AudioClipRef& clip, float volume) = 0;
};

class NullAudioDevice final : public AudioDevice {
public:
    void Play(const AudioClipRef&, float) override {}
};

/// The device that sources play on; the null device unless the platform installs one.
AudioDevice& CurrentAudioDevice();
void SetAudioDevice(AudioDevice* device);  ///< nullptr restores the null device

/// The player's sound switch. Off, the device plays silence; sources keep their clock either way.
void SetSoundOn(bool on);
[[nodiscard]] bool SoundOn();

/// Plays clips on its object. Whether it is playing follows the game clock, with or without a device.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1;

    /// Restarts the source's own clip.
    void Play();
    /// Plays a clip once, mixed with whatever the source is already playing.
    void PlayOneShot(const AudioClipRef& oneShot);
    [[nodiscard]] bool isPlaying() const;
    /// How many clips this source has started (every Play and PlayOneShot).
    [[nodiscard]] int playCount() const { return playCount_; }
    [[nodiscard]] const std::string& lastClipName() const { return lastClip_; }

private:
    void StartClip(const AudioClipRef& c, bool replaceOwn);
    double ownEnd_ = -1;
    std::vector<double> shotEnds_;
    int playCount_ = 0;
    std::string lastClip_;
};

}  // namespace engine
