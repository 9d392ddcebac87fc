// The runner roster in the scene, headless on virtual time: the fields it makes and places,
// the player's taps, the room's users and game states, the bots' moves, reveals and revives,
// the onboarding script and the kill check.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/round/InGameScreen.h"
#include "games/quiz/tests/runner_support.h"

namespace jollivo::bekora {
namespace {

using testing::kFrame;

// Stands in for the profile side: a refresh of all players is only noted, with its sendEvent flag,
// so tests can tell that one was asked for and how. The rest of ProfileManager runs as it is.
class ProfileDouble : public ProfileManager {
 public:
  void UpdateAllPlayerContent(bool sendEvent) override { refreshes.push_back(sendEvent); }
  std::vector<bool> refreshes;
};

// A gpos of nullopt is a user for whom no place code has come, which is a different case from a
// code that cannot be read.
UserDataPtr User(const std::string& id, std::optional<std::string> gpos, bool me = false) {
  auto user = std::make_shared<UserData>();
  user->ID = id;
  user->ProfileData = testing::Profile("Name of " + id, id);
  user->pIsMe = me;
  user->pGridPosition = std::move(gpos);
  return user;
}

// Puts the profile double into the runner world and hooks the roster up to it. Tests then drive
// the roster by raising the same events the room, the profiles and the timers raise, and read the
// result off the runners.
class RosterTest : public testing::RunnerWorld {
 protected:
  RosterTest() {
    profiles = engine::GameObject::create("Profiles")->addComponent<ProfileDouble>();
    // Set before the handlers are added, so that they go onto this double's events.
    roster->_ProfileManager = profiles;
    roster->AddProfileHandlers();
    // Kept in a field and given to the roster only by roomRound, so solo rounds record no toasts
    // through it.
    toasts = [this](GameCharacter& runner, const std::string& msg) { toasted.push_back(runner.pUserData->ID + " " + msg); };
  }
  // A room round as the room side starts one: the users' runners made, placed by their codes.
  void roomRound(const std::vector<UserDataPtr>& users, RoundMode mode = RoundMode::PlayOnline) {
    game->pIsSinglePlayer = false;
    game->pCurrentRoundMode = mode;
    // The users are in the map before the first event, as a handler may look them up there.
    for (const UserDataPtr& user : users) profiles->UserDataMap[user->ID] = user;
    Hub::Game::OnGameCreated.raise(false);
    // The users come with this event, between the creation and the start: the runners are made
    // from them and have to exist when the game starts.
    Hub::Game::OnMMOGameInitialized.raise(users);
    Hub::Game::OnGameStarted.raise();
    // Given last, so toasts from setting the round up are not recorded and a test sees only those
    // it causes.
    roster->OnCharacterUpdateToast = toasts;
  }
  Runner of(const std::string& userId) const {
    // Runners without user data are passed over. An empty handle comes back when nobody matches,
    // which the tests use to show that a runner has left the roster.
    for (const Runner& r : roster->_GameCharacters)
      if (r->pUserData && r->pUserData->ID == userId) return r;
    return {};
  }
  // Call it before the question can end. The return value is the count at that moment, and later
  // endings go to overCount and, if given, to lines: question 1 with over false and won true
  // becomes "1 won".
  int questionOvers(std::vector<std::string>* lines = nullptr) {
    overs.Add(Hub::Game::QuestionOver, [this, lines](int n, bool over, bool won) {
      ++overCount;
      if (lines) lines->push_back(std::to_string(n) + (over ? " over" : "") + (won ? " won" : ""));
    });
    return overCount;
  }

