// What a board-game match end pays: place, bet and friends room, on the record and the reply.
#include <gtest/gtest.h>

#include <string>

#include "devserver/api/BoardGameRules.h"

namespace devserver {
namespace {

api::EndMatchRequest EndAt(const std::string& placeKey, int32_t players, int32_t trackerCode) {
  api::EndMatchRequest request;
  auto& stats = *request.add_roundstats()->mutable_stats();
  if (!placeKey.empty()) stats[placeKey].set_intvalue(1);
  if (players > 0) stats["players"].set_intvalue(players);
  stats["mode"].set_intvalue(trackerCode);
  stats["_token_"].set_stringvalue("t");
  return request;
}

int32_t Quantity(const api::EndMatchReply& reply, const std::string& key, const std::string& item) {
  auto entry = reply.earnings().find(key);
  if (entry == reply.earnings().end()) return -1;
  for (const api::Reward& reward : entry->second.rewards())
    if (reward.itemid() == item) return reward.quantity();
  return -1;
}

TEST(BoardGameRules, APlaceEarnsItsXpAndGoldTheWinnerTakesThePotAndGemsAndAFriendsRoomListsItsPotApart) {
  struct Case {
    const char* name;
    std::string placeKey;
    int32_t players, trackerCode;
    std::string betId, roomId;
    int32_t listedGold, xp, token, walletGold, gems;
  };
  const Case cases[] = {
      {"first against the computer", "p:1", 0, 14, "", "", 100, 50, -1, 100, 5},
      {"third of four on one phone", "p:3", 0, 1034, "", "", 20, 20, -1, 20, 0},
      {"online winner with a bet", "p:1", 2, 2032, "ludo-bet250", "", 500, 50, -1, 500, 5},
      {"online second with a bet", "p:2", 2, 2032, "ludo-bet250", "", 0, 30, -1, 0, 0},
      {"friends room winner", "p:1", 4, 4034, "ludo-bet100", "482913", 100, 50, 400, 400, 5},
      {"friends room second", "p:2", 4, 4034, "ludo-bet100", "482913", 50, 30, 0, 0, 0},
      {"never more than four seats", "p:1", 9, 4034, "ludo-bet100", "482913", 100, 50, 400, 400, 5},
      {"seats from the tracker code", "p:1", 0, 2013, "ludo-bet50", "", 150, 50, -1, 150, 5},
      {"never fewer than two seats", "p:1", 0, 2031, "ludo-bet50", "", 100, 50, -1, 100, 5},
      {"the smallest bet", "p:1", 2, 2032, "ludo-bet1", "", 2, 50, -1, 2, 5},
  };
  for (const Case& c : cases) {
    api::PlayerGame record;
    (*record.mutable_wallet())["gold"] = 500;
    (*record.mutable_wallet())["gem"] = 10;
    (*record.mutable_stats())["xp"].set_intvalue(40);
    api::EndMatchReply reply;
    EXPECT_EQ(BoardGameRules::ApplyEnd(EndAt(c.placeKey, c.players, c.trackerCode), c.betId, c.roomId, record, reply), c.xp)
        << c.name;
    EXPECT_EQ(Quantity(reply, c.placeKey, "gold"), c.listedGold) << c.name;
    EXPECT_EQ(Quantity(reply, c.placeKey, "xp"), c.xp) << c.name;
    EXPECT_EQ(Quantity(reply, "_token_", "gold"), c.token) << c.name;
    EXPECT_EQ(record.wallet().at("gold"), 500 + c.walletGold) << c.name;
    EXPECT_EQ(record.wallet().at("gem"), 10 + c.gems) << c.name;
    EXPECT_EQ(record.stats().at("xp").intvalue(), 40 + c.xp) << c.name;
    int32_t rewardedGems = 0;
    for (const api::Reward& reward : reply.rewards())
      if (reward.itemid() == "gem") rewardedGems += reward.quantity();
    EXPECT_EQ(rewardedGems, c.gems) << c.name << ": the gems are the reply's rewards";
  }
}

TEST(BoardGameRules, AnEndWithoutAPlaceOrWithOnePastItsSeatsGivesNothing) {
  for (const api::EndMatchRequest& end : {EndAt("", 2, 2032), EndAt("p:3", 2, 2032), EndAt("p:6", 0, 1034), EndAt("p:0", 2, 2032)}) {
    api::PlayerGame record;
    (*record.mutable_wallet())["gold"] = 500;
    api::EndMatchReply reply;
    EXPECT_EQ(BoardGameRules::ApplyEnd(end, "ludo-bet10", "", record, reply), 0) << end.ShortDebugString();
    EXPECT_TRUE(reply.earnings().empty());
    EXPECT_TRUE(reply.rewards().empty());
    EXPECT_EQ(record.wallet().at("gold"), 500);
    EXPECT_FALSE(record.stats().contains("xp"));
  }
}

}  // namespace
}  // namespace devserver
