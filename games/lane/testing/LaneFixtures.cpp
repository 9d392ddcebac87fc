// The lane battle fixtures' set-up, tear-down and realtime clients, compiled once for every test that uses them.
#include "engine/SourceTree.h"
#include "games/lane/tests/match_support.h"

#include <grpcpp/grpcpp.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "games/lane/tests/lane_support.h"

namespace jollivo::lane::testing {

LaneTest::LaneTest() = default;
LaneTest::~LaneTest() = default;

std::unique_ptr<sdk::realtime::RoomClient> LaneTest::NewRoomClient() {
  grpc::SslCredentialsOptions trust;
  trust.pem_root_certs = server.caCertPem();
  grpc::ChannelArguments own;
  own.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
  auto channel = grpc::CreateCustomChannel("localhost:" + std::to_string(server.port()), grpc::SslCredentials(trust), own);
  const std::string session = devserver::testing::newSession(*api.player, "phone-" + std::to_string(++phones_));
  return std::make_unique<sdk::realtime::RoomClient>(sdk::realtime::RoomClientOptions{
      .channel = channel, .session = [session] { return session; }, .pingIntervalMillis = 0});
}

void LaneTest::SetUp() {
  GameStandIn::SetUp();
  engine::setLogSink([this](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Error) errors.emplace_back(m);
  });
  std::filesystem::create_directories(folders.resources / "Quenbrook/jsons");
  std::filesystem::copy(engine::shippedResources() / "Hornclash", folders.resources / "Hornclash",
                        std::filesystem::copy_options::recursive);
  for (const char* document : {"Quenbrook/jsons/gameitems"})
    std::filesystem::copy(engine::shippedResources() / (std::string(document) + ".json"),
                          folders.resources / (std::string(document) + ".json"));
  env.GameCode = [] { return quenbrook::GameLoader::GameCode(); };
  env.ShowDefaultAlert = [this](quenbrook::DefaultAlert alert) { alerts.push_back(std::move(alert)); };
  env.UnloadGame = [this] { ++unloads; };
  matchClient = std::make_unique<quenbrook::QBMatchManager>(channel, env);
  matchReporter.emplace(*matchClient, env);
  quenbrook::PlayerProfile::SetId(me);
  ClearCatalogues();
  PlayerProfile::ResetRun();
  CardManager::BullSkeletons().clear();
}

void LaneTest::TearDown() {
  HC_MatchEndAPI::DestroyInstance();
  matchReporter.reset();
  matchClient.reset();
  quenbrook::GameLoader::Reset();
  ClearCatalogues();
  PlayerProfile::ResetRun();
  CardManager::BullSkeletons().clear();
  engine::setLogSink(nullptr);
  GameStandIn::TearDown();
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
  facade.emplace(quenbrook::ShellFacadeParts());
  UseShippedArenaRules();
  LoadItem();
  PastTheTutorials();
  PlayerProfile::isLiveMode = false;
  PlayerProfile::isAIMode = false;
  PlayerProfile::round_type = "vs_player";
  RegisterLaneScenes();
  KeepAppShellLayer();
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
