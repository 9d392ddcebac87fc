#pragma once
// The stand-in fixture for tests that need several players: each registers as a guest on
// its own device, and acting as one of them means holding its session token (the one
// process-wide token).
#include <string>

#include "backend/clients/tests/StandIn.h"

namespace quenbrook::testing {

struct Guest {
  std::string id;
  std::string token;
};

class GuestsStandIn : public StandIn {
 protected:
  Guest NewGuest(const std::string& device) {
    QBRegisterResponse registered = RegisterGuest(device);
    EXPECT_TRUE(registered.isSuccess) << registered.errMsg;
    return Guest{registered.profile ? registered.profile->playerId() : "", registered.Token};
  }
  static void ActAs(const Guest& guest) { QBPlayerClient::SetToken(guest.token); }
};

}  // namespace quenbrook::testing
