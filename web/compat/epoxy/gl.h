// The renderer's GL header in the browser: WebGL2 is OpenGL ES 3.0, whose functions Emscripten
// provides directly. Used by the web build alone.
#pragma once

#include <GLES3/gl3.h>