  engine::Handle<ProfileDouble> profiles;
  std::function<void(GameCharacter&, const std::string&)> toasts;
  std::vector<std::string> toasted;
  common::HubSubscription<int, bool, bool> overs;
  int overCount = 0;
};

TEST_F(RosterTest, AQuickPlayFieldIsTenRunnersWithThePlayerAtPlaceZeroToEightAndTheBotsNamedInOrder) {
  std::set<int> places;
  // Thirty seeds, so that both ends of the range turn up: the checks after the loop want the
  // lowest place seen to be 0 and the highest 8. The last place, 9, must not occur.
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    // Seeded before the round is made, because the player's place is drawn while the field is
    // built.
    engine::Random::seed(seed);
    soloRound();
    ASSERT_EQ(roster->_GameCharacters.size(), 10u);
    int place = -1, bot = 0;
    for (int i = 0; i < 10; ++i) {
      const Runner& r = roster->_GameCharacters[static_cast<std::size_t>(i)];
      if (r == roster->pMyPlayer) {
        place = i;
        EXPECT_EQ(r->gameObject().name(), "MyAvatar");
        EXPECT_EQ(r->playerId, "me");
      } else {
        // The number counts bots, not places: with the player at place 3, Avatar_2 stands at place
        // 2 and Avatar_3 at place 4.
        EXPECT_EQ(r->gameObject().name(), "Avatar_" + std::to_string(bot++));
      }
    }
    places.insert(place);
  }
  EXPECT_EQ(*places.begin(), 0);
  EXPECT_EQ(*places.rbegin(), 8);
}

TEST_F(RosterTest, StartDelaysGrowByAFifthOfASecondAndOnboardingSidesAlternateFromTheRight) {
  soloRound();
  // The delay goes by the place in the list, counted from one: 0.2 seconds for the first runner
  // and 2.0 for the tenth.
  for (std::size_t i = 0; i < roster->_GameCharacters.size(); ++i)
    EXPECT_NEAR(roster->_GameCharacters[i]->moveDelay, (i + 1) * 0.2, 1e-5);

  game->pCurrentRoundMode = RoundMode::OnBoarding;
  Hub::Game::OnGameCreated.raise(true);
  std::vector<vintor::JsonObjectPtr> onboardingBots;
  for (int i = 0; i < 3; ++i) onboardingBots.push_back(vintor::ParseJson(R"({"charId":"runner_girl"})").object());
  // The onboarding runners are made between the created and the started event. Three bots and the
  // player give the four sides compared below.
  roster->InitOnboardinglayers(1, {}, onboardingBots);
  Hub::Game::OnGameStarted.raise();
  std::vector<MoveDirection> sides;
  for (const Runner& r : roster->_GameCharacters) sides.push_back(r->CellDir);
  EXPECT_EQ(sides, (std::vector<MoveDirection>{MoveDirection::Right, MoveDirection::Left, MoveDirection::Right,
                                               MoveDirection::Left}));
  EXPECT_FALSE(roster->_GameCharacters[1]->isMale) << "an onboarding bot wears its own parts";
}

TEST_F(RosterTest, ATapOnAFullSideRebuildsItFromWhereTheRunnersStand) {
  soloRound();
  Runner mine = roster->pMyPlayer;
  // Puts the player on the right first, so that the tap to the left is a real change of side.
  roster->SetTargetForCharacter(*mine, items->GetUnUsedCell(MoveDirection::Right), 0, MoveDirection::Right);
  // Each call takes the cell it returns, so the loop ends once the left side has none to give. The
  // cells are taken without any runner standing on them, which is why rebuilding from the runners
  // finds room again.
  while (items->GetUnUsedCell(MoveDirection::Left)) {
  }
  Hub::Controls::OnButtonTap.raise(0, true);
  EXPECT_EQ(mine->CellDir, MoveDirection::Left);
  ASSERT_TRUE(mine->CurrentGridCell);
  // The rebuilt side must still respect the bots: the player's new cell may not be one that a bot
  // holds.
  for (const Runner& r : bots()) EXPECT_NE(r->CurrentGridCell, mine->CurrentGridCell);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(logged.lines.empty()) << logged.lines.front();
  Hub::Controls::OnButtonTap.raise(0, true);  // the side it stands on: nothing
  EXPECT_EQ(mine->CellDir, MoveDirection::Left);
}

TEST_F(RosterTest, ARoomRunnerWithoutACodeStartsAtR52AndBadCodesLaterMoveNobody) {
  // Three kinds of start in one room: the player with a code, ann with none and bob on the right.
  // Only ann may get the fallback cell, and a log line goes with it.
  roomRound({User("me", "L11", true), User("ann", std::nullopt), User("bob", "R21")});
  EXPECT_EQ(of("ann")->cell, items->GetGridCell("R52"));
  EXPECT_EQ(of("bob")->cell, items->GetGridCell("R21"));
  EXPECT_EQ(of("me"), roster->pMyPlayer);
  EXPECT_NE(std::find(logged.lines.begin(), logged.lines.end(), "gridPos for ann came null assigning R52"), logged.lines.end());

  const GridCellPtr stood = of("bob")->cell;
  // Two codes that lead to no cell and one missing. R52 is for the start alone: in a running round
  // such a code leaves the runner where it stood.
  for (std::optional<std::string> code : {std::optional<std::string>("RX1"), std::optional<std::string>("R9"),
                                          std::optional<std::string>(std::nullopt)}) {
    // The code is changed in the user data first, since the event only names the variable that
    // changed.
    of("bob")->pUserData->pGridPosition = code;
    profiles->OnUserVariableUpdated.raise(of("bob")->pUserData, {"GPOS"});
    EXPECT_EQ(of("bob")->cell, stood);
  }
  profiles->OnUserVariableUpdated.raise(User("nobody", "L21"), {"GPOS"});  // a user without a runner
  // A good code after the bad ones shows that they did not block later moves. The side follows
  // too: L22 turns a runner from the right to the left.
  of("bob")->pUserData->pGridPosition = "L22";
  profiles->OnUserVariableUpdated.raise(of("bob")->pUserData, {"GPOS"});
  EXPECT_EQ(of("bob")->cell, items->GetGridCell("L22"));
  EXPECT_EQ(of("bob")->CellDir, MoveDirection::Left);
}

TEST_F(RosterTest, ADisconnectRemovesTheRoomUserAJoinChangesNothingAndDropsOnlyToast) {
  roomRound({User("me", "L11", true), User("ann", "R11"), User("bob", "R12")});
  // Held here because of("ann") finds nothing once she is removed, while the checks on her object
  // come after that.
  Runner ann = of("ann");
  // A join in a running round gives neither a toast nor a fourth runner.
  profiles->OnUserUpdated.raise(UserConnectionState::JOINED, ann->pUserData, "joined");
  profiles->OnUserUpdated.raise(UserConnectionState::DROPPED, of("bob")->pUserData, "bob dropped");
  profiles->OnUserUpdated.raise(UserConnectionState::JOINED_BACK, of("bob")->pUserData, "bob is back");
  EXPECT_EQ(toasted, (std::vector<std::string>{"bob bob dropped", "bob bob is back"}));
  EXPECT_EQ(roster->_GameCharacters.size(), 3u);
  // A disconnect takes effect within the event: the object is switched off, the runner leaves the
  // roster and the user leaves the map. No toast comes with it, so the count stays at the two from
  // bob.
  profiles->OnUserUpdated.raise(UserConnectionState::DISCONNECTED, ann->pUserData, "ann left");
  EXPECT_FALSE(ann->gameObject().activeSelf());
  EXPECT_FALSE(of("ann"));
  EXPECT_EQ(profiles->UserDataMap.count("ann"), 0u);
  EXPECT_EQ(toasted.size(), 2u);
}

TEST_F(RosterTest, AtQuestionEndRunnersGoToTheirCodesAndTheRoomTimeOutComesHalfASecondLater) {
  roomRound({User("me", "L11", true), User("ann", "R11")});
  int timeOuts = 0;
  common::HubSubscription<> timeOut;
  timeOut.Add(Hub::TimerActions::OnMMOTimerDone, [&] { ++timeOuts; });
  // Changed without a GPOS event, so the runner can only reach L31 through the read at the
  // question's end.
  of("ann")->pUserData->pGridPosition = "L31";
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_END);
  EXPECT_EQ(profiles->refreshes, std::vector<bool>{false});
  EXPECT_EQ(of("ann")->cell, items->GetGridCell("L31"));
  // Half a second is 30 frames, which makes kFrame a sixtieth of a second. The count is exact
  // because time here moves only with the frames.
  EXPECT_EQ(framesUntil([&] { return timeOuts > 0; }), 30);
  EXPECT_FALSE(roster->isTimerRunning);
}

