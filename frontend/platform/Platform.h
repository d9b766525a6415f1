// What the windowed game needs from the system it runs on: a window with a GL ES 3 context, input
// events, an audio stream, a clock and a frame loop. The desktop build implements it with SDL
// (SdlPlatform.cpp), the browser build with the page's canvas (WebPlatform.cpp); the renderer and
// the frame step are the same on both.
#pragma once

#include "engine/core/math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace frontend {

/// Input and window events in the engine's terms: positions in drawable pixels, origin bottom left.
struct PlatformEvent {
    enum class Kind {
        Quit,
        PointerDown,
        PointerMove,
        PointerUp,
        Letter,  ///< 'A'..'Z' in `letter`
        Backspace,
        Submit,       ///< Enter or Space: the race starts from the menu; the word spelled with letter keys is done
        TogglePause,  ///< Escape
        ToggleFullscreen,
        ToggleMute,
        Pause,  ///< focus lost or the app sent to the background
        Resume,
        ContextLost,      ///< the GL context is gone with everything made in it (the browser may do this)
        ContextRestored,  ///< a fresh context is current: GL objects must be made again
    };
    Kind kind = Kind::Quit;
    int pointerId = 0;  ///< 0 the mouse, 1.. the fingers in the order they touched
    engine::Vec2 position;
    char letter = 0;

    [[nodiscard]] static PlatformEvent Make(Kind kind, int pointerId = 0, engine::Vec2 position = {}, char letter = 0) {
        PlatformEvent e;
        e.kind = kind;
        e.pointerId = pointerId;
        e.position = position;
        e.letter = letter;
        return e;
    }
};

class Platform {
public:
    virtual ~Platform() = default;

    /// Opens a resizable window of about width × height with a current GL ES 3.0 context; false
    /// with the reason in `error`.
    virtual bool OpenWindow(const std::string& title, int width, int height, std::string& error) = 0;
    /// The size of what GL draws into, in pixels.
    virtual void DrawableSize(int& width, int& height) const = 0;
    /// The next pending event; false when there is none.
    virtual bool PollEvent(PlatformEvent& event) = 0;
    virtual void SwapBuffers() = 0;
    /// Waits until the frame last swapped has been drawn, so that at most one frame is in flight:
    /// called before a frame's drawing, after its game steps (which overlap the previous frame's
    /// drawing). A swap that does not wait for the display (no vertical sync, an offscreen or a
    /// software driver) would otherwise let frames queue up, each holding the driver's memory.
    virtual void AwaitLastFrame() = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    /// Whether the screen is a phone's or a tablet's touch screen (a page on a coarse pointer) held
    /// wider than tall: the game is played upright there. A desktop window never is.
    [[nodiscard]] virtual bool IsHandheldSideways() const { return false; }
    /// Seconds on a steady clock.
    [[nodiscard]] virtual double Seconds() const = 0;

    /// Opens a mono float output stream at `sampleRate`; false with the reason in `error`.
    virtual bool OpenAudio(int sampleRate, std::string& error) = 0;
    /// Samples queued but not yet played.
    [[nodiscard]] virtual int QueuedAudioSamples() const = 0;
    virtual void QueueAudio(const float* samples, int count) = 0;
};

/// The platform of this build: SDL on the desktop, the page's canvas in the browser.
std::unique_ptr<Platform> MakePlatform();
/// Whether MakePlatform's window can open here.
bool DisplayAvailable();
/// Whether a font the game must bake is laid out at once and its glyphs rendered over the first
/// frames instead of all before the first: in the browser, whose start is one task that answers
/// nothing until it ends.
bool BakesGlyphsGradually();
/// Calls `frame` once per display refresh until it returns false. On the desktop this returns after
/// the last frame; in the browser it returns at once and the page's main loop keeps `frame` (and what
/// it holds) until then, so nothing it uses may live on the caller's stack.
void RunFrameLoop(std::function<bool()> frame);

/// Runs `steps` in order, then `then` once every one has returned true; a step that returns false
/// ends the run there. On the desktop all at once, and the result says whether every step did. In
/// the browser each runs in a task of its own, so the page draws and answers between the steps of a
/// long start, and this returns true once the first is scheduled; what it holds must not live on the
/// caller's stack.
bool RunSteps(std::vector<std::function<bool()>> steps, std::function<void()> then);

/// The desktop platform (SDL2).
std::unique_ptr<Platform> MakeSdlPlatform();
/// Puts `text` on the desktop's clipboard, while a window of the game is open; false when it cannot.
bool CopyToClipboard(const std::string& text);

}  // namespace frontend
