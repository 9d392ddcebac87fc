// The in-round screen headless in virtual time, as the scene lays it out: its question pacing,
// taps, toasts, room states, revive and reveal offers, and its reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SourceTree.h"
#include "engine/Time.h"
#include "engine/ui/Panel.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacter.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/round/InGameLayout.h"
#include "games/quiz/round/InGameLoadingScript.h"
#include "games/quiz/round/InGameScreen.h"
#include "games/quiz/round/QuestionBoard.h"
#include "games/quiz/round/QuestionView.h"
#include "games/quiz/round/TimerDisplay.h"
#include "games/quiz/screens/BKRToastMessage.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/tests/quiz_support.h"
#include "games/quiz/tests/round_screen_support.h"
#include "games/quiz/tests/runner_support.h"
#include "social/AvatarDisplay.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
using testing::EventLog;
using testing::MakeQuestion;
using testing::RoundFolders;
// One virtual frame lasts about 0.0167 s, so the 0.03 s tolerance used below lets an event land
// one frame off its due time but not two.
constexpr double kFrame = 1.0 / 60;

// The in-round screen as the scene lays it out, with the round's state, its questions (yes,
// no, yes) and the hub; hidden until Show.
class RoundScreenTest : public ::testing::Test {
 protected:
  // The round's state and questions come first, then the hub, then the screen at alpha 0. One
  // frame runs while the screen object is still active and only then is it switched off, so the
  // first Show wakes a screen that has already been through a frame.
  RoundScreenTest() {
    engine::Handle<engine::GameObject> round = engine::GameObject::create("Round");
    game = round->addComponent<Game>();
    loader = round->addComponent<QuestionLoader>();
    loader->pAllQuestions = std::make_shared<QuestionList>(QuestionList{
        MakeQuestion("Is ice cold?", AnswerOption::YEVO), MakeQuestion("Is fire cold?", AnswerOption::QUIB), MakeQuestion("Is snow white?", AnswerOption::YEVO)});
    engine::Handle<engine::GameObject> rooms = engine::GameObject::create("Rooms");
    rooms->setActive(false);  // values only: no connector here
    room = rooms->addComponent<RoomDataManager>();
    profiles = rooms->addComponent<ProfileManager>();
    hub = engine::GameObject::create("Hub")->addComponent<GameUIManager>();
    engine::Handle<engine::GameObject> object = engine::GameObject::create("InGame");
    // Alpha decides whether a screen counts as current. At 0 the screen ignores room states even
    // while its object is active, which RoomStatesCountOnlyWhileTheScreenIsCurrent relies on.
    object->addComponent<engine::ui::Panel>()->setAlpha(0);
    screen = object->addComponent<InGameScreen>();
    LayOutInGameScreen(*screen, *hub, room, 10);
    screen->_ProfileManager = profiles;
    screen->_RoundEndScreen = engine::GameObject::create("RoundEnd")->addComponent<GenericScreen>();
    engine.runFrames(1, kFrame);
    game->CurrentGameState = GameState::Start;
    object->setActive(false);
    changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& to) { changed.push_back(to.gameObject().name()); });
    // The analytics event is static and outlives the fixture, while the handler holds this. The id
    // is kept so the destructor can take the handler off; one left behind would write into a
    // destroyed list.
    events = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr& parameters, const vintor::JsonObjectPtr&) {
          // The short prefix lets through both families the tests compare, such as
          // qb_bekora_reveal_cannot_buy and qb_bekora_revive_popup, and drops other events.
          if (!name.starts_with("qb_bekora_re")) return;
          std::string line = name;
          // Flattens an event into one line, strings as they are and other values read as
          // integers. Parameters follow the object's own order, so the expected lines depend on
          // that order too.
          for (const auto& [key, value] : *parameters) line += " " + key + "=" + (value.isString() ? std::string(value.asString()) : std::to_string(value.asInteger()));
          logged.push_back(line);
        });
  }
  // The analytics event and the sound flags are both static, so whatever a test leaves in them
  // would reach the next test.
  ~RoundScreenTest() override {
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(events);
    PlayerProfile::ClearSoundFlags();
  }
  // As the hub shows it.
  void Show() {
    // The object is active and alpha is 1 before ShowScreen runs, so the screen already counts as
    // current while its show code works.
    screen->gameObject().setActive(true);
    screen->pUIWidget().setAlpha(1);
    screen->ShowScreen();
  }
  // This leaves the object active. Tests that need the next Show to start from a switched-off
  // object call setActive(false) themselves afterwards.
  void Hide() {
    screen->pUIWidget().setAlpha(0);
    screen->HideScreen();
  }
  // A QuestionButton is not itself clickable: the click goes to the Button component on the same
  // object.
  void Tap(const engine::Handle<QuestionButton>& button) { button->gameObject().getComponent<engine::ui::Button>()->click(); }
  void Tap(const engine::Handle<engine::ui::Button>& button) { button->click(); }
  // Gives the toast's height relative to the question board, negative when below it. The first
  // child with the name wins, so a toast left from an earlier Show would be found instead of the
  // new one.
  float ToastY(int index) const {
    const std::string name = "InGameToast_" + std::to_string(index);
    for (engine::Transform* child : screen->transform().children())
      if (child->gameObject().name() == name) return child->localPosition().y - screen->QuestionDisplay->transform().localPosition().y;
    // A missing toast gives a height no expectation uses, so the comparison fails instead of a
    // null child being read.
    return 1e9f;
  }

  // Members are built from top to bottom and destroyed in reverse, so the data folder is filled
  // before the engine starts and is still there when the engine goes.
  RoundFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<Game> game;
  engine::Handle<QuestionLoader> loader;
  engine::Handle<RoomDataManager> room;
  engine::Handle<ProfileManager> profiles;
  engine::Handle<GameUIManager> hub;
  engine::Handle<InGameScreen> screen;
  common::HubSubscription<GenericScreen&> changes;
  std::vector<std::string> changed, logged;
  engine::Event<bool, const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&>::Id events = 0;
};