TEST_F(RosterTest, AtQuestionScoresTheLivingFloatTheirScoresAndTheDeadGoHalfASecondLaterSparingTheReviving) {
  roomRound({User("me", "L11", true), User("ann", "R11"), User("bob", "R12"), User("cid", "R21")});
  engine::Handle<engine::GameObject> roller = engine::GameObject::create("DesertBoulder");
  // The selected obstacle carries this tag, and bob's animation state is then expected to be
  // Squashed.
  roller->setTag("RollObstacle");
  obstacles->selected = roller;
  of("ann")->pUserData->pQuestionScore = 30;
  of("bob")->pUserData->pIsDead = true;
  // The runner of cid belongs to a spectator but is being revived, and the second must win over
  // the first: it stays active and alive.
  of("cid")->pUserData->pIsSpectator = true;
  of("cid")->pIsReviving = true;
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_SCORES);
  EXPECT_EQ(of("ann")->ScoreLabel->text(), "+30");
  // Bob counts as dead at once, and only his object stays on for half a second. The checks at 0.45
  // and 0.55 seconds lie on either side of that.
  EXPECT_TRUE(of("bob")->isDead());
  EXPECT_EQ(of("bob")->AnimState(), CharacterAnimState::Squashed);
  runSeconds(0.45);
  EXPECT_TRUE(of("bob")->gameObject().activeSelf());
  runSeconds(0.1);
  EXPECT_FALSE(of("bob")->gameObject().activeSelf());
  EXPECT_TRUE(of("cid")->gameObject().activeSelf());
  EXPECT_FALSE(of("cid")->isDead());
}

