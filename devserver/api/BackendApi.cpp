#include "devserver/api/BackendApi.h"

#include <memory>

#include "devserver/BackendServer.h"
#include "devserver/api/AnalyticsService.h"
#include "devserver/api/AudioService.h"
#include "devserver/api/CalendarRewardService.h"
#include "devserver/api/ChallengeService.h"
#include "devserver/api/ChatService.h"
#include "devserver/api/ConfigService.h"
#include "devserver/api/FriendService.h"
#include "devserver/api/GroupService.h"
#include "devserver/api/ContentService.h"
#include "devserver/api/LinkService.h"
#include "devserver/api/MaintenanceService.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/MessageService.h"
#include "devserver/api/PlayerService.h"
#include "devserver/api/PurchaseService.h"
#include "devserver/api/PushHub.h"
#include "devserver/api/RequestService.h"
#include "devserver/api/SocialGraph.h"
#include "devserver/api/TournamentService.h"
#include "devserver/voice/VoiceHub.h"
#include "devserver/realtime/RoomHubService.h"

namespace devserver {

namespace {

// Adds the service to the server and hands back its test controls.
template <class Service, class Controls>
auto serve(BackendServer& server, std::unique_ptr<Service> service, Controls (Service::*controls)() const) {
  auto kept = ((*service).*controls)();
  server.addService(std::move(service));
  return kept;
}

}  // namespace

BackendApi addBackendApi(BackendServer& server, BackendApiOptions options) {
  BackendApi api;
  api.player = serve(server, std::make_unique<PlayerService>(), &PlayerService::store);
  api.sms = api.player->Sms();
  // Every other service knows its caller through the Player service's sessions.
  api.social = std::make_shared<SocialGraph>(api.player);
  server.addService(std::make_unique<FriendService>(api.player, api.social));
  api.chat = serve(server, std::make_unique<ChatHubService>(api.player), &ChatHubService::hub);
  server.addService(std::make_unique<ChatService>(api.player, api.chat));
  server.addService(std::make_unique<GroupService>());
  server.addService(std::make_unique<RequestService>(api.player, api.social));
  api.push = serve(server, std::make_unique<PushHubService>(), &PushHubService::hub);
  api.links = serve(server, std::make_unique<LinkService>(api.player), &LinkService::store);
  api.content = serve(server, std::make_unique<ContentService>(), &ContentService::store);
  server.addService(std::make_unique<ChallengeService>(api.player, api.content));
  api.audio = serve(server,
                    std::make_unique<AudioService>(
                        api.player, [chat = api.chat](const std::string& groupId) { return chat->MembersOf(groupId); }),
                    &AudioService::store);
  api.voice = serve(server, std::make_unique<VoiceHubService>(api.player, api.audio), &VoiceHubService::hub);
  api.messages = serve(server, std::make_unique<MessageService>(api.player, api.push, api.social, api.audio),
                       &MessageService::store);
  api.tournaments = serve(server, std::make_unique<TournamentService>(api.player), &TournamentService::board);
  api.matches = serve(server, std::make_unique<MatchService>(api.player, api.tournaments), &MatchService::ledger);
  api.calendars =
      serve(server, std::make_unique<CalendarRewardService>(api.player), &CalendarRewardService::calendars);
  api.purchases = serve(server, std::make_unique<PurchaseService>(api.player), &PurchaseService::catalog);
  api.config = serve(server, std::make_unique<ConfigService>(api.player), &ConfigService::store);
  api.maintenance = serve(server, std::make_unique<MaintenanceService>(api.player), &MaintenanceService::store);
  api.analytics = serve(server, std::make_unique<AnalyticsService>(api.player), &AnalyticsService::store);
  api.realtime = serve(server, std::make_unique<RoomHubService>(api.player), &RoomHubService::hub);
  api.player->LogCalls(options.callLogCap);
  api.audio->LogCalls(options.callLogCap);
  api.matches->LogCalls(options.callLogCap);
  api.config->LogCalls(options.callLogCap);
  api.messages->LogCalls(options.callLogCap);
  api.push->LogCalls(options.callLogCap);
  api.analytics->LogCalls(options.callLogCap);
  api.realtime->LogCalls(options.callLogCap);
  api.chat->LogCalls(options.callLogCap);
  return api;
}

}  // namespace devserver
