// The pixel cap wins over the lower bound: a huge window is drawn coarser rather than slower.
#include "frontend/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace frontend {

double RenderScale(double requested, double devicePixelRatio, double cssWidth, double cssHeight) {
    const double wanted = requested > 0 ? std::clamp(requested, kMinRenderScale, kMaxRenderScale)
                                        : std::min(devicePixelRatio, kMaxRenderScale);
    return std::min(wanted, std::sqrt(kMaxDrawnPixels / (cssWidth * cssHeight)));
}

}  // namespace frontend
