#include "devserver/zoneroom/GameZones.h"

#include "devserver/Files.h"

namespace devserver {

std::unique_ptr<ZoneRoomServer> makeGameServer(const std::filesystem::path& certDir,
                                               std::shared_ptr<const PlayerStore> players,
                                               ZoneRoomServerOptions options) {
  std::optional<std::string> cert = readFile(certDir / "server.pem");
  std::optional<std::string> key = readFile(certDir / "server.key");
  if (!cert || !key || cert->empty() || key->empty()) return nullptr;
  options.certPem = *cert;
  options.keyPem = *key;
  options.players = std::move(players);
  auto server = std::make_unique<ZoneRoomServer>(std::move(options));
  for (const char* zone : {"BekoraProgression", "Vizuv", "QuickTullimo"}) server->addZone(zone);
  return server;
}

}  // namespace devserver
