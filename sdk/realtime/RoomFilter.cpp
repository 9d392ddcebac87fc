/*
 * Parses the text of a lobby filter into a list of equalities. Reader moves through the text from
 * left to right, and parseRoomFilter asks it for a key, an equals sign and a number per term. "C0
 * = 0 AND C1 = 2" gives the conditions (0, 0) and (1, 2).
 */
#include "sdk/realtime/RoomFilter.h"

#include <cctype>
#include <charconv>

namespace sdk::realtime {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Whether any space was there.
  bool skipSpaces() {
    const size_t from = at_;
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    return at_ > from;
  }
  bool atEnd() {
    skipSpaces();
    return at_ == text_.size();
  }
  // On a mismatch the position stays at the unexpected text, leading spaces skipped, so rest() can
  // quote it.
  bool take(std::string_view word) {
    skipSpaces();
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  bool key(int& out) {
    skipSpaces();
    if (at_ + 2 > text_.size() || text_[at_] != 'C' || text_[at_ + 1] < '0' || text_[at_ + 1] > '3') return false;
    // "C12" is not "C1" followed by "2".
    if (at_ + 2 < text_.size() && std::isalnum(static_cast<unsigned char>(text_[at_ + 2]))) return false;
    out = text_[at_ + 1] - '0';
    at_ += 2;
    return true;
  }
  bool number(int32_t& out) {
    skipSpaces();
    size_t end = at_;
    if (end < text_.size() && text_[end] == '-') ++end;
    const size_t digits = end;
    while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) ++end;
    if (end == digits) return false;
    // Digits alone do not make it fit: 2147483648 is out of range for int32_t and is refused,
    // while -2147483648 passes.
    auto [ptr, error] = std::from_chars(text_.data() + at_, text_.data() + end, out);
    if (error != std::errc() || ptr != text_.data() + end) return false;
    at_ = end;
    return true;
  }
  // Cut to 24 bytes to keep error messages short.
  std::string rest() const { return std::string(text_.substr(at_, 24)); }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

std::string parseRoomFilter(std::string_view text, RoomFilter& out) {
  Reader reader(text);
  RoomFilter filter;
  // Text of nothing but spaces counts as empty too.
  if (reader.atEnd()) {
    out = filter;
    return "";
  }
  for (;;) {
    RoomCondition condition;
    if (!reader.key(condition.key)) return "a filter term starts with C0 to C3, not \"" + reader.rest() + "\"";
    if (!reader.take("=")) return "a filter compares with \"=\", not \"" + reader.rest() + "\"";
    if (!reader.number(condition.value)) return "a filter compares with a 32-bit integer, not \"" + reader.rest() + "\"";
    filter.equals.push_back(condition);
    // Asked before atEnd, which skips spaces itself and would lose the answer. Without it "C0 =
    // 1AND C1 = 2" would pass.
    const bool apart = reader.skipSpaces();
    if (reader.atEnd()) break;
    // The word stands apart from the terms on both sides.
    if (!apart || !reader.take("AND ")) return "filter terms are joined by AND, not \"" + reader.rest() + "\"";
  }
  out = std::move(filter);
  return "";
}

}  // namespace sdk::realtime
