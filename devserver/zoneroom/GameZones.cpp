/*
 * Builds a ZoneRoomServer with its certificate, players and game zones in place and hands it back;
 * nothing here starts it. The certificate decides whether there is a server at all, while a
 * document that can't be used only makes its game fall back to default content or settings. One
 * quiz game object serves both its zone and, when there is one, the purchase catalog.
 */
#include "devserver/zoneroom/GameZones.h"

#include "devserver/Files.h"
#include "devserver/cards/FriendsGame.h"
#include "devserver/cards/QuickPlayGame.h"
#include "devserver/quiz/QuizGame.h"

namespace devserver {

std::unique_ptr<ZoneRoomServer> makeGameServer(const std::filesystem::path& certDir,
                                               std::shared_ptr<const PlayerStore> players,
                                               ZoneRoomServerOptions options, const std::filesystem::path& documents,
                                               std::string* error, const std::shared_ptr<PurchaseCatalog>& purchases,
                                               const std::shared_ptr<PlayedMatches>& tournaments) {
  std::optional<std::string> cert = readFile(certDir / "server.pem");
  std::optional<std::string> key = readFile(certDir / "server.key");
  // An empty file counts as a missing one. `error` is not written on this path, so the null result
  // is all the caller gets.
  if (!cert || !key || cert->empty() || key->empty()) return nullptr;
  options.certPem = *cert;
  options.keyPem = *key;
  options.players = std::move(players);
  auto server = std::make_unique<ZoneRoomServer>(std::move(options));
  quiz::QuizContentResult read{quiz::QuizContent{}, {}, {}};
  // The empty test matters because an empty folder joined with the name is the relative path
  // quiz.json, which would be looked up in the working directory.
  if (std::filesystem::path file = documents / "quiz.json"; !documents.empty() && std::filesystem::exists(file)) {
    read = quiz::loadQuizContent(file);
    if (!read.content && error) *error = read.error;
  }
  auto quizGame = std::make_shared<quiz::QuizGame>(read.content.value_or(quiz::QuizContent{}), read.settings);
  if (purchases) purchases->SetWallet(quiz::QuizGame::kGameId, quizGame);
  quizGame->setLedger(tournaments);
  server->addZone(quiz::QuizGame::kZone, quizGame);
  server->addRoom(quiz::QuizGame::kZone, quiz::QuizGame::kLobby);
  cards::CardSettingsResult cardSettings{cards::CardSettings{}, {}};
  if (std::filesystem::path file = documents / "cards.json"; !documents.empty() && std::filesystem::exists(file)) {
    cardSettings = cards::loadCardSettings(file);
    // The first error stays: when both documents fail with a text, the caller reads the quiz's.
    if (!cardSettings.settings && error && error->empty()) *error = cardSettings.error;
  }
  const cards::CardSettings played = cardSettings.settings.value_or(cards::CardSettings{});
  server->addZone(cards::FriendsGame::kZone, std::make_shared<cards::FriendsGame>(cards::CardContent::fixture(), played));
  server->addRoom(cards::FriendsGame::kZone, cards::FriendsGame::kLobby);
  server->addZone(cards::QuickPlayGame::kZone, std::make_shared<cards::QuickPlayGame>(cards::CardContent::fixture(), played));
  return server;
}

}  // namespace devserver
