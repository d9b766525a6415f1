// The size of the screen (window or headless frame) in pixels.
#pragma once

namespace engine {

struct Screen {
    int width = 540;
    int height = 960;
};

/// The current screen; the platform updates it when the window changes size.
Screen& CurrentScreen();

}  // namespace engine
