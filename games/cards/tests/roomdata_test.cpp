// The quick-play mirror over rooms whose variables a test writes as the server would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/Engine.h"
#include "framework/tests/AppFolders.h"
#include "games/cards/quickplay/QPRoomData.h"

namespace jollivo::cards {
namespace {

using sdk::zoneroom::Payload;
using State = QPConstants::GameState;

// The text is derived from the id, so "q1" reads "text q1" and a test can tell which card it got.
Payload Card(const std::string& id) { return Payload().putUtfString("id", id).putUtfString("txt", "text " + id); }
std::vector<Payload> Cards(const std::vector<std::string>& ids) {
  std::vector<Payload> cards;
  for (const std::string& id : ids) cards.push_back(Card(id));
  return cards;
}

// Each test writes room variables through Publish and reads the mirror back. The listeners log
// events in order into `seen`, and the state listener also copies what the mirror holds at that
// moment, which is how the tests prove that players and turn are applied before the state is told.
// The profile id is global, so the destructor resets it for the next test.
class RoomMirror : public ::testing::Test {
 protected:
  RoomMirror() {
    quenbrook::PlayerProfile::SetId("me");
    mirror.OnStateChanged.add([this](State state) {
      seen.push_back("state " + std::string(QPConstants::NameOf(state)));
      turnAtState = mirror.pTurnData.pTurnNo;
      usersAtState = mirror.pUsersInfo.size();
    });
    mirror.OnUserListChanged.add([this] { seen.push_back("users"); });
  }
  ~RoomMirror() override { quenbrook::PlayerProfile::ResetForTests(); }

  // The room's variables set, then the names told changed.
  void Publish(Payload changed) {
    // Only the keys written in this call are told changed; variables from earlier calls stay in
    // the room without being named again.
    std::vector<std::string> names = changed.keys();
    room->variables.merge(changed);
    mirror.UpdateRoomData(room, names);
  }
  // A card new to the hand is written with a star, as in "c4*". The player must be listed, since
  // the record is used without a check.
  std::vector<std::string> Hand(const std::string& id) const {
    std::vector<std::string> hand;
    for (const QPCardInfo& card : mirror.UserInfo(id)->pGameData->pAnswerCards)
      hand.push_back(card.pId + (card.pNew ? "*" : ""));
    return hand;
  }

