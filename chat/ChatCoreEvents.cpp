// The chat manager's connection: its set-up, its handlers of the hosted client's answers and
// events, the pollers it drives, and the background disconnect.
#include "base/chat/QBChatConstants.h"
#include "base/profile/PlayerProfile.h"
#include "chat/ChatCoreManager.h"
#include "chat/QBChatEventListener.h"
#include "platform/calls/QBAudioCallManager.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "framework/QBDebug.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "platform/social/PushnotificationManager.h"

namespace quenbrook {

namespace {

using Invites = QBChatConstants::QBGameInviteCustomTypes;
using Statuses = QBChatConstants::QBStatusMsgTypes;
using core::QBEventManager;
using core::models::OnlineStatus;

std::string MyId() { return PlayerProfile::Id().value_or(""); }

}  // namespace

void ChatCoreManager::SetUp() {
  engine::assertMainThread("ChatCoreManager::SetUp");
  // A second pass would add the client handlers again, and each client event would then be handled
  // twice.
  if (IsSetUp()) return;
  QBChatManager::SetUp();
  if (client_) {
    // The poller's functions hold this raw pointer. client_ is declared before hostedPoller_, so
    // members destroyed in reverse order let the poller go before the client it calls.
    IQBChatService* client = client_.get();
    hostedPoller_ = std::make_unique<QBOnlineStatusService>(
        [client](std::vector<std::string> ids, CancellationToken token) {
          return client->RefreshStatus(std::move(ids), std::move(token));
        },
        [this] { return GetUserIdsToTrack(); }, [client] { client->OnRefreshStatusStopped(); }, true);
  }
  // Made with or without a client, because it asks the proxy. SetUp starts neither poller; that
  // waits for the client's start-up answer or a reconnect.
  backendPoller_ = std::make_unique<QBOnlineStatusService>(
      [this](std::vector<std::string> ids, CancellationToken token) {
        return proxy_.RefreshStatus(std::move(ids), std::move(token));
      },
      [this] { return GetUserIdsToTrack(); }, nullptr, false);
  QBGameLobbyManager::Instance().Init();
  if (!client_) return;
  // The handlers go on before the client starts, so an event raised during its start already finds
  // them.
  AddClientHandlers();
  engine::Handle<QBChatEventListener> listener = QBChatEventListener::Instance();
  // The start-up answer can arrive after the manager is gone, so it carries a watch on alive_ and
  // is dropped in that case.
  client_->StartChatClient(engine::handleOf(listener->gameObject()), listener,
                           [this, alive = alive_.Watch()](bool ok, const std::string& msg, UserPtr user) {
                             if (!alive.Gone()) OnChatClientStartup(ok, msg, std::move(user));
                           },
                           [this](const std::string& id) { return GetChatConversation(id); });
}

void ChatCoreManager::AddClientHandlers() {
  IQBChatService& client = *client_;
  client.OnMessageRecvd().add([this](bool status, std::string convId, MessagePtr message) {
    OnPrivateMessageReceived(status, convId, std::move(message));
  });
  client.OnMessageUpdated().add([this](bool status, std::string convId, MessagePtr message) {
    // The held message is changed in place, so whoever already has that pointer sees the new text
    // and data. Nothing is copied when the client delivers the very object the cache holds. The
    // bus event follows even if the conversation is not cached.
    if (ConversationPtr held = GetChatConversation(convId); held && message)
      if (MessagePtr cached = held->GetMessage(message->Id()); cached && cached != message)
        cached->UpdateMessageDetails(message->Message(), message->CustomData());
    QBEventManager::Instance().OnMessageUpdated.raise(status, convId, message);
  });
  client.OnMessageDeleted().add([this](bool status, std::string convId, std::string msgId) {
    if (ConversationPtr held = GetChatConversation(convId)) held->DeleteMessage(msgId);
    QBEventManager::Instance().OnMessageDeleted.raise(status, convId, msgId);
  });
  client.OnChatDeleted().add([this](std::string convId) {
    RemoveConversation(convId);
    QBEventManager::Instance().OnConversationDeleted.raise(convId);
  });
  client.OnChatInfoUpdated().add([this](ConversationPtr conversation, bool shouldReplace) {
    if (!conversation) return;
    // The cache is touched only when a backend channel is held under this id. A held hosted-chat
    // conversation, or none at all, leaves it as it was, and listeners still get the event below.
    if (ConversationPtr held = GetChatConversation(conversation->Id());
        shouldReplace && held && !held->IsSendbirdChatGroup()) {
      // Merge takes no lock itself, so the caller must hold it. It is told not to announce because
      // the same bus event is raised right after, and listeners would hear of one change twice.
      std::lock_guard lock(cacheLock_);
      Merge(conversation, false);
    }
    QBEventManager::Instance().OnConversationInfoUpdated.raise(conversation);
  });
  client.OnTypingStatusUpdated().add(
      [](ConversationPtr conversation) { QBEventManager::Instance().OnTypingStatusUpdated.raise(conversation); });
  client.OnMemberAdded().add([this](std::string convId, std::string userId) {
    QBEventManager::Instance().OnUserAddedToGroup.raise(convId, userId);
    // Being added to an unknown group is the local player's case: the group is requested after the
    // event, so listeners may run before the cache holds it.
    if (userId == MyId() && !GetChatConversation(convId)) GetGroupChat(convId, nullptr, true);
  });
  client.OnMemberRemoved().add([this](std::string convId, std::string userId) {
    // Only the local player's own removal drops the conversation; another member's leaves it
    // cached. It goes before the event, so listeners no longer find it by id.
    if (userId == MyId()) RemoveConversation(convId);
    QBEventManager::Instance().OnUserRemovedFromGroup.raise(convId, userId);
  });
  client.OnUserDeclinedInvitation().add([](ConversationPtr conversation, std::string userId) {
    QBEventManager::Instance().OnUserDeclinedInvitation.raise(conversation, userId);
  });
  client.OnUserReceivedInvitation().add([this](ConversationPtr conversation) {
    // Caching comes first, so a listener to the invitation can already look the conversation up.
    // If it is new, OnNewConversation is raised before OnUserReceivedInvitation.
    CacheChatGroup(false, conversation);
    QBEventManager::Instance().OnUserReceivedInvitation.raise(conversation);
  });
  client.OnUserJoinedQuenbrook().add(
      [](UserPtr user, std::string convId) { QBEventManager::Instance().OnJoinedQuenbrook.raise(user, convId); });
  client.OnReconnectStarted().add([this] {
    // The backend poller runs while the hosted client is reconnecting; the OnReconnectEnded
    // handler stops it again.
    if (backendPoller_) backendPoller_->StartService(true);
    QBEventManager::Instance().OnReconnectStarted.raise();
  });
  // The event's address is kept beside the handler's id because the destructor must take this
  // handler off the same event: it captures the manager, and the push manager may outlive it.
  pushTokenEvent_ = &PushnotificationManager::Instance().OnPushTokenReceived;
  pushTokenId_ = pushTokenEvent_->add([this](const std::string&) { client_->SetUpPushNotification(); });
  client.OnReconnectEnded().add([this](bool ok) {
    if (backendPoller_) backendPoller_->StopService(false);
    QBEventManager::Instance().OnReconnectEnded.raise(ok);
  });
}

void ChatCoreManager::OnChatClientStartup(bool status, const std::string& msg, UserPtr user) {
  vintor::QBDebug::Log(status ? "chat: signed in" : "chat: sign-in failed: " + msg);
  if (!status) {
    // Without the hosted client, presence comes from the backend poller, and the channel list is
    // requested only if the setting allows the proxy. Neither myUser_ nor disconnected_ changes on
    // this path.
    if (backendPoller_) backendPoller_->StartService(true);
    if (GameSettingsManager::Settings()->UseChatProxyForChannel()) ListChannels(nullptr);
    return;
  }
  MyUser(std::move(user));
  // A run begun by a failed sign-in or a reconnect is stopped before both pollers start for the
  // signed-in state.
  if (backendPoller_) backendPoller_->StopService(false);
  if (hostedPoller_) hostedPoller_->StartService();
  if (backendPoller_) backendPoller_->StartService();
  // After the manager's own disconnect the cached conversations are kept and not reloaded. The
  // flag is cleared here, so it spares one reload only; the next start-up loads again.
  if (disconnected_) {
    disconnected_ = false;
    return;
  }
  LoadRecentConversations(false, nullptr);
}

void ChatCoreManager::OnReconnectFromBG(bool status, const std::string&, UserPtr user) {
  // A failed return leaves disconnected_ as it was, so a later successful connect still skips the
  // reload.
  if (!status) return;
  MyUser(std::move(user));
  // The user is set at once, but the rest waits in the main thread's queue, and the manager may be
  // destroyed in between; hence the watch.
  engine::mainThreadQueue().post([this, alive = alive_.Watch()] {
    if (alive.Gone()) return;
    // The manager disconnected the client itself: what it held is still current.
    if (disconnected_) disconnected_ = false;
    else LoadRecentConversations(false, nullptr);
    QBEventManager::Instance().OnReconnectEnded.raise(true);
  });
}

void ChatCoreManager::OnPrivateMessageReceived(bool status, const std::string& convId, MessagePtr message) {
  if (!message) return;
  if (ConversationPtr held = GetChatConversation(convId)) {
    // A message the conversation does not take stops here: no bus event, no lobby handling and no
    // presence update.
    if (!held->AddNewMessage(message)) return;
  } else {
    // The group is requested and the message handled without waiting for it, so the lookups
    // further down may still find no conversation.
    GetGroupChat(convId, nullptr, true);
  }
  if (UserPtr sender = message->Sender()) sender->SetOnlineStatus(OnlineStatus::Online);
  const std::string type = message->CustomType();
  auto& bus = QBEventManager::Instance();
  if (type == Invites::GAME_INVITE_REQ_TYPE) {
    bus.OnPrivateMessage.raise(true, convId, message);
  } else if (type == Invites::GAME_INVITE_RESP_TYPE) {
    ConversationPtr held = GetChatConversation(convId);
    // The creator's id is passed as empty when the conversation is not cached yet.
    QBGameLobbyManager::Instance().HandleInviteResponse(message, convId, held ? held->CreatorId() : std::string());
  } else if (type == Invites::GAME_START_TYPE) {
    QBGameLobbyManager::Instance().HandleGameStart(message);
  } else if (type == Invites::PLAYER_ADDED || type == Invites::PLAYER_DECLINED || type == Invites::PLAYER_REMOVED ||
             type == Invites::CREATOR_LEFT_TYPE || type == Invites::GAME_END_TYPE) {
    // The lobby follows these through its record; they raise nothing here.
  } else if (type == Invites::KICK_PLAYER_TYPE) {
    OnPlayerKicked(convId, message);
  } else if (type == Statuses::NEW_USER) {
    // The player's own joining message ends here, before the presence event. Another player's
    // raises no message event but still marks its sender online below.
    if (message->SenderId() == MyId()) return;
  } else {
    bus.OnPrivateMessage.raise(status, convId, message);
  }
  bus.OnUpdateOnlineState.raise(message->SenderId(), OnlineStatus::Online, 0);
}

void ChatCoreManager::OnPlayerKicked(const std::string& convId, const MessagePtr& message) {
  const std::string me = MyId();
  ConversationPtr held = GetChatConversation(convId);
  // The message's custom data names the player to remove. The check for an empty id matters: with
  // no profile id, a kick with empty custom data would compare equal and be taken as ours. The
  // sender is checked for empty below for the same reason, since an unknown creator's id may be
  // empty too.
  if (!held || me.empty() || message->CustomData() != me) return;
  // Only the group's creator may send a player out of it.
  if (message->SenderId().empty() || message->SenderId() != held->CreatorId()) {
    engine::logWarning("chat: a kick from someone who is not the group's creator is ignored");
    return;
  }
  LeaveGroupChat(held, nullptr);
}

void ChatCoreManager::Disconnect(TextDone callback, bool didDisconnectFromBG) {
  engine::assertMainThread("ChatCoreManager::Disconnect");
  // Set before anything else, and even without a client, so that the next successful connect knows
  // the cache was kept on purpose and skips the reload.
  disconnected_ = true;
  if (hostedPoller_) hostedPoller_->StopService();
  if (backendPoller_) backendPoller_->StopService();
  if (!client_) return std::move(callback).Run(false, "");
  client_->Disconnect(std::move(callback), didDisconnectFromBG);
}

void ChatCoreManager::DisconnectLobby() {
  engine::assertMainThread("ChatCoreManager::DisconnectLobby");
  // Voice, the running call and the lobby are left first, while the chat connection is still up;
  // Disconnect closes it last.
  core::QBSDKManager::LeaveAllAudioChannels();
  EndRunningCall();
  QBGameLobbyManager::Instance().DisconnectLobby();
  Disconnect(nullptr, false);
}

void ChatCoreManager::StopBackgroundTimer() {
  if (backgroundTimer_) backgroundTimer_->Kill();
  backgroundTimer_.reset();
}

// While frames still run in the background (a desktop window behind others), the timer ends
// the connection on time; without frames the return does it (OnApplicationPause).
engine::Routine ChatCoreManager::BackgroundTimer() {
  // The clock is read again on each frame. With backgroundSince_ at 100.0, the loop ends on the
  // first frame at 130.0 or later, not exactly at 130.
  while (engine::Time::realtimeSinceStartup() - backgroundSince_ < kBackgroundDisconnectSeconds)
    co_await engine::nextFrame();
  // The job drops its own handle before disconnecting, so a later StopBackgroundTimer finds
  // nothing to kill.
  backgroundTimer_.reset();
  if (!disconnected_) DisconnectLobby();
}

void ChatCoreManager::OnApplicationPause(bool paused) {
  engine::assertMainThread("ChatCoreManager::OnApplicationPause");
  if (!IsSetUp()) return;
  if (paused) {
    // The start time is stored before the job is made, since BackgroundTimer measures from it. A
    // second pause without a return restarts the 30 seconds and replaces the job.
    backgroundSince_ = engine::Time::realtimeSinceStartup();
    StopBackgroundTimer();
    backgroundTimer_ = vintor::Job::Create(BackgroundTimer());
    return;
  }
  // The test for a negative value covers a return with no pause before it: at 50 s on the clock,
  // 50 - (-1) gives 51, which would otherwise count as long enough away.
  const bool due = backgroundSince_ >= 0 &&
                   engine::Time::realtimeSinceStartup() - backgroundSince_ >= kBackgroundDisconnectSeconds;
  backgroundSince_ = -1;
  StopBackgroundTimer();
  // Away for long enough: the disconnect that no frame ran comes first, then the return's
  // connect finds the flag it set.
  if (due && !disconnected_) DisconnectLobby();
  // IsConnected also asks for a reachable network, so Connect is called as well when the client
  // reports a connection but the network does not.
  if (client_ && !IsConnected())
    client_->Connect([this, alive = alive_.Watch()](bool ok, const std::string& msg, UserPtr user) {
      if (!alive.Gone()) OnReconnectFromBG(ok, msg, std::move(user));
    });
}

void ChatCoreManager::OnApplicationQuit() {
  engine::assertMainThread("ChatCoreManager::OnApplicationQuit");
  StopBackgroundTimer();
  EndRunningCall();
  // The call above is ended in any case, but there is a chat connection to close only after SetUp.
  if (IsSetUp()) Disconnect(nullptr, false);
}

void ChatCoreManager::EndRunningCall() {
  if (QBAudioCallManager::HasInstance()) QBAudioCallManager::Instance().CheckAndDisconnectCall();
}

}  // namespace quenbrook
