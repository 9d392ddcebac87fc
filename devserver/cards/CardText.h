#pragma once
// What the card game's two modes do alike with the texts players send and the zone's seeded
// source: values read as text whatever their wire type, caps that keep whole characters,
// and draws that repeat per seed.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/api/RandomText.h"
#include "sdk/zoneroom/Payload.h"

namespace devserver::cards {

// A text member, or an integer one in decimal; none for any other type.
std::optional<std::string> textOf(const sdk::zoneroom::Payload& data, const std::string& key);
// The decimal digits of a whole number (an optional "-" first) that fits 32 bits.
std::optional<int32_t> wholeNumber(const std::string& text);
// At most `bytes` bytes, cut before a character that would not fit whole.
std::string capped(std::string text, size_t bytes);
std::string trimmed(const std::string& text);
// Trimmed and lower-cased (ASCII), as answers are compared.
std::string folded(const std::string& text);

// A draw from 0 to bound - 1 (0 for a bound of 0 or 1).
size_t below(RandomSource& random, size_t bound);
template <class T>
void shuffle(RandomSource& random, std::vector<T>& items) {
  for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[below(random, i)]);
}

}  // namespace devserver::cards
