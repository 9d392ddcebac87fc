// The quiz as the app hosts it, against the backend stand-in, the content host and the game
// server's stand-in over TLS: entered from its catalogue item through the game loader, its hub
// signs the player in to the game server (SET_PLAYER) and tells the facade the game is up; from
// the quiz's home the topic list's first deck starts a solo match of six questions, whose obstacles end
// every question; the test taps from a seeded script, the round's start and end are reported to
// the analytics providers, END_MATCH reports the round to the server, and the round end's tap
// prompt leads on to the challenge screen. Each frame waits until every reply that is coming has
// arrived, so a seed plays the same frames whatever the network's pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/quiz/QuizGame.h"
#include "engine/Scene.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/testing/Driver.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/round/InGameScreen.h"
#include "games/quiz/screens/BKROnboardingScreen.h"
#include "games/quiz/screens/GameManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/tests/hosted_support.h"
#include "games/quiz/tests/runner_support.h"
#include "platform/ui/PopupScript.h"
#include "ui/popups/PopupManager.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;

using testing::Hosted;

// The frame a line of the log was heard in.
int64_t FrameOf(const std::vector<std::string>& log, const std::string& line) {
  for (const std::string& entry : log)
    if (entry.rfind(line + " @", 0) == 0) return std::stoll(entry.substr(line.size() + 2));
  return -1;
}

TEST_F(Hosted, ASurvivedRoundEndsEachQuestionByItsObstacleScoresByTheMapAndLevelsUpOnTheRoundEnd) {
  const std::vector<std::string> log = PlayScript(95, 0);
  std::vector<std::string> lines;
  for (const std::string& entry : log) lines.push_back(entry.substr(0, entry.find(" @")));
  // 110 XP of the server's 100 a level: one level-up panel between the prompt and the next screen.
  EXPECT_EQ(lines, (std::vector<std::string>{"game loaded", "screen InGame", "round start reported", "question 1 won", "score 10 10",
                                             "question 2 won", "score 10 20", "question 3 won", "score 10 30", "question 4 won",
                                             "score 10 40", "question 5 won", "score 10 50", "question 6 won", "score 20 70",
                                             "game over won", "round end reported", "game ended QB-001 over", "screen RoundEnd",
                                             "round end tapped", "level up 2 tapped", "screen Challenger"}));
  // About 100 frames of slow-down, then 3 s.
  const int64_t after = FrameOf(log, "game over won") - FrameOf(log, "score 20 70");
  EXPECT_NEAR(after, 100 + 180, 3);
  // The game server heard the guest of the session, its profile, the match and its end.
  EXPECT_EQ(zones->signedIn(devserver::quiz::QuizGame::kZone), std::vector{me});
  const std::vector<std::string> payloads = PayloadLog();
  ASSERT_EQ(payloads.size(), 4u);
  EXPECT_EQ(payloads[0].substr(0, payloads[0].find(' ')), "SET_PLAYER");
  EXPECT_EQ(payloads[1], "FETCH_DECKS isSolo=1");
  EXPECT_EQ(payloads[2], "START_MATCH isSolo=1 deckId=animals questionCount=6");
  EXPECT_EQ(payloads[3].substr(0, payloads[3].find(" matchId")), "END_MATCH isSolo=1 score=70");
  EXPECT_NE(payloads[3].find("questionsSeen=6"), std::string::npos) << payloads[3];
  ASSERT_TRUE(quiz->record(me));
  EXPECT_EQ(quiz->record(me)->games, 1) << "the player-game object counts the game";
  EXPECT_EQ(quiz->record(me)->wins, 1);
  // One seed, one payload log, the same round's lines.
  EXPECT_EQ(WithoutFrames(PlayScript(95, 0)), WithoutFrames(log)) << "the same seed, the same lines";
  EXPECT_EQ(PayloadLog(), payloads);
}

