// Sound clips, audio sources and the device they play on; the null device only keeps time.
#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A short mono sound, -1..1. Its samples are given, or made in code the first time they are read:
/// a game whose sounds go to no device never makes them. A clip without samples is silent.
class AudioClip {
public:
    std::string name;
    int sampleRate = 22050;

    /// The samples, made now if they are made in code and not made yet (clips are read on the
    /// frame loop's thread only).
    [[nodiscard]] const std::vector<float>& Samples() const;
    [[nodiscard]] size_t SampleCount() const { return make_ ? count_ : samples_.size(); }
    [[nodiscard]] double Duration() const { return sampleRate > 0 ? double(SampleCount()) / sampleRate : 0; }
    void SetSamples(std::vector<float> samples);
    /// `count` samples that `make` gives the first time they are read.
    void SetMaker(size_t count, std::function<std::vector<float>()> make);

private:
    mutable std::vector<float> samples_;
    mutable std::function<std::vector<float>()> make_;
    size_t count_ = 0;  ///< what make_ gives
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
