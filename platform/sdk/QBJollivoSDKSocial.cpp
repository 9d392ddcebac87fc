// Social operations of the live SDK: friends, friend and contact requests, search, blocking,
// contacts and suggestions, with the friend and request caches kept in step.
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/sdk/QBJollivoSDK.h"
#include "platform/sdk/QBJollivoSDKGuard.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/QBConstants.h"
#include "platform/social/ContactsManager.h"
#include "platform/social/QBFriendManager.h"
#include "platform/social/QBRequestManager.h"

namespace quenbrook::core {

using models::QBFriend;
using models::QBUser;

namespace {

// Handed to Guard as its session argument, this turns the session check on and supplies the code
// and text of the refusal.
const SessionCode kTokenInvalid{{api::PLAYER_VALIDATESESSION_INVALID_TOKEN, ErrorMessages::TOKEN_INVALID()}};

// Empty when no local player id is known; callers pass it on without testing it.
std::string LocalId() { return PlayerProfile::Id().value_or(""); }

// The sent request's signature, empty when the answer holds none.
std::string SignatureOf(const QBAPIResponse<QBRequestPtr>& sent) {
  // Both the request and its data may be null, for instance in a refused answer, so each is tested
  // before the signature is read.
  const QBRequestPtr& request = sent.Response();
  return request && request->data ? request->data->signature() : std::string();
}

}  // namespace

// Fetches the local player's friends and updates the friend cache before the caller is answered,
// so the callback can already rely on it. A failed or empty reply leaves the cache untouched.
void QBJollivoSDK::GetAllMyFriends(const std::string& gameId, Done<QBFriendMap> callback) {
  GetPlayerFriends(LocalId(), gameId, [gameId, callback = Shared(std::move(callback))](QBAPIResponse<QBFriendMap> reply) {
    if (reply.IsSuccess() && reply.Response()) QBFriendManager::Instance().UpdateFriends(gameId, *reply.Response());
    std::move(*callback).Run(std::move(reply));
  });
}

// Reads any player's friends and leaves the cache alone, since the list need not be the local
// player's. Guard checks the session but not reachability.
void QBJollivoSDK::GetPlayerFriends(const std::string& playerId, const std::string& gameId,
                                    Done<QBFriendMap> callback) {
  if (!HasWrappers(callback)) return;
  if (!Guard(callback, false, kTokenInvalid)) return;
  services_->friendClient->FetchAllFriends(playerId, gameId, std::move(callback));
}

// Picks the kind of request by what is known of the friend, with the player id taking precedence.
// Someone with both an id and a phone gets a FRIEND request; with just a phone, a CONTACT request;
// with neither, or for null, the call is refused. Neither route accepts on the other side's
// behalf, so the request stays pending.
void QBJollivoSDK::AddFriend(const std::shared_ptr<QBFriend>& friendToAdd, RequestDone callback) {
  if (friendToAdd && !friendToAdd->playerId().empty())
    return SendFriendRequest(friendToAdd, std::move(callback), {}, 0, QBRequestType::FRIEND);
  if (friendToAdd && !friendToAdd->phoneNumber().empty())
    return SendContactRequest(friendToAdd, std::move(callback), {}, 0, false);
  std::move(callback).Run(Refused<QBRequestPtr>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE()));
}

