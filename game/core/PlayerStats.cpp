// Every member is checked before anything of it is used; a member at its default is left out of the
// file, so a fresh player's file is a few bytes and every level's entry says only what happened.
#include "game/core/PlayerStats.h"

#include "game/core/Days.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using nlohmann::json;

namespace {

/// The whole number `v` holds, when it is one from `lowest` to `highest`.
std::optional<int64_t> WholeIn(const json& v, int64_t lowest, int64_t highest) {
    // A number written with a fraction or an exponent is held as a float and refused here, so 2.0
    // is no whole number even though its value is.
    if (!v.is_number_integer()) return std::nullopt;
    // A number above the signed 64-bit range is held unsigned; reading it signed would wrap it.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(highest)) return std::nullopt;
    const int64_t n = v.get<int64_t>();
    if (n < lowest || n > highest) return std::nullopt;
    return n;
}

/// The level number a key of "levels" names: decimal, no sign and no leading zero, 1 to kMaxStatsLevel.
std::optional<int> LevelKey(const std::string& key) {
    // No number up to kMaxStatsLevel needs more than seven digits, and the length limit keeps the
    // sum below within 9999999, far from overflowing an int. Refusing a leading zero gives each
    // level one spelling: "3" and "03" can't both name level 3, and a key that is read equals the
    // std::to_string key that is written. It refuses "0" as well.
    if (key.empty() || key.size() > 7 || key[0] == '0') return std::nullopt;
    int n = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // Seven digits still reach past the bound: "1000000" is accepted, "1000001" is not.
    if (n > kMaxStatsLevel) return std::nullopt;
    return n;
}

/// Reads one member of an object, if it is there, with `read`; false (with the problem) when it is
/// there and `read` refuses it.
template <class Read>
bool Member(const json& object, const char* name, std::string& problem, Read read) {
    const auto it = object.find(name);
    // A missing member is no error: the caller's field keeps the default it was made with.
    if (it == object.end()) return true;
    // `read` answers with an empty string for success and the reason otherwise. Each level of
    // nesting puts its own name in front, which is how a problem grows into a path such as levels:
    // "3": stars: and the reason.
    const std::string why = read(*it);
    if (why.empty()) return true;
    problem = std::string(name) + ": " + why;
    return false;
}

// Fills `out` as it goes, so after a failure it may hold the members read before the bad one. The
// callers return the problem at once and never store such an entry. The && chain stops at the
// first refusal, so `problem` names that one.
std::string ReadLevel(const json& entry, LevelStats& out) {
    if (!entry.is_object()) return "not an object";
    std::string problem;
    const bool ok = Member(entry, "stars", problem,
                           [&](const json& v) -> std::string {
                               const auto n = WholeIn(v, 0, kMaxStars);
                               if (!n) return "not a whole number from 0 to " + std::to_string(kMaxStars);
                               out.stars = static_cast<int>(*n);
                               return {};
                           }) &&
                    Member(entry, "bestTime", problem,
                           [&](const json& v) -> std::string {
                               // Anything that is not a number becomes -1, which the test for a
                               // time above 0 then refuses together with zero and negative times.
                               // A whole number is accepted too: 18 reads as 18.0.
                               const double t = v.is_number() ? v.get<double>() : -1;
                               if (!(std::isfinite(t) && t > 0 && t <= kMaxBestTimeSeconds))
                                   return "not a time in seconds above 0";
                               out.bestTime = t;
                               return {};
                           }) &&
                    Member(entry, "bonusWords", problem, [&](const json& v) -> std::string {
                        if (!v.is_array()) return "not a list";
                        // Checked before the loop, so the search for duplicates, which goes
                        // through the words read so far, never handles more than kMaxBonusWords of
                        // them.
                        if (v.size() > kMaxBonusWords) return "more than " + std::to_string(kMaxBonusWords) + " words";
                        for (const json& w : v) {
                            if (!w.is_string() || !IsStatsWord(w.get<std::string>()))
                                return "a word that is not 1 to " + std::to_string(kMaxStatsWordLength) + " capitals";
                            const std::string word = w.get<std::string>();
                            // A word found twice is refused rather than dropped, so the length of
                            // `bonusWords` can be taken as the number of different words found.
                            if (std::find(out.bonusWords.begin(), out.bonusWords.end(), word) != out.bonusWords.end())
                                return word + " twice";
                            out.bonusWords.push_back(word);
                        }
                        return {};
                    });
    return ok ? std::string() : problem;
}

std::string ReadLevels(const json& levels, std::map<int, LevelStats>& out) {
    if (!levels.is_object()) return "not an object";
    // The count is checked before any entry is read, so an oversized object costs no more than
    // this test.
    if (levels.size() > kMaxStatsLevels) return "more than " + std::to_string(kMaxStatsLevels) + " levels";
    for (auto it = levels.begin(); it != levels.end(); ++it) {
        const auto level = LevelKey(it.key());
        if (!level)
            return "\"" + it.key().substr(0, 16) + "\" is not a level number from 1 to " +
                   std::to_string(kMaxStatsLevel);
        // Made anew for each entry: a member missing from this one must read as its default, not
        // as the value of the level before.
        LevelStats stats;
        if (const std::string why = ReadLevel(it.value(), stats); !why.empty()) return "\"" + it.key() + "\": " + why;
        // A level whose entry says nothing of what this game knows has no stats of its own.
        if (stats != LevelStats{}) out[*level] = std::move(stats);
    }
    return {};
}

// Works as ReadLevels does, but the keys are dates turned into day numbers. The map is therefore
// ordered by time, which WritePlayerStats relies on when it drops the earliest days first.
std::string ReadDays(const json& days, std::map<int64_t, LevelStats>& out) {
    if (!days.is_object()) return "not an object";
    if (days.size() > kMaxStatsDays) return "more than " + std::to_string(kMaxStatsDays) + " days";
    for (auto it = days.begin(); it != days.end(); ++it) {
        const auto day = DayNumber(it.key());
        if (!day) return "\"" + it.key().substr(0, 16) + "\" is not a date YYYY-MM-DD";
        LevelStats stats;
        if (const std::string why = ReadLevel(it.value(), stats); !why.empty()) return "\"" + it.key() + "\": " + why;
        if (stats != LevelStats{}) out[*day] = std::move(stats);
    }
    return {};
}

std::string ReadStreak(const json& streak, DayStreak& out) {
    if (!streak.is_object()) return "not an object";
    std::string problem;
    const bool ok = Member(streak, "last", problem,
                           [&](const json& v) -> std::string {
                               const auto day = v.is_string() ? DayNumber(v.get<std::string>()) : std::nullopt;
                               if (!day) return "not a date YYYY-MM-DD";
                               out.last = day;
                               return {};
                           }) &&
                    Member(streak, "days", problem, [&](const json& v) -> std::string {
                        // The lowest count is 1, so a stored 0 is refused. No streak is said by
                        // leaving out both members, and an empty object passes for the same
                        // reason.
                        const auto n = WholeIn(v, 1, std::numeric_limits<int32_t>::max());
                        if (!n) return "not a whole number from 1";
                        out.days = static_cast<int32_t>(*n);
                        return {};
                    });
    if (!ok) return problem;
    // A streak is a run of days up to its last: one without the other says nothing.
    if (out.last.has_value() != (out.days > 0)) return "a last day and a count of days go together";
    return {};
}

/// Writes the entries of `stats` into `object` by the key `keyOf` gives each, keeping the members of
/// every entry that this game does not know; an entry whose key `known` reads and that `stats` no
/// longer holds keeps only those.
template <class Key, class KeyOf, class Known>
void WriteEntries(const std::map<Key, LevelStats>& stats, json& object, KeyOf keyOf, Known known) {
    // The first pass goes over what the document already holds. An entry that has left `stats`
    // loses the three members written here, and stays only if something else is in it. A key
    // `known` can't read is not stripped.
    for (auto it = object.begin(); it != object.end();) {
        const auto key = known(it.key());
        if (key && !stats.count(static_cast<Key>(*key)) && it->is_object())
            for (const char* member : {"stars", "bestTime", "bonusWords"}) it->erase(member);
        // erase returns the iterator after the removed entry. Stepping on from the erased one
        // would be invalid, so the loop header has no increment.
        it = it->is_object() && it->empty() ? object.erase(it) : std::next(it);
    }
    // The second pass writes the entries of `stats` over the old ones, member by member, so
    // members this game does not know survive in them.
    for (const auto& [id, level] : stats) {
        const std::string key = keyOf(id);
        // A missing key is inserted as null and becomes an object on the next line; an existing
        // object is written into as it is.
        json& entry = object[key];
        if (!entry.is_object()) entry = json::object();
        if (level.stars == 0)
            entry.erase("stars");
        else
            entry["stars"] = level.stars;
        if (!level.bestTime)
            entry.erase("bestTime");
        else
            entry["bestTime"] = *level.bestTime;
        if (level.bonusWords.empty())
            entry.erase("bonusWords");
        else
            entry["bonusWords"] = level.bonusWords;
        // An entry at its defaults, with nothing unknown in it, leaves no empty object behind.
        // `entry` refers to the erased value from here on and must not be used again.
        if (entry.empty()) object.erase(key);
    }
}

std::string ReadLookName(const json& v, std::string& out) {
    // The type test has to come first, since get_ref throws when the value is not a string. The
    // name is not compared with the looks this game has: an unknown one is read and written back
    // unchanged, and Chosen falls back to the first look for it.
    if (!v.is_string() || v.get_ref<const std::string&>().size() > kMaxLookNameLength)
        return "not a name of at most " + std::to_string(kMaxLookNameLength) + " characters";
    out = v.get<std::string>();
    return {};
}

std::string ReadLooks(const json& looks, ChosenLooks& out) {
    if (!looks.is_object()) return "not an object";
    std::string problem;
    const bool ok = Member(looks, "runner", problem, [&](const json& v) { return ReadLookName(v, out.runner); }) &&
                    Member(looks, "boxes", problem, [&](const json& v) { return ReadLookName(v, out.boxes); });
    return ok ? std::string() : problem;
}

/// Sets `name` in `object` to `value`, or leaves it out when `atDefault`.
void Put(json& object, const char* name, bool atDefault, json value) {
    if (atDefault)
        object.erase(name);
    else
        object[name] = std::move(value);
}

/// `document[name]` as an object to write into, made when missing.
json& ObjectMember(json& document, const char* name) {
    // The member is made even when there turns out to be nothing to put in it, so each caller
    // erases it again if it is still empty. A value of another type is replaced by an empty
    // object.
    json& member = document[name];
    if (!member.is_object()) member = json::object();
    return member;
}

}  // namespace