TEST_F(RosterTest, AFriendsRoomOfMoreThanOneLeftWithThePlayerAloneStopsEveryRoomHandler) {
  // The room needs two players and only the player is in it, which is what makes IsNoOneLeft true.
  game->_RoomManager->pMinPlayer = 2;
  roomRound({User("me", "L11", true)}, RoundMode::PlayWithFriends);
  EXPECT_TRUE(roster->IsNoOneLeft());
  EXPECT_FALSE(roster->pIsGameRunning);
  int endings = 0;
  common::HubSubscription<> ending;
  ending.Add(Hub::Game::OnRoundEndAnimation, [&] { ++endings; });
  // Switched back on by hand, so that the silence of the handlers comes from nobody being left and
  // not from the game having stopped.
  roster->pIsGameRunning = true;
  // Each event below is given something to do, a death, an ending or a new place, so an unblocked
  // handler would leave a mark in the checks.
  roster->pMyPlayer->pUserData->pIsDead = true;
  profiles->OnAllUserUpdated.raise({roster->pMyPlayer->pUserData});
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::MARK_ROUND_END);
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_END);
  roster->pMyPlayer->pUserData->pGridPosition = "R11";
  profiles->OnUserVariableUpdated.raise(roster->pMyPlayer->pUserData, {"GPOS"});
  EXPECT_EQ(endings, 0);
  EXPECT_TRUE(profiles->refreshes.empty());
  EXPECT_FALSE(roster->pMyPlayer->isDead());
  EXPECT_EQ(roster->pMyPlayer->cell, items->GetGridCell("L11"));

  // With a minimum of one, the same lone player no longer counts as left behind, and the same
  // event now reaches its handler.
  game->_RoomManager->pMinPlayer = 1;
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::MARK_ROUND_END);
  EXPECT_EQ(endings, 1);
}

TEST_F(RosterTest, ARosterGoneAfterItsProfileSideTakesItsHandlersOffThePowerUpEvents) {
  // These events are static and outlive both objects, so a handler left on them would stay after
  // the roster is gone. The sizes are taken with the roster's handlers on.
  const size_t reveals = ProfileManager::OnRevealUsed.size(), revives = ProfileManager::OnReviveUsed.size();
  // The profile side goes first and a frame runs in between, so the roster has to take its
  // handlers off with no profile object to go through.
  engine::destroy(profiles->gameObject());
  engine.runFrames(1, kFrame);
  engine::destroy(roster->gameObject());
  engine.runFrames(1, kFrame);
  EXPECT_EQ(ProfileManager::OnRevealUsed.size(), reveals - 1);
  EXPECT_EQ(ProfileManager::OnReviveUsed.size(), revives - 1);
}

