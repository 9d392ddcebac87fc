/*
 * Holds the one Settings object of the process: Configure replaces its contents whole, and a
 * reference from Current sees the new values.
 */
#include "shell/util/QBConstants.h"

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

std::string kFB_AVATAR_URL_FORMAT() {
  return "https://" + Current().FB_GRAPH_HOST + "/{0}/picture?type=square&width=100&height=100";
}

}  // namespace quenbrook::QBConstants
