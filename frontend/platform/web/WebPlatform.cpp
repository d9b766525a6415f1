// The browser behind the platform interface, on Emscripten's html5.h: a WebGL2 context on the page's
// canvas, touch, mouse and keys from the page's events, Web Audio, and the page's animation frames.
//
// The canvas is drawn at its CSS size times the device pixel ratio, or the scale the page asks for with
// Module.renderScale, within the caps of RenderScale.h; without a scale asked for, it is drawn with
// fewer pixels while frames run late (AdaptiveScale.h). Events arrive between frames and wait
// in a queue for PollEvent. Sound is scheduled as short buffers one after the other on an AudioContext
// made by the first touch, click or key (browsers allow sound only after one, and making it is a long
// wait the page's start need not have), and suspended while the page is hidden.
#include "frontend/platform/FingerIds.h"
#include "frontend/platform/Platform.h"
#include "frontend/render/AdaptiveScale.h"
#include "frontend/render/RenderScale.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace frontend {

namespace {

constexpr const char* kCanvas = "#canvas";

// clang-format off
EM_JS(void, WebAudioOpen, (int rate), {
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    Module.spellraceAudio = {ctx: null, next: 0, hidden: document.hidden};
    const unlock = () => {
        const audio = Module.spellraceAudio;
        if (!audio.ctx) audio.ctx = new AudioContext({sampleRate: rate});
        if (!audio.hidden) audio.ctx.resume();
    };
    for (const name of ['touchstart', 'touchend', 'mousedown', 'keydown'])
        window.addEventListener(name, unlock, {capture: true, passive: true});
});

EM_JS(void, WebAudioSetHidden, (int hidden), {
    const audio = Module.spellraceAudio;
    if (!audio) return;
    audio.hidden = !!hidden;
    if (!audio.ctx) return;
    if (hidden) audio.ctx.suspend(); else audio.ctx.resume();
});

EM_JS(int, WebAudioQueued, (int rate), {
    const audio = Module.spellraceAudio;
    if (!audio || !audio.ctx || audio.ctx.state !== 'running') return 0;
    return Math.max(0, Math.round((audio.next - audio.ctx.currentTime) * rate));
});

EM_JS(void, WebAudioQueue, (const float* samples, int count, int rate), {
    const audio = Module.spellraceAudio;
    // Not made yet, locked or hidden: the mixer runs on in silence.
    if (!audio || !audio.ctx || audio.ctx.state !== 'running') return;
    const buffer = audio.ctx.createBuffer(1, count, rate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
    const source = audio.ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.ctx.destination);
    const at = Math.max(audio.next, audio.ctx.currentTime);
    source.start(at);
    audio.next = at + count / rate;
});

EM_JS(double, WebRenderScaleOverride, (), { return Module.renderScale > 0 ? Module.renderScale : 0; });
EM_JS(double, WebCanvasLeft, (), { return Module.canvas.getBoundingClientRect().left; });
EM_JS(double, WebCanvasTop, (), { return Module.canvas.getBoundingClientRect().top; });
// A phone or a tablet: its main pointer is a finger. A desktop browser with a touch screen keeps a
// fine pointer (the mouse) and so keeps its portrait column.
EM_JS(int, WebHandheld, (), { return (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) ? 1 : 0; });
// The page keeps its canvas a portrait column, so the way the phone is held shows in the window.
EM_JS(int, WebWindowWide, (), { return window.innerWidth > window.innerHeight ? 1 : 0; });
// clang-format on

class WebPlatform final : public Platform {
public:
    ~WebPlatform() override {
        emscripten_html5_remove_all_event_listeners();
        if (context_ > 0) emscripten_webgl_destroy_context(context_);
    }

    bool OpenWindow(const std::string&, int, int, std::string& error) override {
        handheld_ = WebHandheld() != 0;  // once: a phone stays a phone, and the query makes an object
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = false;
        attributes.depth = true;
        attributes.antialias = false;
        attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
        // The renderer uses WebGL2's core alone; turning every extension on would be a long wait at start.
        attributes.enableExtensionsByDefault = false;
        context_ = emscripten_webgl_create_context(kCanvas, &attributes);
        if (context_ <= 0) {
            error = "this browser has no WebGL2";
            return false;
        }
        emscripten_webgl_make_context_current(context_);
        Resize();

        emscripten_set_touchstart_callback(kCanvas, this, true, OnTouch);
        emscripten_set_touchmove_callback(kCanvas, this, true, OnTouch);
        emscripten_set_touchend_callback(kCanvas, this, true, OnTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, true, OnTouch);
        // A press on the canvas; moves and the release anywhere, so a drag that leaves the canvas still ends.
        emscripten_set_mousedown_callback(kCanvas, this, true, OnMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnMouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
        emscripten_set_visibilitychange_callback(this, true, OnVisibility);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnResize);
        emscripten_set_webglcontextlost_callback(kCanvas, this, true, OnContext);
        emscripten_set_webglcontextrestored_callback(kCanvas, this, true, OnContext);
        return true;
    }

