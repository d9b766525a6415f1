// The keys of a keyboard-like control that are not characters, as the runtime queues them beside
// the typed letters ("A"). Scripts and records spell them the same way.
#pragma once

namespace engine {

inline constexpr const char* kBackKey = "BACK";    ///< delete the last character
inline constexpr const char* kEnterKey = "ENTER";  ///< submit what was typed

}  // namespace engine
