// What a board-game match end pays: place, bet and friends room, on the record and the reply.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/api/BoardGameRules.h"

namespace devserver {
namespace {

// Builds an end of one round. The place is in the key, as in "p:3", with 1 as its value. An empty
// placeKey leaves the place out, and players of 0 leaves out "players", so the seats have to come
// from trackerCode.
api::EndMatchRequest EndAt(const std::string& placeKey, int32_t players, int32_t trackerCode) {
  api::EndMatchRequest request;
  auto& stats = *request.add_roundstats()->mutable_stats();
  if (!placeKey.empty()) stats[placeKey].set_intvalue(1);
  if (players > 0) stats["players"].set_intvalue(players);
  stats["mode"].set_intvalue(trackerCode);
  stats["_token_"].set_stringvalue("t");
  return request;
}

// Gives -1 both for a key the earnings lack and for an item the key lacks, which keeps a missing
// entry apart from one listed with 0, as the friends room's second place has under "_token_".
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
    // listedGold is the gold under the place key and token the gold under "_token_", -1 for none;
    // walletGold and gems are what the wallet gains.
    int32_t listedGold, xp, token, walletGold, gems;
  };
  // A winner's pot is the bet times the seats: ludo-bet250 with 2 players pays 500. Seats are kept
  // within 2 to 4, so 9 players at ludo-bet100 pay 400. Without "players" the last digit of the
  // tracker code counts: 2013 gives 3 seats and 150, while 2031 gives 1, raised to 2, and 100. In
  // the friends room the winner's 400 stands under "_token_" and reaches the wallet; the 100 under
  // the place is only listed.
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
    // The record starts with amounts other than zero, so an end that overwrote a balance instead
    // of adding to it would fail.
    api::PlayerGame record;
    (*record.mutable_wallet())["gold"] = 500;
    (*record.mutable_wallet())["gem"] = 10;
    (*record.mutable_stats())["xp"].set_intvalue(40);
    api::EndMatchReply reply;
    EXPECT_EQ(BoardGameRules::ApplyEnd(BoardGameRules::ReadEnd(EndAt(c.placeKey, c.players, c.trackerCode)), c.betId, c.roomId,
                                       record, reply),
              c.xp)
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
  // In turn: no place, third of 2 seats, sixth where code 1034 gives 4 seats, and place 0.
  for (const api::EndMatchRequest& end : {EndAt("", 2, 2032), EndAt("p:3", 2, 2032), EndAt("p:6", 0, 1034), EndAt("p:0", 2, 2032)}) {
    api::PlayerGame record;
    (*record.mutable_wallet())["gold"] = 500;
    api::EndMatchReply reply;
    EXPECT_EQ(BoardGameRules::ApplyEnd(BoardGameRules::ReadEnd(end), "ludo-bet10", "", record, reply), 0) << end.ShortDebugString();
    EXPECT_TRUE(reply.earnings().empty());
    EXPECT_TRUE(reply.rewards().empty());
    EXPECT_EQ(record.wallet().at("gold"), 500);
    EXPECT_FALSE(record.stats().contains("xp"));
  }
}

// What a phone's end says, read as the phones send it: numbers as int or long, anything else
// not a number; the first round's place holds.
TEST(BoardGameRules, AnEndIsReadFromItsFirstPlaceAndItsSeatsAsEitherWidthOfNumber) {
  struct Case {
    const char* name;
    std::vector<std::map<std::string, api::Value>> rounds;
    int32_t place;
    int64_t seats;
  };
  auto integer = [](int32_t v) { api::Value value; value.set_intvalue(v); return value; };
  auto longer = [](int64_t v) { api::Value value; value.set_longvalue(v); return value; };
  auto text = [](const std::string& v) { api::Value value; value.set_stringvalue(v); return value; };
  // Where two sources of seats disagree, the expected number tells which was used: the long 4 wins
  // over the 2 of code 2032, while the text "4" is passed over for the 3 of code 2033. In the last
  // case round one's place 2 stands although round two says 1.
  const Case cases[] = {
      {"players as a long", {{{"p:3", integer(1)}, {"players", longer(4)}, {"mode", integer(2032)}}}, 3, 4},
      {"players as text is no number: the tracker code's seats", {{{"p:1", integer(1)}, {"players", text("4")}, {"mode", integer(2033)}}}, 1, 3},
      {"the tracker code as a long", {{{"p:1", integer(1)}, {"mode", longer(2034)}}}, 1, 4},
      {"a place that is no number", {{{"p:x", integer(1)}, {"players", integer(2)}}}, 0, 2},
      {"a place key alone", {{{"p:", integer(1)}, {"players", integer(2)}}}, 0, 2},
      {"the first round's place holds", {{{"p:2", integer(1)}, {"players", integer(4)}}, {{"p:1", integer(1)}}}, 2, 4},
  };
  for (const Case& c : cases) {
    api::EndMatchRequest request;
    for (const auto& round : c.rounds) {
      auto& stats = *request.add_roundstats()->mutable_stats();
      for (const auto& [key, value] : round) stats[key] = value;
    }
    const BoardGameRules::End end = BoardGameRules::ReadEnd(request);
    EXPECT_EQ(end.place, c.place) << c.name;
    EXPECT_EQ(end.seats, c.seats) << c.name;
  }
}

