/*
 * Runs the life of the chat connection: start, connect, retry, reconnect, disconnect and teardown.
 * Callers of Connect gather in connectWaiters_ and share one attempt's answer, which comes back
 * through the client's delivery queue. A failed connect starts a timed job that calls Connect
 * again, while a failed reconnection by the client starts a separate job, limited by retryCount
 * and the game settings. Both timers count from a stored call time, not from the start of their
 * job. Init has to run before Connect, since it gives the client its application id and queue.
 */
#include "chat/QBService.h"

#include "base/profile/PlayerProfile.h"
#include "base/util/Guid.h"
#include "chat/QBChatEventListener.h"
#include "chat/QBChatUsers.h"
#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "framework/QBDispatcher.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/catalogue/GameSettingsManager.h"

namespace quenbrook {

using core::QBEventManager;

QBService::QBService(sdk::chat::ChatClient& client, Settings settings) : client_(client), settings_(std::move(settings)) {}

// The order matters: the timers die first so none can call back in, then the paging workers are
// waited for, and only then do the handlers go. The connection handlers hold a bare this, so they
// must be removed before the members they touch are destroyed.
QBService::~QBService() {
  Kill(m_connectRetryJob);
  Kill(m_reconnectJob);
  {
    // A paging worker ends at its next test of the dropped query; this one waits for it.
    std::unique_lock lock(pagingMutex_);
    destroying_ = true;
    _userListQuery.store(nullptr);
    // The wait releases pagingMutex_ while it sleeps and holds it again when the count is seen at
    // zero.
    pagingEnded_.wait(lock, [this] { return pagingWorkers_ == 0; });
  }
  if (_isListenerAdded) UnregisterHandlers();
  if (_instance == this) _instance = nullptr;
  // The client outlives this one; what it still owes this one goes unheard.
  engine::AbandonScope teardown;
  connectWaiters_.clear();
}

sdk::chat::ChatClient* QBService::Client() { return _instance ? &_instance->client_ : nullptr; }

void QBService::Kill(std::shared_ptr<vintor::Job>& job) {
  if (job) job->Kill();
  job.reset();
}

// Init sets _instance too, so a start that follows a separate Init also ends at the first test.
// The lookup is stored before Connect so that it is in place once channel events begin to arrive.
void QBService::StartChatClient(engine::Handle<engine::GameObject> listenerObject,
                                engine::Handle<engine::Behaviour> listener, ConnectDone connectCallback,
                                ConversationLookup convFunc) {
  engine::assertMainThread("QBService::StartChatClient");
  // One client per process: a second start does nothing at all, and its caller is not called.
  if (_instance) return std::move(connectCallback).Abandon();
  Init(std::move(listenerObject), std::move(listener));
  _convFunc = std::move(convFunc);
  Connect(std::move(connectCallback));
}

void QBService::Init(engine::Handle<engine::GameObject>, engine::Handle<engine::Behaviour> listener) {
  engine::assertMainThread("QBService::Init");
  if (_isInitialized) return;
  // The listener's frame pumps what the client delivers.
  if (auto chatListener = engine::handleCast<QBChatEventListener>(listener)) chatListener->Deliver(queue_);
  client_.init(settings_.applicationId, queue_);
  _isInitialized = true;
  _instance = this;
}

// The flag makes repeated calls harmless, so every Connect can call this, including the first one
// after a Disconnect that removed the handlers. Each registration takes new ids, kept because
// removal needs the same ones.
void QBService::RegisterHandlers() {
  if (_isListenerAdded) return;
  _isListenerAdded = true;
  connectionHandlerId = NewGuidText();
  channelHandlerId = NewGuidText();
  sdk::chat::ConnectionListener connection;
  connection.onReconnectStarted = [this] {
    onReconnectStarted_.raise();
    Kill(m_reconnectJob);
  };
  connection.onReconnectSucceeded = [this] {
    onReconnectEnded_.raise(true);
    Kill(m_reconnectJob);
    retryCount = 0;
  };
  // The time is stamped before the job is started because TryReConnect measures its wait from it.
  // Listeners hear false for each failure, whether or not another try was scheduled.
  connection.onReconnectFailed = [this] {
    _reconnectCallTime = engine::Time::time();
    StartReConnect();
    onReconnectEnded_.raise(false);
  };
  client_.addConnectionListener(connectionHandlerId, std::move(connection));
  client_.addChannelListener(channelHandlerId, ChannelHandler());
}

void QBService::UnregisterHandlers() {
  client_.removeConnectionListener(connectionHandlerId);
  client_.removeChannelListener(channelHandlerId);
  connectionHandlerId.clear();
  channelHandlerId.clear();
  _isListenerAdded = false;
}

void QBService::Connect(ConnectDone callback) {
  engine::assertMainThread("QBService::Connect");
  RegisterHandlers();
  // One attempt at a time: a caller who asks meanwhile hears that attempt's answer.
  if (connectInFlight_ || IsConnecting()) {
    connectWaiters_.push_back(std::move(callback));
    return;
  }
  QBEventManager::Instance().OnChatLoginStart.raise();
  _connectCallTime = engine::Time::time();
  // Only the reconnect timer is dropped. A waiting connect retry stays and is put off by the new
  // call time: after an attempt at 100 s it is due at 115 s, and a Connect at 110 s moves that to
  // 125 s.
  Kill(m_reconnectJob);
  retryCount = 0;
  connectInFlight_ = true;
  connectWaiters_.push_back(std::move(callback));
  const std::string token = settings_.accessToken ? settings_.accessToken() : std::string();
  client_.connect(PlayerProfile::Id().value_or(""), token,
                  [this, alive = alive_.Watch()](const sdk::chat::Result& result, const sdk::chat::User& me) {
                    if (alive.Gone()) return;
                    connectInFlight_ = false;
                    if (!result.ok()) {
                      FinishConnect(false, result.error, nullptr);
                      StartConnectRetry();
                      return;
                    }
                    Connected(me);
                  });
}

void QBService::Connected(const sdk::chat::User& me) {
  SetUpPushNotification();
  UserPtr user = me.userId.empty() ? nullptr : std::make_shared<QBSendBirdUser>(me, true);
  // Name and picture travel in one call, so without an avatar address the name is not sent either.
  if (core::QBSDKManager::HasInstance()) {
    auto game = core::QBSDKManager::CurrentPlayerGame();
    auto avatar = game ? game->AvatarResource() : nullptr;
    auto player = core::QBSDKManager::CurrentPlayer();
    if (avatar && !avatar->url().empty() && player)
      UpdateUserInfo(player->Name(), avatar->url(), [](bool, const std::string&) {});
  }
  // Heard a frame later than the client's answer, through the dispatcher's turn.
  std::vector<ConnectDone> waiters = std::exchange(connectWaiters_, {});
  // Shared ownership lets the posted turn empty the list itself, which on the gone path must
  // happen while the abandon scope is open.
  auto held = std::make_shared<std::vector<ConnectDone>>(std::move(waiters));
  vintor::QBDispatcher::ToMainThread([this, alive = alive_.Watch(), held, user] {
    if (alive.Gone()) {
      engine::AbandonScope gone;  // the client went meanwhile: nobody is left to tell
      held->clear();
      return;
    }
    for (ConnectDone& waiter : *held) std::move(waiter).Run(true, "", user);
    held->clear();
    QBEventManager::Instance().OnChatLoginEnd.raise(true, "", user);
    Kill(m_connectRetryJob);
    Kill(m_reconnectJob);
    retryCount = 0;
  });
}

// The list is swapped out before anything runs, so a callback that calls Connect again adds to a
// fresh list and not to the one being walked.
void QBService::FinishConnect(bool ok, const std::string& error, const UserPtr& user) {
  std::vector<ConnectDone> waiters = std::exchange(connectWaiters_, {});
  for (ConnectDone& waiter : waiters) std::move(waiter).Run(ok, error, user);
}

void QBService::StartConnectRetry() {
  if (m_connectRetryJob && m_connectRetryJob->IsRunning()) return;
  m_connectRetryJob = vintor::Job::Create(TryConnect());
}

// Measured from the latest attempt, so a connect made meanwhile moves the next one on.
engine::Routine QBService::TryConnect() {
  while (engine::Time::time() - _connectCallTime < CONNECT_TIME) co_await engine::nextFrame();
  Connect(nullptr);
}

// The count rises before the test, so with a limit of 5 the failures 1 to 4 each schedule a try
// and the fifth schedules none. A successful reconnection or a new Connect attempt sets it back to
// zero. Settings below 1 fall back to MAX_RETRIES and 15 seconds.
void QBService::StartReConnect() {
  if ((m_reconnectJob && m_reconnectJob->IsRunning()) || IsConnecting()) return;
  ++retryCount;
  std::shared_ptr<GameSettingsConfig> config = GameSettingsManager::Settings();
  const int limit = config->RetryCount() >= 1 ? config->RetryCount() : MAX_RETRIES;
  if (retryCount >= limit || !config->ShouldReconnectChat()) return;
  const double wait = config->RetryWaitDurationInSeconds() >= 1 ? config->RetryWaitDurationInSeconds() : 15.0;
  m_reconnectJob = vintor::Job::Create(TryReConnect(wait));
}

engine::Routine QBService::TryReConnect(double wait) {
  while (engine::Time::time() - _reconnectCallTime < wait) co_await engine::nextFrame();
  Reconnect();
}

void QBService::Reconnect() {
  if (!IsConnecting()) client_.reconnect();
}

// Both timers are killed first, or one could reopen the connection later. With didDisconnectFromBG
// the handlers stay registered. The callback hears true whatever the client answers, and at once
// when Init never ran.
void QBService::Disconnect(TextDone callback, bool didDisconnectFromBG) {
  engine::assertMainThread("QBService::Disconnect");
  Kill(m_reconnectJob);
  Kill(m_connectRetryJob);
  if (!didDisconnectFromBG && _isListenerAdded) UnregisterHandlers();
  // The client silences the connect it drops: its callers hear that it ended.
  connectInFlight_ = false;
  // The in-flight mark has to fall along with the dropped attempt, otherwise later Connect calls
  // would queue behind an answer that never comes.
  FinishConnect(false, "disconnected", nullptr);
  if (!_isInitialized) return std::move(callback).Run(true, "");
  client_.disconnect([callback = std::move(callback)](const sdk::chat::Result&) mutable {
    std::move(callback).Run(true, "");
  });
}

void QBService::UpdateUserInfo(const std::string& displayName, const std::string& profileUrl, TextDone callback) {
  engine::assertMainThread("QBService::UpdateUserInfo");
  if (!IsConnected()) return std::move(callback).Run(false, "Failed to update user info");
  client_.updateCurrentUserInfo(displayName, profileUrl, [callback = std::move(callback)](const sdk::chat::Result& r) mutable {
    std::move(callback).Run(r.ok(), r.ok() ? std::string() : r.error);
  });
}

// Called after every successful connect, so a token that appears or changes later is registered
// the next time.
void QBService::SetUpPushNotification() {
  const std::string token = settings_.pushToken ? settings_.pushToken() : std::string();
  if (token.empty()) return;
  client_.registerPushToken(token, [](const sdk::chat::Result&) {});  // the answer does not matter
}

}  // namespace quenbrook
