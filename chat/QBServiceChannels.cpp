// QBService's channels, members, messages, the service's channel events and the presence
// refresh; the connection is in QBService.cpp.
#include <charconv>
#include <chrono>
#include <thread>

#include "base/chat/QBChatConstants.h"
#include "base/profile/PlayerProfile.h"
#include "chat/QBChatUsers.h"
#include "chat/QBSendBirdConversation.h"
#include "chat/QBService.h"
#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "framework/QBDispatcher.h"
#include "platform/events/QBEventManager.h"
#include "platform/social/QBFriendManager.h"

namespace quenbrook {

using core::QBEventManager;
using core::models::OnlineStatus;
using Types = QBChatConstants::QBChatGroupTypes;
using Properties = QBChatConstants::QBChatGroupProperties;

namespace {

// Without a profile id this yields an empty string, which CreatePrivateChat then passes on both as
// a member id and as the creator.
std::string Me() { return PlayerProfile::Id().value_or(""); }

// A missing key, a null pointer here, reads as false. Of the strings only "true" and "True" count,
// so "TRUE", "1" and a JSON number are all false.
bool ReadFlag(const vintor::JsonValue* value) {
  if (!value) return false;
  if (value->isBool()) return value->asBool();
  return value->isString() && (value->asString() == "true" || value->asString() == "True");
}

// The answer of a posted completion: on a later frame, through the dispatcher's turn.
template <class... Args, class Run>
void Later(engine::OnceCallback<void(Args...)> callback, Run run) {
  // The callback sits behind a shared pointer, so copying the posted closure copies a pointer and
  // not the callback. Run moves the callback out of it, so the closure has an answer to give only
  // once.
  auto held = std::make_shared<engine::SilentIfStopped<void(Args...)>>(std::move(callback));
  vintor::QBDispatcher::ToMainThread([held, run = std::move(run)]() mutable { run(std::move(*held)); });
}

}  // namespace

// Null has two meanings here: no conversation is held under the url, or the one held is of another
// kind. Callers that must tell the two apart call Found and cast the result themselves, as
// TakeOrBuild does.
std::shared_ptr<QBSendBirdConversation> QBService::Hosted(const std::string& url) const {
  return std::dynamic_pointer_cast<QBSendBirdConversation>(Found(url));
}

// Both this and IsLoadingConversation describe the query behind LoadOlderConversation, not the one
// LoadRecentConversations makes for itself. While no query exists this says false and
// IsLoadingConversation says true, so "loading" can also mean that paging has not begun.
bool QBService::HasConversationsToLoad() const { return _groupChannelListQuery && _groupChannelListQuery->hasNext(); }

bool QBService::IsLoadingConversation() const { return !_groupChannelListQuery || _groupChannelListQuery->isLoading(); }

// --- Channels ---

void QBService::CreatePrivateChat(const std::string& receiverName, const std::string& receiverId,
                                  const std::string& customData, ChatDone callback) {
  // The last argument, isGroup = false, makes the channel distinct, and onUserJoined later relies
  // on that mark to recognise a one-to-one chat. The player is passed as a member and as the
  // creator.
  CreateChat(receiverName, "", "", {Me(), receiverId}, customData, Types::VISIBLE_TYPE, Me(), std::nullopt,
             std::move(callback), false);
}

void QBService::CreateChat(const std::string& groupName, const std::string& desc, const std::string& coverImage,
                           const std::vector<std::string>& userIds, const std::string& customData,
                           const std::string& customType, const std::string& creator, const MetaData& metaData,
                           ChatDone callback, bool isGroup) {
  // A refusal answers inside the call, before CreateChat returns, so the caller must be ready for
  // its callback by the time it calls. This holds for the other early returns in these methods
  // too.
  if (!IsConnected()) return std::move(callback).Run(false, nullptr);
  vintor::JsonObjectPtr params;
  // For a one-to-one chat params stays null, and CreateChatWithCustomUrl then leaves the public,
  // access code and broadcast settings at their defaults.
  if (isGroup) {
    params = vintor::JsonObject::make();
    params->set(Properties::IsPublic, true);
  }
  CreateChatWithCustomUrl("", groupName, desc, coverImage, userIds, customData, customType, creator, metaData, params,
                          std::move(callback), isGroup);
}

void QBService::CreateChatWithCustomUrl(const std::string& customUrl, const std::string& groupName,
                                        const std::string& desc, const std::string& coverImage,
                                        const std::vector<std::string>& userIds, const std::string& customData,
                                        const std::string& customType, const std::string& creator,
                                        const MetaData& metaData, vintor::JsonObjectPtr channelParams,
                                        ChatDone callback, bool isGroup) {
  engine::assertMainThread("QBService::CreateChatWithCustomUrl");
  if (!IsConnected()) return std::move(callback).Run(false, nullptr);
  sdk::chat::GroupChannelParams params;
  // Null and empty parameters are treated alike: the whole block is skipped. Inside it each key is
  // optional, and an access code that is not a string is ignored.
  if (channelParams && channelParams->size() > 0) {
    if (const vintor::JsonValue* isPublic = channelParams->find(Properties::IsPublic)) {
      params.isPublic = ReadFlag(isPublic);
      // A public channel is joined through its url or an invitation and is kept out of discovery.
      // The flag is touched only when the channel is public, so otherwise the default stands.
      if (params.isPublic) params.isDiscoverable = false;
    }
    if (const vintor::JsonValue* code = channelParams->find(Properties::AccessCode); code && code->isString())
      params.accessCode = code->asString();
    params.isBroadcast = ReadFlag(channelParams->find(Properties::IsBroadCast));
  }
  // The creator and the listed users all become operators, so every starting member has operator
  // rights in the new channel.
  params.operatorIds.push_back(creator);
  params.operatorIds.insert(params.operatorIds.end(), userIds.begin(), userIds.end());
  params.url = customUrl;
  params.name = groupName;
  params.userIds = userIds;
  params.data = customData;
  params.customType = customType;
  // Distinct is the reverse of isGroup. Sendbird reuses a distinct channel for the same set of
  // members, so a second private chat with the same player leads back to the first one, while two
  // groups with equal members stay separate.
  params.isDistinct = !isGroup;
  params.coverUrl = coverImage;
  // The caller's entries come first, then creator and desc overwrite entries of the same name. An
  // empty creator or desc writes nothing, so a value the caller gave under that key survives.
  std::map<std::string, std::string> entries = metaData.value_or(std::map<std::string, std::string>{});
  if (!creator.empty()) entries["creator"] = creator;
  if (!desc.empty()) entries["desc"] = desc;
  // The entries are copied into the completion because they are used twice there: once for the
  // service and once for the conversation handed to the caller.
  client_.createChannel(params, [this, entries, callback = std::move(callback)](
                                    const sdk::chat::Result& result, const sdk::chat::GroupChannel& channel) mutable {
    if (!result.ok()) return std::move(callback).Run(false, nullptr);
    // Not awaited: the caller holds the conversation with these entries already.
    client_.setMetadata(channel.url, entries, [](const sdk::chat::Result&, const std::map<std::string, std::string>&) {});
    std::move(callback).Run(true, std::make_shared<QBSendBirdConversation>(channel, entries));
  });
}

void QBService::ListPage(sdk::chat::ChannelListQuery& query, ListDone callback) {
  query.next([callback = std::move(callback)](const sdk::chat::Result& result,
                                              const std::vector<sdk::chat::GroupChannel>& channels) mutable {
    // The answer has three forms: (false, null) for a failure, (true, null) for a page without
    // channels and (true, list) otherwise. A caller must therefore check the list even when ok is
    // true, and a list it does get is not empty.
    if (!result.ok() || channels.empty()) return std::move(callback).Run(result.ok(), nullptr);
    auto list = std::make_shared<ConversationList>();
    for (const sdk::chat::GroupChannel& channel : channels) list->push_back(std::make_shared<QBSendBirdConversation>(channel));
    std::move(callback).Run(true, std::move(list));
  });
}

void QBService::LoadRecentConversations(ListDone callback) {
  engine::assertMainThread("QBService::LoadRecentConversations");
  if (!IsConnected()) return std::move(callback).Run(false, nullptr);
  // A new query is made on each call, so this reads the first page every time and does not move
  // the position LoadOlderConversation keeps.
  sdk::chat::ChannelListOptions options;
  options.customTypes = {Types::VISIBLE_TYPE, Types::AUDIO_TYPE};  // lobbies are never listed
  options.limit = CONV_FETCH_LIMIT;
  std::shared_ptr<sdk::chat::ChannelListQuery> query = client_.createMyChannelListQuery(options);
  // Nothing to read counts as success with a null list, the same answer ListPage gives for an
  // empty page.
  if (query->isLoading() || !query->hasNext()) return std::move(callback).Run(true, nullptr);
  // The query lives until its page is in.
  ListPage(*query, [query, callback = std::move(callback)](bool ok, std::shared_ptr<ConversationList> list) mutable {
    std::move(callback).Run(ok, std::move(list));
  });
}

void QBService::LoadOlderConversation(ListDone callback) {
  engine::assertMainThread("QBService::LoadOlderConversation");
  if (!IsConnected()) return std::move(callback).Run(false, nullptr);
  // The query is made once and kept, and that is how paging advances: the first call reads page
  // one, the next call page two. Only VISIBLE_TYPE is asked for here, without the audio channels
  // that LoadRecentConversations includes.
  if (!_groupChannelListQuery) {
    sdk::chat::ChannelListOptions options;
    options.customTypes = {Types::VISIBLE_TYPE};
    options.limit = CONV_FETCH_LIMIT;
    _groupChannelListQuery = client_.createMyChannelListQuery(options);
  }
  // A call made while a page is still loading gets (true, null) at once and starts no second
  // request. That answer alone does not mean the end has been reached; HasConversationsToLoad and
  // IsLoadingConversation tell the cases apart.
  if (_groupChannelListQuery->isLoading() || !_groupChannelListQuery->hasNext())
    return std::move(callback).Run(true, nullptr);
  // No capture is needed to keep this query alive, unlike the local one in
  // LoadRecentConversations, since the member holds it.
  ListPage(*_groupChannelListQuery, std::move(callback));
}

void QBService::GetGroupChat(const std::string& channelUrl, ChatDone callback) {
  engine::assertMainThread("QBService::GetGroupChat");
  if (!IsConnected()) return std::move(callback).Run(false, nullptr);
  client_.getChannel(channelUrl, [callback = std::move(callback)](const sdk::chat::Result& result,
                                                                  const sdk::chat::GroupChannel& channel) mutable {
    // The channel is read only after the result is known to be ok; a failed lookup answers with a
    // null conversation.
    if (!result.ok()) return std::move(callback).Run(false, nullptr);
    std::move(callback).Run(true, std::make_shared<QBSendBirdConversation>(channel, true));
  });
}

void QBService::UpdateGroupChatInfo(ConversationPtr conversation, const std::string& title, const std::string& url,
                                    const std::string& data, const std::string& customType, Done callback) {
  // The cast gives null both for a null conversation and for one of another kind, so the single
  // check on hosted below covers both.
  auto hosted = std::dynamic_pointer_cast<QBSendBirdConversation>(conversation);
  if (!IsConnected() || !hosted) return std::move(callback).Run(false);
  sdk::chat::GroupChannelUpdate update;
  // The distinct mark is taken from the conversation, so editing the title or picture keeps a
  // private chat private and a group a group.
  update.isDistinct = hosted->IsPrivate();
  // The four texts go out as given, empty ones included. Nothing here fills in the current value
  // for a field the caller did not mean to change.
  update.name = title;
  update.coverUrl = url;
  update.data = data;
  update.customType = customType;
  // The returned channel is not applied to the conversation here. Its details change when
  // onChannelChanged arrives and TakeOrBuild sets the new channel.
  client_.updateChannel(hosted->Id(), update, [callback = std::move(callback)](const sdk::chat::Result& result,
                                                                              const sdk::chat::GroupChannel&) mutable {
    std::move(callback).Run(result.ok());
  });
}

void QBService::InviteUsersToGroupChat(const std::vector<std::string>& userIds, ConversationPtr conversation,
                                       TextDone callback) {
  auto hosted = std::dynamic_pointer_cast<QBSendBirdConversation>(conversation);
  // An empty list of users is a failure with the same text as a lost connection, and no request is
  // sent.
  if (!IsConnected() || !hosted || userIds.empty()) return std::move(callback).Run(false, kInviteFailed);
  client_.invite(hosted->Id(), userIds, [this, alive = alive_.Watch(), hosted, callback = std::move(callback)](
                                            const sdk::chat::Result& result, const sdk::chat::GroupChannel&) mutable {
    Later(std::move(callback), [this, alive, hosted, ok = result.ok()](auto done) {
      if (!ok) return std::move(done).Run(false, kInviteFailed);
      // The order of the test matters: IsConnected reads the service, so Gone must be asked first.
      // If the service is gone the refresh is skipped, yet the caller still hears that the
      // invitation succeeded.
      if (!alive.Gone() && IsConnected()) hosted->Refresh([](bool) {});  // its answer changes nothing here
      std::move(done).Run(true, "");
    });
  });
}

void QBService::RemoveUserFromGroupChat(ConversationPtr conversation, const std::string& playerId, Done callback) {
  auto hosted = std::dynamic_pointer_cast<QBSendBirdConversation>(conversation);
  if (!IsConnected() || !hosted) return std::move(callback).Run(false);
  // A ban of one second: the removed player may be added again a second later.
  client_.ban(hosted->Id(), playerId, "REMOVED", 1, [hosted, callback = std::move(callback)](
                                                        const sdk::chat::Result& result,
                                                        const sdk::chat::GroupChannel& channel) mutable {
    // The channel is copied into the posted step, because the reference belongs to the completion
    // and the step runs on a later frame.
    Later(std::move(callback), [hosted, channel, ok = result.ok()](auto done) {
      if (ok) {
        // The conversation takes the new channel and members before the answer is given, so a
        // caller that redraws its member list in the callback already sees the player gone.
        hosted->SetChannel(channel);
        hosted->UpdateMembers(channel);
      }
      std::move(done).Run(ok);
    });
  });
}

void QBService::LeaveGroupChat(ConversationPtr conversation, Done callback) {
  auto hosted = std::dynamic_pointer_cast<QBSendBirdConversation>(conversation);
  if (!IsConnected() || !hosted) return std::move(callback).Run(false);
  client_.leave(hosted->Id(), [hosted, callback = std::move(callback)](const sdk::chat::Result& result,
                                                                       const sdk::chat::GroupChannel& channel) mutable {
    // The conversation is updated first and the caller answered after, directly from the
    // completion and not through Later. On failure the conversation stays as it was.
    if (result.ok()) {
      hosted->SetChannel(channel);
      hosted->UpdateMembers(channel);
    }
    std::move(callback).Run(result.ok());
  });
}

void QBService::Block(bool block, const std::string& userId, BlockDone callback) {
  // One answer serves both directions. It carries an empty error on success, the service's text on
  // failure, and the user id each time, so a caller with several requests under way can match
  // them.
  auto answer = [userId, callback = std::move(callback)](const sdk::chat::Result& result) mutable {
    std::move(callback).Run(result.ok(), result.ok() ? std::string() : result.error, userId);
  };
  // The answer owns the callback and is moved into exactly one of the two calls, so the callback
  // has a single owner.
  if (block) client_.blockUser(userId, std::move(answer));
  else client_.unblockUser(userId, std::move(answer));
}

void QBService::BlockUser(const std::string& userId, BlockDone callback) { Block(true, userId, std::move(callback)); }

void QBService::UnblockUser(const std::string& userId, BlockDone callback) { Block(false, userId, std::move(callback)); }

void QBService::ReportUser(ConversationPtr conversation, UserPtr user, QBReportCategory category,
                           const std::string& description, Done callback) {
  auto hosted = std::dynamic_pointer_cast<QBSendBirdConversation>(conversation);
  // The reported id is read from the SDK's user, so a user object of another kind cannot be
  // reported and the call answers false.
  auto member = std::dynamic_pointer_cast<QBSendBirdUser>(user);
  if (!IsConnected() || !hosted || !member) return std::move(callback).Run(false);
  // The category is sent as its number. Reordering or renumbering QBReportCategory would change
  // the meaning of reports, here and in ReportGroup.
  client_.reportUser(hosted->Id(), member->SdkUser().userId, static_cast<int>(category), description,
                     [callback = std::move(callback)](const sdk::chat::Result& r) mutable { std::move(callback).Run(r.ok()); });
}

void QBService::ReportGroup(ConversationPtr conversation, QBReportCategory category, const std::string& description,
                            Done callback) {
  auto hosted = std::dynamic_pointer_cast<QBSendBirdConversation>(conversation);
  if (!IsConnected() || !hosted) return std::move(callback).Run(false);
  client_.reportChannel(hosted->Id(), static_cast<int>(category), description,
                        [callback = std::move(callback)](const sdk::chat::Result& r) mutable { std::move(callback).Run(r.ok()); });
}

// --- Messages ---

void QBService::SendMessage(const std::string& message, const std::string& customData, const std::string& customType,
                            ConversationPtr conversation, MessageDone callback) {
  auto hosted = std::dynamic_pointer_cast<QBSendBirdConversation>(conversation);
  if (!IsConnected() || !hosted) return std::move(callback).Run(false, nullptr);
  client_.sendUserMessage(hosted->Id(), message, customData, customType,
                          [callback = std::move(callback)](const sdk::chat::Result& result,
                                                           const sdk::chat::UserMessage& sent) mutable {
                            // The sent message is copied, since it is wrapped a frame later. The
                            // wrapper is built from what the service returned, so it carries the
                            // id that DeleteMessage needs afterwards.
                            Later(std::move(callback), [sent, ok = result.ok()](auto done) {
                              if (!ok) return std::move(done).Run(false, nullptr);
                              std::move(done).Run(true, std::make_shared<QBSenderBirdUserMessage>(sent));
                            });
                          });
}

void QBService::UpdateMessage(MessagePtr message, const std::string& newMessage, const std::string& newCustomData,
                              const std::string& newCustomType, ConversationPtr conversation, MessageDone callback) {
  auto hosted = std::dynamic_pointer_cast<QBSendBirdConversation>(conversation);
  int64_t id = 0;
  // A null message gives an empty text, which fails the number test below. The completion may
  // therefore use message without a check of its own.
  const std::string text = message ? message->Id() : std::string();
  const char* end = text.data() + text.size();
  // The whole id must be digits, not just its start: for "42" the parse stops at the end and
  // passes, for "42a" it stops at the "a" and is refused, and for "m42" it stops at once.
  const bool isNumber = !text.empty() && std::from_chars(text.data(), end, id).ptr == end;
  if (!IsConnected() || !hosted || !isNumber) return std::move(callback).Run(false, nullptr);
  client_.updateUserMessage(hosted->Id(), id, newMessage, newCustomData, newCustomType,
                            [message, newMessage, newCustomData, callback = std::move(callback)](
                                const sdk::chat::Result& result, const sdk::chat::UserMessage&) mutable {
                              Later(std::move(callback), [message, newMessage, newCustomData, ok = result.ok()](auto done) {
                                if (!ok) return std::move(done).Run(false, nullptr);
                                // The local message changes only after the service has accepted
                                // the edit, so a refused edit leaves the old text on screen. It
                                // takes the texts that were sent, and the caller gets back the
                                // same object it passed in.
                                message->UpdateMessageDetails(newMessage, newCustomData);
                                std::move(done).Run(true, message);
                              });
                            });
}

void QBService::DeleteMessage(MessagePtr message, ConversationPtr conversation, Done callback) {
  auto hosted = std::dynamic_pointer_cast<QBSendBirdConversation>(conversation);
  // Deletion takes the number from the SDK's own message, so unlike UpdateMessage it needs that
  // kind of message and parses no text.
  auto sdkMessage = std::dynamic_pointer_cast<QBSenderBirdUserMessage>(message);
  if (!IsConnected() || !hosted || !sdkMessage) return std::move(callback).Run(false);
  const int64_t id = sdkMessage->SdkMessage().messageId;
  client_.deleteMessage(hosted->Id(), id, [this, hosted, id, callback = std::move(callback)](
                                              const sdk::chat::Result& result) mutable {
    // The caller is answered before the message leaves the conversation and before the event is
    // raised, so the callback must not count on the removal having been done.
    std::move(callback).Run(result.ok());
    // A deletion the service refused leaves the message where it is, unannounced.
    if (!result.ok()) return;
    hosted->DeleteMessage(std::to_string(id));
    // The first argument is true for a deletion made through this service and false for one
    // reported by onMessageDeleted. Both send the id as text, for example 42 as "42".
    onMessageDeleted_.raise(true, hosted->Id(), std::to_string(id));
  });
}

// --- The service's channel events ---

QBService::ConversationPtr QBService::TakeOrBuild(const sdk::chat::GroupChannel& channel, bool& built) {
  // There are three outcomes. A hosted conversation is updated in place and returned; an unknown
  // url gives null, which makes the callers stay silent; a conversation of another kind leads to a
  // new hosted one with built set to true.
  ConversationPtr found = Found(channel.url);
  built = false;
  if (auto hosted = std::dynamic_pointer_cast<QBSendBirdConversation>(found)) {
    hosted->SetChannel(channel);
    return hosted;
  }
  if (!found) return nullptr;
  built = true;
  // The new conversation is not stored here. The built flag lets the receiver of
  // onChatInfoUpdated_ learn that this is a different object from the one held.
  return std::make_shared<QBSendBirdConversation>(channel, true);
}

sdk::chat::ChannelListener QBService::ChannelHandler() {
  // Each handler captures a plain pointer to the service, so the listener may be called only while
  // the service lives.
  sdk::chat::ChannelListener listener;
  // New and edited messages are announced by url without looking the conversation up, so
  // subscribers also hear of channels that are not held and must cope with an unknown url.
  listener.onMessageReceived = [this](const sdk::chat::GroupChannel& channel, const sdk::chat::UserMessage& message) {
    onMessageRecvd_.raise(true, channel.url, std::make_shared<QBSenderBirdUserMessage>(message));
  };
  listener.onMessageUpdated = [this](const sdk::chat::GroupChannel& channel, const sdk::chat::UserMessage& message, bool) {
    onMessageUpdated_.raise(true, channel.url, std::make_shared<QBSenderBirdUserMessage>(message));
  };
  listener.onMessageDeleted = [this](const sdk::chat::GroupChannel& channel, int64_t messageId) {
    onMessageDeleted_.raise(false, channel.url, std::to_string(messageId));
  };
  listener.onChannelChanged = [this](const sdk::chat::GroupChannel& channel, bool) {
    bool built = false;
    if (ConversationPtr conversation = TakeOrBuild(channel, built)) onChatInfoUpdated_.raise(conversation, built);
  };
  listener.onChannelDeleted = [this](const std::string& url) { onChatDeleted_.raise(url); };
  listener.onTypingStatusUpdated = [this](const sdk::chat::GroupChannel& channel) {
    bool built = false;
    // The typing event drops the built flag, so its subscribers cannot see from it whether the
    // conversation was just made.
    if (ConversationPtr conversation = TakeOrBuild(channel, built)) onTypingStatusUpdated_.raise(conversation);
  };
  listener.onUserJoined = [this](const sdk::chat::GroupChannel& channel, const sdk::chat::User& user) {
    // The lookup is done before any event is raised. A subscriber to onMemberAdded_ might add the
    // conversation, and a later lookup would then take a new chat for a known one.
    ConversationPtr found = Found(channel.url);
    if (auto hosted = std::dynamic_pointer_cast<QBSendBirdConversation>(found)) hosted->UpdateMembers(channel);
    // A new one-to-one chat starts empty or with its "newuser" status: the user came to the app.
    const bool joinedApp =
        !found && channel.isDistinct &&
        (!channel.lastMessage || channel.lastMessage->customType == QBChatConstants::QBStatusMsgTypes::NEW_USER);
    // Every join raises this event, and a join that counts as coming to the app raises the second
    // one after it. For an unknown distinct channel whose last message is ordinary text, only this
    // one is raised.
    onMemberAdded_.raise(channel.url, user.userId);
    if (joinedApp) onUserJoinedQuenbrook_.raise(std::make_shared<QBSendBirdUser>(user, false), channel.url);
  };
  listener.onUserLeft = [this](const sdk::chat::GroupChannel& channel, const sdk::chat::User& user) {
    if (auto hosted = Hosted(channel.url)) hosted->UpdateMembers(channel);
    onMemberRemoved_.raise(channel.url, user.userId);
  };
  // Ban and unban share one handler, which brings a held conversation up to date and raises no
  // event of its own. RemoveUserFromGroupChat sets the same channel and members from its answer,
  // so the work may be done twice with the same result.
  auto banned = [this](const sdk::chat::GroupChannel& channel, const sdk::chat::User&) {
    if (auto hosted = Hosted(channel.url)) {
      hosted->SetChannel(channel);
      hosted->UpdateMembers(channel);
    }
  };
  listener.onUserBanned = banned;
  listener.onUserUnbanned = banned;
  listener.onInvitationDeclined = [this](const sdk::chat::GroupChannel& channel, const sdk::chat::User& invitee) {
    // Invitation events are raised only for a conversation already held, whatever its kind. For an
    // unknown channel nothing is built and nothing is raised.
    if (ConversationPtr conversation = Found(channel.url)) onUserDeclinedInvitation_.raise(conversation, invitee.userId);
  };
  listener.onInvitationReceived = [this](const sdk::chat::GroupChannel& channel, const sdk::chat::User&,
                                         const std::vector<sdk::chat::User>&) {
    if (ConversationPtr conversation = Found(channel.url)) onUserReceivedInvitation_.raise(conversation);
  };
  return listener;
}

// --- Presence ---

engine::Routine QBService::RefreshStatus(std::vector<std::string> userIds, CancellationToken cancellationToken) {
  // The refresh starts with a wait: begun at engine time 50.0, it goes on at the first frame from
  // 60.0. Cancellation is looked at once a frame, so it takes effect without waiting out the rest.
  const double until = engine::Time::time() + 10.0;
  while (engine::Time::time() < until) {
    if (cancellationToken.IsCancellationRequested()) co_return;
    co_await engine::nextFrame();
  }
  // The loop tests the token before each wait, so a cancellation during the last frame would slip
  // through without this second test.
  if (cancellationToken.IsCancellationRequested()) co_return;
  // The flag is shared because the worker may outlive this routine: a cancelled routine stops
  // waiting while the worker runs on, and the worker still sets the flag at the end.
  auto finished = std::make_shared<std::atomic<bool>>(false);
  {
    std::lock_guard lock(pagingMutex_);
    // The test and the count share one lock. Apart, destroying_ could be set between them, and a
    // worker would start that nobody waiting on the count knew of.
    if (destroying_) co_return;
    ++pagingWorkers_;
  }
  vintor::QBDispatcher::ToBackgroundThread([this, userIds = std::move(userIds), finished]() mutable {
    Paging(std::move(userIds), finished);
    finished->store(true);
    std::lock_guard lock(pagingMutex_);
    // The count drops and the waiters are woken under the lock, as the worker's last use of the
    // service. A waiter cannot get on until the lock is released, so it cannot destroy the
    // condition variable during the notify.
    --pagingWorkers_;
    pagingEnded_.notify_all();
  });
  while (!finished->load() && !cancellationToken.IsCancellationRequested()) co_await engine::nextFrame();
}

// On a worker: one page at a time, until the pages end or the query is dropped.
void QBService::Paging(std::vector<std::string> userIds, std::shared_ptr<std::atomic<bool>>) {
  if (!IsConnected() || userIds.empty()) return;
  // If the previous refresh still has a page on its way, this one gives up instead of replacing
  // the query. The worker's count and flag are settled by the caller on every return.
  if (auto running = _userListQuery.load(); running && running->isLoading()) return;
  std::shared_ptr<sdk::chat::UserQuery> query = client_.createUserQuery(std::move(userIds), kUserPage);
  {
    std::lock_guard lock(pagingMutex_);
    // Storing the query and testing destroying_ under one lock keeps a new query from appearing in
    // the member after the flag has been set.
    if (destroying_) return;
    _userListQuery.store(query);
  }
  while (true) {
    // The member is read again in each round, so clearing it ends the loop at the next round. The
    // local copy keeps the query alive for the rest of the current one.
    std::shared_ptr<sdk::chat::UserQuery> current = _userListQuery.load();
    if (!current) return;
    if (current->isLoading()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the page's answer comes on the network thread
      continue;
    }
    if (!current->hasNext()) return;
    // This only starts a page; the following rounds sleep until it is in. With two pages the loop
    // asks, sleeps, asks, sleeps, then finds hasNext false and returns.
    current->next([this, alive = alive_.Watch()](const sdk::chat::Result& result,
                                                 const std::vector<sdk::chat::User>& users) {
      if (!result.ok()) return;  // dropped: the next refresh asks again
      // The users are copied and the work is posted to the main thread, where the subscribers run.
      // The service may be gone by then, so alive is tested before the first use of this.
      vintor::QBDispatcher::ToMainThread([this, alive, users] {
        if (alive.Gone()) return;
        for (const sdk::chat::User& user : users) {
          // The connection is tested for each user, since a subscriber may close it during the
          // loop. If that happens on the first of three users, the other two are skipped.
          if (!IsConnected()) return;
          // Milliseconds become whole seconds, with the fraction cut off: 1,700,000,123,456 gives
          // 1,700,000,123.
          const int64_t lastSeen = user.lastSeenAtMs / 1000;
          // The friend entry is refreshed before the two events are raised, so a subscriber that
          // reads the friend sees the new values. Without a friend manager only the events go out.
          if (QBFriendManager::HasInstance())
            QBFriendManager::Instance().RefreshFriend(user.userId, user.nickname, user.profileUrl, user.online, lastSeen);
          QBEventManager::Instance().OnUpdateOnlineState.raise(user.userId,
                                                               user.online ? OnlineStatus::Online : OnlineStatus::Offline,
                                                               lastSeen);
          QBEventManager::Instance().OnUserRefresh.raise(user.userId, user.nickname, user.profileUrl, "");
        }
      });
    });
  }
}

}  // namespace quenbrook
