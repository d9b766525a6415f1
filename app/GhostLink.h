// Share links: a record packed into the fragment of a link of the page (URL-safe text), so a friend
// can race that run. The input is packed as frames between commands and small differences between
// points, with a checksum, so that a cut or changed link is told apart from a good one.
#pragma once

#include "app/Result.h"
#include "app/Script.h"

#include <cstddef>
#include <optional>
#include <string>

namespace app {

/// What the page's address carries before the packed record: "#ghost=<text>".
inline constexpr const char* kGhostLinkKey = "ghost=";

/// The longest link text (after the key) the game reads, in characters: a Level 12 race is about
/// 1.3 KB, and a longer text is refused as damaged before it is decoded. The page hands over no more of
/// its address than this (web/pre.js), as the page's program keeps its arguments on a small stack.
inline constexpr size_t kLongestGhostLink = 512 << 10;

/// The link text of `record` (parsed from a record the game wrote); its decoding gives back the
/// record's text as RecordText writes it.
[[nodiscard]] std::string MakeGhostLink(const Script& record);

/// The link text of the record in `file`; fails with a sentence when the file is not a record of one
/// level's race as the game wrote it.
Result<std::string> GhostLinkOfFile(const std::string& file);

/// The record of a ghost race: a record of one level (its header names the level).
Result<Script> ParseGhostRecord(const std::string& text, const std::string& file);

/// Reads a link (a whole address, its fragment or the bare text): the record, as RecordText writes it.
/// Refuses, with a plain sentence for the player, a link that was cut short or changed, and one made by
/// a later version of the game than `version` (see RaceableVersion).
Result<std::string> ReadGhostLink(const std::string& link, const std::string& version);

}  // namespace app