// Counted from Show, the go comes at 2.5 s, the board is shown at 4.5 s and the timer starts at
// 5.25 s. Other tests run 5.3 s to stand just past that start.
TEST_F(RoundScreenTest, SoloTheFirstTimerStartsAfterTheIntroAndEachLaterQuestionFourSecondsAfterTheLoadersEvent) {
  EventLog log;
  Show();
  engine.runFor(5.4, kFrame);
  EXPECT_NEAR(log.At("shown left"), 2.5 + 2, 0.03) << "the intro's go, then the question's own intro";
  EXPECT_NEAR(log.At("started"), 2.5 + 2.75, 0.03);
  EXPECT_EQ(screen->QuestionDisplay->QuestionLabel->text(), "Question 1/3");
  EXPECT_FALSE(screen->LoadingOverlay->activeSelf());
  // Takes the clock from 5.4 s to 13.4 s, just past the end of the 8 s count at 5.25 + 8 = 13.25
  // s.
  engine.runFor(8, kFrame);
  EXPECT_FALSE(screen->HUDParent->activeSelf()) << "the timer's end takes the buttons and timer";
  EXPECT_TRUE(screen->QuestionDisplay->gameObject().activeSelf()) << "and keeps the board";

  // The index moves before the event is raised because CurrentQuestion() supplies the event's
  // argument. Index 1 is the question whose right side is QUIB, hence "shown right" below.
  loader->_currentQuesIndex = 1;
  // Taken relative to the log's start so it can be subtracted from the log's times.
  const double loaded = engine::Time::realtimeSinceStartup() - log.start;
  Hub::Game::OnQuestionLoaded.raise(loader->CurrentQuestion());
  engine.runFor(7, kFrame);
  EXPECT_NEAR(log.At("shown right") - loaded, 4 + 2, 0.03);
  ASSERT_EQ(log.Count("started"), 2);
  // At would return the first "started", so this finds the last one from the back. base() points
  // one past the match, so a match at index 5 gives 6 - 0 - 1 = 5.
  EXPECT_NEAR(log.times[static_cast<std::size_t>(std::find(log.names.rbegin(), log.names.rend(), "started").base() - log.names.begin() - 1)] - loaded,
              4 + 2.75, 0.03);
}

