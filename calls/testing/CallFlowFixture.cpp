// The calls fixture's set-up and tear-down and the calls it starts, compiled once for every
// test that uses them. The doubles are CallFlowDoubles.cpp's, the readings of the stand-in's
// services CallFlowStandIn.cpp's.
#include "calls/tests/CallFlowFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/QBPlayerClient.h"
#include "backend/proto/Protos/message.pb.h"
#include "base/util/QBConstants.h"
#include "calls/tests/RemoteSettings.h"
#include "devserver/BackendServer.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "framework/LocalStorage.h"
#include "framework/UtilDevice.h"
#include "platform/facade/QBSDKManager.h"
#include "sdk/voice/HubEngine.h"
#include "shell/FacadeParts.h"

namespace quenbrook::calls_testing {

// Puts one player's side of a call in front of a backend server run for the test, with two more
// players registered there, and takes it down again. SetUp builds in layers that each need the one
// before: server, players, sign-in, voice wrapper, chat and friend doubles, then the call manager,
// whose events become lines of text in heard_. InStartedCall and InBobsCall go on from there to a
// running call, the first as its admin, the second as a member of Bob's. Both step frames until
// the manager and the server show the result.
CallFlow::CallFlow() = default;
CallFlow::~CallFlow() = default;

void CallFlow::SetUp() {
  StartStandIn();
  // A fatal assertion returns only from the function it is in, so a failed start has to be looked
  // for here before channel_ is used.
  if (HasFatalFailure()) return;
  me_ = devserver::testing::registerDevicePlayer(channel_, "device-me", "");
  ann_ = devserver::testing::registerDevicePlayer(channel_, "device-ann", "");
  bob_ = devserver::testing::registerDevicePlayer(channel_, "device-bob", "");
  ASSERT_FALSE(me_.id.empty() || ann_.id.empty() || bob_.id.empty());
  // The facade signed in as me, from my device: call signals go through its push path.
  engine::ApplicationSettings settings;
  settings.dataPath = run_.folder.path / "data";
  settings.cachePath = run_.folder.path / "cache";
  settings.advertisingId = "device-me";
  engine::Application::configure(settings);
  vintor::Util::ForgetAdvertisingId();
  // The profile holds the id the server has just given out, so the facade, the chat double and the
  // server mean the same player.
  vintor::LocalStorage::Instance()->SetString("PlayerObjectKey",
                                              R"({"playerId":")" + me_.id + R"(","username":"me","displayname":"Me"})");
  // Port and certificate come from the started server, and the sign-in below needs them in place.
  QBConstants::Configure({.HOST = "localhost", .PORT = server_->port(), .CA_CERT_PEM = server_->caCertPem()});
  facade_ = std::make_unique<ShellFacade>(ShellFacadeParts());
  // Empty until the reply comes: the wait also ends on a refusal, and the second assertion then
  // tells a refusal from no answer.
  std::optional<bool> signedIn;
  core::QBSDKManager::Instance().Init([&](core::QBProfileResponse reply) { signedIn = reply.IsSuccess(); }, [](float) {});
  ASSERT_TRUE(FramesUntil([&] { return signedIn.has_value(); }, 1.0 / 60));
  ASSERT_EQ(signedIn, true);
  MakeWrapper(std::make_shared<HubFactory>(channel_));

  chat_.me = core::models::QBUser::GetUser(me_.id, "Me", "", 0, OnlineStatus::Online);
  ann = Friend(ann_.id, "Ann", OnlineStatus::Online);
  bob = Friend(bob_.id, "Bob", OnlineStatus::Offline);
  chat_.users = {{ann_.id, ann}, {bob_.id, bob}, {me_.id, chat_.me}};
  chat_.backendStarted = [this] { return Seen("StartCall") > 0; };
  chat_.mirror = [this](const std::string& id, const std::vector<std::string>& members) { MirrorAtHub(id, members); };
  QBChatManager::SetInstance(&chat_);
  QBFriendManager::SetInstance(&friends_);

  // Built once the chat and friend instances are installed, and reset in TearDown before they are
  // cleared.
  calls_.emplace();
  calls_->UseAudioClient(audio_.get());
  // Events share one list, so a test can check their order across kinds. A failed start reads
  // group first, "init failed g 7 1", where the handler below writes the code first, "init failed
  // 7 g".
  calls_->OnCallInitStarted.add([this](bool ok, const std::string& group, int32_t code, QBAudioCallInitStatus s) {
    heard_.push_back("init " + std::string(ok ? "ok " : "failed ") + group + " " + std::to_string(code) + " " +
                     std::to_string(static_cast<int>(s)));
  });
  calls_->OnCallInitFailed.add([this](int32_t code, const std::string& group) {
    heard_.push_back("init failed " + std::to_string(code) + " " + group);
  });
  calls_->OnReceivedCall.add([this](const std::string& notice, const std::string& group, bool ended,
                                    std::shared_ptr<const QBAudioCallManager::CallData>) {
    heard_.push_back("received \"" + notice + "\" " + group + (ended ? " ended" : ""));
  });
  calls_->OnCallStateChanged.add([this](const std::string& group, QBAudioCallStatus status) {
    heard_.push_back("state " + group + " " + std::to_string(static_cast<int>(status)));
  });
  calls_->OnCallRetryStateChanged.add([this](bool can, const std::optional<std::string>& group) {
    heard_.push_back(std::string("retry ") + (can ? "on " : "off ") + group.value_or("none"));
  });
}

// The manager was handed a bare pointer to audio_, so it goes before StopStandIn destroys that
// client. Server address, token, time scale and game settings outlive a fixture and are put back
// for the next test.
void CallFlow::TearDown() {
  bobEngine_.reset();
  calls_.reset();
  StopWrapper();
  QBChatManager::SetInstance(nullptr);
  QBFriendManager::SetInstance(nullptr);
  facade_.reset();
  QBConstants::Configure({});
  QBPlayerClient::SetToken("");
  engine::Time::setTimeScale(1);
  testing::UseGameSettings("");
  StopStandIn();
}

void CallFlow::InStartedCall(const std::string& groupId) {
  Registered();
  std::optional<bool> answer;
  // Counted before the call starts, so an earlier push cannot end the wait below.
  const size_t pushes = Pushes().size();
  calls_->StartCall(chat_.Add(groupId, "Team", {chat_.me, ann, bob}), nullptr, [&](bool ok) { answer = ok; });
  ASSERT_TRUE(FramesUntil([&] { return calls_->IsInJoinedList() && Pushes().size() > pushes; }));
  ASSERT_EQ(answer, true);
}

void CallFlow::InBobsCall() {
  Registered();
  auto group = chat_.Add("group_channel_g1", "Team", {chat_.me, ann, bob});
  const std::string data = R"({"type":3,"call_grp_id":"group_channel_g1","invited":[")" + me_.id + R"(",")" +
                           ann_.id + R"(",")" + bob_.id + R"("],"status":4,"admin":")" + bob_.id + R"("})";
  ASSERT_TRUE(devserver::testing::startCallAs(channel_, bob_, "group_channel_g1", data));
  group->SetCustomData(data);
  BobJoinsVoice("g1");
  std::optional<bool> answer;
  calls_->JoinCall(calls_->GetRowViewModelForChatGroup(group), [&](bool ok) { answer = ok; });
  // The joined check stands before GetCurrentCallItem, whose result is dereferenced at once.
  ASSERT_TRUE(FramesUntil([&] {
    return answer && calls_->IsInJoinedList() && calls_->GetCurrentCallItem()->IsInJoinedList(bob_.id);
  }));
  // Heard from here on only, so admin changes raised while joining stay out of heard_.
  calls_->OnAdminChanged.add([this](const std::string& group, const std::string& id, UserPtr) {
    heard_.push_back("admin " + group + (id == me_.id ? " me" : " " + id));
  });
}

}  // namespace quenbrook::calls_testing