    void DrawableSize(int& width, int& height) const override {
        width = width_;
        height = height_;
    }

    // A pointer's position waits in CSS pixels and becomes drawn pixels here, after any resize, so an
    // event that came just before the canvas's size changed lands where the finger was.
    bool PollEvent(PlatformEvent& out) override {
        if (resized_) Resize();
        if (events_.empty()) return false;
        out = events_.front();
        events_.pop_front();
        using Kind = PlatformEvent::Kind;
        if (out.kind == Kind::PointerDown || out.kind == Kind::PointerMove || out.kind == Kind::PointerUp)
            out.position = FromCss(out.position.x, out.position.y);
        return true;
    }

    // The browser shows the canvas when the frame's callback returns. The first drawn frame is marked
    // on the page's timeline (how long a start takes is read from there) and told to the page, whose
    // splash covers the canvas until then.
    // Each frame's time since the last one steers the drawn-pixel scale.
    void SwapBuffers() override {
        const double now = Seconds();
        if (adapt_ && lastSwap_ > 0 && pace_.Frame(now - lastSwap_, fullScale_, held_ > 0)) resized_ = true;
        lastSwap_ = now;
        if (drawn_) return;
        drawn_ = true;
        EM_ASM({
            performance.mark('spellrace-first-frame');
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }

    // The browser draws a frame before it calls for the next one.
    void AwaitLastFrame() override {}

    void SetFullscreen(bool fullscreen) override {
        if (fullscreen)
            emscripten_request_fullscreen(kCanvas, false);
        else
            emscripten_exit_fullscreen();
    }

    double Seconds() const override { return emscripten_get_now() / 1000.0; }

    bool IsHandheldSideways() const override { return handheld_ && WebWindowWide() != 0; }

    bool OpenAudio(int sampleRate, std::string&) override {
        audioRate_ = sampleRate;
        WebAudioOpen(sampleRate);
        return true;
    }

    int QueuedAudioSamples() const override { return WebAudioQueued(audioRate_); }

    void QueueAudio(const float* samples, int count) override {
        if (count > 0) WebAudioQueue(samples, count, audioRate_);
    }

private:
    /// Sizes the canvas's drawing buffer to its CSS size at the capped (and adapted) render scale.
    void Resize() {
        resized_ = false;
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        cssWidth = std::max(cssWidth, 1.0);
        cssHeight = std::max(cssHeight, 1.0);
        const double requested = WebRenderScaleOverride();
        adapt_ = !(requested > 0);
        fullScale_ = RenderScale(requested, emscripten_get_device_pixel_ratio(), cssWidth, cssHeight);
        const double scale = adapt_ ? pace_.Scale(fullScale_) : fullScale_;
        cssWidth_ = cssWidth;
        cssHeight_ = cssHeight;
        cssLeft_ = WebCanvasLeft();
        cssTop_ = WebCanvasTop();
        width_ = std::max(1, int(std::lround(cssWidth * scale)));
        height_ = std::max(1, int(std::lround(cssHeight * scale)));
        int current = 0, currentHeight = 0;
        emscripten_get_canvas_element_size(kCanvas, &current, &currentHeight);
        if (current != width_ || currentHeight != height_) emscripten_set_canvas_element_size(kCanvas, width_, height_);
    }

    /// Drawn pixels from CSS pixels relative to the canvas, y flipped, at the canvas's present size.
    engine::Vec2 FromCss(double x, double y) const {
        return {float(x * width_ / cssWidth_), float(height_ - y * height_ / cssHeight_)};
    }

    void Push(const PlatformEvent& e) {
        if (e.kind == PlatformEvent::Kind::PointerDown) ++held_;
        if (e.kind == PlatformEvent::Kind::PointerUp) held_ = std::max(0, held_ - 1);  // a release may come unpressed
        events_.push_back(e);
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto& p = *static_cast<WebPlatform*>(self);
        using Kind = PlatformEvent::Kind;
        const bool down = type == EMSCRIPTEN_EVENT_TOUCHSTART;
        const bool up = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const int id = p.fingers_.Number(t.identifier, down, up);
            if (id == 0) continue;
            p.Push(PlatformEvent::Make(down ? Kind::PointerDown
                                       : up ? Kind::PointerUp
                                            : Kind::PointerMove,
                                       id, engine::Vec2{float(t.targetX), float(t.targetY)}));
        }
        return EM_TRUE;  // no emulated mouse events, no scrolling or zooming
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto& p = *static_cast<WebPlatform*>(self);
        using Kind = PlatformEvent::Kind;
        if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
        const Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::PointerDown
                          : type == EMSCRIPTEN_EVENT_MOUSEUP ? Kind::PointerUp
                                                             : Kind::PointerMove;
        p.Push(
            PlatformEvent::Make(kind, 0, engine::Vec2{float(e->clientX - p.cssLeft_), float(e->clientY - p.cssTop_)}));
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN;  // no text selection from a drag on the canvas
    }

    static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* self) {
        auto& p = *static_cast<WebPlatform*>(self);
        using Kind = PlatformEvent::Kind;
        const bool command = e->ctrlKey || e->metaKey;
        const std::string key = e->key;
        if (key == "Escape")
            p.Push(PlatformEvent::Make(Kind::TogglePause));
        else if (key == "F11" || (key == "Enter" && e->altKey))
            p.Push(PlatformEvent::Make(Kind::ToggleFullscreen));
        else if ((key == "Enter" || key == " ") && !e->repeat)
            p.Push(PlatformEvent::Make(Kind::Submit));
        else if (command && (key == "m" || key == "M"))
            p.Push(PlatformEvent::Make(Kind::ToggleMute));
        else if (command || e->altKey)
            return EM_FALSE;  // the browser's own shortcuts
        else if (key == "Backspace")
            p.Push(PlatformEvent::Make(Kind::Backspace));
        else if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]))) {
            if (!e->repeat)
                p.Push(
                    PlatformEvent::Make(Kind::Letter, 0, {}, char(std::toupper(static_cast<unsigned char>(key[0])))));
        } else
            return EM_FALSE;
        return EM_TRUE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        auto& p = *static_cast<WebPlatform*>(self);
        WebAudioSetHidden(e->hidden);
        p.Push(PlatformEvent::Make(e->hidden ? PlatformEvent::Kind::Pause : PlatformEvent::Kind::Resume));
        return EM_FALSE;
    }

    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* self) {
        static_cast<WebPlatform*>(self)->resized_ = true;
        return EM_FALSE;
    }

    static EM_BOOL OnContext(int type, const void*, void* self) {
        auto& p = *static_cast<WebPlatform*>(self);
        if (type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST) {
            p.Push(PlatformEvent::Make(PlatformEvent::Kind::ContextLost));
        } else {
            emscripten_webgl_make_context_current(p.context_);
            p.Push(PlatformEvent::Make(PlatformEvent::Kind::ContextRestored));
        }
        return EM_TRUE;  // without this the browser never gives the context back
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    bool handheld_ = false;
    int width_ = 1, height_ = 1;
    double cssWidth_ = 1, cssHeight_ = 1, cssLeft_ = 0, cssTop_ = 0;
    bool resized_ = false, drawn_ = false;
    AdaptiveScale pace_;
    bool adapt_ = true;     ///< no scale asked for by the page
    double fullScale_ = 1;  ///< the scale without adapting
    double lastSwap_ = 0;
    int held_ = 0;  ///< fingers and buttons down
    int audioRate_ = 44100;
    std::deque<PlatformEvent> events_;
    FingerIds fingers_;
};

