#include "framework/api/Schema.h"

#include <cstdlib>

namespace vintor::api::Schema {

std::string Player::FormatName(std::string_view name, std::int32_t suffix) {
  std::string out(name);
  if (suffix == 0) return out;
  // The suffix's number format is a literal "#" before the digits, and a negative number
  // keeps its sign in front of the whole pattern.
  if (suffix < 0) out.push_back('-');
  out.push_back('#');
  out.append(std::to_string(std::llabs(static_cast<long long>(suffix))));
  return out;
}

}  // namespace vintor::api::Schema
