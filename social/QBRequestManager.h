#pragma once
// The request cache, as far as the shell and the SDK use it: fetching the requests a player
// received, a request sent, its send outcome, and a request answered. The cache, its lists
// and its events come with the social subsystem; until then it keeps nothing.
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "backend/clients/models/QBRequest.h"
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
};

}  // namespace quenbrook
