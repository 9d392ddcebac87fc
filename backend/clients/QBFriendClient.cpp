/*
 * Runs the friend, block and suggestion requests and turns protobuf replies into the app's models.
 * Each operation builds its request and passes it to Call with a function that maps the reply.
 * GetFriendList and FetchAllFriends share ListFriends, but FetchAllFriends allows one run at a
 * time, guarded by fetching_, and gives its request a cancellation token of its own. After Dispose
 * new requests are dropped without calling back, apart from a FetchAllFriends made while another
 * is running, which is refused.
 */
#include "backend/clients/QBFriendClient.h"

#include <grpcpp/channel.h>

#include "backend/clients/models/QBProtoFriend.h"
#include "backend/proto/Protos/friend.grpc.pb.h"

namespace quenbrook {

namespace {
using core::models::QBProtoFriend;

bool succeeded(const api::Status& status) { return status.code() == api::SUCCESS; }

// Takes the player first, while several public methods take the game first. Both are strings, so
// swapped arguments would compile and send the wrong ids.
template <class Request>
Request withPlayerAndGame(const std::string& playerId, const std::string& gameId) {
  Request request;
  request.set_playerid(playerId);
  request.set_gameid(gameId);
  return request;
}
}  // namespace

QBFriendClient::QBFriendClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env)
    : GRPCClientBase(std::move(env)), stub_(channel) {}

// Cancels a running full fetch, whose handler refers to this object.
QBFriendClient::~QBFriendClient() { StopFetch(); }

// Closes the stub only; a running full fetch is not cancelled here but by StopFetch.
void QBFriendClient::Dispose() { stub_.Close(); }

// Answer, except that a reply nobody listens for (no callback, or `read` false) is not
// read, and so moves no clock.
template <class Reply, class T, class Request, class Start, class Map>
void QBFriendClient::Call(Request request, Start start, Done<T> callback, Map map, bool read,
                          std::optional<CancellationToken> token) {
  // Worked out before the callback is moved into Answer, since it cannot be tested afterwards.
  bool listening = read && static_cast<bool>(callback);
  Answer<Reply>(std::move(request), std::move(start), {.token = std::move(token)}, std::move(callback),
                [this, listening, map = std::move(map)](const Reply& reply) {
                  // A stand-alone success with an empty value: neither the status nor the payload
                  // is looked at. FetchAllFriends without a listener ends this way, and its own
                  // handler still runs.
                  if (!listening) return QBAPIResponse<T>(api::SUCCESS, {}, T());
                  return FromStatus(reply.status(), map(reply));
                });
}

void QBFriendClient::GetFriendList(const std::string& playerId, const std::string& gameId, int count, int pageNum,
                                   Done<QBFriendMap> callback) {
  // Kept in a variable because the callback is moved in the call below, where the order of
  // evaluating arguments is not fixed.
  bool listening = static_cast<bool>(callback);
  ListFriends(playerId, gameId, count, pageNum, std::move(callback), listening);
}

// The shared body of the two list operations. `listening` is passed separately because
// FetchAllFriends always supplies a handler of its own, even when its caller gave no callback.
void QBFriendClient::ListFriends(const std::string& playerId, const std::string& gameId, int count, int pageNum,
                                 Done<QBFriendMap> callback, bool listening, std::optional<CancellationToken> token) {
  engine::assertMainThread("QBFriendClient::GetFriendList");
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  auto request = withPlayerAndGame<api::GetFriendsListRequest>(playerId, gameId);
  request.set_count(count);
  request.set_page(pageNum);
  Call<api::GetFriendsListReply, QBFriendMap>(
      std::move(request), [async = stub_->async()](auto... call) { async->GetFriendsList(call...); },
      std::move(callback), [](const api::GetFriendsListReply& reply) {
        QBFriendMap friends;
        // A refused request gives no map at all, whereas a successful one without friends gives an
        // empty map, so callers can tell the two apart.
        if (!succeeded(reply.status())) return friends;
        friends.emplace();
        for (const api::PlayerFriend& entry : reply.friends()) {
          // The entry is copied because the reply belongs to the call, while the model keeps being
          // used after it.
          auto buddy = std::make_shared<QBProtoFriend>(std::make_shared<api::PlayerFriend>(entry));
          // Set here because every entry of this list is a friend. Entries are keyed by player id,
          // so a repeated id keeps the last one.
          buddy->IsFriend(true);
          (*friends)[entry.playerid()] = std::move(buddy);
        }
        return friends;
      },
      listening, std::move(token));
}

