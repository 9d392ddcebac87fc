// The quiz's mirror of the game room: the full and the change-driven reads of the room's
// variables, the order their state change comes in, the background mark, the running rule and
// the admin's writes. The rooms are the stand-in's where a write must reach it, else rooms set
// by the test as a push would leave them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/tests/connector_support.h"

namespace jollivo::bekora {
namespace {

using sdk::zoneroom::Payload;
using S = SFSGameState;

class RoomMirror : public testing::ConnectorWorld {
 protected:
  void SetUp() override {
    ConnectorWorld::SetUp();
    engine.step(0);
    gameRoom = std::make_shared<sdk::zoneroom::Room>();
    gameRoom->name = "QR-1";
    gameRoom->isGame = true;
    states.Add(RoomDataManager::OnGameStateChanged, [this](S state) {
      seen.push_back(std::to_string(int(state)) + " q=" + room->pCurrentQuestion + " r=" + std::to_string(room->pRoundNumber));
    });
    varsUpdated.Add(RoomDataManager::OnRoomVarUpdated, [this](const std::vector<std::string>& names) {
      seen.push_back("vars " + std::to_string(names.size()));
    });
  }
  void TearDown() override {
    states.Remove();
    varsUpdated.Remove();
    ConnectorWorld::TearDown();
  }
  // The server's update: the variables written, then the change-driven read of their names.
  void Change(Payload variables) {
    for (size_t i = 0; i < variables.size(); ++i) gameRoom->variables.put(variables.keys()[i], variables.valueAt(i));
    room->UpdateRoomVariables(gameRoom, variables.keys());
  }