// Looks up with find, since operator[] would add an entry and can't be used on a const map. A
// level without stats gets one shared empty object, so the reference returned is valid either way;
// one to a stored entry lasts only as long as that entry does.
const LevelStats& PlayerStats::Level(int level) const {
    static const LevelStats none;
    const auto it = levels.find(level);
    return it == levels.end() ? none : it->second;
}

// A level with a day is a daily race and is looked up by that day alone, its number ignored; any
// other goes by its number.
const LevelStats& PlayerStats::Level(const LevelId& level) const {
    static const LevelStats none;
    if (!level.day) return Level(level.number);
    const auto it = days.find(*level.day);
    return it == days.end() ? none : it->second;
}

// With nothing won, 0 + 1 is raised to kFirstEndlessLevel. With the last level won, the sum is
// held at kLastEndlessLevel.
int PlayerStats::NextEndless() const { return std::clamp(endlessWon + 1, kFirstEndlessLevel, kLastEndlessLevel); }

// With 6 days up to day 100, winning day 101 on day 101 gives 7 days up to 101, while winning day
// 103 on day 103 starts again at 1. An older day's race changes nothing, nor does a second win on
// the same day or a clock set back before `last`.
DayStreak DayStreak::AfterWin(int64_t day, int64_t today) const {
    if (day != today || (last && *last >= day)) return *this;
    const bool goesOn = last && *last == day - 1 && days < std::numeric_limits<int32_t>::max();
    return {day, goesOn ? days + 1 : 1};
}