/// The frame callback of the page's main loop; it owns the frame until the frame says stop.
std::function<bool()> gFrame;

void CallFrame() {
    if (gFrame && gFrame()) return;
    emscripten_cancel_main_loop();
    auto finished = std::move(gFrame);  // released once this callback has returned from it
}

}  // namespace

std::unique_ptr<Platform> MakePlatform() { return std::make_unique<WebPlatform>(); }
bool DisplayAvailable() { return true; }

bool BakesGlyphsGradually() { return true; }

void RunFrameLoop(std::function<bool()> frame) {
    gFrame = std::move(frame);
    emscripten_set_main_loop(CallFrame, 0, false);
}

namespace {

/// The steps of a RunSteps, the index of the next, and what comes after the last.
struct PendingSteps {
    std::vector<std::function<bool()>> steps;
    size_t next = 0;
    std::function<void()> then;
};

/// Runs the next step, and the next one in a task after this, or what comes after the last at once.
void RunNextStep(void* pending) {
    std::unique_ptr<PendingSteps> run(static_cast<PendingSteps*>(pending));
    if (!run->steps[run->next++]()) return;
    if (run->next == run->steps.size()) {
        run->then();
        return;
    }
    emscripten_async_call(RunNextStep, run.release(), 0);
}

}  // namespace

bool RunSteps(std::vector<std::function<bool()>> steps, std::function<void()> then) {
    if (steps.empty()) {
        then();
        return true;
    }
    auto pending = std::make_unique<PendingSteps>(PendingSteps{std::move(steps), 0, std::move(then)});
    emscripten_async_call(RunNextStep, pending.release(), 0);
    return true;
}

}  // namespace frontend