TEST_F(RosterTest, RoomNamesReachTheLabelsAsWritten) {
  UserDataPtr eve = User("eve", "R11");
  // The square brackets look like label markup. They must be printed as typed, or a player could
  // style the label through a name.
  eve->ProfileData->Name = "[b]Eve[/b] [ff0000]";
  roomRound({User("me", "L11", true), eve});
  EXPECT_EQ(of("eve")->NameLabel->printedText(), "[b]Eve[/b] [ff0000]");
}

TEST_F(RosterTest, AShortMessageIsTheSecondAndThirdWordsAndANoticeOfADisconnectRemovesTheRunnerTwoSecondsLater) {
  // Blanks at the ends do not count as words, so the first text gives its second and third words,
  // "has left". With fewer than three words, as in "Ann left" or an empty text, the same phrase is
  // the fallback.
  for (auto [text, shortened] : {std::pair{"  Ann has left the room ", "has left"}, std::pair{"Ann dropped out", "dropped out"},
                                 std::pair{"Ann left", "has left"}, std::pair{"", "has left"}}) {
    EXPECT_EQ(roster->GetShortMessage(text), shortened) << text;
  }
  roomRound({User("me", "L11", true), User("ann", "R11")});
  Runner ann = of("ann");
  ann->UpdatePlayerGameLabel(UserConnectionState::DROPPED, "[b]Ann[/b] dropped");
  EXPECT_TRUE(ann->GameUpdateLabel->gameObject().activeSelf());
  EXPECT_EQ(ann->GameUpdateLabel->printedText(), "[b]Ann[/b] dropped");
  // Coming back hides the notice again, even with an empty message.
  ann->UpdatePlayerGameLabel(UserConnectionState::JOINED_BACK, "");
  EXPECT_FALSE(ann->GameUpdateLabel->gameObject().activeSelf());
  ann->UpdatePlayerGameLabel(UserConnectionState::DISCONNECTED, "Ann left");
  // At 1.9 seconds the runner is still there and at 2.1 it is gone, so the removal falls between
  // the two.
  runSeconds(1.9);
  EXPECT_TRUE(ann->gameObject().activeSelf());
  runSeconds(0.2);
  EXPECT_FALSE(ann->gameObject().activeSelf());
  EXPECT_TRUE(ann->markAsDelete);
}

TEST_F(RosterTest, BotsStayOnTheAnswerMoreSurelyLaterInTheQuestionAndLessSurelyTheHarderItIs) {
  struct Case {
    float certain;
    std::vector<int> percent;
  };
  engine::Random::seed(99);
  // The percentage is ten times certain to the power of the step, cut to a whole number and held
  // at 100. For 1.5 that is 15, 22.5, 33.75, 50.6, 75.9 and 113.9, hence 15, 22, 33, 50, 75, 100.
  // A harder question has a lower value and climbs more slowly.
  for (const Case& c : {Case{2, {20, 40, 80, 100}}, Case{1.5f, {15, 22, 33, 50, 75, 100}}, Case{1.1f, {11, 12, 13, 14, 16, 17}}}) {
    for (std::size_t step = 1; step <= c.percent.size(); ++step) {
      int stays = 0;
      // Near 50 percent, this many draws scatter by about 0.35 of a point, so the allowance of 1.0
      // is wide enough. The fixed seed makes the result the same on every run.
      constexpr int kDraws = 20000;
      for (int i = 0; i < kDraws; ++i) stays += GameCharacterManager::StaysOnAnswer(c.certain, int(step));
      EXPECT_NEAR(100.0 * stays / kDraws, c.percent[step - 1], 1.0) << c.certain << " step " << step;
    }
  }
}

