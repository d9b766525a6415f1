// Mixing clips into the output stream.
#include "frontend/audio/Mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace frontend;

namespace {

// Drives a Mixer with tiny clips built in memory and compares what it writes with sums worked out
// by hand. The Clip helper wraps samples and their rate in a shared clip, Play starts it at a
// volume, and the Mix helper pulls a number of output samples. Each pull also moves the mixer's
// time on, so two pulls from one Mixer read consecutive stretches of a clip.
engine::AudioClipRef Clip(std::vector<float> samples, int rate) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = "test";
    c->sampleRate = rate;
    c->SetSamples(std::move(samples));
    return c;
}

std::vector<float> Mix(Mixer& m, int count) {
    // Filled with 99, which no case expects, so a sample the mixer leaves unwritten fails even
    // where silence is due.
    std::vector<float> out(size_t(count), 99.0f);
    m.Mix(out.data(), count);
    return out;
}

}  // namespace

TEST(AudioMixer, ClipsAddUpAtTheirVolumeAndStayInRange) {
    struct Case {
        std::vector<std::pair<std::vector<float>, float>> clips;  ///< samples, volume
        std::vector<float> expected;
    };
    // Third row traced: 0.1 + 0.3 × 0.5 = 0.25, then 0.2 + 0.15 = 0.35, then the longer clip alone
    // at 0.15.
    const Case cases[] = {
        {{}, {0, 0, 0}},
        {{{{0.1f, 0.2f, 0.3f}, 1}}, {0.1f, 0.2f, 0.3f, 0}},
        {{{{0.1f, 0.2f}, 1}, {{0.3f, 0.3f, 0.3f}, 0.5f}}, {0.25f, 0.35f, 0.15f}},
        {{{{0.8f, -0.8f}, 1}, {{0.8f, -0.8f}, 1}}, {1, -1}},  // too loud: held at full scale
    };
    for (const Case& c : cases) {
        Mixer m(100);
        for (const auto& [samples, volume] : c.clips) m.Play(Clip(samples, 100), volume);
        const std::vector<float> out = Mix(m, int(c.expected.size()));
        for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-6f) << "sample " << i;
    }
}

TEST(AudioMixer, ClipsAtAnotherRateKeepTheirDuration) {
    Mixer m(200);
    m.Play(Clip({0, 1, 0, -1}, 100), 1);
    // Each output sample advances half a clip sample, so four last for eight. Index 7 falls at
    // 3.5, past the last sample, and is expected silent rather than blended.
    const std::vector<float> out = Mix(m, 10);
    // Twice the samples, halfway values in between.
    const std::vector<float> expected{0, 0.5f, 1, 0.5f, 0, -0.5f, -1, 0, 0, 0};
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << "sample " << i;
    EXPECT_EQ(m.playing(), 0);
}

TEST(AudioMixer, FinishedAndMutedClipsLetGo) {
    Mixer m(100);
    m.Play(Clip({0.5f, 0.5f, 0.5f, 0.5f}, 100), 1);
    EXPECT_EQ(Mix(m, 2)[1], 0.5f);
    EXPECT_EQ(m.playing(), 1);
    m.SetMuted(true);
    EXPECT_EQ(Mix(m, 2), (std::vector<float>{0, 0}));
    EXPECT_EQ(m.playing(), 0);  // muted time still passes: unmuting does not replay old sounds
    m.SetMuted(false);
    EXPECT_EQ(Mix(m, 1), (std::vector<float>{0}));
}

TEST(AudioMixer, SilentOrMissingClipsAreIgnoredAndTooManyDropTheOldest) {
    Mixer m(100);
    m.Play(nullptr, 1);
    m.Play(Clip({}, 100), 1);
    m.Play(Clip({0.5f}, 0), 1);
    m.Play(Clip({0.5f}, 100), 0);
    EXPECT_EQ(m.playing(), 0);
    m.Play(Clip(std::vector<float>(10, 0.9f), 100), 1);  // the oldest, loud
    // One voice more than the limit in total. Had a quiet clip been dropped instead of the first,
    // the sum below would hold its 0.9.
    for (int i = 0; i < Mixer::kMaxVoices; ++i) m.Play(Clip(std::vector<float>(10, 0.01f), 100), 1);
    EXPECT_EQ(m.playing(), Mixer::kMaxVoices);
    EXPECT_NEAR(Mix(m, 1)[0], 0.01f * Mixer::kMaxVoices, 1e-5f);
}
