// The challenge engine: conditions over stats, progress, status texts and completion.
#include <gtest/gtest.h>

#include <map>

#include "engine/tests/foundation_support.h"
#include "framework/JsonText.h"
#include "shell/catalogue/Challenge.h"

namespace quenbrook {
namespace {

using vintor::JsonValue;
using vintor::ParseJson;
using CV = ChallengeConditionValue;

// The returned function owns the moved map, so it can outlive the call that made it. A key that is
// not in the map reads as a default JsonValue instead of raising an error, which is how the rows
// with a missing stat are fed.
Challenge::Stats statsOf(std::map<std::string, JsonValue> values) {
  return [values = std::move(values)](const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? JsonValue() : it->second;
  };
}

// The text is pasted in as the value of "cond", so it must be a complete JSON array: "[]" for no
// conditions, and brackets even around a single one.
std::unique_ptr<Challenge> challengeOf(const std::string& conditions) {
  return std::make_unique<Challenge>(
      ParseJson(R"({"id": "CH-1", "nm": "Winner", "tkn": 7, "cond": )" + conditions + "}").object());
}

// One condition, the stats it sees and the outcome. The percentage is the condition's own, while
// the status is the text the challenge shows for it; met stands for the return value and for three
// flags of the challenge.
struct Row {
  const char* condition;
  std::map<std::string, JsonValue> stats;
  bool met;
  float percentage;
  const char* status;
};

// Each test gets a fresh fixture, so the log captured here holds only that test's messages, from
// before its body starts.
class Challenges : public ::testing::Test {
 protected:
  engine::testing::LogCapture log;
};

// The status shows the fraction times the goal, not the raw stat. With "gte" 4 a stat of 7 is
// capped to 1 and reads "4/4"; with "lte" 10 a stat of 20 gives 10/20 = 0.5 and reads "5/10".
// Negative stats are not raised to zero: -5 of 10 stays at -0.5.
TEST_F(Challenges, ConditionsOverStatsGiveProgressStatusAndCompletion) {
  // Several properties become one value before the comparison: "diff" takes the later ones from
  // the first, 10 - 3 - 2 = 5, and "avg" of 2 and 3 is 2.5, which is why "ne" 5 holds. "SUM" works
  // in capitals but the operator "GTE" does not, and a condition without an operator is never met
  // here. A text goal can be met while its status still starts with 0.
  const Row rows[] = {
      {R"({"prop": ["wins"], "op": "gte", "val": 4})", {{"wins", 2}}, false, 0.5f, "2/4"},
      {R"({"prop": ["wins"], "op": "gte", "val": 4})", {{"wins", 7}}, true, 1, "4/4"},
      {R"({"prop": ["wins"], "op": "gt", "val": 3})", {{"wins", 1}}, false, 1.0f / 3, "1/3"},
      {R"({"prop": ["deaths"], "op": "lte", "val": 10})", {{"deaths", 20}}, false, 0.5f, "5/10"},
      {R"({"prop": ["deaths"], "op": "lt", "val": 10})", {{"deaths", 4}}, true, 1, "10/10"},
      {R"({"prop": ["a", "b"], "prop_op": "SUM", "op": "eq", "val": 5})", {{"a", 2}, {"b", 3}}, true, 1, "5/5"},
      {R"({"prop": ["a", "b"], "prop_op": "sum", "op": "gte", "val": 10})", {{"a", 2}, {"b", 3}}, false, 0.5f, "5/10"},
      {R"({"prop": ["a"], "prop_op": "diff", "op": "eq", "val": 6})", {{"a", 6}}, true, 1, "6/6"},
      {R"({"prop": ["a", "b", "c"], "prop_op": "diff", "op": "eq", "val": 5})", {{"a", 10}, {"b", 3}, {"c", 2}}, true, 1, "5/5"},
      {R"({"prop": ["a", "b"], "prop_op": "avg", "op": "ne", "val": 5})", {{"a", 2}, {"b", 3}}, true, 1, "5/5"},
      {R"({"prop": ["mode"], "op": "eq", "val": "gold"})", {{"mode", "gold"}}, true, 1, "0/gold"},
      {R"({"prop": ["mode"], "op": "gte", "val": "gold"})", {{"mode", "gold"}}, true, 1, "0/gold"},
      {R"({"prop": ["mode"], "op": "gt", "val": "gold"})", {{"mode", "gold"}}, false, 0, "0/gold"},
      {R"({"prop": ["mode"], "op": "eq", "val": 0})", {{"mode", "gold"}}, true, 1, "0/0"},
      {R"({"prop": ["mode"], "op": "eq", "val": 1})", {{"mode", true}}, true, 1, "1/1"},
      {R"({"prop": ["wins"], "op": "GTE", "val": 4})", {{"wins", 9}}, false, 0, "0/4"},
      {R"({"prop": ["wins"], "val": 4})", {{"wins", 9}}, false, 0, "0/4"},
      {R"({"op": "ne", "val": 4})", {}, true, 1, "4/4"},
      {R"({"op": "eq", "val": 4})", {}, false, 0, "0/4"},
      {R"({"prop": ["wins"], "op": "eq"})", {{"wins", 0}}, true, 1, "100%"},
      {R"({"prop": ["score"], "op": "gte", "val": 10})", {{"score", -5}}, false, -0.5f, "-5/10"},
      {R"({"prop": ["missing"], "op": "gte", "val": 2})", {}, false, 0, "0/2"},
  };
  for (const Row& row : rows) {
    // A new challenge for each row, because completion sticks and would otherwise carry over from
    // a met row to the next.
    auto challenge = challengeOf(std::string("[") + row.condition + "]");
    EXPECT_EQ(challenge->UpdateStatus(statsOf(row.stats)), row.met) << row.condition;
    EXPECT_FLOAT_EQ(challenge->Conditions().Item(0)->CompletionPercentage(), row.percentage) << row.condition;
    EXPECT_EQ(challenge->CompletionStatusAsString(), row.status) << row.condition;
    EXPECT_EQ(challenge->IsComplete(), row.met) << row.condition;
    EXPECT_EQ(challenge->IsRecentlyCompleted, row.met) << row.condition;
    // Progress alone does not set the flag: 2 of 4 moves the percentage to 0.5 and leaves the
    // challenge clean, while completion marks it dirty.
    EXPECT_EQ(challenge->IsDirty, row.met) << row.condition;
  }
  // The log gathers over all rows, so these checks come after the loop; this message belongs to
  // the "GTE" row, whose condition names no property operator.
  EXPECT_TRUE(log.contains("[CompareValues] NOT SUPPORTED - [ChallengeCondition: Properties=wins, PropertyOperator=, "
                           "Operator=GTE, ValueExpected=4]"));
  EXPECT_TRUE(log.contains("[CalculateCompletionPercentage] NOT SUPPORTED - "));
}

TEST_F(Challenges, CompletionSticksWhenTheStatsFallBack) {
  auto challenge = challengeOf(R"([{"prop": ["wins"], "op": "gte", "val": 4}])");
  ASSERT_TRUE(challenge->UpdateStatus(statsOf({{"wins", 4}})));
  // Cleared by hand so that the check below can tell whether the second update raises it again.
  challenge->IsRecentlyCompleted = false;
  // False although the challenge remains complete, so the return value cannot stand in for
  // IsComplete().
  EXPECT_FALSE(challenge->UpdateStatus(statsOf({{"wins", 1}})));
  EXPECT_TRUE(challenge->IsComplete());
  EXPECT_FALSE(challenge->IsRecentlyCompleted);
  // The challenge holds its 1, while its condition follows the stats down to 1/4 and keeps the
  // previous 1 as its last percentage.
  EXPECT_EQ(challenge->CompletionPercentage(), 1);
  EXPECT_EQ(challenge->Conditions().Item(0)->CompletionPercentage(), 0.25f);
  EXPECT_EQ(challenge->Conditions().Item(0)->LastCompletionPercentage(), 1);
}

TEST_F(Challenges, SeveralConditionsShowTheirMeanAsAPercentage) {
  auto challenge = challengeOf(R"([{"prop": ["a"], "op": "gte", "val": 1}, {"prop": ["b"], "op": "gte", "val": 1},
                                   {"prop": ["c"], "op": "gte", "val": 1}])");
  // Conditions b and c have no stat and count as 0, so the mean is (1 + 0 + 0) / 3.
  EXPECT_FALSE(challenge->UpdateStatus(statsOf({{"a", 1}})));
  EXPECT_EQ(challenge->CompletionStatusAsString(), "33.33334%");  // a third, times 100 in single precision
  EXPECT_FALSE(challenge->UpdateStatus(statsOf({{"a", 1}, {"b", 1}})));  // every condition is updated
  EXPECT_EQ(challenge->CompletionStatusAsString(), "66.66667%");
  // Holds the mean from before the latest update, a third and not the two thirds just shown.
  EXPECT_FLOAT_EQ(challenge->LastCompletionPercentage(), 1.0f / 3);

