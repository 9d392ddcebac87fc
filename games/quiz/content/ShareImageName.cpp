/*
 * Makes file names for share images: a plain name passes through, any other is replaced by its
 * hash, and a separate helper formats the clock's time.
 */
#include "games/quiz/content/ShareImageName.h"

#include <algorithm>
#include <ctime>

#include "engine/Clock.h"
#include "framework/UtilHash.h"

namespace jollivo::bekora {

namespace {

bool IsBareName(std::string_view name) {
  // Two dots in a row are refused anywhere, so even "a..b.png" gets hashed.
  if (name.empty() || name.size() > kMaxShareImageNameLength || name.find("..") != std::string_view::npos) return false;
  return std::ranges::all_of(name, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
  });
}

}  // namespace

std::string ShareImageName(std::string_view wanted) {
  if (IsBareName(wanted)) return std::string(wanted);
  return vintor::Util::SHA1Encode(wanted) + ".png";
}

std::string ShareImageTime(bool withTime) {
  const std::time_t seconds = static_cast<std::time_t>(engine::clock().utcMillis() / 1000);
  std::tm local{};
  // Fills a local struct rather than the C library's shared one, so concurrent calls don't
  // overwrite each other.
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, withTime ? "%Y-%m-%d-%H-%M-%S" : "%Y-%m-%d", &local);
  return text;
}

}  // namespace jollivo::bekora
