/*
 * Supplies the type-specific half of a condition: how a stat is cast, folded with another,
 * compared with the expected value and turned into a share of the goal. One class does this on
 * ConditionValue handles, the other on plain floats. The tables keyed by operator code are
 * function-local statics, built on first use and handed out by reference, so those references stay
 * valid while the program runs. Both percentage tables come from one template, which relies on the
 * two divide() overloads to fit either type.
 */
#include "shell/catalogue/ChallengeConditions.h"

#include <functional>

#include "framework/NumberText.h"

namespace quenbrook {

namespace {

using Value = ConditionValue;
using CV = ChallengeConditionValue;
using Op = ChallengeConditionOperator;

float divide(const Value& n, const Value& d) {
  // The null tests must come first, as the later ones dereference both handles. The quotient is
  // not capped: 6 over 4 gives 1.5.
  if (!n || !d || n->IsString() || d->IsString() || d->FloatValue() == 0) return 0;
  return n->FloatValue() / d->FloatValue();
}

float divide(float n, float d) { return d == 0 ? 0 : n / d; }

// The stat over the expected value, except for "lt" and "lte" where the stat is to fall
// towards the goal.
template <class T>
std::map<std::string, std::function<float(const T&, const T&)>> percentageFunctions() {
  // A stat of 30 against an expected 40 gives 0.75.
  auto towards = [](const T& calculated, const T& expected) { return divide(calculated, expected); };
  // With an expected 10, a stat of 20 gives 0.5 and a stat of 10 gives 1; a stat of 0 is the
  // divisor here and gives 0.
  auto under = [](const T& calculated, const T& expected) { return divide(expected, calculated); };
  return {{Op::Equal, towards},           {Op::NotEqual, towards},  {Op::GreaterThan, towards},
          {Op::GreaterThanEqual, towards}, {Op::LesserThan, under}, {Op::LesserThanEqual, under}};
}

}  // namespace

const char* StatKindName(const vintor::JsonValue& stat) {
  switch (stat.kind()) {
    case vintor::JsonValue::Kind::Null:
      return "null";
    case vintor::JsonValue::Kind::Bool:
      return "bool";
    case vintor::JsonValue::Kind::Integer:
      return "integer";
    case vintor::JsonValue::Kind::Double:
      return "double";
    case vintor::JsonValue::Kind::String:
      return "string";
    case vintor::JsonValue::Kind::Object:
      return "object";
    case vintor::JsonValue::Kind::Array:
      return "array";
  }
  // Reached only by a kind that no case names. Leaving out a default label lets compilers warn
  // when the enumeration grows.
  return "value";
}

ConditionValue GenericChallengeCondition::ValueExpected() const {
  // A condition without a document, one without "val" and one whose "val" is null all end as the
  // number 0.
  const vintor::JsonValue* value = GetRaw() ? GetRaw()->find(Fields::Value) : nullptr;
  return CV::Get(value ? *value : vintor::JsonValue());
}

const std::map<std::string, GenericChallengeCondition::CompareFunction>& GenericChallengeCondition::CompareFunctions()
    const {
  // "ne" is the negation of Equal rather than a comparison of its own, so it holds between none
  // and a number, where the other five do not.
  static const std::map<std::string, CompareFunction> functions = {
      {Op::Equal, CV::Equal},
      {Op::NotEqual, [](const Value& a, const Value& b) { return !CV::Equal(a, b); }},
      {Op::GreaterThan, CV::Greater},
      {Op::GreaterThanEqual, CV::GreaterOrEqual},
      {Op::LesserThan, CV::Less},
      {Op::LesserThanEqual, CV::LessOrEqual},
  };
  return functions;
}

const std::map<std::string, GenericChallengeCondition::PercentageFunction>&
GenericChallengeCondition::CalculatePercentageFunctions() const {
  static const auto functions = percentageFunctions<Value>();
  return functions;
}

ConditionValue GenericChallengeCondition::PropertySumFunction(const Value& a, const Value& b) const {
  Value left = a, right = b;
  // A none side takes the neutral value of the other's kind, so none and "ab" give "ab", and none
  // and 5 give 5. Starting a fold from EmptyValue() therefore leaves the first stat unchanged.
  if (!left && right) left = right->IsString() ? CV::Text("") : CV::Number(0);
  if (!right && left) right = left->IsString() ? CV::Text("") : CV::Number(0);
  if (!left || !right) return nullptr;
  if (left->IsString() && right->IsString()) return CV::Text(left->StringValue() + right->StringValue());
  // Differs from ChallengeConditionValue::Add(), which would keep the left side: "ab" and 5 give 0
  // here.
  if (left->IsString() || right->IsString()) return CV::Number(0);
  return CV::Number(left->FloatValue() + right->FloatValue());
}

ConditionValue GenericChallengeCondition::PropertyDiffFunction(const Value& a, const Value& b) const {
  // Texts must be caught before Subtract(), which would cut b out of a, or count a text beside a
  // number as 0.
  if ((a && a->IsString()) || (b && b->IsString())) return a;
  return CV::Subtract(a, b);
}

std::shared_ptr<GenericChallengeCondition> GenericChallengeCondition::GetChallengeCondition(
    const vintor::JsonObjectPtr& document, Challenge* parent) {
  return std::make_shared<GenericChallengeCondition>(document, parent);
}

vintor::JsonObjectPtr GenericChallengeCondition::GetEmptyChallengeDoc() {
  auto properties = vintor::JsonArray::make();
  properties->push_back("");
  auto document = vintor::JsonObject::make();
  document->set(Fields::Properties, properties);
  document->set(Fields::PropertyOperator, ChallengeConditionPropertyOperator::Sum);
  document->set(Fields::Operator, Op::Equal);
  document->set(Fields::Value, 0);
  return document;
}

float ChallengeCondition::ValueExpected() const { return vintor::ParseNumber<float>(ValueExpectedAsStr()); }

const std::map<std::string, ChallengeCondition::CompareFunction>& ChallengeCondition::CompareFunctions() const {
  // Floats are compared exactly, with no tolerance, so "eq" needs the very same single-precision
  // value.
  static const std::map<std::string, CompareFunction> functions = {
      {Op::Equal, std::equal_to<float>()},          {Op::NotEqual, std::not_equal_to<float>()},
      {Op::GreaterThan, std::greater<float>()},     {Op::GreaterThanEqual, std::greater_equal<float>()},
      {Op::LesserThan, std::less<float>()},         {Op::LesserThanEqual, std::less_equal<float>()},
  };
  return functions;
}

const std::map<std::string, ChallengeCondition::PercentageFunction>& ChallengeCondition::CalculatePercentageFunctions()
    const {
  static const auto functions = percentageFunctions<float>();
  return functions;
}

float ChallengeCondition::Cast(const vintor::JsonValue& stat) const {
  if (!stat.isNumber()) throw vintor::InvalidCastError("the stat is not a number");
  // The stored kind decides which type to ask for, since the pointer is dereferenced unchecked.
  // Single precision holds whole numbers exactly only up to 16777216; 16777217 becomes 16777216.
  return stat.isInteger() ? static_cast<float>(*stat.getIf<std::int64_t>()) : static_cast<float>(*stat.getIf<double>());
}

std::shared_ptr<ChallengeCondition> ChallengeCondition::GetChallengeCondition(const vintor::JsonObjectPtr& document,
                                                                              Challenge* parent) {
  return std::make_shared<ChallengeCondition>(document, parent);
}

}  // namespace quenbrook
