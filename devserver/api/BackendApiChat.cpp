/*
 * Serves the chat hub first because ChatService is built from the handle it yields, while
 * GroupService is built without any shared state.
 */
#include "devserver/api/BackendApiGroups.h"

#include "devserver/api/ChatService.h"
#include "devserver/api/GroupService.h"

namespace devserver {

void addChatServices(BackendServer& server, BackendApi& api, const BackendApiOptions& options) {
  api.chat = serve(server, std::make_unique<ChatHubService>(api.player), &ChatHubService::hub);
  server.addService(std::make_unique<ChatService>(api.player, api.chat));
  server.addService(std::make_unique<GroupService>());
  api.chat->LogCalls(options.callLogCap);
}

}  // namespace devserver
