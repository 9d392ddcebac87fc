/*
 * Decides whether a tutorial condition holds at the moment of the call. Evaluate fetches both
 * sides, picks the branch for the declared type, converts both sides alike and leaves the operator
 * to TutorialConfigManager::Compare. IsConditionMet wraps it and turns a raised exception into a
 * logged false, so step logic gets a plain yes or no. Nothing is kept between calls, so the answer
 * follows the stored values.
 */
#include "shell/catalogue/TutorialCondition.h"

#include <cstdint>
#include <exception>

#include "engine/Log.h"
#include "framework/JsonConvert.h"
#include "framework/JsonText.h"
#include "shell/catalogue/TutorialConfigManager.h"
#include "framework/QBDebug.h"

namespace quenbrook {

namespace {

// The framework converts to integers, singles and flags; a condition compares doubles.
double ToDouble(const vintor::JsonValue& value) {
  switch (value.kind()) {
    case vintor::JsonValue::Kind::Integer:
      return static_cast<double>(*value.getIf<std::int64_t>());
    case vintor::JsonValue::Kind::Double:
      return *value.getIf<double>();
    case vintor::JsonValue::Kind::String:
      return vintor::ParseNumber<double>(value.asString());
    case vintor::JsonValue::Kind::Bool:
      return *value.getIf<bool>() ? 1.0 : 0.0;
    case vintor::JsonValue::Kind::Null:
      // A key that was never stored counts as 0, so a "float" condition with "<" and 1 is met
      // before anything has been written.
      return 0.0;
    default:
      throw vintor::InvalidCastError("a node is not a number");
  }
}

}  // namespace

vintor::JsonValue TutorialCondition::ExpectedValue() const {
  const vintor::JsonValue* value = find("val");
  return value ? *value : vintor::JsonValue();
}

vintor::JsonValue TutorialCondition::CurrentValue() const {
  return TutorialConfigManager::GetCurrValueForKey(Key(), AdditionalField());
}

std::shared_ptr<TutorialConfig> TutorialCondition::nextConfig() const {
  return TutorialConfigManager::GetConfigForStep(NextStep());
}

bool TutorialCondition::IsConditionMet() const {
  try {
    return Evaluate();
  } catch (const std::exception& error) {
    vintor::QBDebug::LogError("the tutorial condition " + ToString() + " is taken as not met: " + error.what());
    return false;
  }
}

bool TutorialCondition::Evaluate() const {
  const vintor::JsonValue current = CurrentValue();
  const vintor::JsonValue expected = ExpectedValue();
  // A "string" condition whose current value is not a text passes this line, matches none of the
  // kinds below and ends at the final false.
  if (current.isString() && IsString()) return current.asString() == vintor::ValueText(expected);
  if (IsInt()) {
    // Both sides are rounded before they are compared: a stored 0.6 becomes 1 and meets ">=" 1,
    // while 2.5 becomes 2 and fails ">=" 3.
    return TutorialConfigManager::Compare(Operator(), vintor::JsonConvert::ToInteger<std::int32_t>(current),
                                          vintor::JsonConvert::ToInteger<std::int32_t>(expected));
  }
  // The doubles are compared exactly; "==" has no tolerance.
  if (IsFloat()) return TutorialConfigManager::Compare(Operator(), ToDouble(current), ToDouble(expected));
  if (IsBool()) {
    return TutorialConfigManager::Compare(Operator(), vintor::JsonConvert::ToBoolean(current),
                                          vintor::JsonConvert::ToBoolean(expected));
  }
  return false;
}

}  // namespace quenbrook
