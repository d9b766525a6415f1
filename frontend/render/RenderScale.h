// How many drawn pixels the page's canvas gets per CSS pixel, within the caps that keep a phone's
// frame rate.
#pragma once

namespace frontend {

inline constexpr double kMaxRenderScale = 2.0;    ///< drawn pixels per CSS pixel, at most
inline constexpr double kMinRenderScale = 0.25;   ///< for a scale the page asks for: below it the race is a blur
inline constexpr double kMaxDrawnPixels = 1.2e6;  ///< drawn pixels of the whole canvas, at most

/// Drawn pixels per CSS pixel for a canvas of `cssWidth` × `cssHeight` CSS pixels (each at least 1):
/// the page's `requested` scale if above 0 (any number, infinity included, is clamped to
/// kMinRenderScale..kMaxRenderScale), else the device pixel ratio capped at kMaxRenderScale; either
/// then lowered so that the canvas holds at most kMaxDrawnPixels.
double RenderScale(double requested, double devicePixelRatio, double cssWidth, double cssHeight);

}  // namespace frontend