TEST(BoardGameRules, AStartTakesItsBetFromTheGoldAndAWalletShortOfItIsRefused) {
  struct Case {
    const char* betId;
    std::optional<int64_t> gold;  // none: no gold in the wallet
    api::ErrorCode code;
    // Gold left after the start; -1 when the wallet has no gold entry, which a start that costs
    // nothing or is refused must not add.
    int64_t left;
  };
  // An empty id, ludo-bet0 and ludo-betx cost nothing and leave the wallet as it is. Holding
  // exactly the bet is enough: 50 for ludo-bet50 leaves 0, while 49 is refused and stays 49.
  const Case cases[] = {
      {"", 10, api::SUCCESS, 10},          {"ludo-bet0", std::nullopt, api::SUCCESS, -1},
      {"ludo-betx", 0, api::SUCCESS, 0},   {"ludo-bet1", 1, api::SUCCESS, 0},
      {"ludo-bet50", 49, api::PLAYER_CHARGEWALLET_INSUFFICIENT_CURRENCY, 49},
      {"ludo-bet50", 50, api::SUCCESS, 0}, {"ludo-bet1", std::nullopt, api::PLAYER_CHARGEWALLET_INSUFFICIENT_CURRENCY, -1},
  };
  for (const Case& c : cases) {
    api::PlayerGame record;
    if (c.gold) (*record.mutable_wallet())["gold"] = *c.gold;
    EXPECT_EQ(BoardGameRules::ChargeEntry(c.betId, record), c.code) << c.betId << " from " << c.gold.value_or(-1);
    const auto gold = record.wallet().find("gold");
    EXPECT_EQ(gold == record.wallet().end() ? -1 : gold->second, c.left) << c.betId << " from " << c.gold.value_or(-1);
  }
}

