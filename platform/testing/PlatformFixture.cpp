// The app-run fixture's set-up, tear-down and start-up steps, compiled once for every test that
// uses them.
#include "platform/tests/PlatformFixture.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <system_error>

namespace quenbrook::core::testing {

// The unnamed callback is dropped without being run, so code under test gets no answer from this
// recorder.
void RecordingChat::UpdateUserInfo(const std::string& name, const std::string& url, UserInfoDone) {
  steps.push_back("chat.UpdateUserInfo " + name + " " + url);
}

void RecordingTracker::StartTracking(const std::string& app, const std::string& code, ParameterConverter) {
  steps.push_back("analytics.StartTracking " + app + " " + code);
}

void RecordingFriends::Refresh(const std::string& gameId, RefreshDone, bool force) {
  steps.push_back("friends.Refresh " + gameId + (force ? " forced" : ""));
}

// Used only to note which backend methods are called: a null return tells gRPC to add no
// interceptor for this call. The lock is needed because gRPC makes these calls on its own threads.
grpc::experimental::Interceptor* Landings::CreateServerInterceptor(grpc::experimental::ServerRpcInfo* info) {
  std::lock_guard lock(mutex_);
  seen_.push_back(info->method());
  return nullptr;
}

PlatformTest::PlatformTest() : engine(engine::Engine::Mode::Test) {
  std::random_device entropy;
  // The random suffix keeps runs on one machine from sharing stored data.
  root = std::filesystem::temp_directory_path() / ("platform-test-" + std::to_string(entropy()));
  engine::ApplicationSettings settings;
  settings.dataPath = root / "data";
  settings.cachePath = root / "cache";
  settings.advertisingId = kDevice;
  engine::Application::configure(settings);
  vintor::Util::ForgetAdvertisingId();  // the device id the backend sees is this one
  vintor::LocalStorage::Configure({});
  PlayerProfile::ResetForTests();
  QBPlayerClient::SetToken("");
}

PlatformTest::~PlatformTest() {
  // The facade goes first, while the server and the recorders it may still call are in place; one
  // frame then runs before the server stops.
  made.reset();
  facade = nullptr;
  engine.runFrames(1);
  server.stop();
  QBConstants::Configure({});
  QBPlayerClient::SetToken("");
  // SetUp gave the managers plain addresses of the fixture's recorders, so these are taken back
  // before the recorders are gone.
  PushnotificationManager::SetInstance(nullptr);
  QBChatManager::SetInstance(nullptr);
  GameAnalyticsEventTracker::SetInstance(nullptr);
  QBFriendManager::SetInstance(nullptr);
  ContactsManager::SetInstance(nullptr);
  QBAudioCallManager::SetInstance(nullptr);
  vintor::LocalStorage::Configure({});
  PlayerProfile::ResetForTests();
  engine::Application::reset();
  // With an error code, a folder that cannot be removed does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

void PlatformTest::SetUp() {
  auto recorder = std::make_unique<Landings>();
  // The address is taken before the move, as the server owns the recorder afterwards.
  landings = recorder.get();
  server.addInterceptor(std::move(recorder));
  api = devserver::addBackendApi(server);
  ASSERT_EQ(server.start(), "");
  // The port is read only once the server has started, and the facade is made last, when the
  // endpoint and the recorders are set.
  QBConstants::Configure({.HOST = "localhost", .PORT = server.port(), .CA_CERT_PEM = server.caCertPem()});
  PushnotificationManager::SetInstance(&push);
  QBChatManager::SetInstance(&chat);
  GameAnalyticsEventTracker::SetInstance(&tracker);
  QBFriendManager::SetInstance(&friends);
  ContactsManager::SetInstance(&contacts);
  QBAudioCallManager::SetInstance(&calls);
  facade = &*made.emplace();
}

std::string PlatformTest::RegisterPlayer(const std::string& phone, const std::string& userName,
                                         const std::string& displayName, const std::string& device) {
  std::string playerId = api.player->RegisterByPhone(phone, device, userName, displayName);
  EXPECT_NE(playerId, "");
  return playerId;
}

// Returns without waiting for the answer; a test runs frames until it is there. The frame numbers
// let it compare when progress reached 1 with when the answer came.
void PlatformTest::Start() {
  facade->Init(
      [this](QBProfileResponse reply) {
        ++answers;
        answerFrame = engine::Time::frameCount();
        // The status is read before the reply is moved into the answer below.
        steps.push_back("answer " + std::to_string(reply.Status()));
        answer.emplace(std::move(reply));
      },
      [this](float value) {
        progress.push_back(value);
        if (value == 1.0f) fullFrame = engine::Time::frameCount();
      });
}

std::string PlatformTest::StartSignedIn() {
  std::string playerId = RegisterPlayer();
  // The signed-in state must be stored before Start, so that Init finds it.
  StoreSignedIn(playerId);
  Start();
  EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
  EXPECT_TRUE(answer && answer->IsSuccess());
  return playerId;
}

}  // namespace quenbrook::core::testing
