// The quiz's mirror of the game room: the full and the change-driven reads of the room's
// variables, the order their state change comes in, the background mark, the running rule and
// the admin's writes. The rooms are the stand-in's where a write must reach it, else rooms set
// by the test as a push would leave them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/tests/connector_support.h"

namespace jollivo::bekora {
namespace {

using sdk::zoneroom::Payload;
using S = SFSGameState;

// Writes each event into seen as a line, in the order raised, so one comparison with an expected
// list checks which events came, how often and in what order.
class RoomMirror : public testing::ConnectorWorld {
 protected:
  void SetUp() override {
    ConnectorWorld::SetUp();
    // Steps once before the handlers below are added, so nothing this step raises gets into seen.
    engine.step(0);
    // Not made the current room here: a test that needs that sets pCurrentRoom itself, while
    // Change passes this room along.
    gameRoom = std::make_shared<sdk::zoneroom::Room>();
    gameRoom->name = "QR-1";
    gameRoom->isGame = true;
    // The question and round are read from the mirror while the event is being raised, so each
    // line shows whether they were already written when the state was told.
    states.Add(RoomDataManager::OnGameStateChanged, [this](S state) {
      seen.push_back(std::to_string(int(state)) + " q=" + room->pCurrentQuestion + " r=" + std::to_string(room->pRoundNumber));
    });
    // Only the number of names is kept: an update of GS, CQUES and RNDX gives "vars 3".
    varsUpdated.Add(RoomDataManager::OnRoomVarUpdated, [this](const std::vector<std::string>& names) {
      seen.push_back("vars " + std::to_string(names.size()));
    });
  }
  void TearDown() override {
    // Both handlers capture this and read the mirror, so they come off before the base class tears
    // its world down.
    states.Remove();
    varsUpdated.Remove();
    ConnectorWorld::TearDown();
  }
  // The server's update: the variables written, then the change-driven read of their names.
  void Change(Payload variables) {
    // Keys that are not in the update keep their earlier value, so several calls in one test build
    // up the room's variables.
    for (size_t i = 0; i < variables.size(); ++i) gameRoom->variables.put(variables.keys()[i], variables.valueAt(i));
    // Only names are passed on, so the values must already be in the room when this runs.
    room->UpdateRoomVariables(gameRoom, variables.keys());
  }

