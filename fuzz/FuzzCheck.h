// The checks every fuzz target makes: an input is either accepted or rejected with a clear message.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

/// The name the targets give their input, so a message can be checked for naming it.
inline constexpr const char* kInputName = "fuzz-input.txt";

/// The input as text, bytes as they are.
inline std::string Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

/// Ends the run as a crash, which the fuzzer reports with the input that caused it.
inline void Require(bool ok, std::string_view what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

/// A rejection must say why; `mustName`, when given, is what the message has to name.
inline void RequireClearMessage(std::string_view message, std::string_view mustName = {}) {
    Require(!message.empty(), "a rejected input gave an empty message");
    Require(message.find(mustName) != std::string_view::npos, "a rejection's message does not name the input");
}

}  // namespace fuzz
