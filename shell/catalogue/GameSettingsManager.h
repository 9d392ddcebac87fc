#pragma once
// The game-settings catalogue (the data folder's copy when there is one); its first object
// holds the settings, further objects are loaded and never read. Main thread.
#include <memory>
#include <string>

#include "shell/catalogue/Catalogue.h"
#include "shell/catalogue/GameSettingsConfig.h"

namespace quenbrook {

struct GameSettingsJSONFields {
  static constexpr const char* RootKey = "gamesettings";
  // "Quenbrook/jsons/gamesettings".
  static std::string JSONFileName();
};

class GameSettingsManager : public Catalogue<GameSettingsManager, GameSettingsConfig> {
 public:
  std::string ResourceName() const override { return GameSettingsJSONFields::JSONFileName(); }
  std::string RootKey() const override { return GameSettingsJSONFields::RootKey; }

  // The settings object; none when the document has no settings.
  static std::shared_ptr<GameSettingsConfig> ConfigDetails();
  // ConfigDetails, or an object over no document whose every setting is its default.
  static std::shared_ptr<GameSettingsConfig> Settings();
  static std::string RandomNickName() { return Settings()->RandomNickName(); }
  static bool ForceFTUEFlow() { return false; }
};

}  // namespace quenbrook
