#pragma once
// The card game's service keys, given by the run's settings rather than written into the code:
// OneSignalKey, the push service's application id the stand-alone build sets up its pushes
// with. Empty until configured. The keys are never logged. GameServerHost and GameServerPort:
// the zone-and-room game server the scenes' connector signs in to (empty: the connector's
// own default).
//
//   Tullimo::GameConfig::Configure({.OneSignalKey = settings.cardsPushKey});
//
// Main thread only.
#include <cstdint>
#include <string>

namespace jollivo::cards::Tullimo {

class GameConfig {
 public:
  struct Settings {
    std::string OneSignalKey;
    std::string GameServerHost;
    int32_t GameServerPort = 9933;
  };

  static void Configure(Settings settings) { settings_() = std::move(settings); }
  static const std::string& OneSignalKey() { return settings_().OneSignalKey; }
  static const Settings& Current() { return settings_(); }

 private:
  static Settings& settings_() {
    static Settings settings;
    return settings;
  }
};

}  // namespace jollivo::cards::Tullimo
