#pragma once
// The request cache, as far as the shell and the SDK use it: fetching the requests a player
// received, a request sent, its send outcome, a request answered, the two events of new and
// answered requests, and the senders it describes. The cache, its lists and its events are
// the social library's (social/SocialRequestManager.h); this face keeps nothing and raises
// nothing.
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "backend/clients/models/QBPlayerDescriptions.h"
#include "backend/clients/models/QBRequest.h"
#include "engine/Event.h"
#include "framework/Replaceable.h"

namespace quenbrook {

using core::models::QBRequestType;

class QBRequestManager : public vintor::Replaceable<QBRequestManager> {
 public:
  virtual ~QBRequestManager() = default;

  // Fetches the player's received requests of that type for the game id into the cache; the
  // callback (may be none) hears whether it worked.
  virtual void GetRequests(QBRequestType /*type*/, const std::string& /*playerId*/, const std::string& /*gameId*/,
                           std::function<void(bool)> /*callback*/) {}

  virtual void AddRequest(std::shared_ptr<core::models::QBRequest> /*request*/) {}
  virtual void RemoveRequest(QBRequestType /*type*/, const std::string& /*signature*/) {}
  virtual void SetRequestSendStatus(QBRequestType /*type*/, const std::string& /*signature*/, bool /*sent*/) {}

  using RequestPtr = std::shared_ptr<core::models::QBRequest>;
  // A request not cached before, once it is added and its sender described.
  engine::Event<RequestPtr> OnNewRequestReceived;
  // The other side answered a request the local player sent: (request, accepted).
  engine::Event<RequestPtr, bool> OnRequestResponseReceived;

  // Whether a cached friend request of the local player's goes to that player.
  virtual bool IsFriendRequestAlreadySentTo(const std::string& /*playerId*/) { return false; }
  // The cached description of a pending friend-request sender; empty when there is none.
  virtual core::models::QBPlayerReference GetSenderDetailsFor(const std::string& /*senderId*/) { return {}; }
  // Describes the player through the SDK; the callback runs on success only.
  virtual void GetRequestAcceptedDetailsFor(const std::string& /*receiverId*/,
                                            std::function<void(const core::models::QBPlayerReference&)> /*callback*/) {}
};

}  // namespace quenbrook
