// The chat run fixture's set-up, tear-down and recording manager, compiled once for every test
// that uses them.
#include "chat/tests/HostedChatRun.h"

#include <filesystem>
#include <memory>
#include <string>

#include "devserver/BackendServer.h"
#include "sdk/chat/GrpcChatClient.h"

namespace quenbrook::testing {

// While recording, the change is only noted and answered at once with success, and the message is
// handed back as it came. Otherwise the real update runs, and its answer is counted before the
// caller's callback, which therefore already sees the new count.
void RecordingChat::UpdateMessage(MessagePtr message, const std::string& newMessage, const std::string& newCustomData,
                                  const std::string& newCustomType, ConversationPtr conversation,
                                  MessageDone callback) {
  if (!recording)
    return ChatCoreManager::UpdateMessage(
        std::move(message), newMessage, newCustomData, newCustomType, std::move(conversation),
        [this, callback = std::move(callback)](bool ok, MessagePtr m) mutable {
          ++updatesAnswered;
          std::move(callback).Run(ok, std::move(m));
        });
  // Read before the message is moved on the next line. Id m1 with custom data x gives "update m1
  // x"; the new text is not noted.
  asked.push_back("update " + message->Id() + " " + newCustomData);
  std::move(callback).Run(true, std::move(message));
}

// A recorded deletion notes the name and then the url, such as "delete Team ch1", and answers with
// the url as its text.
void RecordingChat::DeleteChat(const std::string& convName, const std::string& channelUrl, TextDone callback) {
  if (!recording) return ChatCoreManager::DeleteChat(convName, channelUrl, std::move(callback));
  asked.push_back("delete " + convName + " " + channelUrl);
  std::move(callback).Run(true, channelUrl);
}

// Counts each request and still runs the real load, whether recording or not.
void RecordingChat::LoadRecentConversations(bool shouldClearCachedGroups, ListDone callback) {
  ++recentLoads;
  ChatCoreManager::LoadRecentConversations(shouldClearCachedGroups, std::move(callback));
}

HostedChatRun::HostedChatRun() : server_(std::make_unique<devserver::BackendServer>()) {}
// Defaulted here, where the headers included above complete the server and client types that the
// owning pointers must destroy.
HostedChatRun::~HostedChatRun() = default;

void HostedChatRun::SetUp() {
  // Set before the server starts, so the server runs on the fixed time from its first request.
  devserver::ServerClock::setManual(0, kStartMs);
  api_ = devserver::addBackendApi(*server_);
  // An empty text means the server started; any other text ends the set-up here.
  ASSERT_EQ(server_->start(), "");
  auto channel = devserver::testing::trustingChannel(*server_);
  for (auto* player : {&a_, &b_}) {
    devserver::testing::DevicePlayer signedIn =
        devserver::testing::registerDevicePlayer(channel, player == &a_ ? "device-a" : "device-b", "");
    ASSERT_FALSE(signedIn.id.empty());
    *player = signedIn;
  }
  PlayerProfile::SetId(a_.id);
  PushnotificationManager::SetInstance(&pushes_);
  vintor::QBDispatcher::Initialize();
  client_ = std::make_unique<sdk::chat::GrpcChatClient>(devserver::testing::trustingChannel(*server_));
  // The tokens are passed as functions, so the service gets the value current when it asks, such
  // as a session changed during a test.
  auto service = std::make_unique<QBService>(
      *client_, QBService::Settings{.applicationId = "app-1",
                                    .accessToken = [this] { return a_.session; },
                                    .pushToken = [] { return PushnotificationManager::Instance().PushToken(); }});
  // Taken before ownership moves into chat_ below, and usable only while chat_ lives.
  service_ = service.get();
  QBPlayerClient::SetToken(a_.session);
  chat_ = std::make_unique<RecordingChat>(
      std::move(service), std::make_unique<QBProxyService>(devserver::testing::trustingChannel(*server_)));
  QBChatManager::SetInstance(chat_.get());
  ChatModelLookup::SetInstance(&lookup_);
  listener_ = QBChatEventListener::Instance();
}

void HostedChatRun::TearDown() {
  // The shared instances are cleared before the objects behind them are destroyed. chat_ then goes
  // before client_, because the service it owns was built on a reference to that client, and the
  // server stops after both.
  PushnotificationManager::SetInstance(nullptr);
  QBChatManager::SetInstance(nullptr);
  ChatModelLookup::SetInstance(nullptr);
  chat_.reset();
  client_.reset();
  QBPlayerClient::SetToken("");
  QBService::ResetForTests();
  server_->stop();
  devserver::ServerClock::useSystem();
  std::filesystem::remove(SettingsCopy());
  GameSettingsManager::Instance()->Clear();
}

void HostedChatRun::StartConnected() {
  bool connected = false;
  // Only a successful start sets the flag; a failed one leaves it false and does not end the wait.
  Start([&](bool ok, const std::string&, IQBChatService::UserPtr) { connected = ok; });
  FramesUntil([&] { return connected; });
}

}  // namespace quenbrook::testing
