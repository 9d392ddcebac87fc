#pragma once
// What the lane battle's binary runs share: the guests' names, two online phones, and a player
// past both tutorial matches, as the server holds their record before they enter the game.
#include <string>
#include <utility>
#include <vector>

#include "devserver/api/PlayerStore.h"
#include "devserver/testing/Party.h"

namespace devserver::testing {

// Guest names are taken once: the first phone's guest is "Guest", the next "Guest2".
inline std::string GuestName(int index) { return index == 0 ? "Guest" : "Guest" + std::to_string(index + 1); }

// Two phones, the second's clock ten minutes ahead, each a guest capturing into `shots` and
// its index.
inline Party::Options TwoOnlinePhones(const std::string& shots) {
  return {.players = 2,
          .args = [shots](int index) {
            std::vector<std::string> args{"--register-guest", GuestName(index), "--capture",
                                          shots + std::to_string(index)};
            if (index == 1) args.insert(args.end(), {"--utc-offset-minutes", "10"});
            return args;
          },
          .content = true};
}

// The record of `playerId` under the game's code: both tutorials done ("tt" 2, "xp" 10) and the
// first arena unlocked. Whether the server took it.
inline bool RecordPastTheTutorials(Party& party, const std::string& playerId) {
  api::GameRegistrationRequest request;
  request.set_gameid("hcz");
  request.set_playerid(playerId);
  for (const auto& [key, value] : {std::pair{"tt", 2}, std::pair{"xp", 10}})
    (*request.mutable_playerforgame()->mutable_stats())[key].set_intvalue(value);
  request.mutable_playerforgame()->mutable_inventory()->add_unlocked("AR-001");
  api::GameRegistrationReply reply;
  return party.api().player->RegisterForGame({.token = "", .playerId = playerId, .deviceId = ""}, request, reply).code ==
         api::SUCCESS;
}

}  // namespace devserver::testing
