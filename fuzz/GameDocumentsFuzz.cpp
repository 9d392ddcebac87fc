// The quiz's and the card game's documents as the stand-in reads them at start (quiz.json's
// decks and settings, cards.json's settings): each input is one document's text, read as
// both; a document that does not read is refused with a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "devserver/cards/CardContent.h"
#include "devserver/quiz/QuizContent.h"
#include "fuzz/Quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::quiet();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const devserver::quiz::QuizContentResult quiz = devserver::quiz::readQuizContent(text);
  if (!quiz.content && quiz.error.empty()) std::abort();  // a refusal says why
  const devserver::cards::CardSettingsResult cards = devserver::cards::readCardSettings(text);
  if (!cards.settings && cards.error.empty()) std::abort();
  return 0;
}
