// The lane battle fixtures' set-up, tear-down and realtime clients, compiled once for every test that uses them.
#include "engine/SourceTree.h"
#include "games/lane/tests/match_support.h"

#include <grpcpp/grpcpp.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/models/QBProtoPlayerGame.h"
#include "backend/clients/tests/GameStandIn.h"
#include "devserver/api/LaneBattleRules.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/tests/StorePlayers.h"
#include "framework/JsonText.h"
#include "games/lane/tests/lane_support.h"
#include "platform/facade/QBSDKManager.h"
#include "sdk/realtime/RoomClient.h"
#include "shell/FacadeParts.h"

namespace jollivo::lane::testing {

// The stand-in as the game tests meet it, with the match manager over its channel.
struct LaneTest::Backend final : quenbrook::testing::GameStandIn {
  void TestBody() override {}
  void Start() { SetUp(); }
  void Stop() { TearDown(); }
  using GameStandIn::CallsTo;
  using GameStandIn::Pump;
  using GameStandIn::api;
  using GameStandIn::channel;
  using GameStandIn::clock;
  using GameStandIn::engine;
  using GameStandIn::env;
  using GameStandIn::me;
  using GameStandIn::online;
  using GameStandIn::server;

  std::unique_ptr<quenbrook::QBMatchManager> matchClient;
  std::optional<quenbrook::QBGameMatchManager::Made> matchReporter;  // the run's own, over matchClient
};

LaneTest::LaneTest()
    : backend_(std::make_unique<Backend>()),
      engine(backend_->engine),
      clock(backend_->clock),
      api(backend_->api),
      me(backend_->me),
      online(backend_->online) {}
LaneTest::~LaneTest() = default;

bool LaneTest::Pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return backend_->Pump(done, limit);
}

size_t LaneTest::CallsTo(const std::string& method) const { return backend_->CallsTo(method); }

std::vector<std::string> LaneTest::Matches() const { return api.matches->MatchesOf(me); }

std::vector<api::EndMatchRequest> LaneTest::EndsOf(const std::string& matchId) const {
  return api.matches->EndsOf(matchId);
}

quenbrook::QBPlayerGamePtr LaneTest::Record(const std::map<std::string, int32_t>& stats,
                                            const std::vector<std::string>& unlocked) {
  auto game = std::make_shared<api::PlayerGame>();
  for (const auto& [key, value] : stats) (*game->mutable_stats())[key].set_intvalue(value);
  for (const std::string& id : unlocked) game->mutable_inventory()->add_unlocked(id);
  return std::make_shared<quenbrook::core::models::QBProtoPlayerGame>(game);
}

void LaneTest::UseShippedArenaRules() {
  std::ifstream file(engine::shippedResources() / "Hornclash/Areana.json");
  std::stringstream text;
  text << file.rdbuf();
  auto rules = devserver::LaneBattleRules::FromDocument(*vintor::ParseJson(text.str()).object());
  ASSERT_TRUE(rules) << "the stand-in reads the arenas the game ships";
  api.matches->SetLaneBattleRules(*rules);
}

std::unique_ptr<sdk::realtime::RoomClient> LaneTest::NewRoomClient() {
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = backend_->server.caCertPem();
  grpc::ChannelArguments own;
  own.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
  auto channel = grpc::CreateCustomChannel("localhost:" + std::to_string(backend_->server.port()), grpc::SslCredentials(trust), own);
  const std::string session = devserver::testing::newSession(*api.player, "phone-" + std::to_string(++phones_));
  return std::make_unique<sdk::realtime::RoomClient>(sdk::realtime::RoomClientOptions{
      .channel = channel, .session = [session] { return session; }, .pingIntervalMillis = 0});
}

void LaneTest::SetUp() {
  backend_->Start();
  engine::setLogSink([this](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Error) errors.emplace_back(m);
  });
  std::filesystem::create_directories(folders.resources / "Quenbrook/jsons");
  std::filesystem::copy(engine::shippedResources() / "Hornclash", folders.resources / "Hornclash",
                        std::filesystem::copy_options::recursive);
  for (const char* document : {"Quenbrook/jsons/gameitems"})
    std::filesystem::copy(engine::shippedResources() / (std::string(document) + ".json"),
                          folders.resources / (std::string(document) + ".json"));
  quenbrook::ClientEnvironment& env = backend_->env;
  env.GameCode = [] { return quenbrook::GameLoader::GameCode(); };
  env.ShowDefaultAlert = [this](quenbrook::DefaultAlert alert) { alerts.push_back(std::move(alert)); };
  env.UnloadGame = [this] { ++unloads; };
  backend_->matchClient = std::make_unique<quenbrook::QBMatchManager>(backend_->channel, env);
  backend_->matchReporter.emplace(*backend_->matchClient, env);
  quenbrook::PlayerProfile::SetId(me);
  ClearCatalogues();
  PlayerProfile::ResetRun();
  CardManager::BullSkeletons().clear();
}

void LaneTest::TearDown() {
  HC_MatchEndAPI::DestroyInstance();
  backend_->matchReporter.reset();
  backend_->matchClient.reset();
  quenbrook::GameLoader::Reset();
  ClearCatalogues();
  PlayerProfile::ResetRun();
  CardManager::BullSkeletons().clear();
  engine::setLogSink(nullptr);
  backend_->Stop();
}

MatchTest::MatchTest() = default;
MatchTest::~MatchTest() = default;

void MatchTest::SetUp() {
  LaneTest::SetUp();
  CopyAtlases();
  engine::Application::setScreenSize(720, 1280);
  WriteData("Hornclash/Config", kMatchTuning);
  SetTimeOfDay(kMorning);
  engine::Random::seed(7);
  facade = std::make_unique<quenbrook::ShellFacade>(quenbrook::ShellFacadeParts());
  UseShippedArenaRules();
  LoadItem();
  PastTheTutorials();
  PlayerProfile::isLiveMode = false;
  PlayerProfile::isAIMode = false;
  PlayerProfile::round_type = "vs_player";
  RegisterLaneScenes();
  KeepAppShellLayer();
}

void MatchTest::PastTheTutorials() {
  HeldRecord();
  api.player->ChangeRecord(me, PlayerProfile::app_code, [](api::PlayerGame& record) {
    (*record.mutable_stats())["tt"].set_intvalue(2);
    (*record.mutable_stats())["xp"].set_intvalue(10);
    return api::SUCCESS;
  });
  HeldRecord();
  ASSERT_FALSE(PlayerProfile::isTutorailMode());
}

void MatchTest::TearDown() {
  engine::SceneManager::loadScene("Empty");
  engine.step(kFrame);
  if (auto host = MyGameManager::Instance()) engine::destroyImmediate(host->gameObject());
  engine.step(kFrame);
  facade.reset();
  engine::Time::setTimeScale(1);
  engine::Application::setTargetFrameRate(60);
  Hornclash::GameConfig::isMomentumOn = true;
  LaneTest::TearDown();
}

}  // namespace jollivo::lane::testing
