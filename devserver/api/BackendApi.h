#pragma once
// The backend API's services, added to a stand-in before it starts. One list
// for the binary and the tests, so both serve the same calls.
//
//   devserver::BackendServer server;
//   devserver::addBackendApi(server);
//   server.start();

namespace devserver {

class BackendServer;

void addBackendApi(BackendServer& server);

}  // namespace devserver
