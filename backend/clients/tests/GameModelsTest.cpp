// Tournament, leaderboard, round and calendar models, read and edited through the wire
// messages they wrap.
#include <gtest/gtest.h>

#include "backend/clients/models/MatchStats.h"
#include "backend/clients/models/ModelEnvironment.h"
#include "backend/clients/models/QBCalendarRewardStatus.h"
#include "backend/clients/models/QBEndMatchRequest.h"
#include "backend/clients/models/QBLeaderboardEntry.h"
#include "backend/clients/models/QBPlayerProfile.h"
#include "backend/clients/models/QBProtoPlayerGame.h"
#include "backend/clients/models/QBTournamentEntry.h"
#include "engine/Clock.h"

namespace quenbrook::core::models {
namespace {

// Wire messages and plain models are read and edited through their model classes, and the tests
// compare what the model reports with what the message holds. The fixture puts a manual clock and
// a model environment in place before a test body runs and takes both away afterwards. Models
// reach the local player, the current profile and the match-start hook through that environment,
// so a test steers them by changing fixture members rather than by passing arguments. Several
// tests hold on to the raw message beside its wrapper, because that is how they tell a shared
// message from a copy.
class GameModels : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setClock(&clock);
    // The lambdas read localId and current when they are called, so a test can change either one
    // after SetUp and the next model call sees the new value.
    env.LocalPlayerId = [this] { return localId; };
    env.CurrentPlayer = [this] { return current; };
    // Installed by address: the match record test adds MatchStart to env after this line has run,
    // and the hook still takes effect.
    setModelEnvironment(&env);
  }
  void TearDown() override {
    // Both globals point at members of this fixture, which gtest destroys after TearDown. Clearing
    // them here keeps a dangling pointer from reaching the next test.
    setModelEnvironment(nullptr);
    engine::setClock(nullptr);
  }

  // The display name on the wire differs from the names the tests expect. A model that took it
  // from the row would answer "shown-p-me" where "Me" is wanted.
  static std::shared_ptr<api::LeaderboardEntry> row(const std::string& playerId, int position) {
    auto entry = std::make_shared<api::LeaderboardEntry>();
    entry->mutable_player()->mutable_playerforgame()->set_playerid(playerId);
    entry->mutable_player()->set_displayname("shown-" + playerId);
    entry->set_position(position);
    return entry;
  }

  // The message times are set in whole seconds while the clock counts milliseconds. The division
  // drops the remainder, so 1999 ms gives 1.
  int64_t now() const { return clock.utcMillis() / 1000; }

  engine::ManualClock clock;
  ModelEnvironment env;
  // The tests tell three states apart: an id, an empty id and no id at all.
  std::optional<std::string> localId = "p-me";
  std::shared_ptr<QBPlayerProfile> current;
};

// The comparison is strict: with now at 1000, a time of 1000 is not yet past and 999 is. HasEnded
// goes with the end time and IsInCoolDown with the grace time.
TEST_F(GameModels, ATournamentHasEndedAndIsInCoolDownOnlyOnceItsTimesArePast) {
  struct Case {
    const char* name;
    int64_t at;  // seconds after now; 0 in the message itself below means "no time set"
    bool absent;
    bool past;
  };
  for (const Case& c : {Case{"no time at all reads as 1970", 0, true, true},
                        Case{"a time ahead", 30, false, false},
                        Case{"the very instant", 0, false, false},
                        Case{"a second ago", -1, false, true}}) {
    auto message = std::make_shared<api::TournamentEntry>();
    // Skipped for the first case, so both fields keep the protobuf default of 0. That differs from
    // the "very instant" case, which stores the current time.
    if (!c.absent) {
      message->set_endtime(now() + c.at);
      message->set_gracetime(now() + c.at);
    }
    QBProtoTournamentEntry entry(message);
    EXPECT_EQ(entry.HasEnded(), c.past) << c.name;
    EXPECT_EQ(entry.IsInCoolDown(), c.past) << c.name;
  }
}

