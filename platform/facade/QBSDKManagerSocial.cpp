// The facade's friend, request, blocking and search operations: the live SDK's with the
// app-wide steps around them (the soft-deleted friends and blocked users of the
// client-managed data, the blocked list, the guest refusals).
#include <utility>

#include "base/profile/QBClientManagedDataManager.h"
#include "base/texts/MessageTexts.h"
#include "base/util/QBConstants.h"
#include "platform/facade/QBSDKManager.h"

namespace quenbrook::core {

namespace {

// An empty game id stands for the platform itself, and both searches pass theirs through here.
std::string OrPlatform(const std::string& gameId) {
  return gameId.empty() ? std::string(QBConstants::platformGameId) : gameId;
}

}  // namespace

// A null entry, or one whose contact check is false, goes to the QBUser overload as a plain friend
// request, and shouldAutoRespond is dropped on that path. Only the remaining entries become
// contact requests.
void QBSDKManager::SendFriendRequest(const std::shared_ptr<models::QBFriend>& entry,
                                     QBJollivoSDK::RequestDone callback, bool shouldAutoRespond) {
  if (!entry || !entry->ContactHasJollivo())
    return SendFriendRequest(std::shared_ptr<models::QBUser>(entry), std::move(callback), models::QBRequestType::FRIEND);
  // Guests are refused before anything is sent, and the callback runs within this call. The other
  // overload makes its own check with a different message.
  if (sdk_.IsGuestUser()) {
    std::move(callback).Run(QBAPIResponse<QBRequestPtr>(api::UNKNOWN_ERROR, ErrorMessages::GUEST_PLAYER_ADD_FRND(), nullptr));
    return;
  }
  sdk_.SendContactRequest(entry, std::move(callback), {}, 0, shouldAutoRespond);
}

// Keeps at most one search of this kind current: starting one cancels the one before it, and the
// reply of a replaced search never reaches its caller.
void QBSDKManager::SearchPlayers(const std::string& searchTerm, int pageNumber, int recordsPerPage,
                                 SearchDone callback, const std::string& gameId) {
  StopSearch();
  auto search = std::make_shared<CancellationSource>();
  search->CancelAfter(QBConstants::RPC_TIMEOUT);
  // Stored before the request is made, so a reply that arrives during the call already finds its
  // own search as the current one.
  _cts = search;
  // The handler holds its own source and compares it with the current one, which is how a late
  // reply is recognised as belonging to an older search.
  sdk_.SearchPlayers(searchTerm, QBSearchType::DETAILED, pageNumber, recordsPerPage, search->Token(),
                     OrPlatform(gameId),
                     [this, search, callback = Shared(std::move(callback))](QBAPIResponse<QBPlayerClient::Profiles> reply) {
                       // Replaced by a newer search or stopped: its caller wants no answer.
                       if (_cts != search) return std::move(*callback).Abandon();
                       // Cleared before the caller runs. The callback may start a new search, and
                       // clearing afterwards would discard that search's source.
                       _cts.reset();
                       // A search that ran out of time answers too (as a failure), so the
                       // screen never waits for good.
                       std::move(*callback).Run(reply.IsSuccess(), reply.Response());
                     });
}

// The caller owns the token here. This search never touches the stored source, so StopSearch does
// not reach it and it can run beside others.
void QBSDKManager::SearchPlayers(const std::string& searchTerm, QBSearchType searchType, int pageNumber,
                                 int recordsPerPage, CancellationToken token, SearchDone callback,
                                 const std::string& gameId) {
  sdk_.SearchPlayers(searchTerm, searchType, pageNumber, recordsPerPage, std::move(token), OrPlatform(gameId),
                     [callback = Shared(std::move(callback))](QBAPIResponse<QBPlayerClient::Profiles> reply) {
                       std::move(*callback).Run(reply.IsSuccess(), reply.Response());
                     });
}

void QBSDKManager::StopSearch() {
  // The member is emptied before the cancel, so a reply set off by the cancel itself no longer
  // matches and is abandoned. With no search running nothing happens.
  if (auto running = std::exchange(_cts, nullptr)) running->Cancel();
}

void QBSDKManager::RemoveFriend(const std::string& friendId, const std::string& gameId, Done<bool> callback) {
  sdk_.RemoveFriend(friendId, gameId, [friendId, callback = Shared(std::move(callback))](QBAPIResponse<bool> reply) {
    // The soft-deleted mark does not depend on the reply's status, and it is made before the
    // caller hears, so a friend list rebuilt in the callback can already take it into account.
    QBClientManagedDataManager::Instance().AddToSoftDeletedFriends(friendId, true);
    std::move(*callback).Run(std::move(reply));
  });
}

void QBSDKManager::SendFriendRequest(const std::shared_ptr<models::QBUser>& user, QBJollivoSDK::RequestDone callback,
                                     models::QBRequestType requestType) {
  if (sdk_.IsGuestUser()) {
    std::move(callback).Run(QBAPIResponse<QBRequestPtr>(api::UNKNOWN_ERROR, ErrorMessages::GUEST_PLAYER_SEND_FRND_REQ(), nullptr));
    return;
  }
  sdk_.SendFriendRequest(user, std::move(callback), {}, 0, requestType);
}

// On success the blocked list and the client-managed data are both updated before the caller is
// told; on failure neither is touched. The handler shares ownership of the user, whose id is
// needed again when the reply comes.
void QBSDKManager::BlockUser(const std::string& gameId, const std::string& playerId, const QBUserPtr& user,
                             BlockDone callback) {
  // Without a user there is nobody to block, so the caller gets a failure with an empty id at once
  // and no request is made.
  if (!user) return std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE(), "");
  sdk_.BlockUser(gameId, playerId, *user, [this, user, callback = Shared(std::move(callback))](QBAPIResponse<bool> reply) {
    if (reply.IsSuccess()) {
      AddToBlockList(user);
      QBClientManagedDataManager::Instance().AddToBlockedUsers(user->playerId(), true);
    }
    std::move(*callback).Run(reply.IsSuccess(), reply.StatusMessage(), user->playerId());
  });
}

// Undoes both records that BlockUser makes, again only after the backend has accepted. Removal
// needs just the player id, whereas adding to the blocked list takes the whole user.
void QBSDKManager::UnblockUser(const std::string& gameId, const std::string& playerId, const QBUserPtr& user,
                               BlockDone callback) {
  if (!user) return std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE(), "");
  sdk_.UnBlockUser(gameId, playerId, *user, [this, user, callback = Shared(std::move(callback))](QBAPIResponse<bool> reply) {
    if (reply.IsSuccess()) {
      RemoveFromBlockList(user->playerId());
      QBClientManagedDataManager::Instance().RemoveFromBlockedUsers(user->playerId(), true);
    }
    std::move(*callback).Run(reply.IsSuccess(), reply.StatusMessage(), user->playerId());
  });
}

}  // namespace quenbrook::core
