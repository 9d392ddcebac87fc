#pragma once
// A device player registered straight in a PlayerStore, for tests of the stand-ins that sign
// players in with their backend session without running the backend's services.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "devserver/api/PlayerStore.h"

namespace devserver::testing {

// The player's id and its session.
inline std::pair<std::string, std::string> registerDevice(PlayerStore& players, const std::string& device) {
  api::ProfileRegistrationRequest request;
  request.set_type(api::ANDROID_DEVICE);
  request.set_profileid(device);
  request.set_deviceid(device);
  api::ProfileRegistrationReply reply;
  EXPECT_EQ(players.RegisterProfile(std::nullopt, request, reply), api::SUCCESS);
  return {reply.profile().playerid(), reply.token()};
}

// The session of a new device player: what a client of the realtime rooms signs in with.
inline std::string newSession(PlayerStore& players, const std::string& device) {
  return registerDevice(players, device).second;
}

}  // namespace devserver::testing