TEST_F(Hosted, APlayerInTheObstaclesLaneDiesItsReviveIsDeclinedAndTheGameEndsLost) {
  std::vector<std::string> lines;
  for (const std::string& entry : PlayScript(7, 3)) lines.push_back(entry.substr(0, entry.find(" @")));
  EXPECT_EQ(lines, (std::vector<std::string>{"game loaded", "screen InGame", "round start reported", "question 1 won", "score 10 10",
                                             "question 2 won", "score 10 20", "question 3 over", "game over lost",
                                             "round end reported", "game ended QB-001 over", "screen RoundEnd",
                                             "round end tapped", "screen Challenger"}));
}

// The frame-free lines of a log.
std::vector<std::string> Lines(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  for (const std::string& entry : log) lines.push_back(entry.substr(0, entry.find(" @")));
  return lines;
}

TEST_F(Hosted, ANewPlayerPlaysTheOnboardingRoundAgainstBotsAndOtherGamesEndsTheGameAndGoesHome) {
  const std::vector<std::string> log = Onboard(41, true);
  std::vector<std::string> lines = Lines(log);
  // The round's questions and its result are the runners' sides': only the screens and the ends count.
  std::erase_if(lines, [](const std::string& line) { return line.starts_with("question ") || line.starts_with("game over"); });
  // Unanswered, each question is answered right on the player's behalf, so every one scores. The
  // round end ends the hosted game as it shows; Other games ends it again on the way out.
  EXPECT_EQ(lines, (std::vector<std::string>{"screen Splash", "game loaded", "screen Onboarding", "screen InGame", "round start reported",
                                             "score 10 10", "score 10 20", "score 10 30", "screen RoundEnd", "round end reported",
                                             "game ended QB-001 over", "round end tapped",
                                             "screen OnboardingEnd", "game ended QB-001 over"}));
  EXPECT_TRUE(std::ranges::any_of(log, [](const std::string& line) { return line.starts_with("question 1"); }));
  EXPECT_TRUE(std::ranges::any_of(log, [](const std::string& line) { return line.starts_with("game over"); }));
  EXPECT_FALSE(PlayerProfile::IsFirstTime()) << "Start ends the first time";
  const std::vector<std::string> payloads = PayloadLog();
  EXPECT_TRUE(std::ranges::none_of(payloads, [](const std::string& p) { return p.starts_with("START_MATCH"); }))
      << "the onboarding round is no match of the server's";
  // The round end reports every solo round; of those it did not start, the server credits a
  // player's first (the onboarding round's) once.
  EXPECT_EQ(std::ranges::count_if(payloads, [](const std::string& p) { return p.starts_with("END_MATCH isSolo=1"); }), 1);
  ASSERT_TRUE(quiz->record(me));
  EXPECT_EQ(quiz->record(me)->games, 1);
  // The splash comes before the game's load, whose download takes what the network takes.
  auto fromTheLoad = [](std::vector<std::string> lines) {
    lines.erase(lines.begin(), std::ranges::find_if(lines, [](const std::string& line) { return line.starts_with("game loaded"); }));
    return lines;
  };
  EXPECT_EQ(WithoutFrames(fromTheLoad(Onboard(41, true))), WithoutFrames(fromTheLoad(log))) << "the same seed, the same screens";
}

TEST_F(Hosted, SkipOnTheOnboardingAndYesOnTheQuitPopUpLeaveTheQuizAsQuitNotEnded) {
  EXPECT_EQ(Lines(Onboard(42, false)), (std::vector<std::string>{"screen Splash", "game loaded", "screen Onboarding", "round end reported",
                                                                  "game ended QB-001"}));
  EXPECT_FALSE(PlayerProfile::IsFirstTime()) << "quitting the onboarding ends the first time too";
}

// The places in the draw order of the runners' figures under `figures` and of the items under
// `prefix`.
struct DrawnOrder {
  std::vector<std::size_t> figures, under;
};
DrawnOrder DrawnNow(const std::string& figures, const std::string& prefix) {
  DrawnOrder order;
  const engine::ui::DrawList list = engine::ui::buildDrawList();
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const std::string path = engine::ui::testing::Driver::pathOf(*list.items[i].object);
    if (path.starts_with(figures) && path.ends_with("/Figure")) order.figures.push_back(i);
    if (path.starts_with(prefix)) order.under.push_back(i);
  }
  return order;
}

