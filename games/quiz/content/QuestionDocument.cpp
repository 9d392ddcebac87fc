/*
 * Builds questions out of JSON, tolerating damage at three depths. ReadQuestion falls back field
 * by field, ReadQuestions drops entries of the wrong kind, and LoadSampleQuestions turns a failed
 * load into an empty list.
 */
#include "games/quiz/content/QuestionDocument.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "framework/BaseModel.h"
#include "framework/UtilJson.h"

namespace jollivo::bekora {

QuestionPtr ReadQuestion(const vintor::JsonObjectPtr& entry) {
  const vintor::core::BaseModel record(entry);
  auto question = std::make_shared<Question>();
  question->Id = record.GetAsString("id");
  question->Text = record.GetAsString("question");
  question->Trivia = record.GetAsString("trivia");
  try {
    const int level = record.GetInt("level");
    // Checked before the cast, which would otherwise store a level such as 7 that matches no named
    // value. On a bad or throwing level the field keeps the default it was constructed with.
    if (level >= 0 && level <= 2) {
      question->Level = static_cast<QuestionLevel>(level);
    } else {
      engine::logError("Question " + question->Id + ": level " + std::to_string(level) + " read as easy");
    }
  } catch (const std::exception& error) {
    engine::logError("Question " + question->Id + ": level " + error.what() + ", read as easy");
  }
  // Set before the answer is read, so that an answer naming no option leaves this one standing.
  question->SetOptions(AnswerOption::YEVO);
  question->SetOptions(record.GetAsString("answer"));
  return question;
}

QuestionList ReadQuestions(const vintor::JsonObjectPtr& document) {
  QuestionList questions;
  // A null document and a missing key both end as a null pointer, so one test below covers both.
  const vintor::JsonValue* array = document ? document->find("questions") : nullptr;
  if (!array || !array->isArray()) return questions;
  for (const vintor::JsonValue& entry : *array->array()) {
    if (entry.isObject()) {
      questions.push_back(ReadQuestion(entry.object()));
    } else {
      engine::logError("Question entry that is not an object left out");
    }
  }
  return questions;
}

QuestionList LoadSampleQuestions() {
  try {
    return ReadQuestions(vintor::Util::DeSerializeJsonDocFromCacheOrResource(kSampleQuestions));
  } catch (const std::exception& error) {
    engine::logError(std::string("Sample questions unreadable: ") + error.what());
    return {};
  }
}

}  // namespace jollivo::bekora
