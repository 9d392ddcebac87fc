#pragma once
// The entries of a lobby's lists as other players' devices write them: "," between entries,
// an accepted entry being a player id, "^" and a team number, a rejected one a bare id. A
// player is in a list only when an entry's id is exactly theirs, so "12" is not "123^0" and
// "on" has not declined in "none". Numbers in these texts come from other players: read
// without throwing, anything that is not a whole number of the type gives none.
//
//   LobbyEntries::Holds("p1^0,p2^1", "p2");   // true
//   LobbyEntries::EntryId("p2^1");            // "p2"
//
// Any thread; no state.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenbrook::LobbyEntries {

// The text's fields between every separator, empty ones kept.
std::vector<std::string> Fields(std::string_view text, char separator);
// The entries of a list's text; none for the empty text.
std::optional<std::vector<std::string>> Split(std::string_view text);
std::string Join(const std::vector<std::string>& entries);
// The player id of an entry: the text before its first "^", or the whole entry.
std::string_view EntryId(std::string_view entry);
// The team number of an accepted entry: the whole number after its first "^", 0 without one.
std::int32_t EntryTeam(std::string_view entry);
// The first entry whose id is exactly playerId, or none; never for an empty id.
std::optional<std::string> FindEntry(std::string_view text, std::string_view playerId);
bool Holds(std::string_view text, std::string_view playerId);

std::optional<std::int32_t> ToInt32(std::string_view text);
std::optional<std::int64_t> ToInt64(std::string_view text);

}  // namespace quenbrook::LobbyEntries