// A tap on the other side pops that button up and sends the earlier one back down, so two taps
// give two events and two opposite animations.
TEST_F(RoundScreenTest, TapsCountOnlyWithTimeOnTheTimerAndEachSideChangeIsTold) {
  EventLog log;
  Show();
  Tap(screen->YesButton);
  EXPECT_EQ(log.Count("tap 0 right"), 0) << "no bar yet";
  engine.runFor(5.3, kFrame);
  Tap(screen->YesButton);
  Tap(screen->NoButton);
  EXPECT_EQ(screen->NoButton->GetAnimationName(), "quib_idle_to_popup");
  EXPECT_EQ(screen->YesButton->GetAnimationName(), "yevo_popup_to_idle");
  engine.runFor(0.3, kFrame);
  EXPECT_EQ(screen->YesButton->GetAnimationName(), "yevo_idle") << "back from its popped pose";
  std::vector<std::string> taps;
  for (const std::string& name : log.names)
    if (name.starts_with("tap")) taps.push_back(name);
  EXPECT_EQ(taps, (std::vector<std::string>{"tap 0 right", "tap 1 wrong"}));
  PlayerProfile::isFallingSoundPlayed = true;
  // The flag is set at 5.6 s and the clock runs to 7.56 s, past the point 2 s into the timer at
  // 7.25 s.
  engine.runFor(1.96, kFrame);
  EXPECT_FALSE(PlayerProfile::isFallingSoundPlayed) << "the question's sounds may play again 2 s into its timer";
  // Ends at 13.66 s, after the count ran out at 13.25 s, so this last tap must leave the total at
  // one.
  engine.runFor(6.1, kFrame);
  Tap(screen->NoButton);
  EXPECT_EQ(log.Count("tap 1 wrong"), 1) << "no bar left";
}

// Nothing is tapped, and the unanswered question leads to the revive as a wrong one. The timer
// ends at 13.25 s, the popup opens 1 s later, and its 4.2 s run out at 18.45 s.
TEST_F(RoundScreenTest, AWrongSoloAnswerOffersTheReviveForItsTimeAndItsEndIsTheGameOver) {
  EventLog log;
  Show();
  engine.runFor(5.3 + 8, kFrame);
  const double done = log.At("done");
  engine.runFor(1.05, kFrame);
  EXPECT_TRUE(screen->_RevivePopupObj->activeSelf());
  EXPECT_EQ(screen->_ReviveInfoLabel->text(), screen->_ReviveNotEnoughGemsText) << "no player info: no revive to buy";
  EXPECT_FALSE(screen->_ReviveBuyBtn->gameObject().activeSelf());
  engine.runFor(4.3, kFrame);
  EXPECT_NEAR(log.At("game over lost") - done, 1 + 4.2, 0.03);
  EXPECT_FALSE(screen->_RevivePopupObj->activeSelf());
}

TEST_F(RoundScreenTest, NoReviveAfterAWrongLastAnswerOrForASpectator) {
  // The first turn stands on index 2, the last of three questions. The second is back on index 0,
  // where a player would get the offer, so there it is the spectator set that prevents it.
  for (const bool last : {true, false}) {
    SCOPED_TRACE(last);
    loader->_currentQuesIndex = last ? 2 : 0;
    Show();
    engine.runFor(5.3, kFrame);
    if (!last) {
      screen->_PlayModeSet->setActive(false);
      screen->_SpectateModeSet->setActive(true);
    }
    // Reaches 14.5 s, past the 14.25 s at which the popup would have opened.
    engine.runFor(8 + 1.2, kFrame);
    EXPECT_FALSE(screen->_RevivePopupObj->activeSelf());
    Hide();
    screen->gameObject().setActive(false);
  }
}

