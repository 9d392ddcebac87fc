#pragma once
// The remote game settings of a calls test, as the backend would give them: a copy of the
// document in the data folder, which wins over the shipped one.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "shell/catalogue/GameSettingsManager.h"

namespace quenbrook::testing {

inline std::filesystem::path GameSettingsCopy() {
  return std::filesystem::path(engine::Application::persistentDataPath()) / "Quenbrook" / "jsons" / "gamesettings";
}

// `json` is the settings object; none forgets the copy.
inline void UseGameSettings(const std::string& json) {
  if (json.empty()) {
    std::filesystem::remove(GameSettingsCopy());
  } else {
    std::filesystem::create_directories(GameSettingsCopy().parent_path());
    std::ofstream(GameSettingsCopy()) << R"({"gamesettings":[)" << json << "]}";
  }
  GameSettingsManager::Instance()->Clear();
}

}  // namespace quenbrook::testing
