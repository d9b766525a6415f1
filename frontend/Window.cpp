// The windowed frame loop: platform events become engine input, the runtime takes the fixed steps
// that real time asks for (cut to a maximum so a stall never becomes a burst), then the renderer
// draws the latest state and the mixer tops up the audio stream.
#include "frontend/Window.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/time/fixed_step.h"
#include "engine/ui/screen.h"
#include "frontend/Mixer.h"
#include "frontend/Platform.h"
#include "frontend/Renderer.h"
#include "frontend/Screenshot.h"
#include "frontend/TextAtlas.h"

#include <algorithm>
#include <vector>

namespace frontend {

namespace {

constexpr int kAudioRate = 44100;
constexpr double kAudioAheadSeconds = 0.06;  ///< how much sound is queued ahead of the speaker

/// Installs the mixer as the engine's audio device for as long as it lives.
class AudioDeviceScope {
public:
    explicit AudioDeviceScope(engine::AudioDevice* device) { engine::SetAudioDevice(device); }
    ~AudioDeviceScope() { engine::SetAudioDevice(nullptr); }
    AudioDeviceScope(const AudioDeviceScope&) = delete;
    AudioDeviceScope& operator=(const AudioDeviceScope&) = delete;
};

/// Tops the platform's audio queue up to a little more than a frame ahead.
void PumpAudio(Platform& platform, Mixer& mixer, std::vector<float>& buffer) {
    const int want = int(kAudioAheadSeconds * mixer.outputRate()) - platform.QueuedAudioSamples();
    if (want <= 0) return;
    buffer.resize(std::max(buffer.size(), size_t(want)));
    mixer.Mix(buffer.data(), want);
    platform.QueueAudio(buffer.data(), want);
}

}  // namespace

bool WindowAvailable() { return SdlDisplayAvailable(); }

int RunWindow(engine::Runtime& runtime, const WindowOptions& options, const std::function<void(double)>& beforeFrame,
              const std::function<bool()>& afterFrame) {
    std::unique_ptr<Platform> platform = MakeSdlPlatform();
    std::string error;
    if (!platform->OpenWindow("Spellrace", options.width, options.height, error)) {
        engine::LogError("Cannot open the game window: " + error);
        return 2;
    }
    Renderer renderer;
    std::string fontError;
    const std::string font = FindFontFile(options.fontPath);
    if (!renderer.Load(font, error, fontError)) {
        engine::LogError("Cannot draw in the game window: " + error);
        return 2;
    }
    if (!fontError.empty())
        engine::LogWarning("No font for the game's text (" + (font.empty() ? std::string("DejaVu Sans Bold not found; set SPELLRACE_FONT") : fontError) + ")");

    Mixer mixer(kAudioRate);
    const bool sound = platform->OpenAudio(kAudioRate, error);
    if (!sound) engine::LogWarning("No audio device, playing silently: " + error);
    AudioDeviceScope audioScope(sound ? &mixer : nullptr);
    std::vector<float> audioBuffer(size_t(kAudioRate / 4));

    std::vector<uint8_t> pixels;
    bool screenshotTaken = options.screenshotPath.empty() || options.screenshotAt < 0;
    bool fullscreen = false, running = true;
    engine::FixedStepClock clock(options.stepSeconds, options.maxFrameSeconds);
    double last = platform->Seconds();
    while (running) {
        PlatformEvent e;
        while (platform->PollEvent(e)) {
            using Kind = PlatformEvent::Kind;
            switch (e.kind) {
                case Kind::Quit: running = false; break;
                case Kind::PointerDown:
                    runtime.pointer().Queue({engine::PointerInput::Kind::Down, e.pointerId, e.position});
                    break;
                case Kind::PointerMove:
                    runtime.pointer().Queue({engine::PointerInput::Kind::Move, e.pointerId, e.position});
                    break;
                case Kind::PointerUp:
                    runtime.pointer().Queue({engine::PointerInput::Kind::Up, e.pointerId, e.position});
                    break;
                case Kind::Letter: runtime.QueueKey(std::string(1, e.letter)); break;
                case Kind::Backspace: runtime.QueueKey("BACK"); break;
                case Kind::Submit: runtime.QueueKey("ENTER"); break;
                case Kind::TogglePause:
                    if (options.onPause) options.onPause(true);
                    break;
                case Kind::ToggleFullscreen:
                    fullscreen = !fullscreen;
                    platform->SetFullscreen(fullscreen);
                    break;
                case Kind::ToggleMute:
                    if (options.onToggleSound) options.onToggleSound();
                    break;
                case Kind::Pause:
                    if (options.onPause) options.onPause(false);
                    break;
                case Kind::Resume: break;  // the pause overlay stays until the player resumes
            }
        }
        // A window closed by the player still draws once, so a screenshot asked for is never lost.
        int width = 0, height = 0;
        platform->DrawableSize(width, height);
        engine::CurrentScreen() = {std::max(width, 1), std::max(height, 1)};

        const double now = platform->Seconds();
        for (int steps = clock.Advance(now - last); steps > 0 && running; --steps) {
            if (beforeFrame) beforeFrame(runtime.time());
            runtime.Step(clock.step());
            if (afterFrame && !afterFrame()) running = false;
        }
        last = now;
        mixer.SetMuted(!engine::SoundOn());

        renderer.Draw(runtime.scene(), width, height);
        // A run that ends before the screenshot time still leaves its last frame.
        if (!screenshotTaken && (runtime.time() >= options.screenshotAt || !running)) {
            screenshotTaken = true;
            renderer.ReadPixels(width, height, pixels);
            if (WritePng(options.screenshotPath, width, height, pixels))
                engine::LogInfo("Screenshot saved to " + options.screenshotPath);
            else
                engine::LogError("Cannot write the screenshot " + options.screenshotPath);
        }
        platform->SwapBuffers();
        if (sound) PumpAudio(*platform, mixer, audioBuffer);
    }
    return 0;
}

}  // namespace frontend
