#pragma once
// The backend API's services, added to a stand-in before it starts. One list
// for the binary and the tests, so both serve the same calls. What comes back
// are the services' test controls.
//
//   devserver::BackendServer server;
//   devserver::BackendApi api = devserver::addBackendApi(server);
//   server.start();
//   api.player->IssuedOtp("+15550100");

#include <memory>

namespace devserver {

class BackendServer;
class PlayerStore;
class TournamentBoard;
class MatchLedger;
class RewardCalendars;
class PurchaseCatalog;

struct BackendApi {
  std::shared_ptr<PlayerStore> player;
  std::shared_ptr<TournamentBoard> tournaments;
  std::shared_ptr<MatchLedger> matches;
  std::shared_ptr<RewardCalendars> calendars;
  std::shared_ptr<PurchaseCatalog> purchases;
};

BackendApi addBackendApi(BackendServer& server);

}  // namespace devserver