// The first tap falls about 6.05 s into the 8 s count and the second about 7.65 s in, between the
// almost-done signal at 7.5 s and the end. A new log for each mode keeps the counts apart.
TEST_F(RoundScreenTest, OnboardingRefusesTapsPastTheAlmostDonePointAndOtherModesTakeThemToTheLastMoment) {
  for (const RoundMode mode : {RoundMode::OnBoarding, RoundMode::QuickPlay}) {
    SCOPED_TRACE(static_cast<int>(mode));
    game->pCurrentRoundMode = mode;
    EventLog log;
    Show();
    engine.runFor(5.3 + 6, kFrame);
    Tap(screen->NoButton);
    EXPECT_EQ(log.Count("tap 1 wrong"), 1) << "before it";
    engine.runFor(1.6, kFrame);  // past 7.5 s of the count
    Tap(screen->YesButton);
    EXPECT_EQ(log.Count("tap 0 right"), mode == RoundMode::OnBoarding ? 0 : 1);
    Hide();
    screen->gameObject().setActive(false);
  }
}

TEST_F(RoundScreenTest, ABoughtSoloReviveCountsTheQuestionRightAndTheCostReadsInGems) {
  // The plural starts at two, so zero reads "0 gem".
  for (const auto& [cost, text] : {std::pair{1, "1 gem"}, std::pair{0, "0 gem"}, std::pair{2, "2 gems"}}) EXPECT_EQ(InGameScreen::ReviveCostText(cost), text);
  PlayerInfo info;
  info.ReviveGemCost = 2;
  info.Stats.emplace();
  info.Stats->Gems = 5;
  profiles->MyPlayerInfo = info;
  common::HubSubscription<int, bool, bool> overs;
  std::vector<std::string> over;
  // Flattens the three arguments, so "1 won" means question 1, with the over flag false and the
  // won flag true. Comparing the whole list also proves that nothing else was reported before the
  // purchase.
  overs.Add(Hub::Game::QuestionOver, [&](int n, bool isOver, bool won) { over.push_back(std::to_string(n) + (isOver ? " over" : "") + (won ? " won" : "")); });
  Show();
  engine.runFor(5.3 + 8 + 1.05, kFrame);
  ASSERT_TRUE(screen->_RevivePopupObj->activeSelf());
  EXPECT_EQ(screen->_ReviveInfoLabel->text(), "revive?");
  EXPECT_EQ(screen->_ReviveBuyBtn->gameObject().getComponentInChildren<engine::ui::Label>()->text(), "2 gems");
  Tap(screen->_ReviveBuyBtn);
  EXPECT_EQ(over, std::vector<std::string>{"1 won"});
  EXPECT_FALSE(screen->_RevivePopupObj->activeSelf());
}

// Exactly the price affords: the reveal shows no "not enough" line and the revive offers its
// buy key; one coin and one gem less, neither.
TEST_F(RoundScreenTest, CoinsAndGemsExactlyThePriceAffordTheRevealAndTheReviveOneLessDoesNot) {
  // With less at 1 the player holds 39 coins against a price of 40 and 2 gems against 3, so a
  // strict comparison in place of "at least" would fail the first turn.
  for (const int less : {0, 1}) {
    SCOPED_TRACE(less);
    PlayerInfo info;
    info.RevealCoinCost = 40;
    info.ReviveGemCost = 3;
    info.Stats.emplace();
    info.Stats->Coins = 40 - less;
    info.Stats->Gems = 3 - less;
    profiles->MyPlayerInfo = info;
    Show();
    ASSERT_TRUE(screen->_RevealCostDisclaim);
    EXPECT_EQ(screen->_RevealCostDisclaim->activeSelf(), less == 1);
    // Opened directly, without waiting for a question to end, since only the affordability check
    // matters here.
    screen->ShowRevivePopup();
    EXPECT_EQ(screen->_ReviveBuyBtn->gameObject().activeSelf(), less == 0);
    Hide();
  }
}

