#include "devserver/programs/BuiltPrograms.h"

#include <string_view>

extern char** environ;

namespace devserver::testing {

// The paths are given to this file only (devserver/programs/CMakeLists.txt).
const std::filesystem::path& appBinary() {
  static const std::filesystem::path binary = JOLLIVO_APP_BINARY;
  return binary;
}

const std::filesystem::path& devserverBinary() {
  static const std::filesystem::path binary = JOLLIVO_DEVSERVER_BINARY;
  return binary;
}

std::vector<std::string> programEnvironment() {
  constexpr std::string_view kAsan = "ASAN_OPTIONS=";
  std::string asan = "quarantine_size_mb=1:thread_local_quarantine_size_kb=64";
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view variable(*entry);
    if (variable.starts_with(kAsan))
      asan = std::string(variable.substr(kAsan.size())) + ":" + asan;
    else
      environment.emplace_back(variable);
  }
  environment.push_back(std::string(kAsan) + asan);
  return environment;
}

std::vector<char*> execList(std::vector<std::string>& texts) {
  std::vector<char*> list;
  list.reserve(texts.size() + 1);
  for (std::string& text : texts) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

}  // namespace devserver::testing
