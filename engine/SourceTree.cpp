#include "engine/SourceTree.h"

namespace engine {

// JOLLIVO_SOURCE_ROOT is given to this file only (engine/CMakeLists.txt).
const std::filesystem::path& sourceRoot() {
  static const std::filesystem::path root = JOLLIVO_SOURCE_ROOT;
  return root;
}

const std::filesystem::path& shippedResources() {
  static const std::filesystem::path resources = sourceRoot() / "resources";
  return resources;
}

}  // namespace engine