TEST_F(RoundScreenTest, TheReviveCountdownStandsStillWhileTheScreenIsNotCurrent) {
  Show();
  engine.runFor(5.3 + 8 + 1.05, kFrame);
  ASSERT_TRUE(screen->_RevivePopupObj->activeSelf());
  // Half alpha is enough to make the screen not current. The 6 s that follow exceed the whole 4.2
  // s countdown, so the popup survives only if its clock is held.
  screen->pUIWidget().setAlpha(0.5f);
  engine.runFor(6, kFrame);
  EXPECT_TRUE(screen->_RevivePopupObj->activeSelf());
  screen->pUIWidget().setAlpha(1);
  engine.runFor(4.3, kFrame);
  EXPECT_FALSE(screen->_RevivePopupObj->activeSelf());
}

// Toasts sit 30 apart, starting 70 below the board, or 35 below the challenge line when there is
// one.
TEST_F(RoundScreenTest, ToastsStackUnderTheBoardOrTheChallengeLineAndLikeMessagesJoin) {
  Show();
  for (int i = 0; i < 3; ++i) screen->ShowToast("Note " + std::to_string(i));
  EXPECT_FLOAT_EQ(ToastY(0), -70);
  EXPECT_FLOAT_EQ(ToastY(1), -100);
  EXPECT_FLOAT_EQ(ToastY(2), -130);
  Hide();
  EXPECT_TRUE(screen->mBKRToasts.empty()) << "hiding destroys them";

  game->pCurrentChallenge.emplace().ScoreToBeat = 120;
  Show();
  EXPECT_EQ(screen->_ScoreToBeatLabel->text(), "Score to beat 120. Your score 0");
  // The label takes the second argument, 40, and not the first.
  Hub::Game::OnScoreUpdate.raise(10, 40);
  EXPECT_EQ(screen->_ScoreToBeatLabel->text(), "Score to beat 120. Your score 40");
  // ToastY looks children up by name, so the destroyed toasts must really be gone before new ones
  // reuse the same names.
  engine.runFrames(2, kFrame);  // the last show's toasts gone
  for (int i = 0; i < 3; ++i) screen->ShowToast("Note");
  const float line = screen->_ChallengeInfo->transform().localPosition().y, board = screen->QuestionDisplay->transform().localPosition().y;
  // ToastY measures from the board; adding the board's height and taking off the line's turns that
  // into a distance from the challenge line.
  EXPECT_FLOAT_EQ(ToastY(0) + board - line, -35);
  EXPECT_FLOAT_EQ(ToastY(2) + board - line, -95);

  // The hub's current toast supplies the name to join with: "A has left the game" and B's message
  // become "A, B have left".
  hub->ToastWithPanel->Message->setText("A has left the game");
  engine::Handle<engine::GameObject> inactive = engine::GameObject::create("Runner");
  inactive->setActive(false);
  engine::Handle<GameCharacter> runner = inactive->addComponent<GameCharacter>();
  screen->OnCharacterUpdateToast(runner.get(), "B has left the game");
  screen->OnCharacterUpdateToast(nullptr, "C has left the game");
  const engine::Handle<BKRToastMessage> last = std::prev(screen->mBKRToasts.end())->second;
  EXPECT_EQ(last->Message->text(), "A, B have left");
  // Three notes and the joined message make four. The three equal "Note" texts each kept a toast
  // of their own.
  EXPECT_EQ(screen->mBKRToasts.size(), 4u) << "no toast for a missing runner";
}

