#include "devserver/programs/BuiltPrograms.h"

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

}  // namespace devserver::testing
