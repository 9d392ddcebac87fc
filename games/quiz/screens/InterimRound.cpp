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

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

engine::Handle<BKRContentComponent> Content() {
  return engine::handleCast<BKRContentComponent>(BKRContentComponent::Instance());
}

}  // namespace

void InterimTopicScreen::ShowScreen() {
  GenericScreen::ShowScreen();
  startRoutine(StartMatch(), "match");
}

engine::Routine InterimTopicScreen::FetchDeck(std::optional<DeckData>& deck) {
  engine::Handle<BKRContentComponent> content = Content();
  engine::Handle<Game> game = Game::Instance();
  if (!content || !game) co_return;
  bool answered = false;
  // The routine's locals live while the screen does; an answer after it is gone touches nothing.
  content->FetchDecks(true, [&, alive = alive_.Watch()](bool ok, const std::vector<CategoryData>&,
                                                        const BKRContentComponent::Decks& decks) {
    if (alive.Gone()) return;
    answered = true;
    if (!ok) return;
    for (const std::shared_ptr<DeckData>& listed : decks)
      if (!listed->IsLocked) {
        deck = *listed;
        return;
      }
  });
  auto listed = engine::waitUntil([&] { return answered || !game; });
  co_await listed;
  if (!deck || !game) co_return;
  answered = false;
  bool started = false;
  game->pIsSinglePlayer = true;
  game->SetDeck(*deck, [&, alive = alive_.Watch()](bool ok) {
    if (alive.Gone()) return;
    answered = true;
    started = ok;
  });
  auto questions = engine::waitUntil([&] { return answered || !game; });
  co_await questions;
  if (!started) deck.reset();
}

engine::Routine InterimTopicScreen::StartMatch() {
  std::optional<DeckData> deck;
  co_await FetchDeck(deck);
  engine::Handle<Game> game = Game::Instance();
  if (!deck || !game || !game->AllQuestions || game->AllQuestions->empty()) {
    vintor::QBDebug::LogError("Quiz match could not start");
    Hub::Controls::OnGameAlert.raise(AlertType::Error, true);
    co_return;
  }
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  PlayerProfile::set_round_mode(PlayerProfile::QuickplayMode);
  Hub::Game::OnDeckSelected.raise(deck->Name);
  Hub::Game::OnGameCreated.raise(true);
  // What the single-player round-loading screen reports and raises, until that screen starts
  // the round.
  BKR_AnalyticsEventManager::LogSoloRoundStart();
  Hub::Game::OnRoundStarted.raise(true, 1);
  vintor::QBDebug::Log("Quiz quick play started on " + std::to_string(game->AllQuestions->size()) + " questions");
  Hub::Game::OnLoadingBarCompleted.raise();
}

void InterimRoundScreen::ShowScreen() {
  GenericScreen::ShowScreen();
  ended_ = playerDead_ = roundEnded_ = false;
  questionOver_.Add(Hub::Game::QuestionOver, [this](int, bool isOver, bool) {
    ended_ = true;
    playerDead_ = isOver;
  });
  roundEnding_.Add(Hub::Game::OnRoundEndAnimation, [this] { roundEnded_ = true; });
  Hub::Game::OnGameStarted.raise();
  startRoutine(PlayRound(), "round");
}

void InterimRoundScreen::HideScreen() {
  GenericScreen::HideScreen();
  questionOver_.Remove();
  roundEnding_.Remove();
  stopRoutine("round");
}

engine::Routine InterimRoundScreen::PlayRound() {
  co_await engine::waitSeconds(kFirstQuestionDelay);
  for (int number = 1; !roundEnded_; ++number) {
    engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
    QuestionPtr question = loader ? loader->CurrentQuestion() : nullptr;
    if (!question || question->Options.empty()) co_return;
    ended_ = false;
    Hub::Game::OnQuestionShown.raise(question->Options[0].IsAnswer ? MoveDirection::Left : MoveDirection::Right);
    Hub::TimerActions::OnTimerStarted.raise();
    vintor::QBDebug::Log("Quiz question " + std::to_string(number) + " shown: " + question->Text);
    co_await engine::waitSeconds(kAnswerSeconds);
    Hub::TimerActions::OnTimerDone.raise();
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

}  // namespace jollivo::bekora
