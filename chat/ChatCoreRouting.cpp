// The chat manager's operations: which service serves each, and what the manager does with
// each answer before it calls its caller back.
#include <algorithm>

#include "base/chat/QBChatConstants.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "chat/ChatCoreManager.h"
#include "engine/GameObject.h"
#include "engine/Threads.h"
#include "framework/QBDispatcher.h"
#include "framework/UtilHash.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/QBEventManager.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/game/QBGameManager.h"

namespace quenbrook {

namespace {

using Groups = QBChatConstants::QBChatGroupTypes;
using Statuses = QBChatConstants::QBStatusMsgTypes;
using Tracker = GameAnalyticsEventTracker;
using core::QBEventManager;

// With no profile id this gives an empty string, so a caller that compares ids must test for empty
// first, as Created does.
std::string MyId() { return PlayerProfile::Id().value_or(""); }
bool UseProxyForChannels() { return GameSettingsManager::Settings()->UseChatProxyForChannel(); }
// A null conversation counts as not hidden, so callers that go on to use the pointer check it for
// null themselves.
bool IsHidden(const QBChatManager::ConversationPtr& conversation) {
  return conversation && conversation->CustomType() == Groups::HIDDEN_TYPE;
}

void LogChatCreated(const std::string& actionType, const std::string& autonomy) {
  Tracker::Instance().LogPlatformAction(QBConstants::PlatformAppName, Tracker::screen, "chat", actionType, "chatCreated",
                                        autonomy, Tracker::internalChannel, QBConstants::AppCode, 0, nullptr);
}

}  // namespace

// Shared ending of private and group creation. It caches the chat for whoever made it, then posts
// the opening status message and logs analytics if this player is the creator of a new, still
// empty, visible chat.
void ChatCoreManager::Created(bool ok, const ConversationPtr& conversation, bool isGroup, bool isAutoAdd,
                              const std::string& creator) {
  if (!ok || !conversation) return;
  // Caching comes before the creator checks, because a chat someone else opened must be held as
  // well. The result tells whether it was new to the cache.
  const bool added = CacheChatGroup(false, conversation);
  const std::string me = MyId();
  // Each test stops a false or second "created" message: the chat was already cached, it already
  // has a last message, the player has no id, another player made it, or it is hidden. If u1 made
  // the chat and u2 is signed in, u2's client caches it and stops here.
  if (!added || conversation->LastMessage() || me.empty() || creator != me || IsHidden(conversation)) return;
  if (isGroup) {
    SendStatusMessage(Statuses::GRP_CREATED, "", conversation, nullptr);
    Tracker::Instance().CheckAndLogCohort(QBConstants::PlatformAppName, Tracker::CohortManualChatGroupCreated);
    LogChatCreated("groupChat", Tracker::manual);
    return;
  }
  SendStatusMessage(Statuses::NEW_USER, "", conversation, nullptr);
  // The isAutoAdd flag picks the cohort here and the autonomy value in the log below, so both must
  // follow the same flag.
  Tracker::Instance().CheckAndLogCohort(QBConstants::PlatformAppName,
                                        isAutoAdd ? Tracker::CohortAuto1v1ChatSent : Tracker::CohortManual1v1ChatSent);
  LogChatCreated("1v1Chat", isAutoAdd ? Tracker::automatic : Tracker::manual);
}

// Answers from the cache when a chat with this receiver is held, else asks the client. With a held
// chat or no client the callback runs before this method returns, so callers must be ready for an
// immediate answer.
void ChatCoreManager::CreatePrivateChat(const std::string& receiverName, const std::string& receiverId,
                                        const std::string& customData, ChatDone callback, bool isAutoAdd) {
  engine::assertMainThread("ChatCoreManager::CreatePrivateChat");
  if (ConversationPtr held = GetPrivateChat(receiverId)) return std::move(callback).Run(true, held);
  if (!client_) return std::move(callback).Run(false, nullptr);
  // The client may answer after the manager is gone. The alive watch guards each use of this,
  // while the callback is owned by the lambda and runs either way.
  client_->CreatePrivateChat(receiverName, receiverId, customData,
                             [this, alive = alive_.Watch(), isAutoAdd, callback = std::move(callback)](
                                 bool ok, ConversationPtr conversation) mutable {
                               // The caching and status message happen before the caller is told,
                               // so the caller can find the new chat in the cache. The creator is
                               // read from the conversation, with an empty id for a null one.
                               if (!alive.Gone())
                                 Created(ok, conversation, false, isAutoAdd, conversation ? conversation->CreatorId() : "");
                               std::move(callback).Run(ok, conversation);
                             });
}

// The creator given here is passed on to Created, which compares it with the player's own id.
// Another player's id therefore means that no status message and no creation analytics follow.
void ChatCoreManager::CreateGroupChatWithCustomUrl(const std::string& customUrl, const std::string& groupName,
                                                   const std::string& desc, const std::string& coverImage,
                                                   const std::vector<std::string>& userIds,
                                                   const std::string& customData, const std::string& customType,
                                                   const std::string& creator, const MetaData& metaData,
                                                   vintor::JsonObjectPtr channelParams, ChatDone callback) {
  engine::assertMainThread("ChatCoreManager::CreateGroupChatWithCustomUrl");
  if (!client_) return std::move(callback).Run(false, nullptr);
  client_->CreateChatWithCustomUrl(
      customUrl, groupName, desc, coverImage, userIds, customData, customType, creator, metaData, std::move(channelParams),
      [this, alive = alive_.Watch(), creator, callback = std::move(callback)](bool ok, ConversationPtr conversation) mutable {
        if (!alive.Gone()) Created(ok, conversation, true, false, creator);
        // The caller hears of a new group on the dispatcher's turn, a frame later.
        auto answer = std::make_shared<ChatDone>(std::move(callback));
        // Run needs an rvalue callback, but this lambda is not mutable. Holding the callback
        // through a shared pointer lets it be moved from anyway.
        vintor::QBDispatcher::ToMainThread([answer, ok, conversation] { std::move(*answer).Run(ok, conversation); });
      },
      true);
}

// forceRefresh skips the cache lookup and asks the client, for callers that need the current state
// of a group and not the held one. Without it a held group is answered at once.
void ChatCoreManager::GetGroupChat(const std::string& groupId, ChatDone callback, bool forceRefresh) {
  engine::assertMainThread("ChatCoreManager::GetGroupChat");
  if (!forceRefresh)
    if (ConversationPtr held = GetChatConversation(groupId)) return std::move(callback).Run(true, held);
  if (!client_) return std::move(callback).Run(false, nullptr);
  client_->GetGroupChat(groupId, [this, alive = alive_.Watch(), callback = std::move(callback)](
                                     bool ok, ConversationPtr conversation) mutable {
    // The caller hears first and the group is cached afterwards, so a callback that looks in the
    // cache may not find the fetched group yet. The alive watch is read after the callback, which
    // covers a callback that ends the manager.
    std::move(callback).Run(ok, conversation);
    // Hidden groups are handed to the caller but kept out of the cache, so a later call for the
    // same id goes to the client again.
    if (!alive.Gone() && ok && conversation && !IsHidden(conversation)) CacheChatGroup(false, conversation);
  });
}

// Invites the users, then announces each by name in the group and logs the action. Missing client,
// conversation or users are answered with the generic error before anything is sent.
void ChatCoreManager::AddUsersToGroupChat(const std::vector<UserPtr>& users, ConversationPtr conversation,
                                          TextDone callback) {
  engine::assertMainThread("ChatCoreManager::AddUsersToGroupChat");
  if (!client_ || users.empty() || !conversation)
    return std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE());
  // Null entries are skipped here and again when the status messages are sent, so a hole in the
  // list does no harm.
  std::vector<std::string> ids;
  for (const UserPtr& user : users)
    if (user) ids.push_back(user->playerId());
  client_->InviteUsersToGroupChat(
      ids, conversation,
      [this, alive = alive_.Watch(), users, conversation, callback = std::move(callback)](bool ok,
                                                                                         const std::string& text) mutable {
        if (ok && !alive.Gone()) {
          // One status message goes out per user: adding three players to a visible group posts
          // three lines. A hidden group gets none, though the action is still logged.
          if (!IsHidden(conversation))
            for (const UserPtr& user : users)
              if (user) SendStatusMessage(Statuses::USER_ADDED, user->displayName(), conversation, nullptr);
          // Read from the game manager that is up; asking never makes one.
          auto game = engine::GameObject::findObjectOfType<QBGameManager>();
          const std::string screen = game ? game->GetCurrentScreen() : "home";
          Tracker::Instance().LogPlatformAction(QBConstants::PlatformAppName, Tracker::screen, screen, "addFriendToChat",
                                                "addFriendToGroupChat", Tracker::manual, Tracker::internalChannel,
                                                QBConstants::AppCode, static_cast<int>(users.size()), nullptr);
        }
        std::move(callback).Run(ok, text);
      });
}

