#pragma once
// The value a challenge condition compares: a number (single precision) or a text. Values
// are shared, immutable objects; a null handle is "no value", which meets no comparison but
// "not equal".
//
// Between a text and a number, the text counts as 0; between two texts, "==" is equality,
// ">=" and "<=" are equality too, and ">" and "<" never hold.
//
//   ConditionValue stat = ChallengeConditionValue::Get(stats("pos"));
//   if (ChallengeConditionValue::GreaterOrEqual(stat, ChallengeConditionValue::Get(4))) ...
//
// Any thread (values never change).
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "framework/Json.h"

namespace quenbrook {

class ChallengeConditionValue;
using ConditionValue = std::shared_ptr<const ChallengeConditionValue>;

class ChallengeConditionValue {
 public:
  // Null gives the number 0, a text a text, numbers and flags (as 1 and 0) a number; a node
  // raises InvalidCastError.
  static ConditionValue Get(const vintor::JsonValue& value);
  static ConditionValue Number(float number);
  static ConditionValue Text(std::string text);

  bool IsString() const { return std::holds_alternative<std::string>(value_); }
  // 0 for a text.
  float FloatValue() const;
  // The empty text for a number.
  std::string StringValue() const;
  // The text, or the number's default text form.
  std::string ToString() const;

  // Comparisons and arithmetic of the value table; none stands for no value.
  static bool Equal(const ConditionValue& a, const ConditionValue& b);
  static bool Greater(const ConditionValue& a, const ConditionValue& b);
  static bool Less(const ConditionValue& a, const ConditionValue& b);
  static bool GreaterOrEqual(const ConditionValue& a, const ConditionValue& b);
  static bool LessOrEqual(const ConditionValue& a, const ConditionValue& b);
  // Two texts joined; a when either is none or a text; else the sum.
  static ConditionValue Add(const ConditionValue& a, const ConditionValue& b);
  // Two texts: a without every occurrence of b; a when either is none; else the difference.
  static ConditionValue Subtract(const ConditionValue& a, const ConditionValue& b);
  // Two texts in the en-US collation order; -1 when b is none or one of them is a text;
  // else the numbers' order.
  static int CompareTo(const ConditionValue& a, const ConditionValue& b);

  // A text is "true" or "false" (any other raises FormatError); a number is true above 0.
  bool ToBoolean() const;
  // A text gives 0; a number is rounded to the nearest, halves to even (std::overflow_error
  // out of range).
  std::int32_t ToInt32() const;
  std::int64_t ToInt64() const;
  // A text gives 0.
  double ToDouble() const;

  // A single's default text form: up to seven significant digits ("40", "33.33334", "1E+07").
  static std::string FloatText(float number);

 private:
  explicit ChallengeConditionValue(std::variant<float, std::string> value) : value_(std::move(value)) {}

  std::variant<float, std::string> value_;
};

}  // namespace quenbrook
