/*
 * Keeps friendships, blocks, suggestions and open requests in memory, all guarded by mutex_. Calls
 * made for a client take the session's player as caller and refuse a request that names another
 * player as its actor. Send turns the ids of a request into players and files it under a
 * server-made signature; Pending shows that signature to both sides, and Respond uses it to find
 * the request, remove it and, on an accept, record the friendship. Names and phone numbers come
 * from the player store. Exists, Describe, actorOf and receiverOf don't take the lock themselves.
 */
#include "devserver/api/SocialGraph.h"

#include <algorithm>

#include "devserver/api/PlayerStore.h"
#include "devserver/api/RandomText.h"
#include "devserver/api/SessionCalls.h"

namespace devserver {

namespace {
// The request types whose acceptance records a friendship; Respond removes other types without
// changing friends_.
bool makesFriends(api::RequestType type) {
  return type == api::FRIEND || type == api::CONTACT || type == api::CONNECTION;
}

void eraseValue(std::vector<std::string>& list, const std::string& value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
bool holds(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

// Asks the store to describe this one id and looks for it in the reply, so an unknown player is
// one the store left out.
bool SocialGraph::Exists(const std::string& playerId) const {
  api::DescribePlayersRequest request;
  request.add_playerids(playerId);
  api::DescribePlayersReply reply;
  players_->DescribePlayers(request, reply);
  return reply.descriptions().count(playerId) > 0;
}

std::vector<api::PlayerFriend> SocialGraph::Describe(const std::string& gameId,
                                                     const std::vector<std::string>& ids) const {
  api::DescribePlayersRequest request;
  request.set_gameid(gameId);
  for (const std::string& id : ids) request.add_playerids(id);
  api::DescribePlayersReply reply;
  players_->DescribePlayers(request, reply);
  std::vector<api::PlayerFriend> out;
  // Walks the ids rather than the reply's map, which has no order to rely on, so entries come out
  // in the order asked for. Ids the store doesn't know are skipped, so the result can be shorter
  // than the input.
  for (const std::string& id : ids) {
    auto it = reply.descriptions().find(id);
    if (it == reply.descriptions().end()) continue;
    const api::PlayerReference& player = it->second.player();
    api::PlayerFriend& entry = out.emplace_back();
    entry.set_playerid(id);
    entry.set_username(player.username());
    entry.set_displayname(player.displayname());
    // Every entry carries a record, an empty one for a game the player never joined.
    *entry.mutable_playerforgame() = player.playerforgame();
    // Set after the copy above, which would otherwise overwrite both ids.
    entry.mutable_playerforgame()->set_gameid(gameId);
    entry.mutable_playerforgame()->set_playerid(id);
  }
  return out;
}

std::vector<std::string> SocialGraph::Page(std::vector<std::string> ids, int count, int page) {
  // A count of 0 or less means no paging: the whole list is returned whatever the page.
  if (count <= 0) return ids;
  // Pages count from 1, and 0 or less is taken as 1. With 45 ids and a count of 20, page 2 gives
  // indexes 20 to 39, page 3 the last five, and page 4 starts at 60 and is empty.
  size_t from = static_cast<size_t>(std::max(page, 1) - 1) * static_cast<size_t>(count);
  if (from >= ids.size()) return {};
  size_t to = std::min(ids.size(), from + static_cast<size_t>(count));
  return std::vector<std::string>(ids.begin() + from, ids.begin() + to);
}

api::ErrorCode SocialGraph::FriendsList(const std::string& caller, const api::GetFriendsListRequest& request,
                                        api::GetFriendsListReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  std::vector<std::string> ids;
  // A friendship is held as a single pair, so the caller can stand on either side of it.
  for (const auto& [a, b] : friends_) {
    if (a == caller) ids.push_back(b);
    if (b == caller) ids.push_back(a);
  }
  // Paged before describing, so the store is asked only about the ids on this page.
  for (api::PlayerFriend& entry : Describe(request.gameid(), Page(ids, request.count(), request.page())))
    *reply.add_friends() = std::move(entry);
  return api::SUCCESS;
}

api::ErrorCode SocialGraph::RemoveFriend(const std::string& caller, const api::RemoveFriendRequest& request) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  // Either friend can end the friendship, and it ends for both. Removing someone who isn't a
  // friend is refused.
  return friends_.erase(pairOf(caller, request.friendid())) ? api::SUCCESS : api::INVALID_PLAYER;
}

api::ErrorCode SocialGraph::Block(const std::string& caller, const api::BlockFriendRequest& request) {
  if (request.playerid() != caller || request.friendid() == caller || !Exists(request.friendid()))
    return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  std::vector<std::string>& blocked = blocked_[caller];
  // Blocking twice succeeds and keeps one entry. A block only stops later sends from that player:
  // an existing friendship and requests already open stay as they are.
  if (!holds(blocked, request.friendid())) blocked.push_back(request.friendid());
  return api::SUCCESS;
}

api::ErrorCode SocialGraph::Unblock(const std::string& caller, const api::UnblockFriendRequest& request) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  std::vector<std::string>& blocked = blocked_[caller];
  // Unlike a repeated block, unblocking a player who isn't blocked is refused.
  if (!holds(blocked, request.friendid())) return api::INVALID_PLAYER;
  eraseValue(blocked, request.friendid());
  return api::SUCCESS;
}

api::ErrorCode SocialGraph::BlockedList(const std::string& caller, const api::GetBlockedListRequest& request,
                                        api::GetBlockedListReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  for (api::PlayerFriend& entry : Describe(request.gameid(), Page(blocked_[caller], request.count(), request.page())))
    *reply.add_friends() = std::move(entry);
  return api::SUCCESS;
}

api::ErrorCode SocialGraph::Suggestions(const std::string& caller, const api::SuggestFriendsRequest& request,
                                        api::SuggestFriendsReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  // Reading doesn't use suggestions up; they come back on each call until RemoveSuggestions or a
  // new Suggest changes the list.
  for (const api::PlayerFriend& player : Describe(request.gameid(), suggested_[caller])) {
    api::PlayerReference* reference = reply.add_suggestions()->mutable_player();
    reference->set_playerid(player.playerid());
    reference->set_username(player.username());
    reference->set_displayname(player.displayname());
    *reference->mutable_playerforgame() = player.playerforgame();
  }
  return api::SUCCESS;
}

api::ErrorCode SocialGraph::Acknowledge(const std::string& caller, const api::AcknowledgeSuggestionsRequest& request) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  // Only what was suggested to the caller is recorded, so the record stays as small as the
  // suggestions and names no player the caller made up.
  const std::vector<std::string>& suggested = suggested_[caller];
  std::vector<std::string>& seen = acknowledged_[caller];
  for (const std::string& id : request.suggestedplayerids())
    if (holds(suggested, id) && !holds(seen, id)) seen.push_back(id);
  return api::SUCCESS;
}

api::ErrorCode SocialGraph::RemoveSuggestions(const std::string& caller, const api::RemoveSuggestionsRequest& request) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  // Ids that were never suggested are ignored, and the acknowledged record isn't touched.
  for (const std::string& id : request.removeplayerids()) eraseValue(suggested_[caller], id);
  return api::SUCCESS;
}

