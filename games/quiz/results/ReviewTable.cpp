/*
 * Fills one review row from a question and keeps its label's width tied to the row's outline;
 * widgets that are not set are skipped.
 */
#include "games/quiz/results/ReviewTable.h"

#include "engine/ui/Markup.h"
#include "games/quiz/round/QuestionBoard.h"

namespace jollivo::bekora {

int ReviewRowItem::AnswerIndex(const Question& question) {
  int index = 0;
  // No early exit, so a later mark overrides: options marked no, yes, yes give 2.
  for (std::size_t i = 0; i < question.Options.size(); ++i)
    if (question.Options[i].IsAnswer) index = int(i);
  return index;
}

void ReviewRowItem::Populate(const Question& question) {
  if (AnsIndicator) AnsIndicator->Populate(AnswerIndex(question), question.isCorrect, question.btnIndex);
  if (!QuestionLabel) return;
  QuestionLabel->setSupportEncoding(true);
  // Each text is escaped separately, which leaves the colour tag between them working.
  QuestionLabel->setText(engine::ui::EscapeMarkup(question.Text) + "\n[000000]" + engine::ui::EscapeMarkup(question.Trivia));
}

void ReviewRowItem::Update() {
  if (!Outline_Widgit || !QuestionLabel) return;
  if (Outline_Widgit->width() != QuestionLabel->width() + kLabelInset) QuestionLabel->setWidth(Outline_Widgit->width() - kLabelInset);
}

}  // namespace jollivo::bekora
