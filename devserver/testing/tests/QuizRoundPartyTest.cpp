// An online quiz round on the shipped jollivo, two players and the game server's bot in a
// strangers' room, paced by the server: every question goes through its 114, 105, 106 and
// 107. The player on the wrong side of the first is out (ISDEAD), sees the round end with the
// next question's start and taps on to the daily leaderboard; the other, dropped while a
// question runs and taken back, finds the question's answer bars again. Each ends the hosted
// game with the server's verdict, "Won" for rank 1 and "Lost" for the one out, and leaves the
// room.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "devserver/quiz/QuizGame.h"
#include "devserver/testing/CallPanelSteps.h"
#include "devserver/testing/Commands.h"
#include "devserver/testing/Party.h"
#include "devserver/testing/tests/QuizPartySteps.h"
#include "engine/tests/foundation_support.h"

namespace devserver::testing {
namespace {

// What the game server sent the room's players: each state it entered (GS) once, in order,
// and the right side of the question last opened (CANSWER).
struct RoomSeen {
  std::vector<int> states;
  std::string answer;
};
RoomSeen Seen(Party& party) {
  RoomSeen seen;
  for (const WireEntry& entry : party.zoneRoom().wireLog()) {
    const sdk::zoneroom::Payload* vars = entry.received || entry.action != "roomVariablesUpdate" ? nullptr : entry.params.getObject("vars");
    if (!vars) continue;
    if (std::optional<std::string> answer = vars->getUtfString("CANSWER")) seen.answer = *answer;
    // Each player gets its copy of a change: one state entered reads once.
    if (std::optional<int32_t> state = vars->getInt("GS"); state && (seen.states.empty() || seen.states.back() != *state))
      seen.states.push_back(*state);
  }
  return seen;
}

int Count(const std::vector<int>& states, int state) { return static_cast<int>(std::count(states.begin(), states.end(), state)); }

TEST(QuizRoundParty, EachQuestionRunsTheServersStatesTheOneOutTapsOnToTheLeaderboardAndADropResumedFindsItsBars) {
  engine::testing::TempFolder shots;
  Party party(72, {.players = 2,
                   .args = [&shots](int index) {
                     return std::vector<std::string>{"--register-guest", index == 0 ? "Ann" : "Ben", "--capture", shots.path.string()};
                   },
                   .content = true});
  const std::vector<std::string> ids = OpenQuizAsGuests(party, "PlayOnline", {"Ann", "Ben"});
  AppProcess &ann = party.player(0), &ben = party.player(1);
  auto logged = [](AppProcess& app, const std::string& line) { return app.log().find(line) != std::string::npos; };
  auto visible = [&](int index, const std::string& path) { return Visible(party.player(index), path); };
  auto bars = [&](int index) {
    int shown = 0;
    for (int bar = 0; bar < 8; ++bar) shown += visible(index, "BKR_Main/Screens/InGame/HUD/Timer/Bar" + std::to_string(bar));
    return shown;
  };
  auto tap = [&](int index, bool yes) {
    party.act(index, std::string(R"({"cmd":"tap","path":"BKR_Main/Screens/InGame/HUD/Play/)") + (yes ? "Yes" : "No") + R"("})");
  };
  // The round's loading screen: my runner over the online mode's colours while the room starts.
  ASSERT_TRUE(party.runUntil([&] { return logged(ann, "Quiz screen RoundLoading"); }, 3000));
  party.stepAll(40);
  EXPECT_TRUE(visible(0, "BKR_Main/Screens/RoundLoading/Avatar/LoadingCharacter/Figure"));
  ann.command(R"({"cmd":"capture","name":"quiz round loading"})");
  for (const std::string& low : ann.unreadable()) ADD_FAILURE() << "on the round's loading screen: " << low;
  {
    const std::vector<std::string> dump = DumpOf(ann);
    const std::optional<DrawnItem> call = DrawnAt(dump, kCallButton), banner = DrawnAt(dump, "BKR_Main/Screens/RoundLoading/Header");
    ASSERT_TRUE(call && banner);
    EXPECT_FALSE(banner->overlaps(*call)) << "the call button lies over the \"Get ready\" banner";
  }
  ASSERT_TRUE(party.runUntil([&] { return logged(ann, "Quiz screen InGame") && logged(ben, "Quiz screen InGame"); }, 3000));

  int resumedBars = -1;
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(party.runUntil([&] { return Count(Seen(party).states, 105) == n && logged(ann, "Quiz question " + std::to_string(n) + " shown"); }, 1800));
    const bool yes = Seen(party).answer == "YEVO";
    tap(0, yes);
    if (n == 1) tap(1, !yes);
    if (n == 1) {
      // The question board, its title and its text lie clear of the call button over the round.
      party.stepAll(30);
      const std::vector<std::string> dump = DumpOf(ann);
      const std::optional<DrawnItem> call = DrawnAt(dump, kCallButton);
      ASSERT_TRUE(call) << "the call button over the round";
      for (const char* part : {"Plate/Picture", "Title", "Text"}) {
        const std::optional<DrawnItem> drawn = DrawnAt(dump, std::string("BKR_Main/Screens/InGame/Board/") + part);
        ASSERT_TRUE(drawn) << part;
        EXPECT_FALSE(drawn->overlaps(*call)) << "the call button lies over the question board's " << part;
      }
    }
    if (n == 2) {
      party.stepAll(30);
      ASSERT_TRUE(party.zoneRoom().dropClient(devserver::quiz::QuizGame::kZone, ids[0], true));
      ASSERT_TRUE(party.runUntil([&] { return logged(ann, "Quiz in-round screen back in the room"); }, 600));
      party.stepAll(2);
      if (Seen(party).states.back() == 105) resumedBars = bars(0);
      tap(0, yes);
    }
  }
  EXPECT_GT(resumedBars, 0) << "back into the running question, its bars show what is left";
  EXPECT_LT(resumedBars, 8) << "not a fresh count";

  // Ben, out after the first question, sees the round end and leaves it for the leaderboard.
  ASSERT_TRUE(party.runUntil([&] { return visible(1, "BKR_Main/Screens/RoundEnd/TapToContinue"); }, 1800));
  EXPECT_FALSE(logged(ben, "Quiz question 2 shown")) << "the round end comes with the next question's start";
  party.act(1, R"({"cmd":"tap","path":"BKR_Main/Screens/RoundEnd/TapToContinue"})");
  EXPECT_TRUE(party.runUntil([&] { return logged(ben, "Quiz screen Leaderboard"); }, 600));
  ASSERT_TRUE(party.runUntil([&] { return logged(ann, "Quiz left: ") && logged(ben, "Quiz left: "); }, 3000));
  EXPECT_TRUE(logged(ann, "Quiz left: Won, GameEnded"));
  EXPECT_TRUE(logged(ben, "Quiz left: Lost, GameEnded"));

  const std::vector<int> states = Seen(party).states;
  ASSERT_GE(Count(states, 105), 3);
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i] != 105) continue;
    SCOPED_TRACE(i);
    ASSERT_GE(i, 1u);
    ASSERT_LT(i + 2, states.size());
    EXPECT_EQ(states[i - 1], 114);
    EXPECT_EQ(states[i + 1], 106);
    EXPECT_EQ(states[i + 2], 107);
  }
  // The server's last word on each player.
  bool annOut = true, benOut = false;
  int annRank = 0, benRank = 0;
  for (const WireEntry& entry : party.zoneRoom().wireLog()) {
    const sdk::zoneroom::Payload* vars = entry.received || entry.action != "roomVariablesUpdate" ? nullptr : entry.params.getObject("vars");
    const sdk::zoneroom::Payload* users = vars ? vars->getObject("USER_DATA") : nullptr;
    for (auto [id, out, rank] : {std::tie(ids[0], annOut, annRank), std::tie(ids[1], benOut, benRank)})
      if (const sdk::zoneroom::Payload* seat = users ? users->getObject(id) : nullptr) {
        out = seat->getBool("ISDEAD").value_or(false);
        rank = seat->getInt("CRANK").value_or(0);
      }
  }
  EXPECT_FALSE(annOut);
  EXPECT_EQ(annRank, 1);
  EXPECT_TRUE(benOut);
  EXPECT_GT(benRank, 1);
  auto leaves = [&] {
    int sent = 0;
    for (const WireEntry& entry : party.zoneRoom().wireLog())
      sent += entry.received && entry.action == "extension" && entry.params.getUtfString("cmd") == "LEAVE_GAME";
    return sent;
  };
  EXPECT_TRUE(party.runUntil([&] { return leaves() == 2; }, 300)) << "each round end leaves the room";
  for (AppProcess* app : {&ann, &ben})
    for (const char* fault : {"GAMEALERT", "no screen \"", "has no ", "no picture \""})
      EXPECT_FALSE(logged(*app, fault)) << fault;
}

}  // namespace
}  // namespace devserver::testing
