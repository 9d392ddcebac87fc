// The content manager fixture's stand-in, set-up and steps, compiled once for the tests that
// use it.
#include "games/quiz/tests/content_manager_support.h"

#include "backend/clients/tests/StandIn.h"
#include "backend/proto/Protos/content.pb.h"
#include "games/quiz/content/ContentServiceConfig.h"
#include "games/quiz/content/PlayerProfile.h"

namespace jollivo::bekora::testing {

// StandIn is itself a test fixture; the empty TestBody makes it a concrete type that can be held
// as a member, and the using lines make its members reachable from here.
struct ContentManager::Backend final : quenbrook::testing::StandIn {
  void TestBody() override {}
  // The stand-in's own set-up and tear-down, run inside the fixture's.
  void Start() { SetUp(); }
  void Stop() { TearDown(); }
  using StandIn::api;
  using StandIn::clock;
  using StandIn::engine;
  using StandIn::Pump;
  using StandIn::RegisterGuest;
  using StandIn::server;
};

ContentManager::ContentManager()
    : backend_(std::make_unique<Backend>()), engine(backend_->engine), clock(backend_->clock), api(backend_->api) {}
ContentManager::~ContentManager() = default;

// The backend starts first because its port and certificate go into the configuration below. The
// shipped and the fetched settings differ in Version, so a test can tell which one was used.
void ContentManager::SetUp() {
  backend_->Start();
  folders.writeResource("Bekora/jsons/bkrsettings", R"({"Version": "shipped"})");
  PlayerProfile::ResetRunState();
  http.serve("/config/bkrsettings.json", 200, R"({"Version": "fetched"})", "application/json");
  ContentServiceConfig::Configure({.Host = "localhost", .Port = backend_->server.port(), .CaPem = backend_->server.caCertPem(),
                                   .SettingsUrl = http.url("/config/bkrsettings.json")});
}

void ContentManager::TearDown() {
  // The manager goes at once, while the backend it talks to is still running. It is null if the
  // test made none.
  if (content) engine::destroyImmediate(content);
  backend_->Stop();
  ContentServiceConfig::Configure({});
  PlayerProfile::ResetRunState();
}

bool ContentManager::Pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return backend_->Pump(done, limit);
}

quenbrook::QBRegisterResponse ContentManager::RegisterGuest(const std::string& device) {
  return backend_->RegisterGuest(device);
}

// Asks for the solo decks and waits. The result is shared with the callback, so an answer that
// comes after the pump gives up still has somewhere to land; ok then stays empty in the returned
// copy, which tells no answer from a failed one.
ContentManager::Decks ContentManager::AskDecks() {
  auto decks = std::make_shared<Decks>();
  content->GRPCGetDecks(api::SOLO, [decks](bool ok, std::vector<DeckData> list) {
    decks->ok = ok;
    // A deck with the id d1 and the name Capitals is listed as "d1:Capitals".
    for (const DeckData& deck : list) decks->ids.push_back(deck.Id + ":" + deck.Name);
  });
  Pump([&] { return decks->ok.has_value(); });
  return *decks;
}

}  // namespace jollivo::bekora::testing