  // "cp" seeds a condition's percentage, so the mean of 1 and 0 can be read without any update.
  auto halves = challengeOf(R"([{"cp": 1}, {"cp": 0}])");
  EXPECT_EQ(halves->CompletionStatusAsString(), "50%");
  // With no conditions there is nothing to average and the status is 0%, yet an update succeeds
  // because no condition is left unmet.
  EXPECT_EQ(challengeOf("[]")->CompletionStatusAsString(), "0%");
  EXPECT_TRUE(challengeOf("[]")->UpdateStatus(statsOf({})));
}

TEST_F(Challenges, AClaimedChallengeIsWhollyDone) {
  auto challenge = challengeOf(R"([{"cp": 0.2}])");
  EXPECT_EQ(challenge->CompletionPercentage(), 0.2f);
  // Claiming overrides the conditions: the percentage goes from 0.2 to 1 with no stats read, and
  // the challenge is not marked dirty by it.
  challenge->Claim();
  EXPECT_TRUE(challenge->IsRewarded());
  EXPECT_EQ(challenge->CompletionPercentage(), 1);
  EXPECT_FALSE(challenge->IsDirty);
}

TEST_F(Challenges, PercentagesOfTheLowerBoundOperatorsDivideTheGoalByTheStat) {
  auto challenge = challengeOf(R"([{"prop": ["d"], "op": "lte", "val": 10}])");
  auto& condition = *challenge->Conditions().Item(0);
  // For "lte" the goal is divided by the stat, 10 / 20, so a smaller stat gives a larger share. A
  // stat of 0 gives 0 instead of a division by zero, and 10 / 5 = 2 is cut to 1.
  EXPECT_EQ(condition.CalculateCompletionPercentage(CV::Number(20), CV::Number(10), "lte"), 0.5f);
  EXPECT_EQ(condition.CalculateCompletionPercentage(CV::Number(0), CV::Number(10), "lte"), 0);
  EXPECT_EQ(condition.CalculateCompletionPercentage(CV::Number(5), CV::Number(10), "lte"), 1);  // capped
  // A null value, as left by a stat that could not be read, has made no progress.
  EXPECT_EQ(condition.CalculateCompletionPercentage(nullptr, CV::Number(10), "gte"), 0);
}

TEST_F(Challenges, AStatThatCannotBeReadCountsAsEmpty) {
  auto challenge = challengeOf(R"([{"prop": ["wins"], "op": "ne", "val": 4}])");
  // The return type has to be written out: the body only throws, so it would be deduced as void
  // and not fit a stats source.
  auto failing = [](const std::string& key) -> JsonValue { throw std::runtime_error("no stat " + key); };
  // The exception does not leave UpdateStatus. It is logged with the key and the stat is taken as
  // null, and null differs from 4, so "ne" is met.
  EXPECT_TRUE(challenge->UpdateStatus(failing));
  EXPECT_EQ(challenge->Conditions().Item(0)->LastCalculatedValue(), nullptr);
  EXPECT_TRUE(log.contains("[ChallengeBase] ERROR, UPDATE-CONDITION, KEY:wins, null, no stat wins"));

  // An object is no condition value either; the log names its kind, and "eq" 4 fails.
  auto objects = challengeOf(R"([{"prop": ["wins"], "op": "eq", "val": 4}])");
  EXPECT_FALSE(objects->UpdateStatus(statsOf({{"wins", vintor::JsonObject::make()}})));
  EXPECT_TRUE(log.contains("KEY:wins, object, "));
}

TEST_F(Challenges, TheRoundsStatsRecordIsAStatsSource) {
  // The record goes to UpdateStatus as it is: the key "pos" finds the position and "P_C" the
  // player count.
  QBGameStats stats;
  stats.position(1);
  stats.playerCount(4);
  auto challenge = challengeOf(R"([{"prop": ["pos"], "op": "eq", "val": 1}, {"prop": ["P_C"], "op": "gte", "val": 4}])");
  EXPECT_TRUE(challenge->UpdateStatus(stats));
}

TEST_F(Challenges, DataValuesAreKeptAsJsonTextAndOnlyChangesMakeItDirty) {
  // "data" is a JSON text inside the JSON document, hence the escaped quotes; an unknown key reads
  // as 0.
  auto challenge = std::make_unique<Challenge>(ParseJson(R"({"id": "CH-2", "tkn": 3, "data": "{\"runs\":2}"})").object());
  EXPECT_EQ(challenge->GetDataValue("runs"), JsonValue(2));
  EXPECT_EQ(challenge->GetDataValue("best"), JsonValue(0.0f));
  // Writing the value already held changes nothing, so there is nothing to store.
  challenge->SetDataValue("runs", 2);
  EXPECT_FALSE(challenge->IsDirty);
  EXPECT_EQ(challenge->DataStr(), R"({"runs":2})");
  challenge->SetDataValue("best", 40);
  EXPECT_TRUE(challenge->IsDirty);
  EXPECT_EQ(challenge->DataStr(), R"({"runs":2,"best":40})");
  // The data goes out as an escaped text again, next to the unchanged token.
  EXPECT_EQ(vintor::WriteJson(challenge->GetUpdateDoc()),
            R"({"id":"CH-2","data":"{\"runs\":2,\"best\":40}","ic":false,"cp":0,"tkn":3})");

  // Reset first, so that the flag afterwards tells only about the text setter, which also ignores
  // an equal text.
  challenge->IsDirty = false;
  challenge->DataStr(R"({"runs":2,"best":40})");
  EXPECT_FALSE(challenge->IsDirty);
  challenge->DataStr("{}");
  EXPECT_TRUE(challenge->IsDirty);
  EXPECT_THROW(std::make_unique<Challenge>(ParseJson(R"({"data": "[1]"})").object())->Data(), vintor::InvalidCastError);
}

TEST_F(Challenges, TheDocumentMembersReadAsWritten) {
  auto challenge = std::make_unique<Challenge>(ParseJson(R"({"id": "CH-3", "nm": "Sprinter", "keys": "wins,pos",
      "rw": [{"ge": "IAC-500", "qt": 2}], "cond": [{"prop": ["wins", 4, "pos"], "op": "eq", "val": 1}]})").object());
  // "keys" is one text split at its commas, whereas a condition's "prop" is a list from which
  // entries that are not texts, here the 4, are dropped.
  EXPECT_EQ(challenge->Properties(), (std::vector<std::string>{"wins", "pos"}));
  EXPECT_EQ(challenge->Rewards().Item(0)->Quantity(), 2);
  EXPECT_EQ(challenge->Conditions().Item(0)->Properties(), (std::vector<std::string>{"wins", "pos"}));
  EXPECT_EQ(challenge->Conditions().Item(0)->Parent(), challenge.get());
  EXPECT_EQ(vintor::WriteJson(GenericChallengeCondition::GetEmptyChallengeDoc()),
            R"({"prop":[""],"prop_op":"sum","op":"eq","val":0})");
}

TEST_F(Challenges, ConditionValuesCompareAndCombineByTheirKinds) {
  // Equality and order treat kinds differently: two texts can be equal but neither is less, and
  // null equals only null here. CompareTo does order texts, putting "apple" before "Banana"
  // despite the capital.
  auto n = [](float x) { return CV::Number(x); };
  auto t = [](const char* s) { return CV::Text(s); };
  EXPECT_TRUE(CV::Equal(nullptr, nullptr));
  EXPECT_FALSE(CV::Equal(nullptr, n(0)));
  EXPECT_FALSE(CV::Greater(nullptr, n(-1)));
  EXPECT_TRUE(CV::Equal(t("7"), n(0)));  // a text counts as 0 against a number
  EXPECT_FALSE(CV::Less(t("a"), t("b")));
  EXPECT_EQ(CV::Add(t("ab"), t("cd"))->StringValue(), "abcd");
  EXPECT_EQ(CV::Add(n(2), t("x"))->FloatValue(), 2);
  // Every occurrence is removed, b-an-an-a leaving "ba"; an empty text removes nothing, and a text
  // taken from a number counts as 0.
  EXPECT_EQ(CV::Subtract(t("banana"), t("an"))->StringValue(), "ba");
  EXPECT_EQ(CV::Subtract(t("banana"), t(""))->StringValue(), "banana");
  EXPECT_EQ(CV::Subtract(n(5), t("x"))->FloatValue(), 5);
  EXPECT_EQ(CV::CompareTo(t("apple"), t("Banana")), -1);
  EXPECT_EQ(CV::CompareTo(n(2), nullptr), -1);
  EXPECT_EQ(CV::CompareTo(n(3), n(2)), 1);
  EXPECT_TRUE(t("True")->ToBoolean());
  EXPECT_THROW(t("yes")->ToBoolean(), vintor::FormatError);
  // Halves round to the even neighbour: 2.5 to 2 but 3.5 to 4.
  EXPECT_EQ(n(2.5f)->ToInt32(), 2);
  EXPECT_EQ(n(3.5f)->ToInt32(), 4);
  EXPECT_EQ(t("9")->ToInt64(), 0);
  EXPECT_EQ(n(1e7f)->ToString(), "1E+07");
  EXPECT_THROW(CV::Get(vintor::JsonArray::make()), vintor::InvalidCastError);
}

TEST_F(Challenges, NumberConditionsTakeNumberStatsOnly) {
  auto challenge = challengeOf("[]");
  // The goal may be written as a text: "4" is read as the number 4, so 2 wins are 0.5.
  ChallengeCondition count(ParseJson(R"({"prop": ["wins"], "op": "gte", "val": "4"})").object(), challenge.get());
  EXPECT_FALSE(count.UpdateCondition(statsOf({{"wins", 2}})));
  EXPECT_EQ(count.CompletionPercentage(), 0.5f);
  EXPECT_FALSE(count.UpdateCondition(statsOf({{"wins", "7"}})));  // a text is not a number stat
  EXPECT_EQ(count.LastCalculatedValue(), 0);
  EXPECT_TRUE(count.UpdateCondition(statsOf({{"wins", 4.0}})));
  // Building a condition without "val" works; the error comes when the expected value is asked
  // for.
  ChallengeCondition unset(ParseJson(R"({"op": "eq"})").object(), challenge.get());
  EXPECT_THROW(unset.ValueExpected(), vintor::FormatError);
}

}  // namespace
}  // namespace quenbrook