  sdk::zoneroom::RoomPtr gameRoom;
  common::HubSubscription<S> states;
  common::HubSubscription<const std::vector<std::string>&> varsUpdated;
  std::vector<std::string> seen;
};

TEST_F(RoomMirror, AChangeAppliesTheStateLastAndAFullReadFirst) {
  Change(Payload().putInt("GS", 105).putUtfString("CQUES", "Is a bat a bird?").putInt("RNDX", 2));
  EXPECT_EQ(seen, (std::vector<std::string>{"105 q=Is a bat a bird? r=2", "vars 3"}));
  seen.clear();
  auto joined = std::make_shared<sdk::zoneroom::Room>(*gameRoom);
  joined->variables.putInt("GS", 106).putUtfString("CQUES", "Can ostriches fly?").putInt("RNDX", 3);
  room->GetRoomVariables(joined);
  EXPECT_EQ(seen, std::vector<std::string>{"106 q=Is a bat a bird? r=2"}) << "the full read tells the state first";
  EXPECT_EQ(room->pCurrentQuestion, "Can ostriches fly?");
  EXPECT_EQ(room->pCurrentRoom, joined);
}

TEST_F(RoomMirror, TheSameStateRaisesOnlyTheVariablesEventAndTheBackgroundMarkDropsTheStateButNotTheRest) {
  Change(Payload().putInt("GS", 104));
  seen.clear();
  Change(Payload().putInt("GS", 104));
  EXPECT_EQ(seen, std::vector<std::string>{"vars 1"});
  seen.clear();
  room->mOnlineTimeBeforeLeft = 1'704'067'200'000;
  Change(Payload().putInt("GS", 105).putUtfString("CQUES", "Are koalas bears?"));
  EXPECT_EQ(seen, std::vector<std::string>{"vars 2"});
  EXPECT_EQ(room->pGameState, S::ROUND_START);
  EXPECT_EQ(room->pCurrentQuestion, "Are koalas bears?");
}

TEST_F(RoomMirror, TheOverlayHidesOnAQuestionsStartAndKeepsItsStateOnARoundStartAQuestionsEndAndARoundsEndMark) {
  for (auto [state, hidden] : std::vector<std::pair<S, bool>>{
           {S::ROUND_START, false}, {S::QUESTION_START, true}, {S::QUESTION_END, false}, {S::MARK_ROUND_END, false}}) {
    room->pIsOverlayShown = true;
    Change(Payload().putInt("GS", int32_t(state)));
    EXPECT_EQ(room->pIsOverlayShown, !hidden) << int(state);
  }
}

TEST_F(RoomMirror, TheRunningRuleAndTheTwoStateSets) {
  engine::Handle<Game> game = engine::GameObject::create("Game")->addComponent<Game>();
  room->pCurrentRoom = gameRoom;
  struct Case {
    S state;
    RoundMode mode;
    bool running;
  };
  for (const Case& c : std::vector<Case>{{S::ROUND_END, RoundMode::PlayOnline, false},
                                         {S::ROUND_END, RoundMode::PlayWithFriends, true},
                                         {S::NONE, RoundMode::PlayWithFriends, false},
                                         {S::GAME_END, RoundMode::PlayWithFriends, false},
                                         {S::GAME_ABANDONED, RoundMode::PlayOnline, false},
                                         {S::WAITING_FOR_MIN_PLAYERS, RoundMode::PlayOnline, true},
                                         {S::GAME_START, RoundMode::PlayWithFriends, true},
                                         {S::WAITING, RoundMode::PlayOnline, true}}) {
    game->pCurrentRoundMode = c.mode;
    room->CheckForGameRunning(c.state, true);
    EXPECT_EQ(room->pIsMMOGameRunning, c.running) << int(c.state) << " in mode " << int(c.mode);
  }
  auto lobby = std::make_shared<sdk::zoneroom::Room>();
  lobby->name = MMOConnector::DEFAULT_ROOM_NAME;
  room->pCurrentRoom = lobby;
  room->CheckForGameRunning(S::QUESTION_START, true);
  EXPECT_FALSE(room->pIsMMOGameRunning) << "no game runs in the lobby room";
  EXPECT_TRUE(RoomDataManager::IsInLobby(S::WAITING));
  EXPECT_FALSE(RoomDataManager::IsInLobby(S::ROUND_START));
  EXPECT_FALSE(RoomDataManager::IsInRunningGameState(S::MARK_ROUND_START));
  EXPECT_TRUE(RoomDataManager::IsInRunningGameState(S::MARK_ROUND_END));
  engine::destroy(game->gameObject());
}

TEST_F(RoomMirror, StayTimesAreSecondsOfTheKeysSentAndTheReplayFlagIsNoneUntilSent) {
  gameRoom->variables.putObject("TTIMES", RoomDataManager::SetTransitionTime());
  room->ResetSFSVariables(false);
  EXPECT_FALSE(room->pIsReplayToLobby);
  room->GetRoomVariables(gameRoom);
  EXPECT_FLOAT_EQ(room->pTransitionTime.at(S::QUESTION_END), 3.0f);
  EXPECT_FLOAT_EQ(room->pTransitionTime.at(S::ROUND_DECK_SELECTION), 15.0f);
  EXPECT_FALSE(room->pTransitionTime.contains(S::GAME_END)) << "a key not sent stays absent";
  EXPECT_EQ(room->pTransitionTime.size(), 13u);
  EXPECT_FALSE(room->pIsReplayToLobby);
  Change(Payload().putBool("RLOBBY", false));
  ASSERT_TRUE(room->pIsReplayToLobby);
  EXPECT_FALSE(*room->pIsReplayToLobby);
}

TEST_F(RoomMirror, OnlyTheAdminWritesAndItsStartTellsTheStateAtOnce) {
  SignIn();
  room->pCurrentRoom = gameRoom;
  const size_t before = Received("setRoomVariables").size();
  room->pDeckAdmin = "someone else";
  room->StartGame();
  room->SetMinPlayers(1);
  room->ChangeCurrentDeck("Animals");
  EXPECT_TRUE(seen.empty());
  room->pDeckAdmin = me;
  room->StartGame();
  EXPECT_EQ(seen, std::vector<std::string>{"102 q= r=0"});
  ASSERT_TRUE(AwaitReceived("setRoomVariables", before + 1));
  const std::vector<devserver::WireEntry> writes = Received("setRoomVariables");
  ASSERT_EQ(writes.size(), before + 1) << "the other player's writes sent nothing";
  const Payload* vars = writes.back().params.getObject("vars");
  ASSERT_TRUE(vars);
  EXPECT_EQ(vars->getInt("GS"), 102);
}

}  // namespace
}  // namespace jollivo::bekora
