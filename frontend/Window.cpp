// The windowed frame: platform events become engine input, the runtime takes the fixed steps that
// real time asks for (cut to a maximum so a stall never becomes a burst), then the renderer draws the
// latest state and the mixer tops up the audio stream. One GameWindow holds everything a frame needs, so the desktop's
// loop and the browser's main-loop callback both just call Frame().
#include "frontend/Window.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/time/fixed_step.h"
#include "engine/ui/keys.h"
#include "engine/ui/screen.h"
#include "frontend/audio/Mixer.h"
#include "frontend/platform/Platform.h"
#include "frontend/render/Renderer.h"
#include "frontend/render/Screenshot.h"
#include "frontend/text/TextAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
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

class GameWindow {
public:
    GameWindow(engine::Runtime& runtime, const WindowOptions& options, std::function<void(double)> beforeFrame,
               std::function<bool()> afterFrame)
        : runtime_(runtime),
          options_(options),
          beforeFrame_(std::move(beforeFrame)),
          afterFrame_(std::move(afterFrame)) {}
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Opens the window; false (logged) when there is nothing to draw on. The renderer is loaded
    /// next (LoadShaders, LoadAssets, the parts of WarmUp), then Start. The sound opens once the
    /// first frame is on screen.
    bool Open() {
        openedAt_ = platform_->Seconds();
        std::string error;
        if (!platform_->OpenWindow("Spellrace", options_.width, options_.height, error)) {
            engine::LogError("Cannot open the game window: " + error);
            return false;
        }
        return true;
    }

    /// The renderer's first half, its shader programs; false (logged) when there is nothing to draw with.
    bool LoadShaders() {
        loading_ = std::make_unique<Renderer>();
        std::string error;
        if (loading_->LoadShaders(error)) return true;
        engine::LogError("Cannot draw in the game window: " + error);
        return false;
    }

    /// The renderer's second half, after LoadShaders; false (logged) when there is nothing to draw with.
    bool LoadAssets() {
        std::string error, fontError;
        const std::string font = FindFontFile(options_.fontPath);
        if (!loading_->LoadAssets(font, error, fontError)) {
            engine::LogError("Cannot draw in the game window: " + error);
            return false;
        }
        if (!fontError.empty() && loading_->hasFont())
            engine::LogWarning(fontError);
        else if (!fontError.empty())
            engine::LogWarning(
                "No font for the game's text (" +
                (font.empty() ? std::string("DejaVu Sans Bold not found; set SPELLRACE_FONT") : fontError) + ")");
        renderer_ = std::move(loading_);
        return true;
    }

    /// After LoadAssets: one part of the renderer's programs made ready for the first frames that draw
    /// with them (see Renderer::WarmUp).
    void WarmUp(int part) { renderer_->WarmUp(part); }

    /// The window and its renderer are ready: game time starts now.
    void Start() {
        screenshotTaken_ = options_.screenshotPath.empty();
        last_ = platform_->Seconds();
    }

    /// One frame: input, the fixed steps real time asks for (none while the game is paused), drawing
    /// and sound. False once the game is over: the window was closed or `afterFrame` said stop.
    bool Frame() {
        PlatformEvent e;
        while (platform_->PollEvent(e)) Handle(e);
        // A window closed by the player still draws once, so a screenshot asked for is never lost.
        int width = 0, height = 0;
        platform_->DrawableSize(width, height);
        runtime_.SetScreen({std::max(width, 1), std::max(height, 1)});
        if (const bool sideways = platform_->IsHandheldSideways(); sideways != sideways_) {
            sideways_ = sideways;
            if (options_.onSideways) options_.onSideways(sideways);
        }

        const double now = platform_->Seconds();
        for (int steps = clock_.Advance(now - last_); steps > 0 && running_; --steps) {
            if (beforeFrame_) beforeFrame_(runtime_.time());
            runtime_.Step(clock_.step());
            if (afterFrame_ && !afterFrame_()) running_ = false;
        }
        last_ = now;
        mixer_.SetMuted(!engine::SoundOn());

        if (renderer_) {
            platform_->AwaitLastFrame();
            renderer_->Draw(runtime_.scene(), width, height);
            // Without a time, and in a run that ends before it, the screenshot is of the last frame.
            const bool due = options_.screenshotAt >= 0 && runtime_.time() >= options_.screenshotAt;
            if (!screenshotTaken_ && (due || !running_)) TakeScreenshot(width, height);
            platform_->SwapBuffers();
            if (!audioScope_) FirstFrameShown();
        }
        if (sound_) PumpAudio(*platform_, mixer_, audioBuffer_);
        std::fflush(stdout);  // what this frame logged reaches the console now, not when a buffer fills
        return running_;
    }

    /// Whether the screenshot asked for could not be saved (said in the log).
    [[nodiscard]] bool screenshotFailed() const { return screenshotFailed_; }

private:
    /// Says how long the first frame took, then opens the sound: the device (and, without one, the
    /// audio system's search for one) waits until the player sees the game. Steps before it are silent.
    void FirstFrameShown() {
        const int ms = int(std::lround((platform_->Seconds() - openedAt_) * 1000));
        engine::LogInfo(std::string(kFirstFrameLog) + " " + std::to_string(ms) + " ms after the window was asked for");
        std::string error;
        sound_ = platform_->OpenAudio(kAudioRate, error);
        if (!sound_) engine::LogWarning("No audio device, playing silently: " + error);
        audioScope_.emplace(sound_ ? &mixer_ : nullptr);
    }

