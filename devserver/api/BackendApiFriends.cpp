/*
 * Serves friends and requests over one shared social graph, then the push hub and links, whose
 * handles it leaves in the BackendApi.
 */
#include "devserver/api/BackendApiGroups.h"

#include "devserver/api/FriendService.h"
#include "devserver/api/LinkService.h"
#include "devserver/api/PushHub.h"
#include "devserver/api/RequestService.h"

namespace devserver {

void addFriendServices(BackendServer& server, BackendApi& api, const BackendApiOptions& options) {
  // Both services are given the same graph, so api.player and api.social must be set by now.
  server.addService(std::make_unique<FriendService>(api.player, api.social));
  server.addService(std::make_unique<RequestService>(api.player, api.social));
  api.push = serve(server, std::make_unique<PushHubService>(), &PushHubService::hub);
  api.links = serve(server, std::make_unique<LinkService>(api.player), &LinkService::store);
  api.push->LogCalls(options.callLogCap);
}

}  // namespace devserver