// Sends a request and, for CONTACT and CONNECTION, accepts it straight away in the receiver's
// name. The caller is answered once, after the last step that applies.
void QBJollivoSDK::SendFriendRequest(const std::shared_ptr<QBUser>& user, RequestDone callback,
                                     const std::string& jsonData, int64_t expiryTime, QBRequestType requestType) {
  if (!user) return std::move(callback).Run(Refused<QBRequestPtr>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE()));
  const bool contact = requestType == QBRequestType::CONTACT;
  // Contact requests identify both sides by phone number and the other types by player id. Sender
  // and receiver must be of the same kind, so both follow the one flag.
  const std::string sender = contact ? PlayerProfile::PhoneNumber().value_or("") : LocalId();
  const std::string receiver = contact ? user->phoneNumber() : user->playerId();
  const bool autoRespond = contact || requestType == QBRequestType::CONNECTION;
  SendRequest(
      sender, receiver, std::string(QBConstants::platformGameId), requestType,
      [this, user, receiver, autoRespond, requestType, callback = Shared(std::move(callback))](QBAPIResponse<QBRequestPtr> sent) {
        const std::string signature = SignatureOf(sent);
        // Done for refused sends too, as long as the answer holds a request. On a success
        // SendRequest has already passed the request to the manager by this point.
        if (sent.Response()) QBRequestManager::Instance().SetRequestSendStatus(requestType, signature, sent.IsSuccess());
        // A refused send ends here, and so does a type that waits for the other player, such as
        // FRIEND.
        if (!sent.IsSuccess() || !autoRespond) return std::move(*callback).Run(std::move(sent));
        QBRequestPtr request = sent.Response();
        // The actor is the receiver, as it is that side's acceptance being sent. RespondRequest
        // then drops the pending request before the completion below runs.
        AcceptRequest(std::string(QBConstants::platformGameId), signature, requestType, receiver,
                      [this, user, request, callback](QBAPIResponse<bool> accepted) {
                        // A refused accept leaves the request pending: nobody becomes a friend.
                        if (accepted.IsSuccess()) {
                          // The friend is cached at once with what the user object holds. The
                          // profile fetch shares the same object and fills it in when it arrives;
                          // if the fetch fails, the friend stays as first built.
                          auto added = QBFriend::GetFriendFromUser(*user);
                          if (!user->playerId().empty())
                            GetPlayer(user->playerId(), [added](QBAPIResponse<QBPlayerProfilePtr> fetched) {
                              if (fetched.IsSuccess() && fetched.Response()) added->UpdateWithProfile(*fetched.Response());
                            });
                          // RespondRequest refreshes friends for FRIEND and CONTACT only, so for a
                          // CONNECTION this call is what brings the new friend into the cache.
                          QBFriendManager::Instance().AddFriend(std::string(QBConstants::platformGameId), added);
                        }
                        // The status is that of the accept, not of the send, and the request goes
                        // along either way. A send that succeeded followed by a refused accept is
                        // thus reported as a failure that still carries the request.
                        std::move(*callback).Run(QBAPIResponse<QBRequestPtr>(accepted.Status(), "", request));
                      });
      },
      jsonData, expiryTime, false, {});
}

// Sends a request from phone number to phone number and accepts it too if shouldAutoRespond is
// set. Unlike SendFriendRequest, it adds the given contact object itself to the friend cache and
// also lists it as recently added.
void QBJollivoSDK::SendContactRequest(const std::shared_ptr<QBFriend>& contact, RequestDone callback,
                                      const std::string& jsonData, int64_t expiryTime, bool shouldAutoRespond) {
  std::string localPhone = PlayerProfile::PhoneNumber().value_or("");
  // Without a local phone number there is no sender to name, so a player who has none is refused
  // before anything is sent.
  if (localPhone.empty() || !contact)
    return std::move(callback).Run(Refused<QBRequestPtr>(api::UNKNOWN_ERROR, ErrorMessages::GENERIC_ERROR_MESSAGE()));
  SendRequest(
      localPhone, contact->phoneNumber(), std::string(QBConstants::platformGameId), QBRequestType::CONTACT,
      [this, contact, shouldAutoRespond, callback = Shared(std::move(callback))](QBAPIResponse<QBRequestPtr> sent) {
        if (!sent.IsSuccess()) return std::move(*callback).Run(std::move(sent));
        QBRequestPtr request = sent.Response();
        if (!shouldAutoRespond) return std::move(*callback).Run(QBAPIResponse<QBRequestPtr>(sent.Status(), "", request));
        AcceptRequest(std::string(QBConstants::platformGameId), SignatureOf(sent), QBRequestType::CONTACT, contact->phoneNumber(),
                      [contact, request, callback](QBAPIResponse<bool> accepted) {
                        // The request was sent but not accepted: the caller gets the accept's
                        // error together with the request, and no friend is added.
                        if (!accepted.IsSuccess())
                          return std::move(*callback).Run(
                              QBAPIResponse<QBRequestPtr>(accepted.Status(), accepted.StatusMessage(), request));
                        // Here the accept did succeed, but a contact without a player id goes into
                        // neither the friend cache nor the recent list, and the caller is told
                        // UNKNOWN_ERROR.
                        if (contact->playerId().empty())
                          return std::move(*callback).Run(QBAPIResponse<QBRequestPtr>(api::UNKNOWN_ERROR, "", request));
                        QBFriendManager::Instance().AddFriend(std::string(QBConstants::platformGameId), contact);
                        ContactsManager::Instance().AddToRecentlyAddedList(contact->playerId());
                        std::move(*callback).Run(
                            QBAPIResponse<QBRequestPtr>(accepted.Status(), accepted.StatusMessage(), request));
                      });
      },
      jsonData, expiryTime, false, {});
}

