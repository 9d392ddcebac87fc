/*
 * Turns stats into challenge progress: an update runs the conditions, each keeps its own
 * percentage, and the percentage and status text are then worked out from those. The data object
 * lives both parsed and as text, and writes through SetDataValue bring the text up to date.
 */
#include "shell/catalogue/Challenge.h"

#include <algorithm>
#include <cmath>

#include "framework/JsonText.h"
#include "framework/UtilJson.h"

namespace quenbrook {

Challenge::Challenge(vintor::JsonObjectPtr document)
    : ChallengeBase(std::move(document), &GenericChallengeCondition::GetChallengeCondition) {}

template <class Percentage>
float Challenge::meanOf(Percentage percentage) {
  if (IsComplete() || IsRewarded()) return 1;
  float sum = 0;
  for (const auto& condition : Conditions()) sum += percentage(*condition);
  // The divisor is at least 1, so no conditions give 0 instead of a division by zero; 0.5 and 1
  // give 0.75.
  return sum / static_cast<float>(std::max(Conditions().Count(), 1));
}

float Challenge::CompletionPercentage() {
  return meanOf([](GenericChallengeCondition& condition) { return condition.CompletionPercentage(); });
}

float Challenge::LastCompletionPercentage() {
  return meanOf([](GenericChallengeCondition& condition) { return condition.LastCompletionPercentage(); });
}

std::string Challenge::CompletionStatusAsString() {
  const float percentage = CompletionPercentage();
  if (Conditions().Count() == 1) {
    const auto& condition = Conditions().Item(0);
    const std::string goal = condition->ValueExpectedAsStr();
    if (!goal.empty()) {
      ConditionValue expected = condition->ValueExpected();
      float reached = percentage * (expected ? expected->FloatValue() : 0.0f);
      // With a goal of 4, 0.3 gives 1.2 and shows "2/4"; a missing expected value counts as 0.
      return std::to_string(static_cast<long long>(std::ceil(reached))) + "/" + goal;
    }
  }
  return ChallengeConditionValue::FloatText(percentage * 100) + "%";
}

bool Challenge::UpdateStatus(const Stats& stats) {
  bool all = true;
  // The update stands left of &&, so a failed condition doesn't short-circuit the later ones and
  // their percentages stay current.
  for (const auto& condition : Conditions()) all = condition->UpdateCondition(stats) && all;
  // The setter marks the challenge dirty on each call, so a challenge already complete is left
  // alone.
  if (all && !IsComplete()) IsComplete(true);
  return all;
}

bool Challenge::UpdateStatus(const QBGameStats& gameStats) {
  return UpdateStatus([&gameStats](const std::string& key) { return gameStats.GetFieldValue(key); });
}

const vintor::JsonObjectPtr& Challenge::Data() {
  if (!_data) {
    const std::string data = DataStr();
    _data = data.empty() ? vintor::JsonObject::make() : vintor::Util::DeSerializeJSON(data);
    if (!_data) _data = vintor::JsonObject::make();
  }
  return _data;
}

vintor::JsonValue Challenge::GetDataValue(const std::string& key) {
  const vintor::JsonValue* value = Data()->find(key);
  return value ? *value : vintor::JsonValue(0.0f);
}

void Challenge::SetDataValue(const std::string& key, vintor::JsonValue value) {
  const vintor::JsonValue* stored = Data()->find(key);
  // Compared before storing, because the text is rewritten below either way and only a real change
  // should ask for a save.
  if (!stored || !(*stored == value)) {
    IsDirty = true;
    Data()->set(key, std::move(value));
  }
  Set(ChallengeInfo::Data, vintor::WriteJson(Data()));
}

vintor::JsonObjectPtr Challenge::GetUpdateDoc() {
  auto record = vintor::JsonObject::make();
  record->set(ChallengeInfo::Id, Id().value_or(""));
  record->set(ChallengeInfo::Data, DataStr());
  record->set(ChallengeInfo::IsComplete, IsComplete());
  // The computed mean, not a stored field; it is 1 whenever the challenge is complete or rewarded.
  // Building the record leaves IsDirty set.
  record->set(ChallengeInfo::CompletionPercentage, CompletionPercentage());
  record->set(ChallengeInfo::Token, Token());
  return record;
}

}  // namespace quenbrook