// The onboarding's runner stands on its screen's backdrop, and the quit pop-up covers it.
TEST_F(Hosted, TheOnboardingsRunnerIsDrawnOverItsScreenAndUnderTheQuitPopUp) {
  for (const char* figure : {"Quenbrook/Avatar/IGC-001.json", "Quenbrook/Avatar/IGC-002.json"})
    testing::RunnerWorld::Ship(folders, figure);  // the shipped figures, so the runner has a body to draw
  StartRun(43, true);
  LoadQuiz();
  ASSERT_FALSE(HasFatalFailure());
  auto standing = [] {
    engine::Handle<GameUIManager> hub = GameUIManager::Instance();
    auto start = hub ? engine::handleCast<BKROnboardingScreen>(hub->_OnboardingScreen) : nullptr;
    return start && start->mCharacterAnim && start->AcceptsTaps();
  };
  for (int frame = 0; frame < 600 && !standing(); ++frame) Frame();
  ASSERT_TRUE(standing());
  const DrawnOrder onboarding = DrawnNow("BKR_Main/Screens/Onboarding/Stage/", "BKR_Main/Screens/Onboarding/Backdrop");
  ASSERT_FALSE(onboarding.figures.empty()) << "the runner on its stage is drawn";
  ASSERT_EQ(onboarding.under.size(), 1u);
  EXPECT_GT(onboarding.figures.front(), onboarding.under.front()) << "over the screen's backdrop";

  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  engine::handleCast<BKROnboardingScreen>(hub->_OnboardingScreen)->_SkipKey.Button->click();
  Frame();
  ASSERT_TRUE(hub->_QuitScreen->gameObject().activeSelf());
  const DrawnOrder quit = DrawnNow("BKR_Main/", "BKR_Main/Screens/Quit/");
  ASSERT_FALSE(quit.figures.empty());
  ASSERT_FALSE(quit.under.empty());
  EXPECT_LT(quit.figures.back(), quit.under.front()) << "the pop-up covers the runner";
}

TEST_F(Hosted, OutOfDateDataPausesTheRoundAndTheAlertsOkReloadsTheQuizsSceneWhoseLoadsReachTheQuiz25FramesLater) {
  StartRun(5, false);
  std::vector<std::string> loads;
  auto heardLoad = engine::SceneManager::sceneLoaded().add([&](engine::Scene scene, engine::LoadSceneMode) {
    loads.push_back("load " + scene.name() + " @" + std::to_string(engine::Time::frameCount()));
  });
  common::HubSubscription<int> relayed;
  relayed.Add(Hub::Scene::OnSceneLoaded, [&](int index) {
    loads.push_back("relayed " + std::to_string(index) + " @" + std::to_string(engine::Time::frameCount()));
  });
  LoadQuiz();
  ASSERT_FALSE(HasFatalFailure());
  auto home = [] { return GameUIManager::Instance() && GameUIManager::Instance()->pCurrentScreen == GameUIManager::Instance()->_HomeScreen; };
  for (int frame = 0; frame < 600 && !home(); ++frame) Frame();
  ASSERT_TRUE(home());
  for (int frame = 0; frame < 30; ++frame) Frame();
  const engine::Handle<GameManager> manager = GameManager::Instance();
  const engine::Handle<Game> before = Game::Instance();
  ASSERT_TRUE(manager && before);

  // The app's default alert, which the match shell's popup layer here does not build.
  engine::Handle<engine::GameObject> alertObject = engine::GameObject::create("DefaultAlert");
  alertObject->keepAcrossLoads();
  alertObject->setActive(false);
  const engine::Handle<quenbrook::PopupScript> alert = alertObject->addComponent<quenbrook::PopupScript>();
  alert->m_HeaderText = engine::GameObject::create("Header", *alertObject)->addComponent<engine::ui::Label>();
  alert->m_BodyText = engine::GameObject::create("Body", *alertObject)->addComponent<engine::ui::Label>();
  ASSERT_TRUE(quenbrook::ui::PopupManager::Instance());
  quenbrook::ui::PopupManager::Instance()->DefaultPopupAlert = alert;

  Hub::PlayerDataEvents::DataOutOfSync.raise();
  EXPECT_TRUE(manager->PlayerDataOutOfDate);
  EXPECT_TRUE(before->pause()) << "the round waits under the alert";
  ASSERT_TRUE(alert->gameObject().activeSelf());
  EXPECT_EQ(alert->m_HeaderText->text(), "Outdated Data");
  EXPECT_EQ(alert->m_BodyText->text(), "Newer data found on server. Reloading Game");
  Frame();
  alert->OnPositiveTap();
  EXPECT_FALSE(manager->PlayerDataOutOfDate);
  for (int frame = 0; frame < 120 && !(Game::Instance() && Game::Instance() != before); ++frame) Frame();
  EXPECT_FALSE(before) << "the old scene is gone";
  ASSERT_TRUE(Game::Instance()) << "the quiz's scene came again";
  EXPECT_EQ(GameManager::Instance(), manager) << "the first manager is kept, the reload's own is not the instance";
  for (int frame = 0; frame < 30; ++frame) Frame();
  engine::SceneManager::sceneLoaded().remove(heardLoad);
  engine::destroy(*alertObject);
  // Each load of the quiz's scene, index 1, reaches the quiz 25 frames after it.
  std::vector<std::string> quiz;
  for (const std::string& line : loads)
    if (line.starts_with("load BKR_Main") || line.starts_with("relayed 1")) quiz.push_back(line);
  ASSERT_EQ(quiz.size(), 4u) << ::testing::PrintToString(loads);
  for (std::size_t i = 0; i < 4; i += 2) {
    const int64_t at = std::stoll(quiz[i].substr(quiz[i].find('@') + 1)), relayedAt = std::stoll(quiz[i + 1].substr(quiz[i + 1].find('@') + 1));
    EXPECT_EQ(relayedAt - at, 25) << quiz[i];
  }
}

