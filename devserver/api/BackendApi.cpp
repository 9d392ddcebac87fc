#include "devserver/api/BackendApi.h"

#include <memory>

#include "devserver/BackendServer.h"
#include "devserver/api/PlayerService.h"

namespace devserver {

void addBackendApi(BackendServer& server) { server.addService(std::make_unique<PlayerService>()); }

}  // namespace devserver
