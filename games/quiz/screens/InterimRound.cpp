/*
 * Runs a quiz round by raising and hearing hub events, so its three screens don't call one
 * another. The in-round screen's coroutine shows a question, raises the timer events and waits on
 * flags that two hub subscriptions set; those subscriptions last from ShowScreen to HideScreen.
 * The end screen either waits to move on after an onboarding round or asks the content component
 * to end the match, and then leaves the game once the result comes back.
 */
#include "games/quiz/screens/InterimRound.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "framework/QBDebug.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "shell/game/GameLoader.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

engine::Handle<BKRContentComponent> Content() {
  return engine::handleCast<BKRContentComponent>(BKRContentComponent::Instance());
}

}  // namespace

void InterimRoundLoadingScreen::ShowScreen() {
  GenericScreen::ShowScreen();
  engine::Handle<Game> game = Game::Instance();
  // The order of the tests matters: AllQuestions is a pointer and is dereferenced only once it and
  // the game are known to exist.
  if (!game || !game->AllQuestions || game->AllQuestions->empty()) {
    vintor::QBDebug::LogError("Quiz match could not start");
    Hub::Controls::OnGameAlert.raise(AlertType::Error, true);
    return;
  }
  // What the single-player round-loading screen reports and raises, until that screen starts
  // the round.
  BKR_AnalyticsEventManager::LogSoloRoundStart();
  Hub::Game::OnRoundStarted.raise(true, 1);
  vintor::QBDebug::Log("Quiz quick play started on " + std::to_string(game->AllQuestions->size()) + " questions");
  Hub::Game::OnLoadingBarCompleted.raise();
}

void InterimRoundScreen::ShowScreen() {
  GenericScreen::ShowScreen();
  // Cleared before the subscriptions and the coroutine start, so a second showing doesn't inherit
  // the last round's death or end.
  ended_ = playerDead_ = roundEnded_ = false;
  questionOver_.Add(Hub::Game::QuestionOver, [this](int, bool isOver, bool) {
    ended_ = true;
    playerDead_ = isOver;
  });
  roundEnding_.Add(Hub::Game::OnRoundEndAnimation, [this] { roundEnded_ = true; });
  // Raised after both subscriptions are in place, so an event raised in answer to it still reaches
  // the flags.
  Hub::Game::OnGameStarted.raise();
  startRoutine(PlayRound(), "round");
}

void InterimRoundScreen::HideScreen() {
  GenericScreen::HideScreen();
  questionOver_.Remove();
  roundEnding_.Remove();
  // Stops the coroutine by the name it was started under; left running, it would go on raising
  // questions for a hidden screen.
  stopRoutine("round");
}

engine::Routine InterimRoundScreen::PlayRound() {
  co_await engine::waitSeconds(kFirstQuestionDelay);
  // The round's end is tested only here, between questions: one that arrives during the pause
  // stops the next question from being shown.
  for (int number = 1; !roundEnded_; ++number) {
    engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
    QuestionPtr question = loader ? loader->CurrentQuestion() : nullptr;
    if (!question || question->Options.empty()) co_return;
    // Reset before the question is raised, or the end of the previous question would satisfy the
    // wait below at once.
    ended_ = false;
    // Only the first option decides the side: Left if it is the answer, Right otherwise. The
    // emptiness check above makes index 0 valid.
    Hub::Game::OnQuestionShown.raise(question->Options[0].IsAnswer ? MoveDirection::Left : MoveDirection::Right);
    Hub::TimerActions::OnTimerStarted.raise();
    vintor::QBDebug::Log("Quiz question " + std::to_string(number) + " shown: " + question->Text);
    co_await engine::waitSeconds(kAnswerSeconds);
    Hub::TimerActions::OnTimerDone.raise();
    // The question may have ended during the answer time, and then this loop doesn't run.
    // Otherwise it adds up frame times to 30 s, so a question is given up about 38 s after it was
    // shown.
    for (double waited = 0; !ended_ && waited < kLongestRun; waited += engine::Time::deltaTime()) co_await engine::nextFrame();
    if (!ended_) vintor::QBDebug::LogError("Quiz question " + std::to_string(number) + " never ended");
    if (!ended_) co_return;
    vintor::QBDebug::Log("Quiz question " + std::to_string(number) + (playerDead_ ? " over: lost" : " over: survived"));
    if (playerDead_) {
      Hub::Game::OnGameOver.raise(false);
      co_return;
    }
    co_await engine::waitSeconds(kBetweenQuestions);
  }
}

void InterimRoundEndScreen::ShowScreen() {
  GenericScreen::ShowScreen();
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  // Read before OnRoundEnd is raised, so the same outcome goes to the handlers and to EndMatch.
  // Without a hub the round counts as lost.
  const bool won = hub && hub->pIsRoundWon;
  engine::Handle<Game> game = Game::Instance();
  // As the round-end screen does: the round's end is told, then the match ended.
  Hub::Game::OnRoundEnd.raise(won);
  if (game && game->pCurrentRoundMode == RoundMode::OnBoarding) startRoutine(ToNextScreen(), "next");
  else EndMatch(won);
}

engine::Routine InterimRoundEndScreen::ToNextScreen() {
  co_await engine::waitSeconds(kOnboardingEndDelay);
  if (_NextScreen) Hub::Controls::OnScreenChange.raise(*_NextScreen);
}

void InterimRoundEndScreen::EndMatch(bool didWin) {
  engine::Handle<BKRContentComponent> content = Content();
  if (!content) return Leave(didWin);
  const int score = Game::Instance() ? Game::Instance()->pScore : 0;
  // Subscribed before the request goes out, so a result raised during the call isn't missed. A
  // refusal is logged but still leads to Leave, so the player isn't held on this screen.
  matchEnd_.Add(BKRContentComponent::OnEndMatchResult, [this, didWin, score](bool ok) {
    matchEnd_.Remove();
    engine::Handle<ProfileManager> profiles = ProfileManager::Instance();
    const int games = profiles && profiles->MyPlayerInfo ? profiles->MyPlayerInfo->GamesPlayed : 0;
    if (ok) vintor::QBDebug::Log("Quiz match ended with score " + std::to_string(score) + ", games played " + std::to_string(games));
    else vintor::QBDebug::LogError("Quiz match end was refused");
    Leave(didWin);
  });
  content->EndMatch(true);
}

void InterimRoundEndScreen::Leave(bool didWin) {
  if (engine::Handle<GameUIManager> hub = GameUIManager::Instance()) hub->LeaveJollivoGame(true, didWin);
  quenbrook::GameLoader::UnloadGame(nullptr);
}

}  // namespace jollivo::bekora
