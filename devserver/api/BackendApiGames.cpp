/*
 * Wires the game side in dependency order: challenges are built from the quiz content's handle and
 * matches from the tournament board's, so each of those two is served before the service that
 * takes it. The realtime rooms need only the player store.
 */
#include "devserver/api/BackendApiGroups.h"

#include "devserver/api/ChallengeService.h"
#include "devserver/api/ContentService.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/TournamentService.h"
#include "devserver/realtime/RoomHubService.h"

namespace devserver {

void addGameServices(BackendServer& server, BackendApi& api, const BackendApiOptions& options) {
  api.content = serve(server, std::make_unique<ContentService>(), &ContentService::store);
  server.addService(std::make_unique<ChallengeService>(api.player, api.content));
  api.tournaments = serve(server, std::make_unique<TournamentService>(api.player), &TournamentService::board);
  api.matches = serve(server, std::make_unique<MatchService>(api.player, api.tournaments), &MatchService::ledger);
  api.realtime = serve(server, std::make_unique<RoomHubService>(api.player), &RoomHubService::hub);
  // Only the match ledger and the room hub are given the log cap in this group.
  api.matches->LogCalls(options.callLogCap);
  api.realtime->LogCalls(options.callLogCap);
}

}  // namespace devserver
