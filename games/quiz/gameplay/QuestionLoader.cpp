/*
 * Tracks the current question and decides what follows when one is over: the next question, the
 * round's end or game over. Alone, it walks a list shared with the game by index; in a room, it
 * refills one question object from the room's data at each QUESTION_START. Input arrives as hub
 * events and results leave the same way, through OnQuestionLoaded, OnRoundEndAnimation and
 * OnGameOver. Outcomes are written into the question objects themselves, and the answered and
 * correct lists are filtered from those flags on demand.
 */
#include "games/quiz/gameplay/QuestionLoader.h"

#include <algorithm>

#include "engine/Log.h"
#include "framework/QBDebug.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"

namespace jollivo::bekora {

void QuestionLoader::Start() {
  questionOver_.Add(BKActionManager::Game::QuestionOver,
                    [this](int number, bool isOver, bool didWin) { OnQuestionOver(number, isOver, didWin); });
  gameStarted_.Add(BKActionManager::Game::OnGameStarted, [] {});
  gameCreated_.Add(BKActionManager::Game::OnGameCreated, [this](bool) { _currentQuesIndex = 0; });
  deckSelected_.Add(BKActionManager::Game::OnDeckSelected, [this](const std::string&) { LoadQuestions(); });
  roundEnd_.Add(BKActionManager::Game::OnRoundEnd, [this](bool) { pCurrentMMOQuestion = nullptr; });
  gameState_.Add(RoomDataManager::OnGameStateChanged, [this](SFSGameState state) { OnGameStateChanged(state); });
}

// The handlers capture this, so they have to leave the hub before the object goes.
void QuestionLoader::OnDestroy() {
  questionOver_.Remove();
  gameStarted_.Remove();
  gameCreated_.Remove();
  deckSelected_.Remove();
  roundEnd_.Remove();
  gameState_.Remove();
  UnregisterInstance();
}

bool QuestionLoader::SinglePlayer() const {
  engine::Handle<Game> game = Game::Instance();
  return !game || game->pIsSinglePlayer;
}

QuestionPtr QuestionLoader::CurrentQuestion() const {
  if (!SinglePlayer()) return pCurrentMMOQuestion;
  // A missing or empty list or an index outside it gives null, so callers have to check the
  // result.
  if (!pAllQuestions || _currentQuesIndex < 0 || _currentQuesIndex >= static_cast<int>(pAllQuestions->size()))
    return nullptr;
  return (*pAllQuestions)[static_cast<std::size_t>(_currentQuesIndex)];
}

int QuestionLoader::CurrentQuesNumber() const {
  // Index 0 is question 1; a room supplies its own number.
  if (SinglePlayer()) return _currentQuesIndex + 1;
  return _RoomManager ? _RoomManager->pQuestionNumber : 0;
}

int QuestionLoader::TotalQuestionInRound() const {
  if (SinglePlayer()) return pAllQuestions ? static_cast<int>(pAllQuestions->size()) : 0;
  return _RoomManager ? _RoomManager->pTotalQuestionsPerRounds : 0;
}

QuestionList QuestionLoader::AnsweredQuestions() const {
  QuestionList answered;
  if (pAllQuestions)
    std::copy_if(pAllQuestions->begin(), pAllQuestions->end(), std::back_inserter(answered),
                 [](const QuestionPtr& q) { return q->didAnswer; });
  return answered;
}

QuestionList QuestionLoader::pCorrectAnswered() const {
  QuestionList correct = AnsweredQuestions();
  // Works on the copy AnsweredQuestions returned, so the round's list keeps its entries.
  std::erase_if(correct, [](const QuestionPtr& q) { return !q->isCorrect; });
  return correct;
}

void QuestionLoader::LoadQuestions() {
  _currentQuesIndex = 0;
  engine::Handle<Game> game = Game::Instance();
  QuestionListPtr round = game ? game->AllQuestions : nullptr;
  // Emptying the list about to be taken would lose the round's questions.
  if (pAllQuestions != round) ClearQuestions();
  pAllQuestions = round;
  // The questions are shared objects, so flags left from an earlier play are cleared before they
  // are filtered again.
  if (pAllQuestions)
    for (const QuestionPtr& question : *pAllQuestions) question->Reset();
}

void QuestionLoader::ClearQuestions() {
  // Empties the shared list itself, so whoever else holds it sees it empty too.
  if (pAllQuestions) pAllQuestions->clear();
}

void QuestionLoader::LoadNextQuestion() {
  // A question the round continues from counts as correct, even if OnQuestionOver has just stored
  // a didWin of false.
  if (QuestionPtr current = CurrentQuestion()) current->isCorrect = true;
  ++_currentQuesIndex;
  // OnQuestionOver calls this only before the last question, so from there the wrap to 0 is not
  // reached.
  if (!pAllQuestions || _currentQuesIndex >= static_cast<int>(pAllQuestions->size())) _currentQuesIndex = 0;
}

void QuestionLoader::RefreshMMOQuestion() {
  // With question number 0 the current question stays as it was, possibly null, and
  // OnQuestionLoaded then carries that null.
  if (!_RoomManager || _RoomManager->pQuestionNumber == 0) return;
  if (!pCurrentMMOQuestion) pCurrentMMOQuestion = std::make_shared<Question>();
  pCurrentMMOQuestion->pIsMMOQuestion = true;
  pCurrentMMOQuestion->Text = _RoomManager->pCurrentQuestion;
  pCurrentMMOQuestion->Trivia = _RoomManager->pCurrentTrivia;
  pCurrentMMOQuestion->SetOptions(_RoomManager->pCurrentAnswer);
  // The object is reused, so the flags of the preceding question have to be cleared.
  pCurrentMMOQuestion->Reset();
  vintor::QBDebug::YellowLog("Current mmo question is Ready... " + pCurrentMMOQuestion->Text, 50);
}

void QuestionLoader::OnQuestionOver(int /*number*/, bool isOver, bool didWin) {
  const int count = pAllQuestions ? static_cast<int>(pAllQuestions->size()) : 0;
  if (SinglePlayer()) {
    if (QuestionPtr current = CurrentQuestion()) {
      current->didAnswer = true;
      current->isCorrect = didWin;
    }
    if (!isOver) {
      // Of five questions, index 4 ends the round and index 3 loads the next. Without a list count
      // is 0, and the round ends as well.
      if (_currentQuesIndex >= count - 1) {
        if (QuestionPtr current = CurrentQuestion()) current->isCorrect = true;
        BKActionManager::Game::OnRoundEndAnimation.raise();
      } else {
        LoadNextQuestion();
        BKActionManager::Game::OnQuestionLoaded.raise(CurrentQuestion());
      }
      return;
    }
  } else {
    if (pCurrentMMOQuestion) {
      pCurrentMMOQuestion->didAnswer = true;
      pCurrentMMOQuestion->isCorrect = didWin;
      if (!pAllQuestions) pAllQuestions = std::make_shared<QuestionList>();
      // The search compares pointers, so a question object already listed is not added twice.
      if (std::find(pAllQuestions->begin(), pAllQuestions->end(), pCurrentMMOQuestion) == pAllQuestions->end())
        pAllQuestions->push_back(pCurrentMMOQuestion);
    }
    // In a room the next question comes with the QUESTION_START state, so nothing is loaded here.
    if (!isOver) return;
  }
  if (didWin) {
    BKActionManager::Game::OnRoundEndAnimation.raise();
  } else if (_currentQuesIndex >= static_cast<int>(pAllQuestions ? pAllQuestions->size() : 0) - 1) {
    // A solo death before the last question is left to the in-round screen's revive offer.
    BKActionManager::Game::OnGameOver.raise(false);
  }
}

void QuestionLoader::OnGameStateChanged(SFSGameState newState) {
  if (newState != SFSGameState::QUESTION_START) return;
  vintor::QBDebug::YellowLog("New Question recieved, preparing question loader...", 50);
  // The order matters: the room's data is updated first, then copied into the question, and only
  // then are listeners handed the result.
  if (_RoomManager) _RoomManager->UpdateRoomQuestion();
  RefreshMMOQuestion();
  BKActionManager::Game::OnQuestionLoaded.raise(CurrentQuestion());
}

}  // namespace jollivo::bekora