TEST_F(GameModels, ATournamentsViewsShareItsMessageButItsTiersRewardsAreCopiedAtEveryRead) {
  auto message = std::make_shared<api::TournamentEntry>();
  message->set_id("daily");
  (*message->mutable_properties())["round"].set_intvalue(3);
  api::LeaderboardReward* tier = message->add_rewards();
  tier->set_startingposition(1);
  tier->set_endingposition(3);
  tier->add_rewards()->set_itemid("gem");
  message->set_dataasjson(R"({"a":1})");
  QBProtoTournamentEntry entry(message);

  // any_cast needs the exact type and throws on another one, so this also checks that an int value
  // comes out as int32_t.
  EXPECT_EQ(std::any_cast<int32_t>(entry.properties().at("round")->valueObject()), 3);
  entry.properties().at("round")->valueObject(int32_t{4});
  EXPECT_EQ(message->properties().at("round").intvalue(), 4) << "a property value is the message's own";

  EXPECT_EQ(&entry.rewards(), &entry.rewards()) << "the tier list is built once";
  auto& first = *entry.rewards().at(0);
  first.endingPosition(5);
  EXPECT_EQ(message->rewards(0).endingposition(), 5);
  auto once = first.rewards();
  once.clear();
  EXPECT_EQ(first.rewards().size(), 1u) << "a tier's rewards are a fresh copy";

  // Read back through a second wrapper, since the first could also answer from a value of its own.
  entry.isJoined(true);
  QBProtoTournamentEntry sameMessage(message);
  EXPECT_TRUE(sameMessage.isJoined()) << "scalars go straight to the message";
  entry.dataAsJson("{}");
  EXPECT_EQ(entry.dataAsJson(), R"({"a":1})") << "a written text never reaches the message";
  // An unset description reads as an object with empty text, not as null. Creating the submessage
  // on read would make has_description true and change what is sent.
  EXPECT_TRUE(entry.description()->text().empty());
  EXPECT_FALSE(message->has_description()) << "reading adds nothing to what is sent";
}

TEST_F(GameModels, ARowIsNamedByItsRecordAndOnlyTheLocalPlayersOwnRowHasNames) {
  current = QBPlayerProfile::GetPlayerProfile("p-me", "me_1", "Me", Gender::Female);
  QBProtoLeaderboardEntry mine(row("p-me", 2));
  QBProtoLeaderboardEntry theirs(row("p-other", 1));
  // This message has no player at all, so the row has no record and its id falls back to an empty
  // string.
  QBProtoLeaderboardEntry nobody(std::make_shared<api::LeaderboardEntry>());

  EXPECT_TRUE(mine.IsMe());
  EXPECT_EQ(mine.DisplayName(), "Me");
  EXPECT_EQ(mine.UserName(), "me_1");
  EXPECT_FALSE(theirs.IsMe());
  EXPECT_EQ(theirs.DisplayName(), "") << "not the row's to show";
  EXPECT_EQ(theirs.PlayerId(), "p-other");
  EXPECT_EQ(nobody.Game(), nullptr);
  EXPECT_EQ(nobody.PlayerId(), "");
  EXPECT_FALSE(nobody.IsMe());
  localId = "";
  EXPECT_TRUE(nobody.IsMe()) << "an empty stored id matches a row without a record";
  // With no stored id there is nothing to compare, so even the row with the empty id stops
  // matching.
  localId.reset();
  EXPECT_FALSE(nobody.IsMe());

  // Rows are equal by player: positions 2 and 9 differ, the id does not. The temporary shared_ptr
  // lives until the end of the full expression, long enough for Equals.
  EXPECT_TRUE(QBLeaderboardEntryComparer().Equals(mine, *std::make_shared<QBProtoLeaderboardEntry>(row("p-me", 9))));
  EXPECT_FALSE(QBLeaderboardEntryComparer().Equals(mine, theirs));
}

