#pragma once
// The lane battle's party runs share these: reading the app's screen, a guest (capturing or
// keeping a deck), the way from a link to the game's menu, and a player past both tutorials.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing::lanebattle {

inline bool visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

inline std::string text(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"text","path":")" + path + R"("})")->at("text").asString();
}

inline Party::Options OneGuest() {
  return {.players = 1, .args = [](int) { return std::vector<std::string>{"--register-guest", "Guest"}; }, .content = true};
}

// One guest whose screens are captured into `shots`.
inline Party::Options CapturingGuest(std::string shots) {
  Party::Options options = OneGuest();
  options.args = [shots](int) { return std::vector<std::string>{"--register-guest", "Guest", "--capture", shots}; };
  return options;
}

// The device holds `deck` and owns every card a player past the tutorials is granted, so the
// menu's grants leave the deck as it is.
inline Party::Options KeepingTheDeck(Party::Options options, std::string deck) {
  options.prepare = [deck](int, const std::filesystem::path& data) {
    storeOnDevice(data,
                  {{"my_deck_v1.2", deck},
                   {"available_cards_v1.2", deck + ",CDID_1,CDID_2,CDID_3,CDID_4,CDID_6,CDID_13,CDID_5,CDID_7"}},
                  "Hornclash");
  };
  return options;
}

// From a link to the game's item through the splash to its menu.
inline void EnterTheMenu(Party& party, int index = 0) {
  AppProcess& app = party.player(index);
  const std::string code = party.api().links->Create({{"view", "game"}, {"item", "QB-003"}});
  app.command(R"({"cmd":"openLink","url":"https://link.quenbrook.com/)" + code + R"("})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_Main/Bg"},"maxFrames":1200})");
  app.command(R"({"cmd":"tap","path":"HC_Main/Bg"})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_MainMenu/Home"},"maxFrames":600})");
}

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

// A player past both tutorial matches (they come with the game's tutorial): the server holds
// their record, moved on, before they enter, so the menu reads it on the way in. The guest's
// player id, empty when the guest has none.
inline std::string IntoMenuPastTheTutorials(Party& party, int index = 0) {
  AppProcess& app = party.player(index);
  const std::string playerId = registeredGuestId(app, GuestName(index));
  if (playerId.empty()) return playerId;
  EXPECT_TRUE(RecordPastTheTutorials(party, playerId));
  EnterTheMenu(party, index);
  app.command(R"({"cmd":"step","n":60})");
  return playerId;
}

}  // namespace devserver::testing::lanebattle