// The service removes by playerId; playerName serves just for the status text shown to the group.
void ChatCoreManager::RemoveUserFromGroupChat(ConversationPtr group, const std::string& playerId,
                                              const std::string& playerName, Done callback) {
  engine::assertMainThread("ChatCoreManager::RemoveUserFromGroupChat");
  if (!client_ || !group) return std::move(callback).Run(false);
  client_->RemoveUserFromGroupChat(group, playerId, [this, alive = alive_.Watch(), group, playerName,
                                                     callback = std::move(callback)](bool ok) mutable {
    if (ok && !alive.Gone() && !IsHidden(group)) SendStatusMessage(Statuses::USER_REMOVED, playerName, group, nullptr);
    std::move(callback).Run(ok);
  });
}

void ChatCoreManager::LeaveGroupChat(ConversationPtr group, Done callback) {
  engine::assertMainThread("ChatCoreManager::LeaveGroupChat");
  if (!client_ || !group) return std::move(callback).Run(false);
  // The lambda keeps its own reference to the group, so the conversation outlives the request even
  // if the cache drops it meanwhile.
  client_->LeaveGroupChat(group, [this, alive = alive_.Watch(), group, callback = std::move(callback)](bool ok) mutable {
    if (ok && !alive.Gone() && !IsHidden(group))
      SendStatusMessage(Statuses::USER_LEFT, PlayerProfile::PlayerName().value_or(""), group, nullptr);
    std::move(callback).Run(ok);
  });
}

