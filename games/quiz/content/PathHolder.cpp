/*
 * Resolves the engine's data folder on first use and keeps it in static strings; the external path
 * is copied from the local one, so Forget has to clear both.
 */
#include "games/quiz/content/PathHolder.h"

#include <filesystem>
#include <system_error>

#include "engine/Application.h"

namespace jollivo::bekora {

const std::string& PathHolder::androidLocalDirPath() {
  if (local_.empty()) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(engine::Application::persistentDataPath(), error);
    // A folder that can't be resolved is kept exactly as the engine spells it.
    local_ = error ? engine::Application::persistentDataPath() : folder.string();
  }
  return local_;
}

const std::string& PathHolder::androidExternalDirPath() {
  if (external_.empty()) external_ = androidLocalDirPath();
  return external_;
}

void PathHolder::Forget() {
  local_.clear();
  external_.clear();
}

}  // namespace jollivo::bekora