// The single way out for requests of every type. On success it updates the suggestions and the
// request cache before running the callback, so callers can build on both. playerId and friendId
// hold phone numbers when the type is CONTACT.
void QBJollivoSDK::SendRequest(const std::string& playerId, const std::string& friendId, const std::string& gameId,
                               QBRequestType requestType, RequestDone callback, const std::string& jsonData,
                               int64_t expiryTime, bool sendPush, const std::string& pushMsg) {
  if (!HasWrappers(callback)) return;
  if (!Guard(callback, true, kTokenInvalid)) return;
  services_->requestClient->SendRequest(
      playerId, friendId, gameId, requestType,
      [this, playerId, friendId, requestType, callback = Shared(std::move(callback))](QBAPIResponse<QBRequestPtr> reply) {
        if (reply.IsSuccess() && reply.Response()) {
          // A contact request carries a phone number in friendId, which can't name a suggested
          // player, so suggestions are left alone for that type. The removal has no completion,
          // and its outcome doesn't affect the answer.
          if (requestType != QBRequestType::CONTACT && !friendId.empty())
            RemoveSuggestions(std::string(QBConstants::platformGameId), playerId, {friendId}, nullptr);
          QBRequestManager::Instance().AddRequest(reply.Response());
        }
        std::move(*callback).Run(std::move(reply));
      },
      jsonData, expiryTime, sendPush, pushMsg);
}

void QBJollivoSDK::AcceptRequest(const std::string& gameId, const std::string& signature, QBRequestType requestType,
                                 const std::string& actorId, Done<bool> callback) {
  RespondRequest(gameId, signature, requestType, actorId, "accept", std::move(callback));
}

void QBJollivoSDK::RejectRequest(const std::string& gameId, const std::string& signature, QBRequestType requestType,
                                 const std::string& actorId, Done<bool> callback) {
  RespondRequest(gameId, signature, requestType, actorId, "reject", std::move(callback));
}

// Accepting and rejecting differ only in the action word sent. Guard checks the session but not
// reachability.
void QBJollivoSDK::RespondRequest(const std::string& gameId, const std::string& signature, QBRequestType requestType,
                                  const std::string& actorId, const std::string& action, Done<bool> callback) {
  if (!HasWrappers(callback, false)) return;
  if (!Guard(callback, false, kTokenInvalid)) return;
  services_->requestClient->RespondRequest(
      gameId, signature, requestType, actorId, action,
      [gameId, signature, requestType, callback = Shared(std::move(callback))](QBAPIResponse<bool> reply) {
        if (reply.IsSuccess()) {
          // Either answer settles the request, so it leaves the cache on a reject as well. Friends
          // are refreshed just for the types that can change them: a MATCH request is removed
          // without a refresh. A failed reply changes nothing.
          QBRequestManager::Instance().RemoveRequest(requestType, signature);
          if (requestType == QBRequestType::FRIEND || requestType == QBRequestType::CONTACT)
            QBFriendManager::Instance().Refresh(gameId, nullptr, false);
        }
        std::move(*callback).Run(std::move(reply));
      });
}

// Common path of the three typed getters below. The result goes straight to the caller, and the
// request cache is not updated from it.
void QBJollivoSDK::GetPendingRequests(const std::string& receiverId, const std::string& gameId, QBRequestType type,
                                      Done<QBRequestMap> callback) {
  if (!HasWrappers(callback)) return;
  if (!Guard(callback, false, kTokenInvalid)) return;
  services_->requestClient->GetPendingRequests(receiverId, gameId, type, std::move(callback));
}

void QBJollivoSDK::GetPendingFriendRequests(const std::string& receiverId, const std::string& gameId,
                                            Done<QBRequestMap> callback) {
  GetPendingRequests(receiverId, gameId, QBRequestType::FRIEND, std::move(callback));
}

void QBJollivoSDK::GetPendingContactRequests(const std::string& receiverId, const std::string& gameId,
                                             Done<QBRequestMap> callback) {
  GetPendingRequests(receiverId, gameId, QBRequestType::CONTACT, std::move(callback));
}

void QBJollivoSDK::GetPendingMatchRequests(const std::string& receiverId, const std::string& gameId,
                                           Done<QBRequestMap> callback) {
  GetPendingRequests(receiverId, gameId, QBRequestType::MATCH, std::move(callback));
}

// Neither reachability nor the session is checked here, so without a wrapper refusal the client
// alone decides the outcome. Note that the client takes gameId last, after the callback.
void QBJollivoSDK::SearchPlayers(const std::string& searchTerm, QBSearchType type, int pageNumber,
                                 int recordsPerPage, CancellationToken token, const std::string& gameId,
                                 Done<QBPlayerClient::Profiles> callback) {
  if (!HasWrappers(callback)) return;
  services_->playerClient->SearchPlayers(searchTerm, type, pageNumber, recordsPerPage, std::move(token),
                                         std::move(callback), gameId);
}

// The context pointer is handed on as it is; nothing here copies what it points to.
void QBJollivoSDK::DescribePlayers(const std::string& gameId, const std::string& playerId, int purpose,
                                   const std::vector<std::string>& playerIds,
                                   Done<QBPlayerClient::Descriptions> callback,
                                   const std::map<std::string, std::any>* context) {
  if (!HasWrappers(callback)) return;
  services_->playerClient->DescribePlayers(gameId, playerId, purpose, playerIds, std::move(callback), context);
}