TEST_F(RosterTest, AFirstDrawOfZeroMovesNoBotAndABotOnTheWrongSideCrossesWhenPicked) {
  soloRound();
  const MoveDirection answer = showQuestion();
  runSeconds(0.1);
  uint64_t seed = 1;
  // Looks for a seed whose first draw from this range is 0 instead of relying on a fixed one.
  for (;; ++seed) {
    engine::Random::seed(seed);
    if (engine::Random::range(0, 8) == 0) break;
  }
  std::map<GameCharacter*, GridCellPtr> before;
  for (const Runner& r : bots()) before[r.get()] = r->cell;
  // Seeded again because the search has used up the draw: the roster's first draw must be that 0.
  engine::Random::seed(seed);
  roster->RandomMoveCharacters(2);
  for (const Runner& r : bots()) EXPECT_EQ(r->cell, before[r.get()]);

  // Every bot on the wrong side, many steps: each one picked crosses and none crosses back at
  // the fourth step of an easy question.
  for (const Runner& r : bots()) {
    // Clears any move under way before the bots are placed. Those already on the wrong side stay
    // where they are.
    r->isMoving = false;
    if (r->CellDir == answer) roster->MoveCharacterToGridCell(*r, answer == MoveDirection::Left ? MoveDirection::Right : MoveDirection::Left,
                                                               items->GetUnUsedCell(answer == MoveDirection::Left ? MoveDirection::Right : MoveDirection::Left), 0, true);
  }
  // The next call is then the fourth step, where a certain of 2 gives 100 percent, so a bot on the
  // answer does not leave it.
  roster->iRandomMoveCalled = 3;
  for (int i = 0; i < 20; ++i) {
    roster->RandomMoveCharacters(2);
    // No frames run between the steps, so the moves would not finish by themselves.
    for (const Runner& r : bots()) r->isMoving = false;
  }
  int right = 0;
  for (const Runner& r : bots()) right += r->CellDir == answer;
  // Not all nine bots are demanded: the picks are random, and twenty steps may leave one or two
  // untouched.
  EXPECT_GE(right, 7);
}

TEST_F(RosterTest, OneBotRevealPerQuestionFourPerGameAndTheRevealedBotCrossesOnlyFromTheWrongSideWithTimeLeft) {
  engine::Handle<InGameScreen> screen = engine::GameObject::create("InRound")->addComponent<InGameScreen>();
  screen->Timer = engine::GameObject::create("Timer")->addComponent<TimerDisplay>();
  // Plenty of time left, so the first part is bound only by the limits per question and per game.
  screen->Timer->pCurrentTime = 8;
  soloRound(10);
  // With no ordinary moves, any change of side in this test comes from a reveal. It is set again
  // after the later soloRound, as a new round may set its own value.
  roster->maxNumToMove = 0;  // reveals alone
  int most = 0;
  for (int number = 1; number <= 10; ++number) {
    showQuestion();
    // Forty steps per question give the chance of a reveal many occasions, so the limit is what
    // holds it back and not luck.
    for (int i = 0; i < 40; ++i) roster->RandomMoveCharacters(2);
    int marked = 0;
    for (const Runner& r : bots()) marked += r->isMarkedReveal;
    most = std::max(most, marked);
    // Closes the question, which lets the next one have its own reveal. Over ten questions that
    // would allow ten, but the total must stop at 4.
    Hub::Game::QuestionOver.raise(number, false, true);
  }
  EXPECT_EQ(most, 1);
  EXPECT_EQ(roster->mCurrentRevealBots, 4);

  // Two and three seconds lie on either side of the limit: with 2 left even a bot on the wrong
  // side stays, with 3 it crosses.
  for (int time : {2, 3}) {
    SCOPED_TRACE(time);
    soloRound(10);
    roster->maxNumToMove = 0;
    const MoveDirection answer = showQuestion();
    screen->Timer->pCurrentTime = time;
    while (!roster->mBotRevealUsed) roster->RandomMoveCharacters(2);
    Runner revealed;
    for (const Runner& r : bots())
      if (r->isMarkedReveal) revealed = r;
    ASSERT_TRUE(revealed);
    // Noted before time runs, as the crossing comes only after a delay. A bot that already stands
    // on the answer must not move in either case.
    const MoveDirection from = revealed->CellDir;
    runSeconds(2.1);
    const bool crosses = from != answer && time > 2;
    EXPECT_EQ(revealed->CellDir != from, crosses);
  }
}

