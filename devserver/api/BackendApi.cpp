#include "devserver/api/BackendApi.h"

#include <memory>

#include "devserver/BackendServer.h"
#include "devserver/api/PlayerService.h"

namespace devserver {

BackendApi addBackendApi(BackendServer& server) {
  BackendApi api;
  auto player = std::make_unique<PlayerService>();
  api.player = player->store();
  server.addService(std::move(player));
  return api;
}

}  // namespace devserver