// The id a player acts under: the phone number for a contact request, the player id otherwise.
// Empty when a contact request comes from a player without a number, which callers must refuse.
std::string SocialGraph::actorOf(const std::string& caller, api::RequestType type) const {
  return type == api::CONTACT ? players_->PhoneOf(caller).value_or("") : caller;
}

// Turns the receiver named in the request, a phone number for CONTACT and a player id otherwise,
// into a player id; empty when there is no such player.
std::string SocialGraph::receiverOf(const api::RequestData& data) const {
  if (data.type() != api::CONTACT) return Exists(data.receiverid()) ? data.receiverid() : std::string();
  return players_->PlayerWithNumber(data.receiverid()).value_or("");
}

api::ErrorCode SocialGraph::Send(const std::string& caller, const api::SendRequest& request) {
  const api::RequestData& data = request.data();
  {
    std::lock_guard lock(mutex_);
    // Recorded before any check, so LastSent also returns sends that were refused.
    lastSent_ = request;
  }
  const std::string self = actorOf(caller, data.type());
  if (self.empty() || request.playerid() != self || data.senderid() != self) return api::INVALID_PLAYER;
  if (data.receiverid().empty() || data.receiverid() == data.senderid()) return api::REQUEST_SEND_INVALID;
  const std::string receiver = receiverOf(data);
  // Compared again after the lookup: the check above sees only the ids as sent, while a phone
  // number has now become a player id that may be the caller's own.
  if (receiver.empty() || receiver == caller) return api::REQUEST_SEND_INVALID;
  std::lock_guard lock(mutex_);
  // The same code as for other invalid sends, so the reply doesn't tell the sender of the block.
  if (holds(blocked_[receiver], caller)) return api::REQUEST_SEND_INVALID;
  if ((data.type() == api::FRIEND || data.type() == api::CONTACT) && friends_.count(pairOf(caller, receiver)))
    return api::REQUEST_SEND_INVALID;
  if (requests_.count(data.signature())) return api::REQUEST_SEND_INVALID;

  std::string signature;
  // Looks for an open request of the same sender, type and receiver. Sending again then renews
  // that entry, with its signature kept and its data and timestamp replaced, instead of adding a
  // second one.
  for (const auto& [held, pending] : requests_) {
    if (pending.sendingPlayer == caller && pending.data.type() == data.type() && pending.receivingPlayer == receiver)
      signature = held;
  }
  if (signature.empty()) {
    do signature = randomText(32, kHexDigits);
    while (requests_.count(signature));
  }
  Open& pending = requests_[signature];
  pending.data = data;
  // The client's own signature gives way to the server's in the data, and is kept in sentSignature
  // so that the sender can still name the request by it.
  pending.data.set_signature(signature);
  pending.data.set_timestamp(serverUnixSeconds());
  pending.sendingPlayer = caller;
  pending.receivingPlayer = receiver;
  pending.sentSignature = data.signature();
  return api::SUCCESS;
}

