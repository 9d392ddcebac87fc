#pragma once
// One condition of a challenge: it reads one stat, or folds several by sum or difference,
// compares the result with the expected value by its operator, and keeps under "cp" how
// close the stat is to the goal (at most 1; a met condition is 1).
//
// How an update runs:
// 1. The stat value: no keys give the empty value; one key its stat, whatever the fold; two
//    or more fold in key order by "sum" (from the empty value) or "diff" (from the first
//    key's stat, less each following one); any other fold gives the empty value.
// 2. Met is the comparison of that value with the expected one under the operator ("eq",
//    "ne", "gt", "gte", "lt", "lte", exactly as written); an operator outside them is logged
//    and never met.
// 3. The percentage is 1 when met, else the class's percentage for the operator, capped at
//    1 (a negative stat gives a negative one); 0 for an unknown operator.
// 4. The previous "cp" is remembered (LastCompletionPercentage), then "cp" is written.
// A stat that cannot be fetched or taken as the value type is logged and counts as empty.
//
// The value type and its comparison, percentage, sum and difference come from the derived
// class, whose function tables are built once for the class.
//
// Main thread (with its challenge).
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "framework/QBDebug.h"
#include "framework/Utf16.h"
#include "shell/catalogue/ChallengeInfo.h"
#include "shell/game/QBGameStats.h"

namespace quenbrook {

// The name of a stat's JSON kind, for the log.
const char* StatKindName(const vintor::JsonValue& stat);

template <class TChallenge, class TValue>
class ChallengeConditionBase : public vintor::core::BaseModel {
 public:
  using Fields = ChallengeInfo::ConditionFields;
  // Stat key to any value, and to a value of the condition's type.
  using Stats = std::function<vintor::JsonValue(const std::string&)>;
  using TypedStats = std::function<TValue(const std::string&)>;
  using CompareFunction = std::function<bool(const TValue&, const TValue&)>;
  using PercentageFunction = std::function<float(const TValue&, const TValue&)>;

  ChallengeConditionBase(vintor::JsonObjectPtr document, TChallenge* parent)
      : BaseModel(std::move(document)), _Parent(parent) {}

  TChallenge* Parent() const { return _Parent; }
  std::vector<std::string> Properties() const { return GetStringList(Fields::Properties); }
  std::string PropertyOperator() const { return GetString(Fields::PropertyOperator).value_or(""); }
  std::string Operator() const { return GetString(Fields::Operator).value_or(""); }
  std::string ValueExpectedAsStr() const { return GetAsString(Fields::Value); }
  float CompletionPercentage() const { return GetFloat(Fields::CompletionPercentage); }
  void CompletionPercentage(float percentage) {
    _lastPercentage = CompletionPercentage();
    Set(Fields::CompletionPercentage, percentage);
  }
  // The percentage before the latest update; before any, the current one.
  float LastCompletionPercentage() {
    if (_lastPercentage < 0) _lastPercentage = CompletionPercentage();
    return _lastPercentage;
  }
  const TValue& LastCalculatedValue() const { return _LastCalculatedValue; }
  bool IsValid() const { return _IsValid; }

  virtual TValue ValueExpected() const = 0;
  virtual const std::map<std::string, CompareFunction>& CompareFunctions() const = 0;
  virtual const std::map<std::string, PercentageFunction>& CalculatePercentageFunctions() const = 0;
  virtual TValue PropertySumFunction(const TValue& a, const TValue& b) const = 0;
  virtual TValue PropertyDiffFunction(const TValue& a, const TValue& b) const = 0;
  // A stat as the value type; raises when it cannot be one.
  virtual TValue Cast(const vintor::JsonValue& stat) const = 0;
  virtual TValue EmptyValue() const = 0;
  virtual std::string ValueText(const TValue& value) const = 0;

  virtual TValue FetchPropertyValue(const TypedStats& stats, const std::vector<std::string>& properties,
                                    const std::string& propertyOperator) {
    if (properties.empty()) return EmptyValue();
    if (properties.size() == 1) return stats(properties.front());
    const bool difference = vintor::utf16::ToLower(propertyOperator) == ChallengeConditionPropertyOperator::Difference;
    TValue current = EmptyValue();
    for (std::size_t i = 0; i < properties.size(); ++i) {
      // A difference starts from the first stat; folding it into the empty value would
      // subtract it from nothing.
      current = i == 0 && difference ? stats(properties[i])
                                     : FetchPropertyValue(current, properties[i], propertyOperator, stats);
    }
    return current;
  }
  virtual TValue FetchPropertyValue(const TValue& currentValue, const std::string& property,
                                    const std::string& propertyOperator, const TypedStats& stats) {
    TValue stat = stats(property);
    const std::string fold = vintor::utf16::ToLower(propertyOperator);
    if (fold == ChallengeConditionPropertyOperator::Sum) return PropertySumFunction(currentValue, stat);
    if (fold == ChallengeConditionPropertyOperator::Difference) return PropertyDiffFunction(currentValue, stat);
    return EmptyValue();
  }
  virtual bool CompareValues(const TValue& calculated, const TValue& expected, const std::string& op) {
    const auto& functions = CompareFunctions();
    auto function = functions.find(op);
    if (function == functions.end()) {
      vintor::QBDebug::Log("[CompareValues] NOT SUPPORTED - " + ToString());
      return false;
    }
    return function->second(calculated, expected);
  }
  virtual float CalculateCompletionPercentage(const TValue& calculated, const TValue& expected, const std::string& op) {
    const auto& functions = CalculatePercentageFunctions();
    auto function = functions.find(op);
    if (function == functions.end()) {
      vintor::QBDebug::Log("[CalculateCompletionPercentage] NOT SUPPORTED - " + ToString());
      return 0;
    }
    float percentage = function->second(calculated, expected);
    return percentage > 1 ? 1.0f : percentage;
  }

  bool UpdateCondition(const QBGameStats& gameStats) {
    return UpdateCondition([&gameStats](const std::string& key) { return gameStats.GetFieldValue(key); });
  }
  bool UpdateCondition(const Stats& stats) {
    return UpdateConditionTyped([&](const std::string& key) -> TValue {
      vintor::JsonValue stat;
      try {
        stat = stats(key);
        return Cast(stat);
      } catch (const std::exception& error) {
        vintor::QBDebug::LogError("[ChallengeBase] ERROR, UPDATE-CONDITION, KEY:" + key + ", " + StatKindName(stat) + ", " +
                         error.what());
        return EmptyValue();
      }
    });
  }
  bool UpdateConditionTyped(const TypedStats& stats) {
    _LastCalculatedValue = FetchPropertyValue(stats, Properties(), PropertyOperator());
    _IsValid = CompareValues(_LastCalculatedValue, ValueExpected(), Operator());
    CompletionPercentage(_IsValid ? 1.0f : CalculateCompletionPercentage(_LastCalculatedValue, ValueExpected(), Operator()));
    return _IsValid;
  }

  std::string ToString() const override {
    std::string keys;
    for (const std::string& key : Properties()) keys += (keys.empty() ? "" : ",") + key;
    return "[ChallengeCondition: Properties=" + keys + ", PropertyOperator=" + PropertyOperator() +
           ", Operator=" + Operator() + ", ValueExpected=" + ValueText(ValueExpected()) + "]";
  }

 private:
  TChallenge* _Parent;  // the challenge that owns the condition
  TValue _LastCalculatedValue{};
  bool _IsValid = false;
  float _lastPercentage = -1;
};

}  // namespace quenbrook
