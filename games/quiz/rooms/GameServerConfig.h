#pragma once
// The quiz's game server as the run's settings give it: its host, its port and the authority
// its certificate must be signed by (empty: the backend's, QBConstants' CA_CERT_PEM). Empty
// until configured: the connector keeps its own defaults.
//
//   GameServerConfig::Configure({.Host = settings.zoneRoomHost, .Port = settings.zoneRoomPort});
// Main thread only.
#include <cstdint>
#include <string>

#include "games/quiz/gameplay/RunSettings.h"

namespace jollivo::bekora {

struct GameServerSettings {
  std::string Host;
  int32_t Port = 9933;
  std::string CaPem = {};
  // The picture a published profile names when the platform has no current user.
  std::string DefaultPhotoUrl = {};
};

class GameServerConfig : public RunSettings<GameServerSettings> {};

}  // namespace jollivo::bekora