// Asks for the whole list as a single page. The check for a running fetch comes before the one for
// an open stub, so a second call during a fetch is refused even after Dispose.
void QBFriendClient::FetchAllFriends(const std::string& playerId, const std::string& gameId,
                                     Done<QBFriendMap> callback) {
  engine::assertMainThread("QBFriendClient::FetchAllFriends");
  if (fetching_) {
    // At once, so the refusal can never be overtaken by the running fetch's reply.
    if (callback) std::move(callback).Run(QBAPIResponse<QBFriendMap>(api::UNKNOWN_ERROR, "", std::nullopt));
    return;
  }
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  // Set only after both early returns. A call that sends nothing must not set it, because only the
  // reply handler clears it again.
  fetching_ = true;
  fetchSource_ = std::make_unique<CancellationSource>();
  // The time-out belongs to this source, so the same token serves both the time limit and
  // StopFetch.
  fetchSource_->CancelAfter(QBConstants::RPC_TIMEOUT);
  auto done = std::make_shared<Done<QBFriendMap>>(std::move(callback));
  // Without a listener the fetch still has to learn that it ended.
  bool listening = static_cast<bool>(*done);
  ListFriends(
      playerId, gameId, kWholeList, 1,
      [this, done](QBAPIResponse<QBFriendMap> result) {
        // Cleared before the caller's callback runs, so that the callback can start the next fetch
        // without being refused.
        fetching_ = false;
        std::move(*done).Run(std::move(result));
      },
      listening, fetchSource_->Token());
}

// Moving the source out leaves the member null, so a second call, or one without a fetch, does
// nothing. The flag is not touched here; the fetch's handler clears it.
void QBFriendClient::StopFetch() {
  if (auto source = std::move(fetchSource_)) source->Cancel();
}

void QBFriendClient::RemoveFriend(const std::string& playerId, const std::string& friendId, const std::string& gameId,
                                  Done<bool> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  auto request = withPlayerAndGame<api::RemoveFriendRequest>(playerId, gameId);
  request.set_friendid(friendId);
  // The bool repeats whether the status was SUCCESS, so the payload alone tells the outcome. The
  // other yes-or-no operations do the same.
  Call<api::RemoveFriendReply, bool>(
      std::move(request), [async = stub_->async()](auto... call) { async->RemoveFriend(call...); },
      std::move(callback), [](const api::RemoveFriendReply& reply) { return succeeded(reply.status()); });
}

void QBFriendClient::BlockUser(const std::string& gameId, const std::string& playerId, const std::string& userId,
                               Done<bool> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  auto request = withPlayerAndGame<api::BlockFriendRequest>(playerId, gameId);
  // The request has a single field for the other player, so the blocked user's id goes in as the
  // friend id even when the two are not friends.
  request.set_friendid(userId);
  Call<api::BlockFriendReply, bool>(
      std::move(request), [async = stub_->async()](auto... call) { async->BlockFriend(call...); },
      std::move(callback), [](const api::BlockFriendReply& reply) { return succeeded(reply.status()); });
}

void QBFriendClient::UnBlockUser(const std::string& gameId, const std::string& playerId, const std::string& userId,
                                 Done<bool> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  auto request = withPlayerAndGame<api::UnblockFriendRequest>(playerId, gameId);
  // As with blocking, the user to unblock travels in the friend id field.
  request.set_friendid(userId);
  Call<api::UnblockFriendReply, bool>(
      std::move(request), [async = stub_->async()](auto... call) { async->UnblockFriend(call...); },
      std::move(callback), [](const api::UnblockFriendReply& reply) { return succeeded(reply.status()); });
}

