#pragma once
// Questions from their JSON form, as the game server's match replies and the shipped sample
// deck ("Bekora/questions", array "questions") write them: "id", "question", "trivia",
// "level" (0 easy, 1 medium, 2 hard) and "answer" ("YEVO" or "QUIB").
//
// Guarantees: reading never throws. A missing text reads empty, an unusable level is logged
// and reads EASY, an answer that names no option is logged and the question keeps YEVO as
// its correct option; an element that is not an object is logged and left out.
//
//   QuestionList sample = ReadQuestions(vintor::Util::DeSerializeJsonDocFromCacheOrResource(kSampleQuestions));
// Main thread only.
#include "framework/Json.h"
#include "games/quiz/gameplay/Question.h"

namespace jollivo::bekora {

inline constexpr const char* kSampleQuestions = "Bekora/questions";

QuestionPtr ReadQuestion(const vintor::JsonObjectPtr& entry);
// The questions of the array under "questions".
QuestionList ReadQuestions(const vintor::JsonObjectPtr& document);
// The shipped sample deck; empty (and logged) when it cannot be read.
QuestionList LoadSampleQuestions();

}  // namespace jollivo::bekora
