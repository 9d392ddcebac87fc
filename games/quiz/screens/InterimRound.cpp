#include "games/quiz/screens/InterimRound.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/QBDebug.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"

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
  vintor::QBDebug::Log("Quiz quick play started on " + std::to_string(game->AllQuestions->size()) + " questions");
  Hub::Game::OnLoadingBarCompleted.raise();
}

}

}  // namespace jollivo::bekora
