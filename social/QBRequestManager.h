#pragma once
// What the app shell needs of the request cache: fetching the requests a player received.
// Main thread only.
#include <functional>
#include <string>

#include "framework/Replaceable.h"

namespace quenbrook {

enum class QBRequestType { FRIEND, GAME };

class QBRequestManager : public vintor::Replaceable<QBRequestManager> {
 public:
  virtual ~QBRequestManager() = default;
  // Fetches the player's received requests of that type for the game id into the cache; the
  // callback (may be none) hears whether it worked.
  virtual void GetRequests(QBRequestType /*type*/, const std::string& /*playerId*/, const std::string& /*gameId*/,
                           std::function<void(bool)> /*callback*/) {}
};

}  // namespace quenbrook
