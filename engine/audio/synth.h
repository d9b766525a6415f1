// Clips made in code: short tone sequences, so the game needs no sound files.
#pragma once

#include "engine/audio/audio.h"

#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Noise };

struct Note {
    float hz;  ///< 0 is a rest
    double seconds;
};

/// A clip of the notes in order, each with a short fade in and out so nothing clicks.
AudioClipRef SynthClip(std::string name, const std::vector<Note>& notes, Waveform wave = Waveform::Sine,
                       float volume = 0.5f, int sampleRate = 22050);

}  // namespace engine