// Deletion goes through proxy_ and not client_, so it needs neither a client nor a connection
// check here. The cached conversation is removed on success and before the caller hears, so a
// failed delete leaves it in place.
void ChatCoreManager::DeleteChat(const std::string& convName, const std::string& channelUrl, TextDone callback) {
  engine::assertMainThread("ChatCoreManager::DeleteChat");
  proxy_.DeleteChat(convName, channelUrl, [this, alive = alive_.Watch(), channelUrl, callback = std::move(callback)](
                                              bool ok, const std::string& text) mutable {
    if (ok && !alive.Gone()) RemoveConversation(channelUrl);
    std::move(callback).Run(ok, text);
  });
}

void ChatCoreManager::JoinChatGroup(ConversationPtr conversation, GroupDone callback) {
  engine::assertMainThread("ChatCoreManager::JoinChatGroup");
  proxy_.JoinChatGroup(conversation, std::move(callback));
}

void ChatCoreManager::MakeChatGroupPublic(ConversationPtr conversation, bool isPublic, GroupDone callback) {
  engine::assertMainThread("ChatCoreManager::MakeChatGroupPublic");
  // A null or private conversation is left to QBChatManager's own version, so the code below can
  // use the pointer freely and deals with groups that are not private.
  if (!conversation || conversation->IsPrivate()) return QBChatManager::MakeChatGroupPublic(conversation, isPublic, std::move(callback));
  // This lambda does not capture the manager, just the conversation, so it needs no alive watch.
  proxy_.MakeChatGroupPublic(conversation, isPublic, [conversation, isPublic,
                                                      callback = std::move(callback)](
                                                         bool ok, const std::string& text, const std::string& convId) mutable {
    // Public only once the backend made it so: a failed update leaves the flag as it was.
    if (ok) conversation->IsPublic(isPublic);
    std::move(callback).Run(ok, text, convId);
  });
}

