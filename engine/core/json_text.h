// JSON text written straight into a string, byte for byte as nlohmann::json's dump() writes the same
// values, so hot writers (the trace, the bus payloads) need not build a document to print one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Appends `text` quoted and escaped as dump() does (UTF-8 kept, control characters escaped); a
/// byte that is not part of valid UTF-8 becomes U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);
/// Appends the shortest text that reads back as `value` ("1.0" for a whole number); null when it
/// is not finite.
void AppendJsonNumber(std::string& out, double value);
void AppendJsonNumber(std::string& out, int64_t value);
void AppendJsonNumber(std::string& out, uint64_t value);
/// Appends `"key":` to the object being written at the end of `out` (after its "{" or a value): a
/// comma first unless it is the object's first key. A document's keys come in sorted order; keys
/// appended in that order read byte for byte as its dump().
void AppendJsonKey(std::string& out, std::string_view key);

}  // namespace engine
