/*
 * Builds the quiz's question list from a server payload, checking an entry's id, text and level
 * before a Question is allocated, so an entry is either added whole or skipped.
 */
#include "games/quiz/content/MatchQuestions.h"

namespace jollivo::bekora {

QuestionList QuestionsFromMatch(const sdk::zoneroom::Payload& result) {
  QuestionList questions;
  const std::vector<sdk::zoneroom::Payload>* listed = result.getObjectArray("questions");
  // A result with no such array gives an empty list, the same as an array whose entries were all
  // dropped.
  if (!listed) return questions;
  for (const sdk::zoneroom::Payload& entry : *listed) {
    std::optional<std::string> id = entry.getUtfString("id"), text = entry.getUtfString("question");
    // Only an exact "YEVO" makes yes right: any other text, or none, makes no right.
    const AnswerOption answer = entry.getUtfString("answer") == "YEVO" ? AnswerOption::YEVO : AnswerOption::QUIB;
    // A missing level reads as -1, which lies below EASY, so the one range check drops it along
    // with a number such as 3.
    const int32_t level = entry.getInt("level").value_or(-1);
    if (!id || !text || level < int32_t(QuestionLevel::EASY) || level > int32_t(QuestionLevel::HARD)) continue;
    auto question = std::make_shared<Question>();
    question->Id = *id;
    question->Text = *text;
    question->Trivia = entry.getUtfString("trivia").value_or("");
    question->Level = QuestionLevel(level);
    question->SetOptions(answer);
    questions.push_back(std::move(question));
  }
  return questions;
}

}  // namespace jollivo::bekora
