// The size of the screen (window or headless frame) in pixels.
#pragma once

namespace engine {

/// A running game's screen is its runtime's (Runtime::screen()); the platform sets it when the window
/// changes size, a headless run from its script. These values are the screen of a game not yet shown.
struct Screen {
    int width = 540;
    int height = 960;
};

}  // namespace engine