    /// The game's pause overlay stops game time; frames go on being drawn.
    void Pause(bool toggle) {
        if (options_.onPause) options_.onPause(toggle);
    }

    void Handle(const PlatformEvent& e) {
        if (!QueueInput(e)) HandleWindowEvent(e);
    }

    /// Touch, mouse and keys become the runtime's input; false for any other event.
    bool QueueInput(const PlatformEvent& e) {
        using Kind = PlatformEvent::Kind;
        using Pointer = engine::PointerInput::Kind;
        switch (e.kind) {
            case Kind::PointerDown: runtime_.pointer().Queue({Pointer::Down, e.pointerId, e.position}); return true;
            case Kind::PointerMove: runtime_.pointer().Queue({Pointer::Move, e.pointerId, e.position}); return true;
            case Kind::PointerUp: runtime_.pointer().Queue({Pointer::Up, e.pointerId, e.position}); return true;
            case Kind::Letter: runtime_.QueueKey(std::string(1, e.letter)); return true;
            case Kind::Backspace: runtime_.QueueKey(engine::kBackKey); return true;
            case Kind::Submit: runtime_.QueueKey(engine::kEnterKey); return true;
            default: return false;
        }
    }

    /// The window's own events: closing, pausing, fullscreen, the sound switch and the GL context.
    void HandleWindowEvent(const PlatformEvent& e) {
        using Kind = PlatformEvent::Kind;
        switch (e.kind) {
            case Kind::Quit: running_ = false; break;
            case Kind::TogglePause: Pause(true); break;
            case Kind::ToggleFullscreen:
                fullscreen_ = !fullscreen_;
                platform_->SetFullscreen(fullscreen_);
                break;
            case Kind::ToggleMute:
                if (options_.onToggleSound) options_.onToggleSound();
                break;
            case Kind::Pause: Pause(false); break;
            case Kind::Resume:
                break;  // the pause overlay stays until the player resumes
            // The game's state lives in the runtime, not in GL: only the renderer is made again.
            case Kind::ContextLost: renderer_.reset(); break;
            case Kind::ContextRestored:
                renderer_.reset();
                if (!LoadRenderer()) running_ = false;
                break;
            default: break;  // input, queued above
        }
    }

    bool LoadRenderer() {
        if (!LoadShaders() || !LoadAssets()) return false;
        for (int part = 0; part < Renderer::kWarmUpParts; ++part) WarmUp(part);
        return true;
    }

    void TakeScreenshot(int width, int height) {
        screenshotTaken_ = true;
        renderer_->ReadPixels(width, height, pixels_);
        std::string error;
        screenshotFailed_ = !WritePng(options_.screenshotPath, width, height, pixels_, error);
        if (screenshotFailed_)
            engine::LogError("Cannot write the screenshot " + options_.screenshotPath + " (" + error + ")");
        else
            engine::LogInfo("Screenshot saved to " + options_.screenshotPath);
    }

    engine::Runtime& runtime_;
    WindowOptions options_;
    std::function<void(double)> beforeFrame_;
    std::function<bool()> afterFrame_;
    // Members go in reverse: the renderer's GL objects while the platform's context lives, the
    // engine's audio device unset before the mixer goes.
    std::unique_ptr<Platform> platform_ = MakePlatform();
    std::unique_ptr<Renderer> renderer_;  ///< none while the GL context is lost
    std::unique_ptr<Renderer> loading_;   ///< between LoadShaders and LoadAssets
    Mixer mixer_{kAudioRate};
    std::optional<AudioDeviceScope> audioScope_;  ///< none until the first frame is on screen
    std::vector<float> audioBuffer_ = std::vector<float>(size_t(kAudioRate / 4));
    std::vector<uint8_t> pixels_;
    bool sound_ = false, screenshotTaken_ = true, screenshotFailed_ = false;
    bool fullscreen_ = false, running_ = true;
    bool sideways_ = false;  ///< a handheld screen wider than tall, as last told
    engine::FixedStepClock clock_{options_.stepSeconds, options_.maxFrameSeconds};
    double last_ = 0;
    double openedAt_ = 0;  ///< when the window was asked for, on the platform's clock
};

}  // namespace

bool WindowAvailable() { return DisplayAvailable(); }

int RunWindow(engine::Runtime& runtime, const WindowOptions& options, const std::function<void(double)>& beforeFrame,
              const std::function<bool()>& afterFrame) {
    auto window = std::make_shared<GameWindow>(runtime, options, beforeFrame, afterFrame);
    if (!window->Open()) return 2;
    // In the browser the renderer's halves and its warm-up are tasks of their own: each is a long wait
    // on a slow phone.
    const auto cannotDraw = options.onCannotDraw;
    const auto step = [window, cannotDraw](bool (GameWindow::*part)()) {
        return [window, cannotDraw, part] {
            if (((*window).*part)()) return true;
            if (cannotDraw) cannotDraw();
            return false;
        };
    };
    std::vector<std::function<bool()>> steps{step(&GameWindow::LoadShaders), step(&GameWindow::LoadAssets)};
    for (int part = 0; part < Renderer::kWarmUpParts; ++part)
        steps.emplace_back([window, part] {
            window->WarmUp(part);
            return true;
        });
    const bool loaded = RunSteps(std::move(steps), [window] {
        window->Start();
        RunFrameLoop([window] { return window->Frame(); });
    });
    return loaded && !window->screenshotFailed() ? 0 : 2;
}

}  // namespace frontend
