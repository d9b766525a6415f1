// The windowed game: a window with an OpenGL ES 3 context (a desktop window, or the page's canvas in
// the browser) that draws the runtime's scene, feeds touch, mouse and keyboard to it, and plays its sounds.
#pragma once

#include "engine/scene/runtime.h"

#include <functional>
#include <string>

namespace frontend {

struct WindowOptions {
    int width = 540;  ///< portrait
    int height = 960;
    std::string fontPath;        ///< empty: find DejaVu Sans Bold at run time
    std::string screenshotPath;  ///< when set, save a PNG of the frame at screenshotAt seconds
    double screenshotAt = -1;    ///< negative, or past the run's end: the last frame
    double maxFrameSeconds = engine::Runtime::kLongestFrameSeconds;  ///< longer real frames are cut to this
    double stepSeconds = 1.0 / 60.0;           ///< the game logic's fixed step, as in a headless run
    std::function<void(bool toggle)> onPause;  ///< Escape (toggle: true), focus lost or sent away (false)
    std::function<void()> onToggleSound;       ///< Ctrl+M
    /// A handheld screen turned wider than tall (true), or upright again (false).
    std::function<void(bool sideways)> onSideways;
    /// The renderer could not be loaded in the window opened (logged): in the browser this may come
    /// after RunWindow has returned.
    std::function<void()> onCannotDraw;
};

/// The start of the info line logged once, when the first frame is on screen: "First frame on
/// screen 85 ms after the window was asked for" (opening the window, the renderer's load and the
/// frame itself). The console's lines of a window run go out at every frame, so a reader of them
/// sees this one when it happens.
inline constexpr const char* kFirstFrameLog = "First frame on screen";

/// Whether a window can be opened here (a display, or SDL_VIDEODRIVER names one).
bool WindowAvailable();

/// Runs until the window is closed or `afterFrame` returns false. The runtime steps at the fixed
/// `stepSeconds` (as many steps per drawn frame as real time asks for) and the latest state is drawn.
/// `beforeFrame` runs before each runtime step (scripted input), `afterFrame` after it. The sound
/// follows engine::SoundOn. Returns 0, or 2 when no window could be made or the screenshot asked for
/// could not be saved.
/// In the browser it returns once the window is open and the renderer's load is scheduled (see
/// RunSteps): `runtime` and whatever the callbacks use must outlive the page's frames.
int RunWindow(engine::Runtime& runtime, const WindowOptions& options, const std::function<void(double)>& beforeFrame,
              const std::function<bool()>& afterFrame);

}  // namespace frontend
