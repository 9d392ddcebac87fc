#pragma once
// A question's place and text, held by the scene for its controls (the scene controller keeps
// it as `question_base`); the friends-mode rounds keep theirs in the running game instead.
//
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"

namespace jollivo::cards {

class QuestionBase : public engine::Behaviour {
 public:
  int32_t position = 1;
  std::string question;

  void UpdateQuestion(int32_t inPosition, const std::string& text) {
    position = inPosition;
    question = text;
  }
};

}  // namespace jollivo::cards
