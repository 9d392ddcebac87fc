#pragma once
// The in-house REST client's guard: a request goes out only for a registered player with a
// valid session; otherwise its caller hears the given defaults at once and nothing is sent.
//
//   if (!SessionCheckValidation::CheckSession(callback, false, std::vector<Offer>{})) return;
//
// Main thread only.
#include <utility>

#include "platform/facade/QBSDKManager.h"
#include "base/profile/PlayerProfile.h"

namespace quenbrook::core {

struct SessionCheckValidation {
  // True when the request may go; otherwise callback(values...) when given, and false.
  template <class Callback, class... Values>
  static bool CheckSession(Callback&& callback, Values&&... values) {
    if (PlayerProfile::IsRegistered() && QBSDKManager::IsSessionValid()) return true;
    if (callback) callback(std::forward<Values>(values)...);
    return false;
  }
};

}  // namespace quenbrook::core
