#include "devserver/zoneroom/GameZones.h"

#include "devserver/Files.h"
#include "devserver/quiz/QuizGame.h"

namespace devserver {

std::unique_ptr<ZoneRoomServer> makeGameServer(const std::filesystem::path& certDir,
                                               std::shared_ptr<const PlayerStore> players,
                                               ZoneRoomServerOptions options, const std::filesystem::path& documents,
                                               std::string* error) {
  std::optional<std::string> cert = readFile(certDir / "server.pem");
  std::optional<std::string> key = readFile(certDir / "server.key");
  if (!cert || !key || cert->empty() || key->empty()) return nullptr;
  options.certPem = *cert;
  options.keyPem = *key;
  options.players = std::move(players);
  auto server = std::make_unique<ZoneRoomServer>(std::move(options));
  quiz::QuizContentResult read{quiz::QuizContent{}, {}, {}};
  if (std::filesystem::path file = documents / "quiz.json"; !documents.empty() && std::filesystem::exists(file)) {
    read = quiz::loadQuizContent(file);
    if (!read.content && error) *error = read.error;
  }
  server->addZone(quiz::QuizGame::kZone, std::make_shared<quiz::QuizGame>(read.content.value_or(quiz::QuizContent{}), read.settings));
  server->addRoom(quiz::QuizGame::kZone, quiz::QuizGame::kLobby);
  for (const char* zone : {"Vizuv", "QuickTullimo"}) server->addZone(zone);
  return server;
}

}  // namespace devserver
