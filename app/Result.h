// How the app layer reports a failure: a step gives back its value, or the sentence that says why it
// failed, and its caller passes that sentence on or says it (see docs/CONVENTIONS.md).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace app {

/// Why a step failed: one sentence for the player, naming the file, the field and what is wrong.
struct Failure {
    std::string why;
};

/// A value, or the failure that left none. `Result<>` is a step that gives back nothing else.
template <class T = std::monostate>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : why_(std::move(failure.why)) {}

    /// Whether the step succeeded.
    explicit operator bool() const { return value_.has_value(); }
    /// The value; only of a step that succeeded.
    [[nodiscard]] T& operator*() { return *value_; }
    [[nodiscard]] const T& operator*() const { return *value_; }
    [[nodiscard]] T* operator->() { return &*value_; }
    [[nodiscard]] const T* operator->() const { return &*value_; }
    /// The value, or `other` for a step that failed.
    [[nodiscard]] T value_or(T other) const { return value_ ? *value_ : std::move(other); }
    /// Why the step failed; empty when it succeeded.
    [[nodiscard]] const std::string& why() const { return why_; }
    /// The failure, to pass on to the caller's caller.
    [[nodiscard]] Failure failure() const { return {why_}; }

private:
    std::optional<T> value_;
    std::string why_;
};

/// The result of a step that succeeded and gives back nothing else.
inline Result<> Done() { return std::monostate{}; }

}  // namespace app
