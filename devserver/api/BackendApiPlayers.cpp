#include "devserver/api/BackendApiGroups.h"

#include "devserver/api/PlayerService.h"
#include "devserver/api/SocialGraph.h"

namespace devserver {

void addPlayerServices(BackendServer& server, BackendApi& api, const BackendApiOptions& options) {
  api.player = serve(server, std::make_unique<PlayerService>(), &PlayerService::store);
  api.sms = api.player->Sms();
  // Every other service knows its caller through the Player service's sessions.
  api.social = std::make_shared<SocialGraph>(api.player);
  api.player->LogCalls(options.callLogCap);
}

}  // namespace devserver
