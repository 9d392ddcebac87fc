#pragma once
// The question board's texts: the title ("Question 3/6"), the big number of the intro, and the
// question or trivia typed out on the board; it drives the board's skeleton. TypeEffect is the
// typing: a label's text revealed a character at a time, at a given speed, on the game's
// scaled clock.
//
// Guarantees:
// - Init takes 0.25 + 0.5 + 0.25 s (with the screen's delay of 0.5) plus the typing wait (1 s
//   solo for a non-empty text, 0.7 s in a room), then raises Game.OnQuestionShown with Left
//   when the yes option is right, else Right.
// - Every text types out in one second: the speed is set to the text's length.
// - In onboarding an empty text shows the onboarding's help: HelpTextNegative after an answer
//   given on the player's behalf, else HelpTextPositive.
// - Texts come from the content server and are shown as plain text, never as markup.
//
//   startRoutine(view->Init(question, 3, 6, 0.5f));
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "games/quiz/gameplay/Question.h"
#include "games/quiz/round/QuestionBoard.h"

namespace jollivo::bekora {

class TypeEffect : public engine::Behaviour {
 public:
  float charsPerSecond = 40;
  bool enabledEffect = false;

  // Starts the label's text over from its first character.
  void ResetToBeginning();
  void Finish();  // the whole text at once
  bool Typing() const { return enabledEffect && shown_ < total_; }
  void Update() override;

 private:
  void Show(std::size_t characters);

  std::string full_;
  std::size_t total_ = 0, shown_ = 0;
  double elapsed_ = 0;
};

class QuestionView : public engine::Behaviour {
 public:
  static constexpr const char* kTitle = "Question {0}/{1}";
  static constexpr double kRoomTypingWait = 0.7, kFlipWait = 0.7, kExitWait = 0.05;

  engine::Handle<engine::ui::Label> QuestionLabel, TextLabel, QNumber;
  engine::Handle<TypeEffect> _TypeEffect;  // on TextLabel's object
  engine::Color _QuestionColor = engine::Color::white(), _TriviaColor = engine::Color::white();
  engine::Handle<QuestionBoard> _QuestionBoard;
  QuestionPtr pQuestion;

  engine::Routine Init(QuestionPtr q, int quesNum, int totalQus, float delay);
  engine::Routine ShowTrivia(float firstDelay);
  engine::Routine Exitrivia();
  void UpdateTrivia();
  void UpdateTextDisplay(const std::string& text, engine::Color labelColor);
  void UpdateQuestionViewText(QuestionPtr q, int quesNum, int totalQus);
  void UpdateTitle(int qNum, int totalQus);
  void UpdateTextColor(engine::Color labelColor);
  void UpdateText(const std::string& text);

 private:
  void ClearText();
  bool YesIsRight() const { return pQuestion && !pQuestion->Options.empty() && pQuestion->Options[0].IsAnswer; }
  void Flip();

  std::size_t typedLength_ = 0;  // characters of the text typed last
};

}  // namespace jollivo::bekora