// Picks one of three routes: the client while connected, the proxy while offline if the settings
// allow it for channels, else a plain failure.
void ChatCoreManager::UpdateGroupChatInfo(ConversationPtr group, const std::string& title, const std::string& coverUrl,
                                          const std::string& data, const std::string& customType, Done callback) {
  engine::assertMainThread("ChatCoreManager::UpdateGroupChatInfo");
  if (!group) return std::move(callback).Run(false);
  // client_ is used here without a null test, so IsConnected() must be true only while a client is
  // set. The other methods that test IsConnected() rest on the same rule.
  if (IsConnected()) return client_->UpdateGroupChatInfo(group, title, coverUrl, data, customType, std::move(callback));
  if (!UseProxyForChannels()) return std::move(callback).Run(false);
  // The proxy answers with a text and an id as well; the lambda narrows that to the single flag
  // this caller expects.
  proxy_.UpdateChatGroup(title, group->Id(), data, customType,
                         [callback = std::move(callback)](bool ok, const std::string&, const std::string&) mutable {
                           std::move(callback).Run(ok);
                         });
}

void ChatCoreManager::ReportGroup(ConversationPtr group, QBReportCategory category, const std::string& description,
                                  Done callback) {
  engine::assertMainThread("ChatCoreManager::ReportGroup");
  if (!client_) return std::move(callback).Run(false);
  client_->ReportGroup(std::move(group), category, description, std::move(callback));
}

void ChatCoreManager::ReportUser(ConversationPtr conversation, UserPtr offender, QBReportCategory category,
                                 const std::string& description, Done callback) {
  engine::assertMainThread("ChatCoreManager::ReportUser");
  if (!client_) return std::move(callback).Run(false);
  client_->ReportUser(std::move(conversation), std::move(offender), category, description, std::move(callback));
}

// While connected, the client loads the page. Otherwise the proxy lists the channels if it has a
// service and the settings allow it, and failing that NothingToLoad takes the callback.
void ChatCoreManager::LoadRecentConversations(bool shouldClearCachedGroups, ListDone callback) {
  engine::assertMainThread("ChatCoreManager::LoadRecentConversations");
  if (IsConnected()) {
    client_->LoadRecentConversations([this, alive = alive_.Watch(), shouldClearCachedGroups,
                                      callback = std::move(callback)](bool ok,
                                                                      std::shared_ptr<ConversationList> list) mutable {
      // The screens and the caller hear it on a later turn, after the page is merged below.
      auto answer = std::make_shared<ListDone>(std::move(callback));
      engine::mainThreadQueue().post([answer, ok, list] {
        // Listeners of the event hear before the caller does. The event is raised for a failed
        // load too, so handlers must look at ok before they use the list.
        QBEventManager::Instance().OnChatConversationsFetched.raise(ok, list);
        std::move(*answer).Run(ok, list);
      });
      if (!alive.Gone()) CacheChatGroupList(shouldClearCachedGroups, list);
    });
    return;
  }
  // shouldClearCachedGroups has no part in this route: ListChannels merges what it gets into the
  // cache without clearing.
  if (proxy_.HasService() && UseProxyForChannels()) return ListChannels(std::move(callback));
  NothingToLoad(std::move(callback));
}

// Here the caller is answered in the same turn, right after the merge, while the event goes
// through the queue and reaches its listeners later.
void ChatCoreManager::LoadOlderConversation(ListDone callback) {
  engine::assertMainThread("ChatCoreManager::LoadOlderConversation");
  if (!IsConnected()) return NothingToLoad(std::move(callback));
  client_->LoadOlderConversation([this, alive = alive_.Watch(), callback = std::move(callback)](
                                     bool ok, std::shared_ptr<ConversationList> list) mutable {
    engine::mainThreadQueue().post([ok, list] { QBEventManager::Instance().OnChatConversationsFetched.raise(ok, list); });
    // An older page extends what is already held, hence false: clearing would throw away the newer
    // conversations.
    if (!alive.Gone()) CacheChatGroupList(false, list);
    std::move(callback).Run(ok, list);
  });
}

