// One run of the game: services, runtime, scenes, trace and the chosen input source.
#pragma once

namespace app {}