  engine::Engine engine{engine::Engine::Mode::Test};
  vintor::testing::AppFolders folders;  // the local player's id is the device store's
  std::shared_ptr<sdk::zoneroom::Room> room = std::make_shared<sdk::zoneroom::Room>();
  QPRoomData mirror;
  std::vector<std::string> seen;
  // No published turn is -1, so this value means the state listener has not run.
  int32_t turnAtState = -1;
  size_t usersAtState = 0;
};

TEST_F(RoomMirror, ANotificationIsAppliedPlayersFirstAndTheStateLast) {
  Payload all;
  // Named in the order least convenient to the rule.
  all.putInt("STT", 3)
      .putObject("GDATA", Payload().putInt("tno", 2).putObject("ques", Card("q1")))
      .putObject("CFG", Payload().putInt("tt", 5))
      .putUtfString("GID", "g1")
      .putObject("me_VAR", Payload().putInt("sc", 10).putObjectArray("acs", Cards({"c1"})))
      .putObject("me_FIX", Payload().putUtfString("dn", "Ann").putObject("av", Payload().putUtfString("charId", "7")))
      .putObject("b_VAR", Payload().putInt("sc", 5))
      .putUtfStringArray("AUSRS", {"b", "me"});
  Publish(all);
  // "STT" was written first, yet the user list is told first. State 3 is ShowQuestion.
  EXPECT_EQ(seen, (std::vector<std::string>{"users", "state ShowQuestion"}));
  EXPECT_EQ(turnAtState, 2);
  EXPECT_EQ(usersAtState, 2u);
  EXPECT_EQ(mirror.pAllUsers, (std::vector<std::string>{"b", "me"}));
  // The records follow the order of "AUSRS", not that of the variables.
  EXPECT_EQ(mirror.pUsersInfo[0].first, "b");
  EXPECT_EQ(mirror.pGameId, "g1");
  EXPECT_EQ(mirror.pGameConfigData.pTotalTurns, 5);
  EXPECT_EQ(mirror.pTurnData.pQuestion->pText, "text q1");
  // Kept for the next step, which checks that the same record is updated in place and not
  // replaced.
  auto mine = mirror.UserInfo("me");
  EXPECT_TRUE(mine->pGameData->pIsMe);
  EXPECT_FALSE(mirror.UserInfo("b")->pGameData->pIsMe);
  EXPECT_EQ(mine->pProfileData->pDisplayName, "Ann");
  EXPECT_EQ(mine->pProfileData->pAvatarParts, (std::vector<std::pair<std::string, std::string>>{{"charId", "7"}}));

  // The same state again raises nothing; a key left out keeps its value; a player who leaves
  // "AUSRS" loses the record while the others keep theirs.
  seen.clear();
  // Only the rank is sent for "me", so the score must still be 10 afterwards.
  Publish(Payload().putInt("STT", 3).putObject("me_VAR", Payload().putInt("rk", 1)).putUtfStringArray("AUSRS", {"me"}));
  EXPECT_EQ(seen, std::vector<std::string>{"users"});
  EXPECT_EQ(mirror.UserInfo("me"), mine);
  EXPECT_EQ(mine->pGameData->pScore, 10);
  EXPECT_EQ(mine->pGameData->pRank, 1);
  EXPECT_FALSE(mirror.UserInfo("b"));

  // An empty list changes nothing; a variable of someone not listed is not read.
  seen.clear();
  Publish(Payload().putUtfStringArray("AUSRS", {}).putObject("x_VAR", Payload().putInt("sc", 1)));
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(mirror.pAllUsers, std::vector<std::string>{"me"});
  EXPECT_FALSE(mirror.UserInfo("x"));
  // Neither an empty list of names nor a null room raises an event.
  mirror.UpdateRoomData(room, {});
  mirror.UpdateRoomData(nullptr, {"STT"});
  EXPECT_TRUE(seen.empty());
}

TEST_F(RoomMirror, AfterAResetTheSameStateIsToldAgainAndAnUnknownOneReadsNone) {
  Publish(Payload().putInt("STT", 6).putUtfString("GID", "g1"));
  mirror.Reset();
  EXPECT_EQ(mirror.pGameState, State::None);
  EXPECT_TRUE(mirror.pGameId.empty());
  // Still the one entry from the publish: Reset clears the state to None without telling the
  // listener.
  EXPECT_EQ(seen, std::vector<std::string>{"state GameEnd"});
  // The state before the reset was also 6. It is told again because the mirror now compares it
  // with None.
  Publish(Payload().putInt("STT", 6));
  // 9 matches no known state and reads None; that differs from GameEnd, so it is told as a change.
  Publish(Payload().putInt("STT", 9));
  EXPECT_EQ(seen, (std::vector<std::string>{"state GameEnd", "state GameEnd", "state None"}));
  EXPECT_EQ(mirror.pGameState, State::None);
}

TEST_F(RoomMirror, AHandIsKeptReversedAndMarksOnlyCardsNewToIt) {
  Publish(Payload().putUtfStringArray("AUSRS", {"me"}).putObject("me_VAR", Payload().putObjectArray("acs", Cards({"c1", "c2", "c3"}))));
  // The first hand carries no stars, although every card in it is new: there is no earlier hand to
  // compare with.
  EXPECT_EQ(Hand("me"), (std::vector<std::string>{"c3", "c2", "c1"}));
  Publish(Payload().putObject("me_VAR", Payload().putObjectArray("acs", Cards({"c2", "c4", "c3"}))));
  // c2, c4, c3 is reversed to c3, c4, c2. Only c4 was not in the hand before, and c1 is gone
  // because the list replaces the hand.
  EXPECT_EQ(Hand("me"), (std::vector<std::string>{"c3", "c4*", "c2"}));
}

TEST_F(RoomMirror, StateTimesComeInSecondsAndAnEmptyPickIsNoPick) {
  // "tds" maps a state's number to milliseconds: 1 is Lobby, so 15000 reads as 15 s, and 3 is
  // ShowQuestion, so 30500 reads as 30.5 s. A state without an entry reads 0.
  Publish(Payload().putObject("CFG", Payload().putObject("tds", Payload().putInt("1", 15000).putInt("3", 30500))));
  EXPECT_FLOAT_EQ(mirror.pGameConfigData.GetTimeForState(State::Lobby), 15.0f);
  EXPECT_FLOAT_EQ(mirror.pGameConfigData.GetTimeForState(State::ShowQuestion), 30.5f);
  EXPECT_EQ(mirror.pGameConfigData.GetTimeForState(State::ShowAnswers), 0.0f);
  // A later "tds" replaces only what it names.
  Publish(Payload().putObject("CFG", Payload().putObject("tds", Payload().putInt("4", 2000))));
  EXPECT_FLOAT_EQ(mirror.pGameConfigData.GetTimeForState(State::Lobby), 15.0f);
  EXPECT_FLOAT_EQ(mirror.pGameConfigData.GetTimeForState(State::ShowAnswers), 2.0f);

  Publish(Payload().putUtfStringArray("AUSRS", {"me"}).putObject("me_VAR", Payload().putUtfString("pai", "c1")));
  // Held across the later publishes, which therefore have to change this same object for the
  // checks to see them.
  auto game = mirror.UserInfo("me")->pGameData;
  EXPECT_TRUE(game->HasPlayed());
  EXPECT_FALSE(game->HasVoted());
  // A record without "pai" keeps the card; the server's "" at a new question clears it.
  Publish(Payload().putObject("me_VAR", Payload().putInt("sc", 1)));
  EXPECT_TRUE(game->HasPlayed());
  // A key sent with an empty string is a value and overwrites the pick, unlike a key left out.
  Publish(Payload().putObject("me_VAR", Payload().putUtfString("pai", "").putUtfString("vai", "")));
  EXPECT_FALSE(game->HasPlayed());
  EXPECT_FALSE(game->HasVoted());
}

}  // namespace
}  // namespace jollivo::cards