void QBFriendClient::GetBlockedList(const std::string& gameId, const std::string& playerId, int count, int pageNum,
                                    Done<QBUserList> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  auto request = withPlayerAndGame<api::GetBlockedListRequest>(playerId, gameId);
  request.set_count(count);
  request.set_page(pageNum);
  Call<api::GetBlockedListReply, QBUserList>(
      std::move(request), [async = stub_->async()](auto... call) { async->GetBlockedList(call...); },
      std::move(callback), [](const api::GetBlockedListReply& reply) {
        QBUserList blocked;
        // An empty list becomes none, even on success, unlike in GetFriendList. The status is not
        // consulted here; the caller finds it in the response.
        if (reply.friends().empty()) return blocked;
        blocked.emplace();
        for (const api::PlayerFriend& entry : reply.friends())
          blocked->push_back(std::make_shared<QBProtoFriend>(std::make_shared<api::PlayerFriend>(entry)));
        return blocked;
      });
}

void QBFriendClient::SuggestFriends(const std::string& gameId, const std::string& playerId,
                                    Done<QBSuggestionList> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  auto request = withPlayerAndGame<api::SuggestFriendsRequest>(playerId, gameId);
  Call<api::SuggestFriendsReply, QBSuggestionList>(
      std::move(request), [async = stub_->async()](auto... call) { async->SuggestFriends(call...); },
      std::move(callback), [](const api::SuggestFriendsReply& reply) {
        QBSuggestionList suggestions;
        // As with the blocked list, no suggestions means none rather than an empty list, so
        // callers must test the optional before reading it.
        if (reply.suggestions().empty()) return suggestions;
        suggestions.emplace();
        for (const api::PlayerDescriptions& entry : reply.suggestions()) suggestions->emplace_back(entry);
        return suggestions;
      });
}

void QBFriendClient::AcknowledgeSuggestionsRequest(const std::string& gameId, const std::string& playerId,
                                                   const std::vector<std::string>& userIds, Done<bool> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  auto request = withPlayerAndGame<api::AcknowledgeSuggestionsRequest>(playerId, gameId);
  // An empty list of ids is still sent, unlike in RemoveSuggestions, which answers it locally.
  for (const std::string& id : userIds) request.add_suggestedplayerids(id);
  Call<api::AcknowledgeSuggestionsReply, bool>(
      std::move(request), [async = stub_->async()](auto... call) { async->AcknowledgeSuggestions(call...); },
      std::move(callback), [](const api::AcknowledgeSuggestionsReply& reply) { return succeeded(reply.status()); });
}

void QBFriendClient::RemoveSuggestions(const std::string& gameId, const std::string& playerId,
                                       const std::vector<std::string>& userIds, Done<bool> callback) {
  // Uninitialised, the operation ends silently: nothing is sent and nobody is called back.
  if (!IsInitialized()) return std::move(callback).Abandon();
  // With nothing to remove, no request goes out and the caller gets the generic failure with
  // false. The callback moves to shared storage so that the posted task can hold it.
  if (userIds.empty()) {
    auto done = std::make_shared<Done<bool>>(std::move(callback));
    Post([this, done] {
      std::move(*done).Run(QBAPIResponse<bool>(api::UNKNOWN_ERROR, Environment().Messages.GENERIC_ERROR_MESSAGE, false));
    });
    return;
  }
  auto request = withPlayerAndGame<api::RemoveSuggestionsRequest>(playerId, gameId);
  // One repeated field carries all the ids, so the whole batch gets a single status and a single
  // answer.
  for (const std::string& id : userIds) request.add_removeplayerids(id);
  Call<api::RemoveSuggestionsReply, bool>(
      std::move(request), [async = stub_->async()](auto... call) { async->RemoveSuggestions(call...); },
      std::move(callback), [](const api::RemoveSuggestionsReply& reply) { return succeeded(reply.status()); });
}

}  // namespace quenbrook
