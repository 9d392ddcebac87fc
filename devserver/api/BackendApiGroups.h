#pragma once
// addBackendApi's groups of services, each compiled on its own: every service brings its
// generated gRPC code, and all of them in one file took more memory to compile than a build
// job is given. Called in this order, each group from the services of those before it.
#include <memory>
#include <utility>

#include "devserver/BackendServer.h"
#include "devserver/api/BackendApi.h"

namespace devserver {

// The player's service (sessions, the one-time passwords) and the social graph.
void addPlayerServices(BackendServer& server, BackendApi& api, const BackendApiOptions& options);
// The friend and friend-request services, the push hub and the link service.
void addFriendServices(BackendServer& server, BackendApi& api, const BackendApiOptions& options);
// The chat hub and the chat and group services.
void addChatServices(BackendServer& server, BackendApi& api, const BackendApiOptions& options);
// The audio calls, the voice hub and messages.
void addCallServices(BackendServer& server, BackendApi& api, const BackendApiOptions& options);
// The quiz content and challenges, tournaments, matches and the realtime rooms.
void addGameServices(BackendServer& server, BackendApi& api, const BackendApiOptions& options);
// The reward calendars, purchases, config, maintenance and analytics.
void addStoreServices(BackendServer& server, BackendApi& api, const BackendApiOptions& options);

// Adds the service to the server and hands back its test controls.
template <class Service, class Controls>
auto serve(BackendServer& server, std::unique_ptr<Service> service, Controls (Service::*controls)() const) {
  auto kept = ((*service).*controls)();
  server.addService(std::move(service));
  return kept;
}

}  // namespace devserver
