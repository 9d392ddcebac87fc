#pragma once
// The lane battle's party runs share these: reading the app's screen, a guest (capturing or
// keeping a deck), the way from a link to the game's menu, and a player past both tutorials.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "devserver/api/LinkService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Onboarding.h"
#include "devserver/testing/Party.h"

namespace devserver::testing::lanebattle {

inline bool visible(AppProcess& app, const std::string& path) {
  return app.command(R"({"cmd":"visible","path":")" + path + R"("})")->at("visible").asBool();
}

inline std::string text(AppProcess& app, const std::string& path) {
  return std::string(app.command(R"({"cmd":"text","path":")" + path + R"("})")->at("text").asString());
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

// The menu's practice screen and one of its buttons: "VsPlayer" (two on this phone) or "VsBot".
inline void FromPractice(AppProcess& app, const std::string& button) {
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/Practice"})");
  app.command(R"({"cmd":"until","query":{"visible":"HC_MainMenu/PracticeScreen/)" + button + R"("},"maxFrames":60})");
  app.command(R"({"cmd":"tap","path":"HC_MainMenu/PracticeScreen/)" + button + R"("})");
}

// The centre popup that names a match's result (a tutorial's, or one against the bot).
inline const std::string kBotPopup = "HC_InGame/HC_InGameManager/WinLoseCenter/WinLosePopup/Container/Result";

// A tutorial match played by a seeded script: whenever the bar pays for a card of the hand,
// `play` puts the slot's card onto the lane of the first enemy tower standing (lane 1 for the
// left, 5 for the right, else a middle lane the seed draws), until the centre popup names the
// result, which it answers. With `captureEvery`, the field is captured every that many turns.
// A turn is a tenth of a second of play, in `framesPerTurn` frames (six at the app's 60 a
// second; fewer for a run whose every frame is drawn into a window, which costs).
inline std::string PlayTutorial(AppProcess& app, uint64_t seed,
                                const std::function<void(const std::string& slotPath, int lane)>& play,
                                int captureEvery = 0, int framesPerTurn = 6) {
  const std::string turnFrames = framesPerTurn == 6 ? std::string(R"({"cmd":"step","n":6})")
                                                    : R"({"cmd":"step","n":)" + std::to_string(framesPerTurn) +
                                                          R"(,"dt":)" + std::to_string(0.1 / framesPerTurn) + "}";
  std::mt19937 draw(static_cast<std::mt19937::result_type>(seed));
  const std::string side = "HC_InGame/PlayerScript/Panel/";
  const auto stands = [&app](int tower) {
    const std::string count = "HC_InGame/OpponentScript/Towers/Tower-" + std::to_string(tower) + "/HealthCount";
    return visible(app, count) && text(app, count) != "0";
  };
  for (int turn = 0; turn < 4000 && !visible(app, kBotPopup); ++turn) {
    app.command(turnFrames);
    if (captureEvery > 0 && turn % captureEvery == captureEvery - 1)
      app.command(R"({"cmd":"capture","name":"lane tutorial turn )" + std::to_string(turn + 1) + R"("})");
    if (!visible(app, side + "ManaBg/ManaCount")) continue;
    const int have = std::stoi(text(app, side + "ManaBg/ManaCount"));
    for (int slot = 0; slot < 4; ++slot) {
      const std::string slotPath = side + "DeckCards/Slot-" + std::to_string(slot);
      const std::string cost = visible(app, slotPath + "/Card/Leaf/Mana") ? text(app, slotPath + "/Card/Leaf/Mana") : "";
      if (cost.empty() || std::stoi(cost) > have) continue;
      play(slotPath, stands(0) ? 1 : stands(2) ? 5 : int(draw() % 3) + 2);
      break;
    }
  }
  return visible(app, kBotPopup) ? text(app, kBotPopup) : "";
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

// The opponent's panel as drawn. For a player alone on the phone: no hand, preview or mana,
// and read the same way up as the player's own, its avatar at its background's left and its
// name (unless `named` is false: the first tutorial hides it) in its upper half. For two on
// one phone: all of them, turned for the player across the table, so its avatar at the right,
// its name in the lower half and its first card right of its last.
inline void CheckOpponentPanel(AppProcess& app, bool shared, bool named = true) {
  const std::vector<std::string> dump = DumpOf(app);
  const std::string panel = "HC_InGame/OpponentScript/Panel/";
  for (const std::string part : {"ManaBg", "ManaBg/ManaCount", "NextCard", "NextCard/Card", "DeckCards/Slot-0",
                                 "DeckCards/Slot-3/Card/Leaf/Mana"})
    EXPECT_EQ(DrawnAt(dump, panel + part).has_value(), shared) << part;
  const auto bg = DrawnAt(dump, panel + "PanelBg");
  const auto avatar = DrawnAt(dump, panel + "PanelBg/Avatar");
  const auto name = DrawnAt(dump, panel + "PanelBg/Name");
  ASSERT_TRUE(bg && avatar) << "its background and avatar drawn";
  const auto middle = [](const DrawnItem& item) { return std::pair{item.x + item.w / 2, item.y + item.h / 2}; };
  EXPECT_EQ(middle(*avatar).first > middle(*bg).first, shared)
      << "the avatar at " << avatar->x << ", its panel at " << bg->x;
  EXPECT_EQ(name.has_value(), named) << "the name";
  if (name) {
    EXPECT_EQ(middle(*name).second > middle(*bg).second, shared)
        << "the name at " << name->y << ", its panel at " << bg->y;
  }
  if (shared) {
    const auto first = DrawnAt(dump, panel + "DeckCards/Slot-0"), last = DrawnAt(dump, panel + "DeckCards/Slot-3");
    ASSERT_TRUE(first && last);
    EXPECT_GT(first->x, last->x) << "the hand turned";
  }
}

}  // namespace devserver::testing::lanebattle
