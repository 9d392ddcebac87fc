#pragma once
// The game over screen's review: one row per answered question, its text with the trivia on a
// second line in black, and the answer indicator with the correct side and the player's pick.
//
// Guarantees:
// - The answer shown is the last option marked as the answer, the first when none is.
// - The question and trivia show as written: their text never opens or closes a tag.
// - The label keeps 20 units inside the row's outline, each frame.
//
//   review->Populate(questions);   // a TableListContainer over the caller's list
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "games/quiz/gameplay/Question.h"
#include "games/quiz/results/TableListContainer.h"

namespace jollivo::bekora {

class AnswerIndicator;

class ReviewRowItem : public engine::Behaviour {
 public:
  static constexpr int kLabelInset = 20;

  engine::Handle<AnswerIndicator> AnsIndicator;
  engine::Handle<engine::ui::Label> QuestionLabel;
  engine::Handle<engine::ui::Widget> Outline_Widgit;

  void Populate(const Question& question);
  // The position of the option marked as the answer (the last such); 0 when none is.
  static int AnswerIndex(const Question& question);

 protected:
  void Update() override;
};

class ReviewTable : public TableListContainer<ReviewRowItem, QuestionPtr> {};

}  // namespace jollivo::bekora
