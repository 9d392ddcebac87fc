// Questions, their options, the range types and the questions' JSON form.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "framework/JsonText.h"
#include "games/quiz/content/MatchQuestions.h"
#include "games/quiz/content/QuestionDocument.h"
#include "games/quiz/gameplay/Question.h"
#include "games/quiz/gameplay/WholeNumber.h"
#include "games/quiz/tests/quiz_support.h"

namespace jollivo::bekora {
namespace {

// Fixture for the question tests. It turns the random source into a repeatable one and collects
// logged errors, so a test can check both the result and what was reported on the way.
class QuestionTest : public ::testing::Test {
 protected:
  QuestionTest() {
    // A fixed seed gives the range tests the same draws on each run, so a failure can be repeated.
    engine::Random::seed(95);
  }

  // Flattens a question's options to plain pairs, so one comparison covers their number, their
  // order and which one is marked as the answer.
  static std::vector<std::pair<AnswerOption, bool>> options(const Question& q) {
    std::vector<std::pair<AnswerOption, bool>> out;
    for (const QuestionOption& o : q.Options) out.emplace_back(o.Option, o.IsAnswer);
    return out;
  }

  testing::LoggedErrors logged;
  // A reference into logged, so it has to be declared after it: members are initialised in the
  // order they are declared.
  std::vector<std::string>& errors = logged.lines;
};

TEST_F(QuestionTest, OptionsAreYesThenNoWithTheCorrectOneMarked) {
  Question q;
  q.SetOptions(AnswerOption::QUIB);
  EXPECT_EQ(options(q), (std::vector<std::pair<AnswerOption, bool>>{{AnswerOption::YEVO, false}, {AnswerOption::QUIB, true}}));
  // The second call replaces the options instead of adding to them, and the text matches YEVO
  // although it is in lower case.
  q.SetOptions("yevo");
  EXPECT_EQ(options(q), (std::vector<std::pair<AnswerOption, bool>>{{AnswerOption::YEVO, true}, {AnswerOption::QUIB, false}}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(QuestionTest, AnAnswerTextThatNamesNoOptionKeepsTheOptions) {
  Question q;
  q.SetOptions(AnswerOption::QUIB);
  // A text that names no option is logged and changes nothing, so the mark set by the call before
  // it, on QUIB at index 1, must survive.
  q.SetOptions("maybe");
  EXPECT_EQ(errors, std::vector<std::string>{"Question option couldn't parse maybe"});
  EXPECT_TRUE(q.Options[1].IsAnswer);
}

TEST_F(QuestionTest, RangesHoldBothEnds) {
  EXPECT_TRUE(MinMax(1, 2).IsInRange(2));
  EXPECT_FALSE(MinMax(1, 2).IsInRange(2.001f));
  EXPECT_TRUE(MinMax(1, 2).IsInRange(1));
  EXPECT_TRUE(Range(3, 5).IsInRange(5));
  EXPECT_FALSE(Range(3, 5).IsInRange(6));
  EXPECT_EQ(MinMax(1.5f, 2).ToString(), "Min : 1.5, Max : 2");
}

TEST_F(QuestionTest, DrawsStayInTheirRangeAndReachBothEnds) {
  bool low = false, high = false;
  // The float range is 0.002 wide, so low means the bottom quarter (below 0.9985) and high the top
  // quarter (above 0.9995). With 20000 draws, a spread that covers the range hits both.
  for (int i = 0; i < 20000; ++i) {
    const float v = MinMax(0.998f, 1.0f).GetRandomValue();
    // The small slack allows for float rounding at the ends, which the whole-number draw below
    // does not need.
    ASSERT_TRUE(v >= 0.998f - 1e-6f && v <= 1.0f + 1e-6f) << v;
    low |= v < 0.9985f;
    high |= v > 0.9995f;
    const int r = Range(3, 5).GetRandomValue();
    ASSERT_TRUE(Range(3, 5).IsInRange(r)) << r;
  }
  EXPECT_TRUE(low && high);
}

TEST_F(QuestionTest, HalvesRoundAwayFromZeroForEditorRangesAndToEvenForConfigs) {
  // Equal ends pin the draw to one value, so only the rounding is left to see: 2.5 becomes 3 and
  // -2.5 becomes -3.
  EXPECT_EQ(MinMax(2.5f, 2.5f).GetRandomInt(), 3);
  EXPECT_EQ(MinMax(-2.5f, -2.5f).GetRandomInt(), -3);
  // Ties go to the even neighbour, so 1.5 and 2.5 both give 2, while 2.4 and 2.6 are no ties and
  // go to the nearest whole number.
  const std::pair<double, int> toEven[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}};
  for (auto [value, whole] : toEven) EXPECT_EQ(RoundHalfToEven(value), whole) << value;
  EXPECT_EQ(Range(4, 4).GetRandomValue(), 4);
}

TEST_F(QuestionTest, TheJsonFormReadsWithoutThrowing) {
  // The elements take different paths. Level 2 reads as HARD, while the text "hard" and the number
  // 9 both fall back to EASY. The bare 7 is no object and is dropped, so four elements give three
  // questions, and q3 ends up at index 2.
  const QuestionList questions = ReadQuestions(vintor::ParseJson(R"({"questions": [
      {"id": "q1", "question": "Sky is blue", "trivia": "Scattering", "level": 2, "answer": "yevo"},
      {"id": "q2", "question": "Odd", "level": "hard", "answer": "perhaps"},
      7,
      {"id": "q3", "level": 9, "answer": "QUIB"}]})").object());
  ASSERT_EQ(questions.size(), 3u);
  EXPECT_EQ(questions[0]->Text, "Sky is blue");
  EXPECT_EQ(questions[0]->Trivia, "Scattering");
  EXPECT_EQ(questions[0]->Level, QuestionLevel::HARD);
  EXPECT_TRUE(questions[0]->Options[0].IsAnswer);
  EXPECT_EQ(questions[1]->Level, QuestionLevel::EASY);
  EXPECT_TRUE(questions[1]->Options[0].IsAnswer);  // no answer text: yes stands
  EXPECT_EQ(questions[2]->Text, "");
  EXPECT_EQ(questions[2]->Level, QuestionLevel::EASY);
  EXPECT_TRUE(questions[2]->Options[1].IsAnswer);
  EXPECT_EQ(errors.size(), 4u);  // the level text, the answer text, the element, the level 9
  // A null object gives an empty list, so a caller need not check for it first.
  EXPECT_TRUE(ReadQuestions(nullptr).empty());
}

// A match's questions from the game server: yes is right only for an exact "YEVO", and every
// other answer, missing included, keeps its question with no as the right side.
TEST_F(QuestionTest, AMatchQuestionsYesIsRightOnlyForAnExactYevo) {
  using sdk::zoneroom::Payload;
  // Unlike the JSON form above, case matters here and a missing answer marks no instead of yes.
  // The nullopt row stands for a question sent without the answer key.
  const std::pair<std::optional<std::string>, bool> answers[] = {
      {"YEVO", true}, {"yevo", false}, {"", false}, {"QUIB", false}, {"perhaps", false}, {std::nullopt, false}};
  std::vector<Payload> listed;
  for (const auto& answer : answers) {
    Payload question = Payload().putUtfString("id", "q" + std::to_string(listed.size())).putUtfString("question", "?").putInt("level", 1);
    if (answer.first) question.putUtfString("answer", *answer.first);
    listed.push_back(std::move(question));
  }
  const QuestionList questions = QuestionsFromMatch(Payload().putObjectArray("questions", std::move(listed)));
  // Stops the test on a wrong count, because the loop below uses the same index for questions and
  // answers.
  ASSERT_EQ(questions.size(), std::size(answers)) << "no question is left out for its answer";
  for (size_t i = 0; i < questions.size(); ++i) {
    EXPECT_EQ(questions[i]->Options[0].IsAnswer, answers[i].second) << answers[i].first.value_or("(none)");
    // Checked beside the yes option so that exactly one of the two is marked, whatever the answer
    // was.
    EXPECT_NE(questions[i]->Options[1].IsAnswer, answers[i].second) << answers[i].first.value_or("(none)");
  }
}

}  // namespace
}  // namespace jollivo::bekora
