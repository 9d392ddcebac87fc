#include "base/util/QBConstants.h"

#include <string_view>
#include <utility>

namespace quenbrook::QBConstants {

namespace {
Settings& settings() {
  static Settings current;
  return current;
}
}  // namespace

void Configure(Settings value) { settings() = std::move(value); }

const Settings& Current() { return settings(); }

std::string ContentUrl(const std::string& url) {
  const std::string_view origin = kPublicContentHost;
  if (!url.starts_with(origin)) return url;
  // The origin ends where the path, query or fragment begins: "https://cdn.quenbrook.com.evil" is another host.
  const std::size_t end = origin.size();
  if (end < url.size() && url[end] != '/' && url[end] != '?' && url[end] != '#') return url;
  return Current().CONTENT_HOST + url.substr(end);
}

std::string kFB_AVATAR_URL_FORMAT() {
  return "https://" + Current().FB_GRAPH_HOST + "/{0}/picture?type=square&width=100&height=100";
}

}  // namespace quenbrook::QBConstants
