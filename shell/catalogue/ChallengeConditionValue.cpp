/*
 * Holds one number or one text and gives the rules by which conditions compare and combine them.
 * Get() picks the kind from the JSON value, and it does not change afterwards. The static
 * operations take handles that may be null and treat a pair of texts apart from the rest; number
 * comparisons go through numbers(), which reads both sides with FloatValue(). Arithmetic returns
 * either a new value or the left handle itself, which can be shared because values are immutable.
 */
#include "shell/catalogue/ChallengeConditionValue.h"

#include <unicode/coll.h>

#include <cstdio>
#include <memory>

#include "framework/JsonConvert.h"

namespace quenbrook {

namespace {

bool bothTexts(const ConditionValue& a, const ConditionValue& b) { return a && b && a->IsString() && b->IsString(); }

bool eitherText(const ConditionValue& a, const ConditionValue& b) { return (a && a->IsString()) || (b && b->IsString()); }

// A number compared with a number: false when either side is none.
template <class Compare>
bool numbers(const ConditionValue& a, const ConditionValue& b, Compare compare) {
  return a && b && compare(a->FloatValue(), b->FloatValue());
}

// Gives -1, 0 or 1 in US English order, where "apple" comes before "Banana" although byte order
// puts capitals first. When ICU supplies no collator, byte order decides instead.
int collate(const std::string& a, const std::string& b) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale("en", "US"), status));
  if (U_FAILURE(status) || !collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  UCollationResult order = collator->compareUTF8(a, b, status);
  return order == UCOL_LESS ? -1 : (order == UCOL_GREATER ? 1 : 0);
}

}  // namespace

ConditionValue ChallengeConditionValue::Get(const vintor::JsonValue& value) {
  if (const auto text = value.stringIf()) return Text(std::string(*text));
  return Number(vintor::JsonConvert::ToSingle(value));
}

ConditionValue ChallengeConditionValue::Number(float number) {
  // The constructor is private and std::make_shared could not reach it, hence the plain new.
  return ConditionValue(new ChallengeConditionValue(number));
}

ConditionValue ChallengeConditionValue::Text(std::string text) {
  return ConditionValue(new ChallengeConditionValue(std::move(text)));
}

float ChallengeConditionValue::FloatValue() const {
  const float* number = std::get_if<float>(&value_);
  return number ? *number : 0.0f;
}

std::string ChallengeConditionValue::StringValue() const {
  const std::string* text = std::get_if<std::string>(&value_);
  return text ? std::string(*text) : std::string();
}

std::string ChallengeConditionValue::ToString() const { return IsString() ? StringValue() : FloatText(FloatValue()); }

bool ChallengeConditionValue::Equal(const ConditionValue& a, const ConditionValue& b) {
  // Comparing the handles is the only way two none values come out equal, since numbers() refuses
  // null.
  if (a == b) return true;
  if (bothTexts(a, b)) return a->StringValue() == b->StringValue();
  return numbers(a, b, [](float x, float y) { return x == y; });
}

bool ChallengeConditionValue::Greater(const ConditionValue& a, const ConditionValue& b) {
  return !bothTexts(a, b) && numbers(a, b, [](float x, float y) { return x > y; });
}

bool ChallengeConditionValue::Less(const ConditionValue& a, const ConditionValue& b) {
  return !bothTexts(a, b) && numbers(a, b, [](float x, float y) { return x < y; });
}

bool ChallengeConditionValue::GreaterOrEqual(const ConditionValue& a, const ConditionValue& b) {
  if (bothTexts(a, b)) return a->StringValue() == b->StringValue();
  return numbers(a, b, [](float x, float y) { return x >= y; });
}

bool ChallengeConditionValue::LessOrEqual(const ConditionValue& a, const ConditionValue& b) {
  if (bothTexts(a, b)) return a->StringValue() == b->StringValue();
  return numbers(a, b, [](float x, float y) { return x <= y; });
}

ConditionValue ChallengeConditionValue::Add(const ConditionValue& a, const ConditionValue& b) {
  if (bothTexts(a, b)) return Text(a->StringValue() + b->StringValue());
  // A mixed pair keeps its left side: 5 and "x" give 5, "x" and 5 give "x".
  if (!a || !b || eitherText(a, b)) return a;
  return Number(a->FloatValue() + b->FloatValue());
}

ConditionValue ChallengeConditionValue::Subtract(const ConditionValue& a, const ConditionValue& b) {
  if (bothTexts(a, b)) {
    const std::string removed = b->StringValue();
    // An empty text is found at every position and erasing it removes nothing, so the loop below
    // would never end.
    if (removed.empty()) return a;
    std::string text = a->StringValue();
    // The search goes on from the cut without looking back: "aabb" without "ab" gives "ab",
    // although the join formed a new match.
    for (std::size_t at = text.find(removed); at != std::string::npos; at = text.find(removed, at)) {
      text.erase(at, removed.size());
    }
    return Text(std::move(text));
  }
  if (!a || !b) return a;
  // Unlike in Add(), a text beside a number counts as 0 here: "x" minus 3 is -3.
  return Number(a->FloatValue() - b->FloatValue());
}

int ChallengeConditionValue::CompareTo(const ConditionValue& a, const ConditionValue& b) {
  if (bothTexts(a, b)) return collate(a->StringValue(), b->StringValue());
  // Swapping the sides of a mixed pair still gives -1, so the result is an order only between two
  // texts or two numbers.
  if (!a || !b || eitherText(a, b)) return -1;
  float x = a->FloatValue(), y = b->FloatValue();
  return x < y ? -1 : (x > y ? 1 : 0);
}

bool ChallengeConditionValue::ToBoolean() const {
  return IsString() ? vintor::JsonConvert::ToBoolean(vintor::JsonValue(StringValue())) : FloatValue() > 0;
}

std::int32_t ChallengeConditionValue::ToInt32() const {
  return IsString() ? 0 : vintor::JsonConvert::ToInteger<std::int32_t>(vintor::JsonValue(static_cast<double>(FloatValue())));
}

std::int64_t ChallengeConditionValue::ToInt64() const {
  return IsString() ? 0 : vintor::JsonConvert::ToInteger<std::int64_t>(vintor::JsonValue(static_cast<double>(FloatValue())));
}

double ChallengeConditionValue::ToDouble() const { return IsString() ? 0.0 : FloatValue(); }

std::string ChallengeConditionValue::FloatText(float number) {
  char text[32];
  // Seven digits also set where the exponent form begins: 1234567 stays whole, 12345678 becomes
  // "1.234568E+07".
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(number));
  return text;
}

}  // namespace quenbrook
