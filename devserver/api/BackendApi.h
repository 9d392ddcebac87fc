#pragma once
// The backend API's services, added to a stand-in before it starts. One list
// for the binary and the tests, so both serve the same calls. What comes back
// are the services' test controls.
//
//   devserver::BackendServer server;
//   devserver::BackendApi api = devserver::addBackendApi(server);
//   server.start();
//   api.sms->TextsTo("+15550100");   // the passwords texted to the number

#include <cstddef>
#include <memory>

#include "devserver/api/RecentLog.h"

namespace devserver {

class BackendServer;
class PlayerStore;
class ConfigStore;
class NoticeStore;
class SocialGraph;
class MessageStore;
class CallStore;
class EventStore;
class TournamentBoard;
class MatchLedger;
class RewardCalendars;
class PurchaseCatalog;
class PushHub;
class LinkStore;
class SmsGateway;
class VoiceHub;
class RoomHub;
class ChatHub;
class ContentStore;

struct BackendApi {
  std::shared_ptr<PlayerStore> player;
  std::shared_ptr<ConfigStore> config;
  std::shared_ptr<NoticeStore> maintenance;
  std::shared_ptr<SocialGraph> social;  // friends and requests
  std::shared_ptr<MessageStore> messages;
  std::shared_ptr<CallStore> audio;
  std::shared_ptr<EventStore> analytics;
  std::shared_ptr<TournamentBoard> tournaments;
  std::shared_ptr<MatchLedger> matches;
  std::shared_ptr<RewardCalendars> calendars;
  std::shared_ptr<PurchaseCatalog> purchases;
  std::shared_ptr<PushHub> push;  // the push hub and the link service, on the same port
  std::shared_ptr<LinkStore> links;
  std::shared_ptr<SmsGateway> sms;  // the texts the Player service sends: the one-time passwords
  std::shared_ptr<VoiceHub> voice;  // the voice hub, whose tokens the Audio service issues
  std::shared_ptr<RoomHub> realtime;  // the realtime room service
  std::shared_ptr<ChatHub> chat;    // the hosted chat service's stand-in, which api.Chat acts on too
  std::shared_ptr<ContentStore> content;  // the quiz content service, on the same port
};

struct BackendApiOptions {
  // How much each service's log of seen calls keeps for tests (RecentLog.h); 0 keeps none.
  size_t callLogCap = kTestLogCap;
};

BackendApi addBackendApi(BackendServer& server, BackendApiOptions options = {});

}  // namespace devserver