TEST_F(GameModels, ARowsScoreIsItsInt32ScorePropertyAndCannotBeWritten) {
  struct Case {
    const char* name;
    std::function<void(api::Value&)> set;
    int32_t score;
  };
  for (const Case& c : {Case{"an int32", [](api::Value& v) { v.set_intvalue(120); }, 120},
                        Case{"a 64-bit one that fits", [](api::Value& v) { v.set_longvalue(7); }, 7},
                        Case{"a text", [](api::Value& v) { v.set_stringvalue("120"); }, 0},
                        Case{"no property", nullptr, 0}}) {
    auto message = row("p-1", 1);
    // Indexing a protobuf map inserts the key. The case without a property has a null function and
    // must skip this line, or it would test an empty value instead of a missing one.
    if (c.set) c.set((*message->mutable_properties())[QBProtoLeaderboardEntry::ScoreKey]);
    QBProtoLeaderboardEntry entry(message);
    // The write is expected to have no effect; 999 would show up in the check below if it were
    // stored.
    entry.Score(999);
    EXPECT_EQ(entry.Score(), c.score) << c.name;
  }
  // The plain model takes its score as an argument and has no property map, so a lookup by name
  // gives null instead of failing.
  auto plain = QBLeaderboardEntry::GetLeaderboardEntry(QBPlayerGame::GetPlayerGame("g", "p-2", {}, {}), 2, 20);
  EXPECT_EQ(plain->Position(), 2);
  EXPECT_EQ(plain->Score(), 20);
  EXPECT_EQ(plain->PlayerId(), "p-2");
  EXPECT_FALSE(plain->Properties());
  EXPECT_EQ(plain->GetPropertyValue("sc"), nullptr);
}

TEST_F(GameModels, ARowTakesOnlyAWireRecordAndThenSharesItsMessage) {
  auto message = row("p-1", 1);
  QBProtoLeaderboardEntry entry(message);
  EXPECT_FALSE(entry.Game(QBPlayerGame::GetPlayerGame("g", "p-2", {}, {})));
  EXPECT_FALSE(entry.Game(nullptr));
  EXPECT_EQ(entry.PlayerId(), "p-1") << "a refused record changes nothing";

  auto record = std::make_shared<QBProtoPlayerGame>(std::make_shared<api::PlayerGame>());
  record->playerId("p-3");
  ASSERT_TRUE(entry.Game(record));
  EXPECT_EQ(message->player().playerforgame().playerid(), "p-3");
  // Edited after the record was attached, so a copy made at that moment would miss the 5.
  record->UpdateWalletValue("gold", 5);
  EXPECT_EQ(message->player().playerforgame().wallet().at("gold"), 5) << "the record and the row share the message";
  EXPECT_EQ(entry.PicUrl(), "");
  message->mutable_player()->set_avatarurl("https://pics/p-3.png");
  EXPECT_EQ(entry.PicUrl(), "https://pics/p-3.png");
}

TEST_F(GameModels, ARoundsValuesAreTheMessagesOwnAndKeepTheKindOfTheirLastValue) {
  QBProtoRoundStats round("r1");
  round.AddStat("score", int32_t{10});
  // The same name again replaces both value and kind: the int 10 becomes the text "ten".
  round.AddStat("score", std::string("ten"));
  round.AddStat("odd", uint16_t{3});  // does not travel
  // An unsupported type still leaves an entry under its name, with no kind set. A later supported
  // value fills that entry, as "late" shows with true.
  round.AddStat("odd", uint16_t{4});
  round.AddStat("late", uint16_t{1});
  round.AddStat("late", true);
  const api::RoundStats& sent = *round.GetProtoObject();
  EXPECT_EQ(sent.roundid(), "r1");
  EXPECT_EQ(sent.stats().at("score").stringvalue(), "ten");
  EXPECT_EQ(sent.stats().at("odd").value_case(), api::Value::VALUE_NOT_SET);
  EXPECT_TRUE(sent.stats().at("late").boolvalue());

  EXPECT_EQ(&round.stats(), &round.stats());
  // The map is built once, yet a write through it reaches the message and changes the kind from
  // text to 64-bit integer.
  round.stats().at("score")->valueObject(int64_t{12});
  EXPECT_EQ(sent.stats().at("score").longvalue(), 12) << "a value changed through the map is in the message";

  auto message = std::make_shared<api::RoundStats>();
  (*message->mutable_stats())["won"].set_boolvalue(false);
  QBProtoRoundStats wrapped(message);
  wrapped.stats().at("won")->valueObject(true);
  EXPECT_TRUE(message->stats().at("won").boolvalue()) << "a given message is wrapped, not copied";
}

