#pragma once
// The two condition classes of the challenge engine. GenericChallengeCondition compares
// condition values (a number or a text, none being the empty value); it is the one
// challenges use. ChallengeCondition compares single-precision numbers (0 being the empty
// value) and is kept for challenges over numbers only.
//
// The percentage towards the goal: the stat over the expected value for "eq", "ne", "gt" and
// "gte", the expected value over the stat for "lt" and "lte"; 0 when the divisor is 0 (or,
// for condition values, either side is none or a text).
//
// Main thread (with its challenge); the function tables are built once for each class.
#include <map>
#include <memory>
#include <string>

#include "shell/catalogue/ChallengeConditionBase.h"
#include "shell/catalogue/ChallengeConditionValue.h"

namespace quenbrook {

class Challenge;

class GenericChallengeCondition : public ChallengeConditionBase<Challenge, ConditionValue> {
 public:
  using ChallengeConditionBase::ChallengeConditionBase;

  // "val" as a condition value; absent, the number 0.
  ConditionValue ValueExpected() const override;
  const std::map<std::string, CompareFunction>& CompareFunctions() const override;
  const std::map<std::string, PercentageFunction>& CalculatePercentageFunctions() const override;
  // Two texts joined; a text and a number give the number 0; two numbers their sum. A none
  // side takes the empty text or 0 after the other.
  ConditionValue PropertySumFunction(const ConditionValue& a, const ConditionValue& b) const override;
  // a - b; a when either is a text.
  ConditionValue PropertyDiffFunction(const ConditionValue& a, const ConditionValue& b) const override;
  ConditionValue Cast(const vintor::JsonValue& stat) const override { return ChallengeConditionValue::Get(stat); }
  ConditionValue EmptyValue() const override { return nullptr; }
  std::string ValueText(const ConditionValue& value) const override { return value ? value->ToString() : ""; }

  static std::shared_ptr<GenericChallengeCondition> GetChallengeCondition(const vintor::JsonObjectPtr& document,
                                                                          Challenge* parent);
  // {"prop": [""], "prop_op": "sum", "op": "eq", "val": 0}
  static vintor::JsonObjectPtr GetEmptyChallengeDoc();
};

class ChallengeCondition : public ChallengeConditionBase<Challenge, float> {
 public:
  using ChallengeConditionBase::ChallengeConditionBase;

  // The text form of "val" read as a number; FormatError when it is not one (also absent).
  float ValueExpected() const override;
  const std::map<std::string, CompareFunction>& CompareFunctions() const override;
  const std::map<std::string, PercentageFunction>& CalculatePercentageFunctions() const override;
  float PropertySumFunction(const float& a, const float& b) const override { return a + b; }
  float PropertyDiffFunction(const float& a, const float& b) const override { return a - b; }
  // Numbers only; anything else raises InvalidCastError.
  float Cast(const vintor::JsonValue& stat) const override;
  float EmptyValue() const override { return 0; }
  std::string ValueText(const float& value) const override { return ChallengeConditionValue::FloatText(value); }

  static std::shared_ptr<ChallengeCondition> GetChallengeCondition(const vintor::JsonObjectPtr& document,
                                                                   Challenge* parent);
  static vintor::JsonObjectPtr GetEmptyChallengeDoc() { return GenericChallengeCondition::GetEmptyChallengeDoc(); }
};

}  // namespace quenbrook
