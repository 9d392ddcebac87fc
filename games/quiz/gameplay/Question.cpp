/*
 * Parses answer texts, fills a question's two options and draws random values for the settings'
 * ranges. Both range types share one draw over whole thousandths and differ in how they round it.
 */
#include "games/quiz/gameplay/Question.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "engine/Log.h"
#include "engine/Random.h"
#include "games/quiz/gameplay/WholeNumber.h"

namespace jollivo::bekora {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: std::tolower is undefined for a negative char other than EOF.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Thousandths, so that a range's both ends can be drawn.
float DrawThousandths(float min, float max) {
  // 0.5 to 1.25 becomes 500 to 1250; the + 1 makes the upper end drawable, and min and max may
  // come in either order.
  const int low = static_cast<int>(std::lround(min * 1000)), high = static_cast<int>(std::lround(max * 1000));
  return static_cast<float>(engine::Random::range(std::min(low, high), std::max(low, high) + 1)) / 1000.0f;
}

}  // namespace

std::optional<AnswerOption> ParseAnswerOption(std::string_view text) {
  if (SameIgnoringCase(text, "YEVO")) return AnswerOption::YEVO;
  if (SameIgnoringCase(text, "QUIB")) return AnswerOption::QUIB;
  return std::nullopt;
}

void Question::SetOptions(AnswerOption correct) {
  Options = {QuestionOption(AnswerOption::YEVO, correct), QuestionOption(AnswerOption::QUIB, correct)};
}

void Question::SetOptions(std::string_view correct) {
  if (std::optional<AnswerOption> option = ParseAnswerOption(correct)) return SetOptions(*option);
  engine::logError("Question option couldn't parse " + std::string(correct));
}

float MinMax::GetRandomValue() const { return DrawThousandths(Min, Max); }

int MinMax::GetRandomInt() const { return RoundHalfAwayFromZero(GetRandomValue()); }

std::string MinMax::ToString() const {
  std::ostringstream text;
  text << "Min : " << Min << ", Max : " << Max;
  return text.str();
}

int Range::GetRandomValue() const {
  // For 1 to 3, the draws 1000 to 1499 give 1, 1500 to 2500 give 2 and 2501 to 3000 give 3, so an
  // end value covers about half as many draws as the middle one.
  return RoundHalfToEven(DrawThousandths(static_cast<float>(Min), static_cast<float>(Max)));
}

}  // namespace jollivo::bekora
