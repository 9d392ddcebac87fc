#pragma once
// The quiz's question model: a yes/no statement with its two options (yes first, no second),
// the local player's outcome of it, and the small range types of the quiz's settings.
//
// Guarantees:
// - After SetOptions, Options holds exactly [YEVO, QUIB] with IsAnswer on the correct one.
// - An answer text that names no option ("maybe") logs "Question option couldn't parse maybe"
//   and leaves the options as they were; names are matched ignoring case ("yevo" is YEVO).
// - MinMax and Range draw from the engine's one random source over thousandths, both ends
//   included; MinMax::GetRandomInt rounds halves away from zero, Range::GetRandomValue to even.
//
//   auto question = std::make_shared<Question>();
//   question->SetOptions("QUIB");        // [YEVO false, QUIB true]
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jollivo::bekora {

enum class QuestionLevel : int { EASY = 0, MEDIUM = 1, HARD = 2 };
// Also the answer texts of the room's current answer.
enum class AnswerOption : int { YEVO = 0, QUIB = 1 };

std::optional<AnswerOption> ParseAnswerOption(std::string_view text);

struct QuestionOption {
  QuestionOption(AnswerOption option, AnswerOption correctAnswer)
      : IsAnswer(option == correctAnswer), Option(option) {}
  bool IsAnswer = false;
  AnswerOption Option = AnswerOption::YEVO;
};

struct Question {
  std::string Id;
  std::string Text;
  std::string Trivia;
  QuestionLevel Level = QuestionLevel::EASY;
  std::vector<QuestionOption> Options;
  bool pIsMMOQuestion = false;  // built from a room's variables
  bool isCorrect = false;       // the local player survived it
  int btnIndex = 0;             // the answer button tapped last: 0 yes, 1 no
  bool didAnswer = false;       // played

  void SetOptions(AnswerOption correct);
  void SetOptions(std::string_view correct);
  void SetIsCorrect(bool value) { isCorrect = value; }
  void SetDidAnswer(bool value) { didAnswer = value; }
  void Reset() { isCorrect = didAnswer = false; }
};

using QuestionPtr = std::shared_ptr<Question>;
// Shared by identity: the round's state and the question sequence hold the very same list.
using QuestionList = std::vector<QuestionPtr>;
using QuestionListPtr = std::shared_ptr<QuestionList>;

struct MinMax {
  MinMax() = default;
  MinMax(float min, float max) : Min(min), Max(max) {}
  float Min = 0, Max = 0;

  float GetRandomValue() const;
  float GetRandomFloat() const { return GetRandomValue(); }
  int GetRandomInt() const;
  bool IsInRange(float value) const { return Min <= value && value <= Max; }
  std::string ToString() const;
};

struct Range {
  Range() = default;
  Range(int min, int max) : Min(min), Max(max) {}
  int Min = 0, Max = 0;

  int GetRandomValue() const;
  bool IsInRange(int value) const { return Min <= value && value <= Max; }
};

// One entry of the round's score table: the points for surviving a question whose number
// lies in the range.
struct QuestionScore {
  MinMax _QuestionRange;
  int _Score = 0;
};

}  // namespace jollivo::bekora
