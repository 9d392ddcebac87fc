/*
 * Reads, trims, caps and folds the texts players send, folded() building on trimmed() so that
 * answers differing only in outer blanks or letter case compare equal, and draws bounded numbers
 * from a given random source.
 */
#include "devserver/cards/CardText.h"

#include <algorithm>
#include <charconv>

namespace devserver::cards {

std::optional<std::string> textOf(const sdk::zoneroom::Payload& data, const std::string& key) {
  if (std::optional<std::string> text = data.getUtfString(key)) return text;
  if (std::optional<int32_t> number = data.getInt(key)) return std::to_string(*number);
  return std::nullopt;
}

std::optional<int32_t> wholeNumber(const std::string& text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must use up the whole text, so "12x" gives none, as do an empty text and a number
  // beyond 32 bits.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string capped(std::string text, size_t bytes) {
  if (text.size() <= bytes) return text;
  // Bytes of the form 10xxxxxx continue a UTF-8 character. With "aé" (61 C3 A9) and a cap of 2,
  // text[2] is A9, so cut steps back to 1 and "a" is left.
  size_t cut = bytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

std::string trimmed(const std::string& text) {
  const auto space = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  size_t from = 0, to = text.size();
  while (from < to && space(text[from])) ++from;
  while (to > from && space(text[to - 1])) --to;
  return text.substr(from, to - from);
}

std::string folded(const std::string& text) {
  std::string out = trimmed(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

size_t below(RandomSource& random, size_t bound) {
  return bound <= 1 ? 0 : size_t(uint32_t(random.positiveInt()) % uint32_t(bound));
}

}  // namespace devserver::cards