TEST_F(RoundScreenTest, RoomStatesCountOnlyWhileTheScreenIsCurrent) {
  game->pIsSinglePlayer = false;
  game->pCurrentRoundMode = RoundMode::PlayOnline;
  room->pQuestionDuration = 5;
  room->pTransitionTime = {{SFSGameState::QUESTION_END, 5.f}, {SFSGameState::QUESTION_SCORES, 4.f}};
  // The object is active but alpha is still 0, so the first state below must leave the answer time
  // at its 8 s.
  screen->gameObject().setActive(true);
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
  EXPECT_EQ(screen->NumSecsToAnswer, 8) << "another screen is current";
  Show();
  EXPECT_FLOAT_EQ(screen->_ReviveTime, 7);
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::QUESTION_START);
  EXPECT_EQ(screen->NumSecsToAnswer, 5);
  EXPECT_FALSE(screen->LoadingOverlay->activeSelf());

  // My ISDEAD shows the round end at the next question mark; turning false first cancels it.
  profiles->MyProfileData.ID = "me";
  auto me = std::make_shared<UserData>();
  me->ID = "me";
  // Both turns change the same shared user object. In the first the flag is taken back and
  // announced before the mark, so no screen change may follow.
  for (const bool deadAtTheMark : {false, true}) {
    SCOPED_TRACE(deadAtTheMark);
    changed.clear();
    me->pIsDead = true;
    profiles->OnUserVariableUpdated.raise(me, {UserData::IS_DEAD});
    me->pIsDead = deadAtTheMark;
    if (!deadAtTheMark) profiles->OnUserVariableUpdated.raise(me, {UserData::IS_DEAD});
    RoomDataManager::OnGameStateChanged.raise(SFSGameState::MARK_QUESTION_START);
    EXPECT_EQ(changed, deadAtTheMark ? std::vector<std::string>{"RoundEnd"} : std::vector<std::string>{});
  }
}

// Round reports and go signals share one list, so their order is checked along with their content.
// The solo go is due 2.5 s after the show; in a room it has come by 1.45 s.
TEST_F(RoundScreenTest, TheSoloIntroCountsThePlayAndReportsTheRoundBeforeItsGoAndARoomsIntroNamesItsRoundThenAsksReady) {
  std::vector<std::string> heard;
  common::HubSubscription<bool, int> started;
  started.Add(Hub::Game::OnRoundStarted, [&](bool solo, int round) { heard.push_back("round " + std::to_string(round) + (solo ? " solo" : "")); });
  common::HubSubscription<> go;
  go.Add(Hub::Game::OnGoAnimationComplete, [&] { heard.push_back("go " + std::to_string(engine::Time::time())); });
  // The play count is kept outside the screen, so the test compares it with its value beforehand
  // and not with a fixed number.
  const int plays = PlayerProfile::Plays();
  const double shown = engine::Time::time();
  Show();
  engine.runFor(0.35, kFrame);
  EXPECT_EQ(PlayerProfile::Plays(), plays + 1);
  engine.runFor(2.2, kFrame);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], "round 1 solo");
  EXPECT_NEAR(std::stod(heard[1].substr(3)) - shown, 2.5, 0.03);
  EXPECT_FALSE(screen->LoadingOverlay->activeSelf()) << "the questions take over";
  Hide();
  screen->gameObject().setActive(false);

  heard.clear();
  game->pIsSinglePlayer = false;
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  room->pRoundNumber = 2;
  Show();
  const engine::Handle<engine::ui::Label> header = screen->LoadingOverlay->getComponent<InGameLoadingScript>()->_HeaderLabel;
  EXPECT_EQ(header->text(), "Round 2");
  engine.runFor(0.35, kFrame);
  EXPECT_EQ(header->text(), "Ready?");
  EXPECT_TRUE(heard.empty()) << "the go's end tells it";
  engine.runFor(1.1, kFrame);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].starts_with("go"));
  EXPECT_EQ(PlayerProfile::Plays(), plays + 1) << "a room's intro counts no solo play";
}

