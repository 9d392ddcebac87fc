#pragma once
// The questions of a match as the game server's START_MATCH result lists them ("questions":
// objects of "id", "question", "trivia", "level" 0-2 and "answer" "YEVO" or "QUIB"). A question
// whose fields are missing, of another type or out of range is left out; the rest keep their
// order. Main thread only.
//
//   QuestionList questions = QuestionsFromMatch(*result);
#include "games/quiz/gameplay/Question.h"
#include "sdk/zoneroom/Payload.h"

namespace jollivo::bekora {

QuestionList QuestionsFromMatch(const sdk::zoneroom::Payload& result);

}  // namespace jollivo::bekora
