/*
 * Runs the backend inside the benchmark's own process and, when games are asked for, a content
 * host and a game server beside it. The backend starts first; the other two share its certificate
 * folder, and the game server also works on its player, purchase and tournament stores. A step
 * that fails throws, which the benchmarks' wrapper reports as a failed set-up.
 */
#include "app/bench/frame_stand_in.h"

#include <stdexcept>
#include <utility>

#include "base/profile/PlayerProfile.h"
#include "devserver/BackendServer.h"
#include "devserver/ContentHost.h"
#include "devserver/Files.h"
#include "devserver/api/BackendApi.h"
#include "devserver/api/LinkService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/ShippedDocuments.h"
#include "devserver/zoneroom/GameZones.h"
#include "framework/LocalStorage.h"

namespace app {

namespace {

void check(const std::string& what, const std::string& error) {
  if (!error.empty()) throw std::runtime_error(what + ": " + error);
}

}  // namespace

struct BenchStandIn::Servers {
  // Destroyed in reverse order, so the game server goes before the stores it was given.
  devserver::BackendServer server;
  devserver::BackendApi api;
  std::unique_ptr<devserver::ContentHost> content;
  std::unique_ptr<devserver::ZoneRoomServer> games;

  explicit Servers(const std::filesystem::path& certs) : server({.certDir = certs}) {}
};

BenchStandIn::BenchStandIn(const std::filesystem::path& certs, bool withGames)
    : servers_(std::make_unique<Servers>(certs)) {
  Servers& s = *servers_;
  s.api = devserver::addBackendApi(s.server, {.callLogCap = 0});
  // The repository's game documents sit beside its content folder.
  const std::filesystem::path documents = devserver::shippedContentFolder().parent_path() / "documents";
  // Loaded before the backend starts, so a failure here leaves nothing running.
  if (withGames) check("the quiz's decks", devserver::loadQuizDecks(documents, s.api));
  check("the stand-in", s.server.start());
  if (!withGames) return;
  const std::optional<std::string> cert = devserver::readFile(certs / "server.pem");
  const std::optional<std::string> key = devserver::readFile(certs / "server.key");
  s.content = std::make_unique<devserver::ContentHost>(devserver::ContentHostOptions{
      .root = devserver::shippedContentFolder(), .certificate = {cert.value_or(""), key.value_or("")}});
  check("the content host", s.content->start());
  std::string error;
  s.games = devserver::makeGameServer(certs, s.api.player, {.logCap = 0}, documents, &error, s.api.purchases,
                                      s.api.tournaments);
  // A null server with no error text would pass the check below and then be dereferenced by
  // start().
  if (!s.games && error.empty()) error = "no certificate in " + certs.string();
  check("the game server", error);
  check("the game server", s.games->start());
}

// Stops in the reverse of the starting order; without games the first two are null.
BenchStandIn::~BenchStandIn() {
  if (servers_->games) servers_->games->stop();
  if (servers_->content) servers_->content->stop();
  servers_->server.stop();
}

void BenchStandIn::registerPlayer() {
  // The app is configured with kDevice as its advertising id, so the player belongs to the device
  // that signs in.
  const std::string playerId = servers_->api.player->RegisterByPhone("+15550100", kDevice, "bench", "Bench");
  if (playerId.empty()) throw std::runtime_error("the stand-in refused the player");
  vintor::LocalStorage::Instance()->SetString(
      "PlayerObjectKey", R"({"playerId":")" + playerId + R"(","username":"bench","displayname":"Bench"})");
  quenbrook::PlayerProfile::SetHasSetUpProfile(true);
}

int BenchStandIn::port() const { return servers_->server.port(); }
std::filesystem::path BenchStandIn::caFile() const { return servers_->server.caFile(); }
bool BenchStandIn::withGames() const { return servers_->games != nullptr; }
// Needs withGames() to be true, as do contentUrl() and serveWrongBytes(): the pointer is null
// otherwise.
std::string BenchStandIn::gamesAddress() const { return "127.0.0.1:" + std::to_string(servers_->games->port()); }
std::string BenchStandIn::contentUrl() const { return servers_->content->url(); }

std::string BenchStandIn::createLink(const sdk::links::LinkParameters& parameters) {
  return servers_->api.links->Create(parameters);
}

// Reads the disk, not the host, so replaced bytes never show here. Pass "config/x.json" without a
// leading slash: joining an absolute path would drop the folder.
std::optional<std::string> BenchStandIn::shippedContent(const std::string& relative) const {
  return devserver::readFile(devserver::shippedContentFolder() / relative);
}

void BenchStandIn::serveWrongBytes(const std::string& path, std::string bytes) {
  servers_->content->serveWrongBytes(path, std::move(bytes));
}

}  // namespace app