void ChatCoreManager::ListChannels(ListDone callback) {
  engine::assertMainThread("ChatCoreManager::ListChannels");
  proxy_.ListChannels([this, alive = alive_.Watch(), callback = std::move(callback)](
                          bool ok, std::shared_ptr<ConversationList> list) mutable {
    // An empty list is treated like a missing one: it is not merged, raises no event and reaches
    // the caller as null. ok is passed on unchanged, so a caller can get true together with a null
    // list.
    const bool some = list && !list->empty();
    if (some && !alive.Gone()) {
      CacheChatGroupList(false, list);
      QBEventManager::Instance().OnChatConversationsFetched.raise(ok, list);
    }
    std::move(callback).Run(ok, some ? list : nullptr);
  });
}

void ChatCoreManager::SendMessage(const std::string& message, const std::string& customData,
                                  const std::string& customType, ConversationPtr conversation, MessageDone callback) {
  engine::assertMainThread("ChatCoreManager::SendMessage");
  if (!IsConnected() || !conversation) return std::move(callback).Run(false, nullptr);
  client_->SendMessage(message, customData, customType, conversation,
                       [conversation, callback = std::move(callback)](bool ok, MessagePtr sent) mutable {
                         // The sent message joins the conversation before the callback, so a
                         // caller that redraws from the conversation already finds it there.
                         if (ok && sent) conversation->AddNewMessage(sent);
                         std::move(callback).Run(ok, sent);
                       });
}

// While connected, the client does the whole update. Offline, the proxy sends it, and this method
// then changes the local message and raises the event itself.
void ChatCoreManager::UpdateMessage(MessagePtr message, const std::string& newMessage, const std::string& newCustomData,
                                    const std::string& newCustomType, ConversationPtr conversation,
                                    MessageDone callback) {
  engine::assertMainThread("ChatCoreManager::UpdateMessage");
  if (!message) return std::move(callback).Run(false, nullptr);
  if (IsConnected())
    return client_->UpdateMessage(std::move(message), newMessage, newCustomData, newCustomType, std::move(conversation),
                                  std::move(callback));
  // Without a conversation the message's own conversation id is used, so callers may pass null, as
  // the lobby does when it has no original conversation at hand.
  const std::string convId = conversation ? conversation->Id() : message->ConversationId();
  // This hash must be taken from the custom data the message still holds, since the answer below
  // overwrites that data.
  const std::string existingHash = vintor::Util::SHA1Encode(message->CustomData());
  const std::string newHash = vintor::Util::SHA1Encode(newCustomData);
  proxy_.UpdateMessage(message, newMessage, newCustomData, convId, existingHash, newHash,
                       [message, newMessage, newCustomData, convId, callback = std::move(callback)](
                           bool ok, const std::string&) mutable {
                         // The local message changes once the backend has accepted the update;
                         // after a failure it keeps its old text and data.
                         if (ok) {
                           message->Message(newMessage);
                           message->CustomData(newCustomData);
                         }
                         std::move(callback).Run(ok, message);
                         // Raised after the caller's own callback, and for failures too, with ok
                         // false and the unchanged message.
                         QBEventManager::Instance().OnMessageUpdated.raise(ok, convId, message);
                       });
}

void ChatCoreManager::UpdateUserInfo(const std::string& displayName, const std::string& pictureUrl,
                                     UserInfoDone callback) {
  engine::assertMainThread("ChatCoreManager::UpdateUserInfo");
  // Both values are required: an empty name or picture address is refused here and never reaches
  // the client.
  if (displayName.empty() || pictureUrl.empty() || !IsConnected()) return std::move(callback).Run(false, "");
  client_->UpdateUserInfo(displayName, pictureUrl, std::move(callback));
}

}  // namespace quenbrook
