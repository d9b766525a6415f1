// WCAG 2's relative luminance and contrast ratio of colours as drawn (sRGB, 0..1 a channel).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace game::testing {

using Rgb = std::array<double, 3>;

[[nodiscard]] inline double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
[[nodiscard]] inline double Luminance(const Rgb& c) {
    return 0.2126 * Linear(c[0]) + 0.7152 * Linear(c[1]) + 0.0722 * Linear(c[2]);
}
[[nodiscard]] inline double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace game::testing