void QBJollivoSDK::BlockUser(const std::string& gameId, const std::string& playerId, const QBUser& user,
                             Done<bool> callback) {
  if (!HasWrappers(callback, false)) return;
  // The id is copied into the completion because user is a reference that may be gone when the
  // reply arrives. The friend is dropped from the cache of the game given, and only once the block
  // succeeded.
  services_->friendClient->BlockUser(
      gameId, playerId, user.playerId(),
      [gameId, userId = user.playerId(), callback = Shared(std::move(callback))](QBAPIResponse<bool> reply) {
        if (reply.IsSuccess()) QBFriendManager::Instance().RemoveFriend(gameId, userId);
        std::move(*callback).Run(std::move(reply));
      });
}

void QBJollivoSDK::UnBlockUser(const std::string& gameId, const std::string& playerId, const QBUser& user,
                               Done<bool> callback) {
  if (!HasWrappers(callback, false)) return;
  // The friend object is built before the call goes out, again because user may not outlive it.
  services_->friendClient->UnBlockUser(
      gameId, playerId, user.playerId(),
      [gameId, unblocked = QBFriend::GetFriendFromUser(user), callback = Shared(std::move(callback))](QBAPIResponse<bool> reply) {
        // Just the platform game's cache gets the player back. Unblocking under another game id
        // succeeds without adding a friend, while BlockUser removes from whichever game it was
        // given.
        if (reply.IsSuccess() && gameId == std::string(QBConstants::platformGameId))
          QBFriendManager::Instance().AddFriend(gameId, unblocked);
        std::move(*callback).Run(std::move(reply));
      });
}

void QBJollivoSDK::SyncContacts(const std::vector<api::Contact>& contacts, bool isNew, CancellationToken token,
                                Done<bool> callback) {
  if (!HasWrappers(callback, false)) return;
  services_->playerClient->SyncContacts(contacts, isNew, std::move(token), std::move(callback));
}

void QBJollivoSDK::SuggestFriends(const std::string& gameId, const std::string& playerId,
                                  Done<QBSuggestionList> callback) {
  if (!HasWrappers(callback)) return;
  services_->friendClient->SuggestFriends(gameId, playerId, std::move(callback));
}

void QBJollivoSDK::AcknowledgeSuggestionsRequest(const std::string& gameId, const std::string& playerId,
                                                 const std::vector<std::string>& playerIds, Done<bool> callback) {
  if (!HasWrappers(callback, false)) return;
  services_->friendClient->AcknowledgeSuggestionsRequest(gameId, playerId, playerIds, std::move(callback));
}

// SendRequest calls this with a null callback, so the completion can't be assumed to be set.
void QBJollivoSDK::RemoveSuggestions(const std::string& gameId, const std::string& playerId,
                                     const std::vector<std::string>& playerIds, Done<bool> callback) {
  if (!HasWrappers(callback, false)) return;
  services_->friendClient->RemoveSuggestions(gameId, playerId, playerIds, std::move(callback));
}

// Someone who is not in the friend cache counts as already removed: the caller hears SUCCESS with
// true and nothing is sent. This test comes before the wrapper and network checks, so it gives
// that answer offline too.
void QBJollivoSDK::RemoveFriend(const std::string& friendId, const std::string& gameId, Done<bool> callback) {
  if (!QBFriendManager::Instance().IsFriend(gameId, friendId))
    return std::move(callback).Run(QBAPIResponse<bool>(api::SUCCESS, "", true));
  if (!HasWrappers(callback, false)) return;
  if (!Guard(callback, true, kTokenInvalid)) return;
  services_->friendClient->RemoveFriend(
      LocalId(), friendId, gameId, [gameId, friendId, callback = Shared(std::move(callback))](QBAPIResponse<bool> reply) {
        if (reply.IsSuccess()) {
          // The local removal shows at once; the refresh that follows is started without a
          // completion, so the caller is answered without waiting for it. After a failed reply the
          // friend stays cached.
          QBFriendManager::Instance().RemoveFriend(gameId, friendId);
          QBFriendManager::Instance().Refresh(gameId, nullptr, false);
        }
        std::move(*callback).Run(std::move(reply));
      });
}

void QBJollivoSDK::BlockFriend(const std::string&) {
  throw std::logic_error("QBJollivoSDK::BlockFriend is not implemented");
}

void QBJollivoSDK::MuteFriend(const std::string&) { throw std::logic_error("QBJollivoSDK::MuteFriend is not implemented"); }

}  // namespace quenbrook::core
