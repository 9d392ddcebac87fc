#pragma once
// The questions of a match as the game server's START_MATCH result lists them ("questions":
// objects of "id", "question", "trivia", "level" 0-2 and "answer"). Yes is the right option
// only for an answer of exactly "YEVO"; any other answer, or none, makes no right. A question
// whose id, text or level is missing, of another type or out of range is left out; the rest
// keep their order. Main thread only.
//
//   QuestionList questions = QuestionsFromMatch(*result);
#include "games/quiz/gameplay/Question.h"
#include "sdk/zoneroom/Payload.h"

namespace jollivo::bekora {

QuestionList QuestionsFromMatch(const sdk::zoneroom::Payload& result);

}  // namespace jollivo::bekora
