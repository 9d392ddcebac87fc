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
  server.addService(std::make_unique<TournamentService>());
  server.addService(std::make_unique<MatchService>());
  server.addService(std::make_unique<CalendarRewardService>());
  server.addService(std::make_unique<PurchaseService>());
  server.addService(std::make_unique<ConfigService>());
  server.addService(std::make_unique<MaintenanceService>());
  server.addService(std::make_unique<AnalyticsService>());
  return api;
}

}  // namespace devserver