int PlayerStats::TotalStars(int lastLevel) const {
    int total = 0;
    // The map is ordered by level number, so the loop can stop at the first one past `lastLevel`.
    // With 3 stars on level 1, 2 on level 2 and 3 on level 15, a `lastLevel` of 12 gives 5.
    for (auto it = levels.begin(); it != levels.end() && it->first <= lastLevel; ++it) total += it->second.stars;
    return total;
}

bool IsStatsWord(const std::string& word) {
    return !word.empty() && word.size() <= kMaxStatsWordLength &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// All or nothing: the stats are returned only when every known member passes. The version is
// settled before any other member is read, and members with unknown names are not looked at.
std::optional<PlayerStats> ReadPlayerStats(const json& document, std::string& problem) {
    if (!document.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    PlayerStats stats;
    const auto version = document.find("version");
    if (version == document.end()) {
        problem = "version: missing";
        return std::nullopt;
    }
    const auto v = WholeIn(*version, 1, std::numeric_limits<int32_t>::max());
    if (!v) {
        problem = "version: not a whole number from 1";
        return std::nullopt;
    }
    // A newer version changed what a member means: reading it as this one's would be wrong.
    if (*v > kStatsVersion) {
        problem = "version: " + std::to_string(*v) + ", made by a newer game (this one reads " +
                  std::to_string(kStatsVersion) + ")";
        return std::nullopt;
    }
    // The readers fill `stats` directly, which is harmless because a failure returns nullopt and
    // drops the half-filled object. The problem reported is the first in the order of this chain,
    // not in the order of the file.
    const bool ok = Member(document, "levels", problem, [&](const json& l) { return ReadLevels(l, stats.levels); }) &&
                    Member(document, "days", problem, [&](const json& d) { return ReadDays(d, stats.days); }) &&
                    Member(document, "streak", problem, [&](const json& d) { return ReadStreak(d, stats.streak); }) &&
                    Member(document, "endlessWon", problem,
                           [&](const json& e) -> std::string {
                               // WritePlayerStats leaves the member out while no endless level is
                               // won, so the range can start at the first endless level.
                               const auto n = WholeIn(e, kFirstEndlessLevel, kLastEndlessLevel);
                               if (!n) return "not an endless level number from " + std::to_string(kFirstEndlessLevel);
                               stats.endlessWon = static_cast<int32_t>(*n);
                               return {};
                           }) &&
                    Member(document, "replaysWon", problem,
                           [&](const json& r) -> std::string {
                               const auto n = WholeIn(r, 0, std::numeric_limits<int32_t>::max());
                               if (!n) return "not a whole number from 0";
                               stats.replaysWon = static_cast<int32_t>(*n);
                               return {};
                           }) &&
                    Member(document, "looks", problem, [&](const json& l) { return ReadLooks(l, stats.looks); });
    if (!ok) return std::nullopt;
    return stats;
}

// Runs the whole read and throws the stats away, so the validator and the reader can't disagree
// about which documents are good.
std::string PlayerStatsProblem(const json& document) {
    std::string problem;
    return ReadPlayerStats(document, problem) ? std::string() : problem;
}

// Changes `document` in place, so the caller passes the document that was read, not a new one, if
// its unknown members are to be kept.
void WritePlayerStats(const PlayerStats& stats, json& document) {
    if (!document.is_object()) document = json::object();
    document["version"] = kStatsVersion;
    // Made if missing, filled, then erased if still empty: the reference is not used after that
    // erase.
    json& levels = ObjectMember(document, "levels");
    WriteEntries(
        stats.levels, levels, [](int number) { return std::to_string(number); }, LevelKey);
    if (levels.empty()) document.erase("levels");
    // Only the latest days are kept, so the file stays small however many days are raced.
    std::map<int64_t, LevelStats> latest = stats.days;
    while (latest.size() > kMaxStatsDays) latest.erase(latest.begin());
    json& days = ObjectMember(document, "days");
    WriteEntries(latest, days, DateOfDay, DayNumber);
    // WriteEntries keeps a dropped day's entry if it has unknown members. Here the whole entry
    // goes, or such days would pile up past kMaxStatsDays and ReadDays would refuse the file. With
    // 60 days kept and a 61st raced, the earliest is the one removed. Keys that are not dates are
    // left alone.
    for (auto it = days.begin(); it != days.end();)
        it = DayNumber(it.key()) && !latest.count(*DayNumber(it.key())) ? days.erase(it) : std::next(it);
    if (days.empty()) document.erase("days");
    if (stats.streak.last)
        document["streak"] = {{"last", DateOfDay(*stats.streak.last)}, {"days", stats.streak.days}};
    else
        document.erase("streak");
    Put(document, "endlessWon", stats.endlessWon == 0, stats.endlessWon);
    Put(document, "replaysWon", stats.replaysWon == 0, stats.replaysWon);
    // The same make, fill and erase as for the levels: with both looks at their default and
    // nothing unknown beside them, no "looks" is written.
    json& looks = ObjectMember(document, "looks");
    Put(looks, "runner", stats.looks.runner.empty(), stats.looks.runner);
    Put(looks, "boxes", stats.looks.boxes.empty(), stats.looks.boxes);
    if (looks.empty()) document.erase("looks");
}

}  // namespace game