  sdk::zoneroom::RoomPtr gameRoom;
  common::HubSubscription<S> states;
  common::HubSubscription<const std::vector<std::string>&> varsUpdated;
  std::vector<std::string> seen;
};

TEST_F(RoomMirror, AChangeAppliesTheStateLastAndAFullReadFirst) {
  // GS stands first in the update, yet the line expected below already has the new question and
  // round: the order of the keys sent does not decide when the state is applied.
  Change(Payload().putInt("GS", 105).putUtfString("CQUES", "Is a bat a bird?").putInt("RNDX", 2));
  EXPECT_EQ(seen, (std::vector<std::string>{"105 q=Is a bat a bird? r=2", "vars 3"}));
  seen.clear();
  // A separate room object, so the pointer check at the end can tell that the mirror took over the
  // room it was just given.
  auto joined = std::make_shared<sdk::zoneroom::Room>(*gameRoom);
  joined->variables.putInt("GS", 106).putUtfString("CQUES", "Can ostriches fly?").putInt("RNDX", 3);
  room->GetRoomVariables(joined);
  // Round 3 and the new question were in the room, but the state handler still saw round 2 and the
  // old question. There is no "vars" line either, as the full read does not raise that event.
  EXPECT_EQ(seen, std::vector<std::string>{"106 q=Is a bat a bird? r=2"}) << "the full read tells the state first";
  EXPECT_EQ(room->pCurrentQuestion, "Can ostriches fly?");
  EXPECT_EQ(room->pCurrentRoom, joined);
}

TEST_F(RoomMirror, TheSameStateRaisesOnlyTheVariablesEventAndTheBackgroundMarkDropsTheStateButNotTheRest) {
  Change(Payload().putInt("GS", 104));
  seen.clear();
  // The state is already 104, so no state line comes, but the variables event still counts the
  // name.
  Change(Payload().putInt("GS", 104));
  EXPECT_EQ(seen, std::vector<std::string>{"vars 1"});
  seen.clear();
  // While this mark is set, the GS of 105 below is dropped and the state stays at ROUND_START from
  // the 104 before. The question is still stored, and GS still counts among the two names told.
  room->mOnlineTimeBeforeLeft = 1'704'067'200'000;
  Change(Payload().putInt("GS", 105).putUtfString("CQUES", "Are koalas bears?"));
  EXPECT_EQ(seen, std::vector<std::string>{"vars 2"});
  EXPECT_EQ(room->pGameState, S::ROUND_START);
  EXPECT_EQ(room->pCurrentQuestion, "Are koalas bears?");
}

TEST_F(RoomMirror, TheOverlayHidesOnAQuestionsStartAndKeepsItsStateOnARoundStartAQuestionsEndAndARoundsEndMark) {
  // Each state differs from the one before it, because a repeated state would raise no change and
  // leave the overlay as it was.
  for (auto [state, hidden] : std::vector<std::pair<S, bool>>{
           {S::ROUND_START, false}, {S::QUESTION_START, true}, {S::QUESTION_END, false}, {S::MARK_ROUND_END, false}}) {
    // Shown again on every turn, since the QUESTION_START turn leaves it hidden and the turns
    // after it must start from shown.
    room->pIsOverlayShown = true;
    Change(Payload().putInt("GS", int32_t(state)));
    EXPECT_EQ(room->pIsOverlayShown, !hidden) << int(state);
  }
}

TEST_F(RoomMirror, TheRunningRuleAndTheTwoStateSets) {
  // The room is not handed this Game, so it has to find it in the scene, and the mode set on it
  // reaches the running rule that way. It is destroyed at the end so that it does not stay in the
  // scene.
  engine::Handle<Game> game = engine::GameObject::create("Game")->addComponent<Game>();
  room->pCurrentRoom = gameRoom;
  struct Case {
    S state;
    RoundMode mode;
    bool running;
  };
  // ROUND_END appears twice because it alone turns on the mode here: not running for PlayOnline,
  // running for PlayWithFriends. NONE and GAME_END stop the game even in a friends' room.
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
  // The last case left the flag at true, so the false expected after this shows that the call
  // cleared it. The room's name is what marks it as the lobby.
  auto lobby = std::make_shared<sdk::zoneroom::Room>();
  lobby->name = MMOConnector::DEFAULT_ROOM_NAME;
  room->pCurrentRoom = lobby;
  room->CheckForGameRunning(S::QUESTION_START, true);
  EXPECT_FALSE(room->pIsMMOGameRunning) << "no game runs in the lobby room";
  EXPECT_TRUE(RoomDataManager::IsInLobby(S::WAITING));
  EXPECT_FALSE(RoomDataManager::IsInLobby(S::ROUND_START));
  // The two marks are not alike: the one at the round's start is outside the running states, the
  // one at its end inside.
  EXPECT_FALSE(RoomDataManager::IsInRunningGameState(S::MARK_ROUND_START));
  EXPECT_TRUE(RoomDataManager::IsInRunningGameState(S::MARK_ROUND_END));
  engine::destroy(game->gameObject());
}

TEST_F(RoomMirror, StayTimesAreSecondsOfTheKeysSentAndTheReplayFlagIsNoneUntilSent) {
  // Put straight into the room without an update, so that only the full read below can bring the
  // times in.
  gameRoom->variables.putObject("TTIMES", RoomDataManager::SetTransitionTime());
  room->ResetSFSVariables(false);
  EXPECT_FALSE(room->pIsReplayToLobby);
  room->GetRoomVariables(gameRoom);
  EXPECT_FLOAT_EQ(room->pTransitionTime.at(S::QUESTION_END), 3.0f);
  EXPECT_FLOAT_EQ(room->pTransitionTime.at(S::ROUND_DECK_SELECTION), 15.0f);
  EXPECT_FALSE(room->pTransitionTime.contains(S::GAME_END)) << "a key not sent stays absent";
  EXPECT_EQ(room->pTransitionTime.size(), 13u);
  // The full read met no RLOBBY and left the flag empty, which is not the same as false.
  EXPECT_FALSE(room->pIsReplayToLobby);
  Change(Payload().putBool("RLOBBY", false));
  // The flag is optional: after a false is sent it holds a value and that value is false. Code
  // that tests only whether it is set would take this for a yes.
  ASSERT_TRUE(room->pIsReplayToLobby);
  EXPECT_FALSE(*room->pIsReplayToLobby);
}

TEST_F(RoomMirror, ThePlaceholderRoomNamesTheAdminByTheFlagAndSetsOnlyItsSixStayTimes) {
  for (bool isAdmin : {true, false}) {
    // QUESTION_END is not among the six states written and must keep its 3, while ROUND_END is
    // among them and must go from 7 to 100. The map then has seven entries.
    room->pTransitionTime = {{S::QUESTION_END, 3.0f}, {S::ROUND_END, 7.0f}};
    room->SetTempDefaultRoom(isAdmin);
    EXPECT_EQ(room->pDeckAdmin, isAdmin ? me : "qwerty");
    EXPECT_EQ(room->pCurrentdDeckName, "Default Deck");
    EXPECT_EQ(room->pDeckPrompt, "This prompt is for demo purpose only");
    ASSERT_TRUE(room->pCreatedRoomInfo);
    EXPECT_EQ(room->pCreatedRoomInfo->Code, "1234");
    EXPECT_FLOAT_EQ(room->pCreatedRoomInfo->TotalTime, 1000);
    EXPECT_FLOAT_EQ(room->pCreatedRoomInfo->ElapsedTime, 0);
    const std::map<S, float> expected = {{S::QUESTION_END, 3.0f},        {S::MARK_ROUND_START, 100},  {S::MARK_ROUND_END, 100},
                                         {S::ROUND_END, 100},            {S::ROUND_SCORES, 100},      {S::ROUND_DECK_SELECTION, 100},
                                         {S::LAST_ROUND_SCORES, 5}};
    EXPECT_EQ(room->pTransitionTime, expected) << "another state's time stays";
  }
}

TEST_F(RoomMirror, OnlyTheAdminWritesAndItsStartTellsTheStateAtOnce) {
  SignIn();
  room->pCurrentRoom = gameRoom;
  // Counted after signing in, so that only writes made from here on matter.
  const size_t before = Received("setRoomVariables").size();
  // With another player as admin, the three calls must neither raise a state here nor send
  // anything. The second half is checked only at the count further down.
  room->pDeckAdmin = "someone else";
  room->StartGame();
  room->SetMinPlayers(1);
  room->ChangeCurrentDeck("Animals");
  EXPECT_TRUE(seen.empty());
  room->pDeckAdmin = me;
  room->StartGame();
  // Checked before waiting for the server, so the state 102 can only come from StartGame itself.
  // The question is empty and the round 0, as neither has been set.
  EXPECT_EQ(seen, std::vector<std::string>{"102 q= r=0"});
  ASSERT_TRUE(AwaitReceived("setRoomVariables", before + 1));
  const std::vector<devserver::WireEntry> writes = Received("setRoomVariables");
  // The refused calls came before the admin's, so a write from any of them would push the count
  // above one more than before.
  ASSERT_EQ(writes.size(), before + 1) << "the other player's writes sent nothing";
  const Payload* vars = writes.back().params.getObject("vars");
  ASSERT_TRUE(vars);
  EXPECT_EQ(vars->getInt("GS"), 102);
}

TEST_F(RoomMirror, ScreensAreTheFirstEntryOfTheModeOrOfEveryModeAndWaitEntriesApart) {
  engine::Handle<engine::GameObject> holder = engine::GameObject::create("Screens");
  engine::Handle<GenericScreen> any = holder->addComponent<GenericScreen>(), friends = holder->addComponent<GenericScreen>();
  // The order matters, as the first entry that fits wins: with the RoundMode::None entry in front,
  // a friends' ROUND_END would get the general screen. None in an entry stands for every mode.
  room->_GameStateScreenMap = {{{S::ROUND_END}, friends, RoundMode::PlayWithFriends},
                               {{S::ROUND_END, S::ROUND_SCORES}, any, RoundMode::None}};
  // MARK_ROUND_START is only in this list, so the ordinary lookup must find nothing for it and the
  // wait lookup must find the screen.
  room->_JoiningBackWaitScreens = {{{S::MARK_ROUND_START}, any, RoundMode::None}};
  EXPECT_EQ(room->GetScreenByState(S::ROUND_END, RoundMode::PlayWithFriends), friends);
  EXPECT_EQ(room->GetScreenByState(S::ROUND_END, RoundMode::PlayOnline), any);
  EXPECT_EQ(room->GetScreenByState(S::ROUND_SCORES, RoundMode::PlayWithFriends), any);
  EXPECT_FALSE(room->GetScreenByState(S::MARK_ROUND_START, RoundMode::PlayOnline));
  EXPECT_EQ(room->GetWaitScreenByState(S::MARK_ROUND_START, RoundMode::PlayOnline), any);
  engine::destroy(holder);
}

TEST_F(RoomMirror, BackInTheGameARoundThatBeganOrEndedMeanwhileIsCaughtUpOn) {
  engine::Handle<Game> game = engine::GameObject::create("Game")->addComponent<Game>();
  engine.step(0);
  std::vector<std::string> told;
  common::HubSubscription<const std::vector<UserDataPtr>&> initialised;
  common::HubSubscription<> started;
  common::HubSubscription<bool, int> roundStarted;
  common::HubSubscription<bool> roundEnded;
  // The four handlers write into one list, so the order between different events is checked as
  // well as their number.
  initialised.Add(BKActionManager::Game::OnMMOGameInitialized, [&](const std::vector<UserDataPtr>&) { told.push_back("initialised"); });
  started.Add(BKActionManager::Game::OnGameStarted, [&] { told.push_back("started"); });
  roundStarted.Add(BKActionManager::Game::OnRoundStarted, [&](bool solo, int round) {
    told.push_back("round " + std::to_string(round) + (solo ? " solo" : ""));
  });
  roundEnded.Add(BKActionManager::Game::OnRoundEnd, [&](bool alive) { told.push_back(alive ? "ended alive" : "ended"); });
  room->pRoundNumber = 2;
  struct Case {
    S last, now;
    std::vector<std::string> told;
  };
  // What counts is whether the two states lie on different sides of a round's start or end.
  // MARK_ROUND_START to QUESTION_START crosses the start and tells all three opening events.
  // QUESTION_SCORES to ROUND_END crosses the end. The other two pairs cross neither and tell
  // nothing.
  for (const Case& c : std::vector<Case>{{S::MARK_ROUND_START, S::QUESTION_START, {"initialised", "started", "round 2"}},
                                         {S::QUESTION_START, S::QUESTION_END, {}},
                                         {S::QUESTION_SCORES, S::ROUND_END, {"ended"}},
                                         {S::ROUND_SCORES, S::ROUND_DECK_SELECTION, {}}}) {
    told.clear();
    // Stands for the state the player last saw, and the argument of the next call for the one
    // found on return.
    room->mLastGameState = c.last;
    room->CheckChangeStatePrerequisite(c.now);
    EXPECT_EQ(told, c.told) << int(c.last) << " to " << int(c.now);
  }
  // With the game already at Start, the catch-up leaves out the started event but still tells the
  // users and the round.
  game->CurrentGameState = GameState::Start;
  told.clear();
  room->MarkRoundStart();
  EXPECT_EQ(told, (std::vector<std::string>{"initialised", "round 2"})) << "a game under way is not started again";
  engine::destroy(game->gameObject());
}

TEST_F(RoomMirror, HighlightsAreAFriendsRoomsOnlyOneEachInOrderWithOrWithoutAQuestion) {
  engine::Handle<Game> game = engine::GameObject::create("Game")->addComponent<Game>();
  room->pCurrentRoom = gameRoom;
  game->pCurrentRoundMode = RoundMode::PlayOnline;
  // No list at all in an online round, whereas a friends' room without GHIGHS gives an empty one.
  // A caller has to test the pointer before looking at the size.
  EXPECT_FALSE(room->GetGameHighlights());
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  ASSERT_TRUE(room->GetGameHighlights());
  EXPECT_TRUE(room->GetGameHighlights()->empty()) << "no GHIGHS";
  Payload asked;
  asked.putUtfString("id", "a4").putUtfString("question", "Is a bat a bird?").putUtfString("trivia", "t");
  // The answer is in lower case on purpose: the option must still be marked as the right one.
  // Difficulty 2 has to come out as HARD.
  asked.putInt("difficulty", 2).putUtfString("answer", "quib");
  Payload first, second;
  first.putInt("hlType", 3).putObject("forQuestion", asked).putUtfStringArray("forPlayers", {"p1", "p2"});
  first.putUtfStringArray("hlPlayers", {"p2"}).putUtfString("forDeck", "Animals").putUtfString("hlTitle", "Sharp");
  // No forQuestion here, so the second highlight must be kept with its question left empty, and
  // not dropped.
  second.putInt("hlType", 1).putUtfString("hlMessage", "All alive");
  gameRoom->variables.putObjectArray("GHIGHS", {first, second});
  const std::vector<GameHighlight>* highlights = room->GetGameHighlights();
  ASSERT_TRUE(highlights);
  // Stops the test on a wrong count, as the lines below index both entries.
  ASSERT_EQ(highlights->size(), 2u);
  const GameHighlight& a = (*highlights)[0];
  EXPECT_EQ(a.Type, 3);
  ASSERT_TRUE(a.Question);
  EXPECT_EQ(a.Question->Text, "Is a bat a bird?");
  EXPECT_EQ(a.Question->Level, QuestionLevel::HARD);
  ASSERT_EQ(a.Question->Options.size(), 2u);
  EXPECT_TRUE(a.Question->Options[1].IsAnswer) << "the answer's case is not read";
  EXPECT_EQ(a.ForPlayers, (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(a.HighlightPlayers, std::vector<std::string>{"p2"});
  EXPECT_EQ(a.DeckName + "/" + a.Title, "Animals/Sharp");
  EXPECT_FALSE((*highlights)[1].Question);
  EXPECT_EQ((*highlights)[1].Message, "All alive");
  // One more read of the same two entries: a list that was added to instead of rebuilt would now
  // be longer than 2.
  EXPECT_EQ(room->GetGameHighlights()->size(), 2u) << "read afresh, not appended to";
  engine::destroy(game->gameObject());
}

}  // namespace
}  // namespace jollivo::bekora
