#pragma once
// The round's question sequence. Solo, a list with a current index: the very list of the
// round's state, loaded with every flag cleared; each survived question moves on and the last
// one ends the round with the end animation. In a room, the one current question, refilled from
// the room's values at each question start and dropped at the round's end; the room's list
// gains that object once per round.
//
// Guarantees:
// - Loading the list the sequence already holds keeps its questions (only another list held
//   before is emptied), so an onboarding round set up twice still has them.
// - Handlers are added when the component starts and removed when it goes: the round's state
//   (enable-time handlers) hears a question's end before the sequence moves on.
//
//   QuestionLoader::Instance()->LoadQuestions();
//   QuestionPtr now = QuestionLoader::Instance()->CurrentQuestion();
// Main thread only.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "framework/SceneSingleton.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/gameplay/Question.h"
#include "games/quiz/rooms/RoomDataManager.h"

namespace jollivo::bekora {

class QuestionLoader : public engine::Behaviour, public vintor::SceneSingleton<QuestionLoader> {
 public:
  QuestionListPtr pAllQuestions;
  engine::Handle<RoomDataManager> _RoomManager;  // set by the scene
  int _currentQuesIndex = 0;
  QuestionPtr pCurrentMMOQuestion;

  void Awake() override { RegisterInstance(); }
  void Start() override;
  void OnDestroy() override;

  QuestionPtr CurrentQuestion() const;
  int CurrentQuesNumber() const;
  int TotalQuestionInRound() const;
  QuestionList AnsweredQuestions() const;
  QuestionList pCorrectAnswered() const;

  void LoadQuestions();
  void ClearQuestions();
  void LoadNextQuestion();
  void RefreshMMOQuestion();

 private:
  bool SinglePlayer() const;
  void OnQuestionOver(int number, bool isOver, bool didWin);
  void OnGameStateChanged(SFSGameState newState);

  common::HubSubscription<int, bool, bool> questionOver_;
  common::HubSubscription<> gameStarted_;
  common::HubSubscription<bool> gameCreated_;
  common::HubSubscription<const std::string&> deckSelected_;
  common::HubSubscription<bool> roundEnd_;
  common::HubSubscription<SFSGameState> gameState_;
};

}  // namespace jollivo::bekora
