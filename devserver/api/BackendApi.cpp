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
#include "devserver/api/SocialGraph.h"
#include "devserver/api/TournamentService.h"

namespace devserver {

BackendApi addBackendApi(BackendServer& server) {
  BackendApi api;
  auto player = std::make_unique<PlayerService>();
  api.player = player->store();
  server.addService(std::move(player));
  // Every other service knows its caller through the Player service's sessions.
  api.social = std::make_shared<SocialGraph>(api.player);
  server.addService(std::make_unique<FriendService>(api.player, api.social));
  server.addService(std::make_unique<ChatService>());
  server.addService(std::make_unique<GroupService>());
  server.addService(std::make_unique<RequestService>(api.player, api.social));
  auto messages = std::make_unique<MessageService>(api.player);
  api.messages = messages->store();
  server.addService(std::move(messages));
  auto audio = std::make_unique<AudioService>(api.player);
  api.audio = audio->store();
  server.addService(std::move(audio));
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
  auto config = std::make_unique<ConfigService>(api.player);
  api.config = config->store();
  server.addService(std::move(config));
  auto maintenance = std::make_unique<MaintenanceService>(api.player);
  api.maintenance = maintenance->store();
  server.addService(std::move(maintenance));
  auto analytics = std::make_unique<AnalyticsService>(api.player);
  api.analytics = analytics->store();
  server.addService(std::move(analytics));
  return api;
}

}  // namespace devserver