// Each player of an online match reports its own end; the table they share gives each place
// once, whatever each claims. Steps run in order: a start ("") or an end with its claim.
TEST(BoardTables, EachPlaceOfAMatchGoesToOneOfItsPlayersWhateverTheyClaim) {
  struct Step {
    std::string match, player;
    std::string claim;         // "" starts the match; else its end's "p:" key
    int32_t seats = 2;
    // A null pointer leaves "_participants_" out of the request, while "" sends an empty list; the
    // two are judged differently.
    const char* participants = nullptr;  // the end's list, as the phone sends it; none: off line
    int32_t place = 0;         // the place paid
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // A claim that is taken moves on to the next free place, never back. At the table of four ann
  // gets 1, bob's 1 becomes 2, cy's 2 becomes 3 and dan's 1 becomes 4. When two claim second at 2
  // seats, the later would move to 3, past the seats, and gets 0 though first is free.
  const Case cases[] = {
      {"both claim the win: the first end takes it, the second the next place",
       {{"m1", "ann", ""}, {"m2", "bob", ""}, {"m1", "ann", "p:1", 2, "ann,bob", 1}, {"m2", "bob", "p:1", 2, "bob,ann", 2}}},
      {"agreeing ends keep their claims",
       {{"m1", "ann", ""}, {"m2", "bob", ""}, {"m2", "bob", "p:2", 2, "ann,bob", 2}, {"m1", "ann", "p:1", 2, "ann,bob", 1}}},
      {"two of two claim second: the later is past the seats and gets none",
       {{"m1", "ann", ""}, {"m2", "bob", ""}, {"m1", "ann", "p:2", 2, "ann,bob", 2}, {"m2", "bob", "p:2", 2, "ann,bob", 0}}},
      {"four claims at a table of four take the free places after them",
       {{"m1", "ann", ""}, {"m2", "bob", ""}, {"m3", "cy", ""}, {"m4", "dan", ""},
        {"m1", "ann", "p:1", 4, "ann,bob,cy,dan", 1}, {"m2", "bob", "p:1", 4, "ann,bob,cy,dan", 2},
        {"m3", "cy", "p:2", 4, "ann,bob,cy,dan", 3}, {"m4", "dan", "p:1", 4, "ann,bob,cy,dan", 4}}},
      {"a player who left the room is still at its table by the others' lists",
       {{"m1", "ann", ""}, {"m2", "bob", ""}, {"m1", "ann", "p:1", 2, "ann", 1}, {"m2", "bob", "p:1", 2, "bob,ann", 2}}},
      {"an empty list is the player's own, and a list that leaves the player out still holds it",
       {{"m1", "ann", ""}, {"m2", "bob", ""}, {"m1", "ann", "p:1", 2, "", 1}, {"m2", "bob", "p:1", 2, "ann", 2}}},
      {"a table whose other end never came takes no end of a later match",
       {{"m1", "ann", ""}, {"m2", "bob", ""}, {"m1", "ann", "p:2", 2, "ann,bob", 2},
        {"m3", "ann", ""}, {"m4", "bob", ""}, {"m4", "bob", "p:1", 2, "ann,bob", 1}, {"m3", "ann", "p:1", 2, "ann,bob", 2}}},
      {"tables of other players and a second match of the same two are apart",
       {{"m1", "ann", ""}, {"m2", "bob", ""}, {"m5", "cy", ""}, {"m1", "ann", "p:1", 2, "ann,bob", 1},
        {"m5", "cy", "p:1", 2, "cy,dan", 1}, {"m2", "bob", "p:2", 2, "ann,bob", 2},
        {"m3", "ann", ""}, {"m4", "bob", ""}, {"m3", "ann", "p:1", 2, "ann,bob", 1}, {"m4", "bob", "p:1", 2, "ann,bob", 2}}},
      {"a match ended again keeps its place",
       {{"m1", "ann", ""}, {"m2", "bob", ""}, {"m1", "ann", "p:1", 2, "ann,bob", 1}, {"m2", "bob", "p:1", 2, "ann,bob", 2},
        {"m2", "bob", "p:1", 2, "ann,bob", 2}}},
      {"a third end at a table of two is past its seats",
       {{"m1", "ann", ""}, {"m2", "bob", ""}, {"m3", "cy", ""}, {"m1", "ann", "p:1", 2, "ann,bob", 1},
        {"m2", "bob", "p:1", 2, "ann,bob", 2}, {"m3", "cy", "p:1", 2, "ann,bob,cy", 0}}},
      {"an end without a place gets none, after another without one too",
       {{"m1", "ann", ""}, {"m2", "bob", ""}, {"m1", "ann", "p:0", 2, "ann,bob", 0}, {"m2", "bob", "p:0", 2, "ann,bob", 0}}},
      {"off line every claim stands",
       {{"m1", "ann", ""}, {"m2", "bob", ""}, {"m1", "ann", "p:1", 2, nullptr, 1}, {"m2", "bob", "p:1", 2, nullptr, 1}}},
  };
  for (const Case& c : cases) {
    BoardTables tables;
    std::map<std::string, int64_t> started;
    // One clock for starts and ends, so their order can tell matches apart. Where the other end
    // never came, m1 ends at tick 3 and m4 starts at tick 5: m4 cannot belong to the table m1
    // opened, so bob gets a new one and keeps place 1.
    int64_t tick = 0;
    for (const Step& step : c.steps) {
      if (step.claim.empty()) {
        started[step.match] = ++tick;
        continue;
      }
      api::EndMatchRequest request = EndAt(step.claim, step.seats, 2000 + step.seats);
      if (step.participants) (*request.mutable_roundstats(0)->mutable_stats())["_participants_"].set_stringvalue(step.participants);
      // Place is told when the match started and when it ended; started.at throws for an end whose
      // case has no start for it.
      EXPECT_EQ(tables.Place(step.match, started.at(step.match), ++tick, step.player, BoardGameRules::ReadEnd(request)), step.place)
          << c.name << ": " << step.player << "'s " << step.claim;
    }
  }
}

TEST(BoardTables, TheOldestTableGoesWhenTheTablesAreFull) {
  BoardTables tables;
  int64_t tick = 0;
  auto end = [](const std::string& claim, const std::string& participants) {
    api::EndMatchRequest request = EndAt(claim, 2, 2002);
    (*request.mutable_roundstats(0)->mutable_stats())["_participants_"].set_stringvalue(participants);
    return BoardGameRules::ReadEnd(request);
  };
  // Each match here is given 0 as its start, before all the ends, so time never keeps an end from
  // an open table; only the players do.
  EXPECT_EQ(tables.Place("first", 0, ++tick, "ann", end("p:1", "ann,bob")), 1);
  // Adds kMostTables - 1 tables of one player each, with no player in common, so none joins
  // another and the limit is just reached.
  for (size_t k = 1; k < BoardTables::kMostTables; ++k)
    tables.Place("m" + std::to_string(k), 0, ++tick, "p" + std::to_string(k), end("p:1", "p" + std::to_string(k)));
  // Bob joins ann's table instead of opening one, so the count stays at the limit.
  EXPECT_EQ(tables.Place("kept", 0, ++tick, "bob", end("p:1", "ann,bob")), 2) << "the first table is still kept";
  // This table is one too many and pushes out the oldest, ann's, although bob's end has only just
  // used it.
  tables.Place("one more", 0, ++tick, "cy", end("p:1", "cy"));
  // The list names ann, so were her table still there, dan would find both its seats taken and get
  // 0; a new table gives him the place he claims.
  EXPECT_EQ(tables.Place("gone", 0, ++tick, "dan", end("p:1", "ann,dan")), 1) << "the first table went: dan sits alone";
}

}  // namespace
}  // namespace devserver
