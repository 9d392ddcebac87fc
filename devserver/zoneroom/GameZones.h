#pragma once
// The zone-and-room stand-in as the binary and the lockstep harness serve it: TLS under the
// backend's certificates, sign-in against the backend's player sessions, and the zones the
// games sign in to, each with its game's module: the quiz's, the card game's friends mode and
// its quick play.
//
//   auto zones = devserver::makeGameServer(certDir, api.player, {.port = 9933});
//   if (std::string error = zones->start(); !error.empty()) ...
#include <filesystem>
#include <memory>

#include "devserver/api/PurchaseService.h"
#include "devserver/api/TournamentService.h"
#include "devserver/zoneroom/ZoneRoomServer.h"

namespace devserver {

// None when the certificate folder holds no server.pem and server.key; `options` gives the
// rest (host, port, seed, log cap), its certificate and players replaced. The quiz's zone
// plays the decks of `documents`/quiz.json (devserver/quiz/QuizContent.h), none without it;
// `error` says why a document that is there gave none. The card game's zones play by the
// settings of `documents`/cards.json (devserver/cards/CardContent.h), the defaults without it.
// With `purchases`, the quiz's shop items are paid from the quiz's records; with
// `tournaments`, the quiz's ended matches count in its tournaments.
std::unique_ptr<ZoneRoomServer> makeGameServer(const std::filesystem::path& certDir,
                                               std::shared_ptr<const PlayerStore> players,
                                               ZoneRoomServerOptions options = {},
                                               const std::filesystem::path& documents = {},
                                               std::string* error = nullptr,
                                               const std::shared_ptr<PurchaseCatalog>& purchases = nullptr,
                                               const std::shared_ptr<PlayedMatches>& tournaments = nullptr);

}  // namespace devserver