// The shipped scene's room side: the screen a return to a running room brings up for each
// state in each mode, none for a friends game's end (the hub closes that game itself), and
// the in-round screen with the scene's own profile side, whose user variables it follows.
TEST_F(Hosted, TheScenesRoomStatesMapToTheirScreensAndTheInRoundScreenFollowsTheScenesProfileSide) {
  StartRun(1, false);
  LoadQuiz();
  ASSERT_FALSE(HasFatalFailure());
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  ASSERT_TRUE(hub && hub->_RoomManager);
  const RoomDataManager& room = *hub->_RoomManager;
  using S = SFSGameState;
  struct Case {
    S state;
    RoundMode mode;
    const char* screen;  // "" for none
  };
  for (const Case& c : {Case{S::READY_TO_START, RoundMode::PlayOnline, "OnlineLobby"},
                        Case{S::READY_TO_START, RoundMode::PlayWithFriends, "FriendsLobby"},
                        Case{S::MARK_ROUND_START, RoundMode::PlayWithFriends, "RoundLoading"},
                        Case{S::ROUND_START, RoundMode::PlayOnline, "InGame"}, Case{S::QUESTION_START, RoundMode::PlayOnline, "InGame"},
                        Case{S::MARK_ROUND_END, RoundMode::PlayWithFriends, "InGame"},
                        Case{S::ROUND_END, RoundMode::PlayOnline, "RoundEnd"},
                        Case{S::ROUND_SCORES, RoundMode::PlayWithFriends, "RoundScore"}, Case{S::ROUND_SCORES, RoundMode::PlayOnline, ""},
                        Case{S::ROUND_DECK_SELECTION, RoundMode::PlayWithFriends, "DeckSelection"},
                        Case{S::GAME_END, RoundMode::PlayWithFriends, "GameEnd"}, Case{S::GAME_END, RoundMode::PlayOnline, ""}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    engine::Handle<GenericScreen> screen = room.GetScreenByState(c.state, c.mode);
    EXPECT_EQ(screen ? screen->gameObject().name() : std::string(), c.screen);
  }
  auto inRound = engine::handleCast<InGameScreen>(hub->InGamePanel);
  ASSERT_TRUE(inRound);
  EXPECT_TRUE(inRound->_ProfileManager);
  EXPECT_EQ(inRound->_ProfileManager, room.gameObject().getComponent<ProfileManager>());
}

}  // namespace
}  // namespace jollivo::bekora
