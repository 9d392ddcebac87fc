/*
 * The constructor does all the parsing, and CompareTo reads the numbers only behind valid_, which
 * is set once both parts have parsed.
 */
#include "backend/clients/models/QBVersion.h"

#include <charconv>
#include <string_view>

namespace quenbrook::core::models {

namespace {
// The whole part must be digits: from_chars stops at the first other character, so "4b" leaves end
// short and fails, as does a number beyond 64 bits.
bool readNumber(std::string_view part, uint64_t& value) {
  if (part.empty()) return false;
  auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  return error == std::errc() && end == part.data() + part.size();
}
}  // namespace

QBVersion::QBVersion(std::string text) : text_(std::move(text)) {
  std::string_view rest(text_);
  size_t first = rest.find('.');
  if (first == std::string_view::npos) return;
  std::string_view major = rest.substr(0, first);
  std::string_view minor = rest.substr(first + 1);
  minor = minor.substr(0, minor.find('.'));
  if (!readNumber(major, major_) || !readNumber(minor, minor_)) return;
  valid_ = true;
  // The parts are joined as written, so "01.4" keeps its zero here though it compares equal to
  // 1.4.
  minVersion_ = std::string(major) + "." + std::string(minor);
}

std::optional<int> QBVersion::CompareTo(const QBVersion& other) const {
  if (!valid_ || !other.valid_) return std::nullopt;
  if (major_ != other.major_) return major_ < other.major_ ? -1 : 1;
  if (minor_ != other.minor_) return minor_ < other.minor_ ? -1 : 1;
  return 0;
}

}  // namespace quenbrook::core::models
