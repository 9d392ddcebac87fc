#include "devserver/api/BackendApi.h"

#include <memory>

#include "devserver/BackendServer.h"
#include "devserver/api/AnalyticsService.h"
#include "devserver/api/AudioService.h"
#include "devserver/api/CalendarRewardService.h"
#include "devserver/api/ChatService.h"
#include "devserver/api/ConfigService.h"
#include "devserver/api/FriendService.h"
#include "devserver/api/GroupService.h"
#include "devserver/api/MaintenanceService.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/MessageService.h"
#include "devserver/api/PlayerService.h"
#include "devserver/api/PurchaseService.h"
#include "devserver/api/RequestService.h"
#include "devserver/api/TournamentService.h"

namespace devserver {

BackendApi addBackendApi(BackendServer& server) {
  BackendApi api;
  auto player = std::make_unique<PlayerService>();
  api.player = player->store();
  server.addService(std::move(player));
  server.addService(std::make_unique<FriendService>());
  server.addService(std::make_unique<ChatService>());
  server.addService(std::make_unique<GroupService>());
  server.addService(std::make_unique<RequestService>());
  server.addService(std::make_unique<MessageService>());
  server.addService(std::make_unique<AudioService>());
  auto tournaments = std::make_unique<TournamentService>(api.player);
  api.tournaments = tournaments->board();
  server.addService(std::move(tournaments));
  auto matches = std::make_unique<MatchService>(api.player);
  api.matches = matches->ledger();
  server.addService(std::move(matches));
  auto calendars = std::make_unique<CalendarRewardService>(api.player);
  api.calendars = calendars->calendars();
  server.addService(std::move(calendars));
  auto purchases = std::make_unique<PurchaseService>(api.player);
  api.purchases = purchases->catalog();
  server.addService(std::move(purchases));
  server.addService(std::make_unique<ConfigService>());
  server.addService(std::make_unique<MaintenanceService>());
  server.addService(std::make_unique<AnalyticsService>());
  return api;
}

}  // namespace devserver