TEST_F(RosterTest, NoBotReviveOnTheLastQuestionAndThreePerGame) {
  soloRound(6);
  for (int number = 1; number <= 5; ++number) {
    showQuestion();
    // Asks far more often than the limit allows, so the total of 3 after five questions comes from
    // the cap.
    for (int i = 0; i < 40; ++i) roster->CheckForRevive(*bots().front());
    Hub::Game::QuestionOver.raise(number, false, true);
  }
  EXPECT_EQ(roster->mCurrentRevivedBots, 3);
  soloRound(6);
  while (loader->CurrentQuesNumber() < 6) loader->LoadNextQuestion();
  showQuestion();
  // The sixth of six questions is up and the new round's count starts from 0, so a single revive
  // in these forty tries would show.
  for (int i = 0; i < 40; ++i) roster->CheckForRevive(*bots().front());
  EXPECT_EQ(roster->mCurrentRevivedBots, 0);
}

TEST_F(RosterTest, WithThreeDeadTheKillCheckEndsTheQuestionOnTheThirdStepAfterTheObstacleOnce) {
  std::vector<std::string> lines;
  questionOvers(&lines);
  soloRound();
  showQuestion();
  // The question's time running out is what sets the kill check going, so it comes before the bots
  // are hit.
  Hub::TimerActions::OnTimerDone.raise();
  for (int i = 0; i < 3; ++i) bots()[static_cast<std::size_t>(i)]->OnDamage(1);
  runSeconds(1);
  EXPECT_TRUE(lines.empty()) << "the obstacle is still running";
  obstacles->out = true;
  // The obstacle being out is the last condition, and the check needs three frames from there to
  // end the question.
  EXPECT_EQ(framesUntil([&] { return !lines.empty(); }), 3);
  // Another second passes so that a second ending, if one came, would show up in the list.
  runSeconds(1);
  EXPECT_EQ(lines, std::vector<std::string>{"1 won"});
}

TEST_F(RosterTest, InARoomTheQuestionIsOverAsSoonAsThePlayersRunnerIsDead) {
  std::vector<std::string> lines;
  questionOvers(&lines);
  roomRound({User("me", "L11", true), User("ann", "R11")});
  // In a room the number told at the end is the room manager's, here 2, and not one from a
  // question loaded locally.
  game->_RoomManager->pQuestionNumber = 2;
  Hub::Game::OnQuestionShown.raise(MoveDirection::Right);
  Hub::TimerActions::OnMMOTimerDone.raise();
  // Ann is still alive, so the player's own death is enough to end it. The line reads "2 over":
  // over is true and won is false.
  roster->pMyPlayer->OnDamage(1);
  obstacles->out = true;
  // framesUntil is given a limit of 10 here, and a result above 0 means the ending came within it.
  ASSERT_GT(framesUntil([&] { return !lines.empty(); }, 10), 0);
  EXPECT_EQ(lines, std::vector<std::string>{"2 over"});
}

TEST_F(RosterTest, EachOnboardingQuestionLeavesOneBotOnTheWrongSide) {
  engine::Handle<BKRContentManager> content = BKRContentManager::Instance();  // the scene's
  ASSERT_TRUE(content);
  // Lowest and highest are the same, so the switch falls at exactly one second and the checks at
  // 0.9 and 1.1 can stand close to it.
  content->OnBoarding.SwitchBotsTime = MinMax(1, 1);
  game->pCurrentRoundMode = RoundMode::OnBoarding;
  Hub::Game::OnGameCreated.raise(true);
  // Four entries share one parsed object, which is enough here because only the number of bots
  // matters.
  std::vector<vintor::JsonObjectPtr> parts(4, vintor::ParseJson(R"({"charId":"runner_boy"})").object());
  roster->InitOnboardinglayers(1, {}, parts);
  Hub::Game::OnGameStarted.raise();
  // Every bot starts on the right while the answer is on the left, so all four are wrong and three
  // of them have to cross.
  for (const Runner& r : bots()) roster->MoveCharacterToGridCell(*r, MoveDirection::Right, items->GetUnUsedCell(MoveDirection::Right), 0, true);
  Hub::Game::OnQuestionShown.raise(MoveDirection::Left);
  runSeconds(0.9);
  int wrong = 0;
  for (const Runner& r : bots()) wrong += r->CellDir != MoveDirection::Left;
  EXPECT_EQ(wrong, 4);
  runSeconds(0.2);
  wrong = 0;
  for (const Runner& r : bots()) wrong += r->CellDir != MoveDirection::Left;
  EXPECT_EQ(wrong, 1);
}

}  // namespace
}  // namespace jollivo::bekora
