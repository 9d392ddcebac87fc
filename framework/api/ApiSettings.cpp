/*
 * Keeps one process-wide settings value behind a mutex and builds picture addresses from it.
 * Replacing and copying take the same lock, so a reader on another thread gets the old set or the
 * new one, never a mixture. An address reads the settings when it is built, so a changed host
 * affects later addresses only.
 */
#include "framework/api/ApiSettings.h"

#include <mutex>

namespace vintor::api {

namespace {

struct Held {
  std::mutex mutex;
  ApiSettings settings;
};

Held& held() {
  static Held state;
  return state;
}

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '~';
}

// Percent-encodes every byte but the unreserved ones; "." is encoded too, so that no id can
// become the path segment "..".
std::string escapePathSegment(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The unsigned type matters: a negative char would give a negative index into kHex after the
  // shift.
  for (unsigned char c : text) {
    if (isUnreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      // For example "/" is 0x2F, so its high half gives "2", its low half "F", and the output is
      // "%2F".
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

}  // namespace

void ApiSettings::Configure(ApiSettings settings) {
  std::lock_guard lock(held().mutex);
  held().settings = std::move(settings);
}

ApiSettings ApiSettings::Settings() {
  std::lock_guard lock(held().mutex);
  // The returned copy is made before the lock is released.
  return held().settings;
}

std::string SocialPictureUrl(std::string_view socialNetworkId) {
  return ApiSettings::Settings().socialPictureHost + "/" + escapePathSegment(socialNetworkId) + "/picture";
}

std::optional<std::string> PictureOrSocialPicture(std::optional<std::string> pictureUrl,
                                                  const std::optional<std::string>& socialNetworkId) {
  if (pictureUrl && !pictureUrl->empty()) return pictureUrl;
  if (socialNetworkId && !socialNetworkId->empty()) return SocialPictureUrl(*socialNetworkId);
  return pictureUrl;
}

}  // namespace vintor::api