CreatedRoom Room(float total, float elapsed, SFSGameState state) {
  CreatedRoom room;
  room.TotalTime = total;
  room.ElapsedTime = elapsed;
  room.CurrentState = state;
  return room;
}

// With 4.6 s of 8 gone, 3.4 s remain and the timer shows 4, a started second counting as a whole
// bar.
TEST_F(RoundScreenTest, AReturnIntoARunningQuestionRestoresItsBarsAndIntoItsEndTheTurnedBoard) {
  game->pIsSinglePlayer = false;
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  room->pQuestionNumber = 2;
  room->pTotalQuestionsPerRounds = 6;
  room->pCurrentQuestion = "Is the sea salty?";
  room->pCurrentTrivia = "It is.";
  room->pCurrentAnswer = "QUIB";
  loader->_RoomManager = room;
  Show();
  EventLog log;
  RoomDataManager::OnGameStateUpdated.raise(Room(8, 4.6f, SFSGameState::QUESTION_START));
  EXPECT_EQ(screen->TimerSeconds(), 4);
  // The log was made just before the event and no frame has run since, so 0 means the board was
  // shown within the call itself, without an intro.
  EXPECT_EQ(log.At("shown right"), 0);
  EXPECT_EQ(screen->QuestionDisplay->TextLabel->text(), "Is the sea salty?");
  EXPECT_TRUE(screen->HUDParent->activeSelf());
  for (const SFSGameState state : {SFSGameState::QUESTION_END, SFSGameState::QUESTION_SCORES}) {
    RoomDataManager::OnGameStateUpdated.raise(Room(5, 1, state));
    EXPECT_EQ(screen->TimerSeconds(), 0);
    EXPECT_EQ(screen->QuestionDisplay->_QuestionBoard->pCurrentAnimation, "flip_quib");
    screen->QuestionDisplay->_TypeEffect->Finish();
    EXPECT_EQ(screen->QuestionDisplay->TextLabel->text(), "It is.");
    EXPECT_FALSE(screen->HUDParent->activeSelf()) << "no bars";
  }
}

// Without player info a reveal can't be bought, so the show itself logs one refusal. After the
// question's own show the two taps raise two toasts but add a single log line.
TEST_F(RoundScreenTest, ARefusedRevealToastsAndLogsOncePerQuestionAndAUsedRevealStaysOffUntilTheNextShow) {
  Show();
  EXPECT_EQ(logged, std::vector<std::string>{"qb_bekora_reveal_cannot_buy mode=topic deck= question=1 level=0"}) << "at the show";
  engine.runFor(5.3, kFrame);  // the question's own show starts its count afresh
  Tap(screen->_RevealButton);
  Tap(screen->_RevealButton);
  EXPECT_EQ(std::prev(screen->mBKRToasts.end())->second->Message->text(), screen->_RevealNotAvailableText);
  EXPECT_EQ(screen->mBKRToasts.size(), 2u);
  EXPECT_EQ(logged.size(), 2u) << "once per question";

  ProfileManager::OnRevealUsed.raise(true, "me");
  EXPECT_FALSE(screen->_RevealButton->gameObject().activeSelf());
  EXPECT_TRUE(screen->_RevealDisabledButton->gameObject().activeSelf());
  EXPECT_EQ(screen->YesButton->GetAnimationName(), "yevo_idle_reveal");
  Hide();
  Show();
  EXPECT_TRUE(screen->_RevealButton->gameObject().activeSelf());

  game->pIsSinglePlayer = false;
  game->pCurrentRoundMode = RoundMode::PlayOnline;
  room->pRoundNumber = 2;
  // Emptied so that the first line is the one the popup logs, with the room's round number in it.
  logged.clear();
  screen->ShowRevivePopup();
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged[0], "qb_bekora_revive_popup Cost=0 mode=online deck=OnlineModeDeck question=0 round=2 level=0");
}

}  // namespace
}  // namespace jollivo::bekora