TEST_F(GameModels, AnEndRequestKeepsOneRoundPerIdAndNoneUntilItHasAList) {
  QBEndMatchRequest plain;
  plain.AddRoundStat("r1", {{"score", int32_t{1}}});
  EXPECT_FALSE(plain.roundStats()) << "no list, nothing added";

  QBProtoEndMatchRequest request(std::make_shared<api::EndMatchRequest>());
  request.AddRoundStat("r1", {{"score", int32_t{1}}, {"won", true}});
  // Only the score is given this time. Values merge key by key into the round already held, so
  // score goes from 1 to 5 while won stays true from the first call.
  request.AddRoundStat("r1", {{"score", int32_t{5}}});
  request.AddRoundStat("r2", {{"score", int32_t{2}}});
  ASSERT_EQ(request.roundStats()->size(), 2u);
  auto& first = *request.roundStats()->at(0);
  EXPECT_EQ(std::any_cast<int32_t>(first.stats().at("score")->valueObject()), 5) << "later values win";
  EXPECT_TRUE(std::any_cast<bool>(first.stats().at("won")->valueObject()));
}

TEST_F(GameModels, ACalendarSlotWithoutAWireSlotIsNothingToClaimAndItsDataConvertsOncePerCopy) {
  QBCalendarRewardStatus none;
  EXPECT_FALSE(none.Token());
  EXPECT_FALSE(none.Claimed());
  EXPECT_FALSE(none.IsAvailable());
  // The largest int64 stands for "not at a known time", so a caller comparing times sees a slot
  // that is out of reach rather than one open since 1970.
  EXPECT_EQ(none.AvailableFrom(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(none.TimeRemaining(), std::numeric_limits<int64_t>::max());
  EXPECT_FALSE(none.Rewards());
  EXPECT_FALSE(none.Data());

  auto wire = std::make_shared<api::CalendarRewardStatus>();
  wire->add_rewards()->set_itemid("gold");
  (*wire->mutable_data())["title"].set_stringvalue("Day 1");
  QBCalendarRewardStatus day(wire);
  // Copied before Data is first read, so there is no converted map to share yet and both objects
  // convert for themselves.
  QBCalendarRewardStatus copyBefore = day;
  auto rewards = *day.Rewards();
  rewards.clear();
  EXPECT_EQ(day.Rewards()->size(), 1u) << "a new list at every read";
  const QBValueMap* first = &*day.Data();
  EXPECT_EQ(&*day.Data(), first) << "converted once";
  // This compares the value pointers, not their contents; the next check shows that the text is
  // the same.
  EXPECT_NE(copyBefore.Data()->at("title"), day.Data()->at("title")) << "a copy converts on its own";
  EXPECT_EQ(std::any_cast<std::string>(copyBefore.Data()->at("title")->valueObject()), "Day 1");
}

TEST_F(GameModels, AMatchRecordReportsItsStartUnlessItIsATutorial) {
  std::vector<std::string> reported;
  // The hook refers to the local list, so it must not run after this body ends. The list is
  // declared before the match records and therefore outlives them.
  env.MatchStart = [&](const std::string& matchId, const std::string& gameId, const std::string& mode,
                       const MatchStats::Details& details) {
    reported.push_back(matchId + "/" + gameId + "/" + mode + "/" + std::to_string(details.size()));
  };
  MatchStats tutorial("m-0", "pennyvault", "bot", {}, true);
  MatchStats match("m-1", "pennyvault", "bot", {{{"round", int32_t{1}}}}, false);
  // Checked before anything is done with the match, so the report must come from construction. The
  // final 1 is the number of details.
  EXPECT_EQ(reported, (std::vector<std::string>{"m-1/pennyvault/bot/1"}));
  match.ChangeScore(10);
  // Changes are added to the score, negative ones included: 0 + 10 - 3 = 7.
  match.ChangeScore(-3);
  EXPECT_EQ(match.Score, 7);
  EXPECT_FALSE(match.HasEnded());
  match.EndMatch();
  EXPECT_TRUE(match.HasEnded());
}

}  // namespace
}  // namespace quenbrook::core::models