api::ErrorCode SocialGraph::Respond(const std::string& caller, const api::RespondRequest& request) {
  const bool accept = request.action() == "accept";
  if (!accept && request.action() != "reject") return api::UNKNOWN_ERROR;
  // Needed before the comparison below: actorOf gives an empty string for a caller without a
  // number, which an empty actor id would match.
  if (request.actorid().empty()) return api::INVALID_PLAYER;
  const bool actsAsSelf = request.actorid() == actorOf(caller, request.type());
  std::unique_lock lock(mutex_);
  auto it = requests_.find(request.signature());
  // The sender may know only the signature it sent, so that is tried next, among the caller's own
  // requests. An empty one is left out, as it would match any request sent without a signature.
  if (it == requests_.end() && !request.signature().empty())
    it = std::find_if(requests_.begin(), requests_.end(), [&](const auto& entry) {
      return entry.second.sendingPlayer == caller && entry.second.sentSignature == request.signature();
    });
  if (it == requests_.end() || it->second.data.type() != request.type()) return api::REQUEST_SEND_INVALID;
  // A copy, because the entry may be gone once the lock is released below.
  const Open pending = it->second;
  const bool receiver = actsAsSelf && pending.receivingPlayer == caller;
  const bool sender = pending.sendingPlayer == caller;
  // The receiver may accept or reject, and the sender may reject, which withdraws the request.
  // Anything else has to pass the contact check inside.
  if (!receiver && !(sender && actsAsSelf && !accept)) {
    // The sender's accept on the receiver's behalf: a contact request between two players who
    // hold each other's numbers.
    if (!sender || !accept || request.type() != api::CONTACT ||
        PlayerStore::NumberKey(request.actorid()) != PlayerStore::NumberKey(pending.data.receiverid()))
      return api::INVALID_PLAYER;
    // The store is asked with the lock released, so other calls can change requests_ meanwhile and
    // the iterator can't be used afterwards.
    lock.unlock();
    const std::optional<std::string> senderNumber = players_->PhoneOf(caller);
    const bool mutual = senderNumber && players_->HoldsNumber(pending.receivingPlayer, *senderNumber) &&
                        players_->HoldsNumber(caller, pending.data.receiverid());
    lock.lock();
    if (!mutual) return api::INVALID_PLAYER;
    // Looked up by the server's signature, the key in requests_, since the caller may have named
    // the request by the one it sent.
    it = requests_.find(pending.data.signature());
    if (it == requests_.end()) return api::REQUEST_SEND_INVALID;  // answered meanwhile
  }
  requests_.erase(it);
  if (accept && makesFriends(pending.data.type())) {
    const Pair pair = pairOf(pending.sendingPlayer, pending.receivingPlayer);
    friends_.insert(pair);
    // Becoming friends settles every open friend-making request between the two, in either
    // direction. If A sent B a FRIEND request and B sent A a CONTACT one, accepting either removes
    // both.
    std::erase_if(requests_, [&](const auto& entry) {
      return makesFriends(entry.second.data.type()) &&
             pairOf(entry.second.sendingPlayer, entry.second.receivingPlayer) == pair;
    });
  }
  return api::SUCCESS;
}

api::ErrorCode SocialGraph::Pending(const std::string& caller, const api::PendingRequestsRequest& request,
                                    api::PendingRequestsReply& reply) {
  if (request.requestingid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  for (const auto& [signature, pending] : requests_) {
    if (pending.data.type() != request.type()) continue;
    // Lists both what the caller received and what it sent; the data carries the signature to
    // answer with.
    if (pending.receivingPlayer == caller || pending.sendingPlayer == caller)
      *reply.add_requests() = pending.data;
  }
  return api::SUCCESS;
}

void SocialGraph::MakeFriends(const std::string& a, const std::string& b) {
  std::lock_guard lock(mutex_);
  // Direct insert: no request is needed, and neither the players' existence nor blocks are
  // checked.
  friends_.insert(pairOf(a, b));
}

bool SocialGraph::AreFriends(const std::string& a, const std::string& b) const {
  std::lock_guard lock(mutex_);
  return friends_.count(pairOf(a, b)) > 0;
}

void SocialGraph::Suggest(const std::string& player, std::vector<std::string> suggested) {
  std::lock_guard lock(mutex_);
  // Replaces the player's whole list rather than adding to it.
  suggested_[player] = std::move(suggested);
}

std::vector<std::string> SocialGraph::Acknowledged(const std::string& player) const {
  std::lock_guard lock(mutex_);
  // Uses find because operator[] would insert an entry and can't be called in a const method.
  auto it = acknowledged_.find(player);
  return it == acknowledged_.end() ? std::vector<std::string>{} : it->second;
}

std::optional<api::SendRequest> SocialGraph::LastSent() const {
  std::lock_guard lock(mutex_);
  return lastSent_;
}

}  // namespace devserver
