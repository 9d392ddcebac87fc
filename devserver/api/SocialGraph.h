#pragma once
// The stand-in's social graph, shared by its Friend and Request services: friendships,
// blocks, friend suggestions and the requests players send each other.
//
// Rules it keeps, each checked in one place (the actor in actorOf, the answer in Respond):
// - The actor is always the caller's session: a request naming another player as its
//   player, sender, actor or requester is refused (INVALID_PLAYER). Contact requests name
//   the parties by phone number, so there the caller's own is the actor.
// - A request is pending from Send until Respond answers it; the server stamps its time and
//   lists it to its sender and its receiver.
// - Consent: "accept" comes from the receiver, whatever the type; "reject" from the
//   receiver (declining) or the sender (cancelling). One accept may come from the sender on
//   the receiver's behalf: of a contact request, when the two hold each other's numbers (each
//   has synced the other's among its contacts, PlayerStore::HoldsNumber); the sender may name
//   it by the signature its own Send carried. Anyone else is refused INVALID_PLAYER, and so is
//   a sender whose receiver does not hold its number: the request waits. Accepting a friend,
//   contact or connection request makes the two players friends and ends the other requests
//   of those types pending between them.
// - Contact requests go to a number (however spaced, PlayerStore::NumberKey) that is a
//   player's; a number that is nobody's, the sender's own, or a friend's is refused
//   (REQUEST_SEND_INVALID).
// - Signatures are the server's own: drawn from the stand-in's random source (RandomText.h),
//   unique among pending requests, never made from what the sender chose. The signature a
//   Send carries is not used as the key; one that names a pending request is refused
//   (REQUEST_SEND_INVALID), as is an unknown or answered signature in Respond. A second
//   Send of the same type between the same sender and receiver renews the pending request
//   and keeps its signature.
// - A request to oneself, to a player who does not exist, to a friend (for friend requests)
//   or to a player who blocked the sender is refused (REQUEST_SEND_INVALID).
// - Suggestions are set by a test; acknowledging records those of them it names (any other id
//   is ignored), removing takes them out.
//
// Any thread: every member locks.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backend/proto/Protos/friend.pb.h"
#include "backend/proto/Protos/request.pb.h"
#include "devserver/api/PlayerStore.h"

namespace devserver {

class SocialGraph {
 public:
  explicit SocialGraph(std::shared_ptr<PlayerStore> players) : players_(std::move(players)) {}

  // --- Friend service ------------------------------------------------------------------
  api::ErrorCode FriendsList(const std::string& caller, const api::GetFriendsListRequest& request,
                             api::GetFriendsListReply& reply);
  api::ErrorCode RemoveFriend(const std::string& caller, const api::RemoveFriendRequest& request);
  api::ErrorCode Block(const std::string& caller, const api::BlockFriendRequest& request);
  api::ErrorCode Unblock(const std::string& caller, const api::UnblockFriendRequest& request);
  api::ErrorCode BlockedList(const std::string& caller, const api::GetBlockedListRequest& request,
                             api::GetBlockedListReply& reply);
  api::ErrorCode Suggestions(const std::string& caller, const api::SuggestFriendsRequest& request,
                             api::SuggestFriendsReply& reply);
  api::ErrorCode Acknowledge(const std::string& caller, const api::AcknowledgeSuggestionsRequest& request);
  api::ErrorCode RemoveSuggestions(const std::string& caller, const api::RemoveSuggestionsRequest& request);

  // --- Request service -----------------------------------------------------------------
  api::ErrorCode Send(const std::string& caller, const api::SendRequest& request);
  api::ErrorCode Respond(const std::string& caller, const api::RespondRequest& request);
  api::ErrorCode Pending(const std::string& caller, const api::PendingRequestsRequest& request,
                         api::PendingRequestsReply& reply);

  // --- Test controls -------------------------------------------------------------------
  void MakeFriends(const std::string& a, const std::string& b);
  bool AreFriends(const std::string& a, const std::string& b) const;
  void Suggest(const std::string& player, std::vector<std::string> suggested);
  std::vector<std::string> Acknowledged(const std::string& player) const;
  // The last Send as it arrived, for checks of what the client put in it.
  std::optional<api::SendRequest> LastSent() const;

 private:
  struct Open {
    api::RequestData data;
    std::string sendingPlayer, receivingPlayer;
    std::string sentSignature;  // the one the sender's Send carried; names it to the sender only
  };
  // The receiver's player id: the request's receiver, or the player of its number for a
  // contact request; empty when it is nobody.
  std::string receiverOf(const api::RequestData& data) const;
  // The caller as the request's type names parties: its player id, or its phone number for a
  // contact request; empty when it has none.
  std::string actorOf(const std::string& caller, api::RequestType type) const;
  using Pair = std::pair<std::string, std::string>;
  static Pair pairOf(const std::string& a, const std::string& b) { return a < b ? Pair(a, b) : Pair(b, a); }
  bool Exists(const std::string& playerId) const;
  // The listed players as the Friend service shows them, each with its record in the game.
  std::vector<api::PlayerFriend> Describe(const std::string& gameId, const std::vector<std::string>& ids) const;
  static std::vector<std::string> Page(std::vector<std::string> ids, int count, int page);

  std::shared_ptr<PlayerStore> players_;
  mutable std::mutex mutex_;
  std::set<Pair> friends_;
  std::map<std::string, std::vector<std::string>> blocked_, suggested_, acknowledged_;
  std::map<std::string, Open> requests_;  // by signature
  std::optional<api::SendRequest> lastSent_;
};

}  // namespace devserver
