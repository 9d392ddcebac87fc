/*
 * Takes a lobby list's text apart, puts it together again and looks players up in it by exact id.
 * A lookup runs from Holds through FindEntry and Split to Fields, then compares what EntryId
 * gives. Numbers go through one strict reader, and nothing is kept between calls.
 */
#include "base/chat/LobbyEntries.h"

#include <charconv>

namespace quenbrook::LobbyEntries {

namespace {

template <class T>
std::optional<T> Whole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars takes no leading space or "+", reports overflow as an error and stops at the first
  // foreign character, so "12x" is refused because stop falls short of end.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string> Fields(std::string_view text, char separator) {
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    fields.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    // After a trailing separator start equals the text's size, which substr allows, so "a," gives
    // "a" and "".
    start = end + 1;
  }
}

std::optional<std::vector<std::string>> Split(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return Fields(text, ',');
}

std::string Join(const std::vector<std::string>& entries) {
  std::string text;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text += ',';
    text += entries[i];
  }
  return text;
}

std::string_view EntryId(std::string_view entry) { return entry.substr(0, entry.find('^')); }

std::int32_t EntryTeam(std::string_view entry) {
  const size_t caret = entry.find('^');
  if (caret == std::string_view::npos) return 0;
  std::string_view team = entry.substr(caret + 1);
  // "p1^2^x" gives 2, while "p1^x" gives 0.
  return Whole<std::int32_t>(team.substr(0, team.find('^'))).value_or(0);
}

std::optional<std::string> FindEntry(std::string_view text, std::string_view playerId) {
  if (playerId.empty()) return std::nullopt;
  if (auto entries = Split(text))
    for (const std::string& entry : *entries)
      if (EntryId(entry) == playerId) return entry;
  return std::nullopt;
}

bool Holds(std::string_view text, std::string_view playerId) { return FindEntry(text, playerId).has_value(); }

std::optional<std::int32_t> ToInt32(std::string_view text) { return Whole<std::int32_t>(text); }
std::optional<std::int64_t> ToInt64(std::string_view text) { return Whole<std::int64_t>(text); }

}  // namespace quenbrook::LobbyEntries
