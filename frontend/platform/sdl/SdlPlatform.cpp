// SDL2 behind the platform interface. Touch and mouse arrive as separate streams: SDL is told not
// to copy fingers into mouse events, and the fingers are numbered from 1 in the order they touch.
#include "frontend/platform/FingerIds.h"
#include "frontend/platform/Platform.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace frontend {

namespace {

// Puts SDL2's window, GL context, event queue and audio queue behind the Platform interface. Each
// SDL event PollEvent takes goes through Translate, which either drops it or turns it into a
// PlatformEvent. SwapBuffers leaves a fence behind the frame, and AwaitLastFrame uses it up before
// the next one is drawn. OpenWindow has to succeed before anything that touches the window or GL;
// audio opens separately, and the queue calls do nothing without it. The free functions at the end
// run the start steps and the frame loop on the caller's thread.
constexpr GLuint64 kFrameWaitNs = 1'000'000'000;  ///< a frame not drawn by then is not waited for longer

class SdlPlatform final : public Platform {
public:
    // Teardown runs in reverse of setup: the fence needs the context, the context its window, and
    // both the video subsystem. Each guard covers a part that was never opened, so this also
    // cleans up after an OpenWindow or OpenAudio that failed halfway.
    ~SdlPlatform() override {
        if (audio_) SDL_CloseAudioDevice(audio_);
        if (lastFrame_) glDeleteSync(lastFrame_);
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool OpenWindow(const std::string& title, int width, int height, std::string& error) override {
        // With these copies left on, one tap could arrive twice, as pointer 0 and as pointer 1.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        videoUp_ = true;
        // The attributes must be set before the window is created, because SDL picks the window's
        // pixel format from them.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
            return false;
        }
        // The result is not checked: where the driver refuses vertical sync, swaps stop pacing the
        // loop and the fence still limits the frames in flight.
        SDL_GL_SetSwapInterval(1);
        return true;
    }

    void DrawableSize(int& width, int& height) const override { SDL_GL_GetDrawableSize(window_, &width, &height); }

    bool PollEvent(PlatformEvent& out) override {
        SDL_Event e;
        // Events without a meaning for the game are skipped here, so false means that SDL's queue
        // is empty.
        while (SDL_PollEvent(&e))
            if (Translate(e, out)) return true;
        return false;
    }

    void SwapBuffers() override {
        SDL_GL_SwapWindow(window_);
        // Drops a fence that was not waited for, so at most one exists. The new one follows the
        // swap and signals once the commands issued before it are done.
        if (lastFrame_) glDeleteSync(lastFrame_);
        lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }

    void AwaitLastFrame() override {
        if (!lastFrame_) return;
        // The flush bit sends the fence to the GPU; left in an unsent command buffer, it could
        // keep this waiting until the timeout. A timeout is not treated as an error, and the fence
        // is dropped either way.
        glClientWaitSync(lastFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
        glDeleteSync(lastFrame_);
        lastFrame_ = nullptr;
    }

    void SetFullscreen(bool fullscreen) override {
        SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }

    double Seconds() const override {
        return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    }

    bool OpenAudio(int sampleRate, std::string& error) override {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        // Set before the device is opened, so the destructor shuts the subsystem down even if that
        // fails.
        audioUp_ = true;
        SDL_AudioSpec want{};
        want.freq = sampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 512;
        // The null callback in `want` makes this a queued device, fed through SDL_QueueAudio.
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);  // SDL converts to the device's format
        if (!audio_) {
            error = SDL_GetError();
            return false;
        }
        // SDL opens devices paused; 0 starts playback.
        SDL_PauseAudioDevice(audio_, 0);
        return true;
    }

    // SDL counts bytes: 4096 queued bytes are 1024 mono float samples.
    int QueuedAudioSamples() const override { return audio_ ? int(SDL_GetQueuedAudioSize(audio_) / sizeof(float)) : 0; }

    void QueueAudio(const float* samples, int count) override {
        if (audio_ && count > 0) SDL_QueueAudio(audio_, samples, Uint32(count) * sizeof(float));
    }

private:
    /// Drawable pixels from window coordinates (they differ on high-density screens), y flipped.
    engine::Vec2 FromWindow(float x, float y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        // A 540×960 window with a 1080×1920 drawable scales by 2, so window point (100, 200)
        // becomes (200, 1520). A zero window size counts as 1 to avoid dividing by zero.
        const float sx = float(dw) / float(ww > 0 ? ww : 1), sy = float(dh) / float(wh > 0 ? wh : 1);
        return {x * sx, float(dh) - y * sy};
    }

