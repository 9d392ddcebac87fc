/*
 * Builds the API by passing one BackendApi through the six group functions in turn; each fills in
 * handles that later groups read.
 */
#include "devserver/api/BackendApi.h"

#include "devserver/api/BackendApiGroups.h"

namespace devserver {

BackendApi addBackendApi(BackendServer& server, BackendApiOptions options) {
  BackendApi api;
  addPlayerServices(server, api, options);
  addFriendServices(server, api, options);
  addChatServices(server, api, options);
  addCallServices(server, api, options);
  addGameServices(server, api, options);
  addStoreServices(server, api, options);
  return api;
}

}  // namespace devserver
