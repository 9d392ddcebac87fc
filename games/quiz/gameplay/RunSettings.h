#pragma once
// What the run's settings give one part of the quiz, configured once by the app's wiring and
// read where that part starts; the default-made value until then.
//
//   class GameServerConfig : public RunSettings<GameServerSettings> {};
//   GameServerConfig::Configure({.Host = settings.zoneRoomHost});
// Main thread only.
#include <utility>

namespace jollivo::bekora {

template <class S>
class RunSettings {
 public:
  using Settings = S;
  static void Configure(Settings settings) { settings_() = std::move(settings); }
  static const Settings& Current() { return settings_(); }

 private:
  static Settings& settings_() {
    static Settings settings;
    return settings;
  }
};

}  // namespace jollivo::bekora