    // SDL gives touch positions as fractions of the window: (0.25, 0.25) on a 1080×1920 drawable
    // becomes (270, 1440).
    engine::Vec2 FromTouch(float nx, float ny) const {
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        return {nx * float(dw), float(dh) - ny * float(dh)};
    }

    // Returns false for an event the game has no use for, and then leaves `out` untouched.
    bool Translate(const SDL_Event& e, PlatformEvent& out) {
        using Kind = PlatformEvent::Kind;
        switch (e.type) {
            case SDL_QUIT: out = PlatformEvent::Make(Kind::Quit); return true;
            case SDL_APP_WILLENTERBACKGROUND: out = PlatformEvent::Make(Kind::Pause); return true;
            case SDL_APP_DIDENTERFOREGROUND: out = PlatformEvent::Make(Kind::Resume); return true;
            case SDL_WINDOWEVENT:
                // Minimizing can raise both events, so Pause may arrive twice in a row.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    out = PlatformEvent::Make(Kind::Pause);
                    return true;
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    out = PlatformEvent::Make(Kind::Resume);
                    return true;
                }
                return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
                out = PlatformEvent::Make(e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, 0,
                                          FromWindow(float(e.button.x), float(e.button.y)));
                return true;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
                out = PlatformEvent::Make(Kind::PointerMove, 0, FromWindow(float(e.motion.x), float(e.motion.y)));
                return true;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // A lifted finger still gets its number for this event, and the slot is then free:
                // if finger 1 lifts while 2 stays down, the next touch is 1 again.
                const int id = fingers_.Number(e.tfinger.fingerId, e.type == SDL_FINGERDOWN, e.type == SDL_FINGERUP);
                // An eleventh finger gets 0, and so do its later moves and its release, so no
                // pointer goes up without having gone down.
                if (id == 0) return false;
                const Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                                  : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                           : Kind::PointerMove;
                out = PlatformEvent::Make(kind, id, FromTouch(e.tfinger.x, e.tfinger.y));
                return true;
            }
            case SDL_KEYDOWN: {
                // The order of the tests matters: Alt+Enter must come before plain Enter or it
                // would submit, and Ctrl+M before the test that drops other Ctrl combinations,
                // which keeps Ctrl+A from spelling an A. A held Backspace repeats; held letters do
                // not.
                const SDL_Keycode k = e.key.keysym.sym;
                const bool command = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
                if (k == SDLK_ESCAPE)
                    out = PlatformEvent::Make(Kind::TogglePause);
                else if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                    out = PlatformEvent::Make(Kind::ToggleFullscreen);
                else if ((k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) && !e.key.repeat)
                    out = PlatformEvent::Make(Kind::Submit);
                else if (command && k == SDLK_m)
                    out = PlatformEvent::Make(Kind::ToggleMute);
                else if (command)
                    return false;
                else if (k == SDLK_BACKSPACE)
                    out = PlatformEvent::Make(Kind::Backspace);
                else if (k >= SDLK_a && k <= SDLK_z && !e.key.repeat) {
                    // SDL's letter keycodes are consecutive, so SDLK_c gives 'A' + 2, 'C'.
                    out = PlatformEvent::Make(Kind::Letter, 0, {}, char('A' + (k - SDLK_a)));
                } else
                    return false;
                return true;
            }
            default: return false;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLsync lastFrame_ = nullptr;  ///< passed when the last swapped frame is drawn
    // 0 means no device; SDL also returns it when opening fails.
    SDL_AudioDeviceID audio_ = 0;
    bool videoUp_ = false, audioUp_ = false;
    FingerIds fingers_;
};

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform() { return std::make_unique<SdlPlatform>(); }
bool CopyToClipboard(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }
std::unique_ptr<Platform> MakePlatform() { return MakeSdlPlatform(); }

void RunFrameLoop(std::function<bool()> frame) {
    // The loop has no delay of its own; its pace comes from what `frame` waits for.
    while (frame()) {}
}

bool RunSteps(std::vector<std::function<bool()>> steps, std::function<void()> then) {
    // A failed step skips the remaining ones and `then`. An empty list goes straight to `then` and
    // returns true.
    for (const auto& step : steps)
        if (!step()) return false;
    then();
    return true;
}

bool BakesGlyphsGradually() { return false; }

bool DisplayAvailable() {
#if defined(__linux__) || defined(__FreeBSD__)
    // A variable set to an empty string counts as unset. Only the environment is looked at, so
    // OpenWindow can still fail after a true here.
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

}  // namespace frontend
