#pragma once
// A challenge: a goal held as one JSON document, with a name, text and image, conditions
// over named stats, the rewards for meeting them, completion and reward-claimed flags and a
// free-form data object. The derived class says how progress is shown.
//
// Once complete, a challenge stays complete: nothing here clears "ic" or "ir". IsDirty tells
// the holder the document must be saved (set by writes of IsComplete, and of data that
// change it); IsRecentlyCompleted that "ic" went from false to true. Both are the holder's
// to clear. The conditions, rewards and property keys are built on their first read and
// kept: later changes to "cond", "rw" or "keys" are not seen by them.
//
// Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseCollection.h"
#include "framework/BaseModel.h"
#include "framework/ToText.h"
#include "shell/catalogue/ChallengeInfo.h"
#include "shell/catalogue/RewardItem.h"

namespace quenbrook {

template <class TChallenge, class TCondition>
class ChallengeBase : public vintor::core::BaseModel {
 public:
  // Makes one condition from its object and the challenge that owns it.
  using ConditionFactory = std::function<std::shared_ptr<TCondition>(const vintor::JsonObjectPtr&, TChallenge*)>;
  using Conditions_t = vintor::core::BaseCollection<TCondition>;
  // Stat key to value.
  using Stats = std::function<vintor::JsonValue(const std::string&)>;

  ChallengeBase(vintor::JsonObjectPtr document, ConditionFactory factory)
      : BaseModel(std::move(document)), _factory(std::move(factory)) {}
  // The conditions point back at their challenge.
  ChallengeBase(const ChallengeBase&) = delete;
  ChallengeBase& operator=(const ChallengeBase&) = delete;

  std::string Name() const { return text(ChallengeInfo::Name); }
  std::string Description() const { return text(ChallengeInfo::Description); }
  std::string Image() const { return text(ChallengeInfo::Image); }
  std::int32_t SortId() const { return GetInt(ChallengeInfo::SortId); }
  std::int32_t Token() const { return GetInt(ChallengeInfo::Token); }
  std::string PropertyKeys() const { return text(ChallengeInfo::PropertyKeys); }
  // PropertyKeys split at commas.
  const std::vector<std::string>& Properties() const {
    if (!_properties) {
      _properties.emplace();
      const std::string keys = PropertyKeys();
      for (std::size_t start = 0;;) {
        std::size_t comma = keys.find(',', start);
        _properties->push_back(keys.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    }
    return *_properties;
  }

  virtual bool IsComplete() const { return GetBool(ChallengeInfo::IsComplete); }
  virtual void IsComplete(bool complete) {
    IsDirty = true;
    if (!IsComplete() && complete) IsRecentlyCompleted = true;
    Set(ChallengeInfo::IsComplete, complete);
  }
  virtual bool IsRewarded() const { return GetBool(ChallengeInfo::IsRewarded); }
  virtual void IsRewarded(bool rewarded) { Set(ChallengeInfo::IsRewarded, rewarded); }
  // The data object's JSON text.
  virtual std::string DataStr() const { return GetAsString(ChallengeInfo::Data); }
  virtual void DataStr(const std::string& data) {
    if (data == DataStr()) return;
    IsDirty = true;
    Set(ChallengeInfo::Data, data);
  }
  // 0 to 1.
  virtual float CompletionPercentage() = 0;
  virtual std::string CompletionStatusAsString() = 0;
  virtual const Conditions_t& Conditions() const {
    if (!_conditions) {
      TChallenge* self = static_cast<TChallenge*>(const_cast<ChallengeBase*>(this));
      _conditions = std::make_shared<Conditions_t>(
          Get<vintor::JsonArrayPtr>(ChallengeInfo::Conditions),
          [factory = _factory, self](const vintor::JsonObjectPtr& condition) { return factory(condition, self); });
    }
    return *_conditions;
  }
  virtual const RewardItems& Rewards() const {
    if (!_rewards) _rewards = std::make_shared<RewardItems>(Get<vintor::JsonArrayPtr>(ChallengeInfo::Rewards));
    return *_rewards;
  }
  // Evaluates every condition against the stats; whether all are met.
  virtual bool UpdateStatus(const Stats& stats) = 0;
  virtual void Claim() { Set(ChallengeInfo::IsRewarded, true); }

  std::string ToString() const override {
    using vintor::ToText;
    return "[ChallengeBase: Id=" + Id().value_or("") + ", Name=" + Name() + ", Description=" + Description() +
           ", IsComplete=" + ToText(IsComplete()) + ", IsRewarded=" + ToText(IsRewarded()) + ", DataStr=" + DataStr() +
           ", Conditions=" + Conditions().ToString() + ", IsDirty=" + ToText(IsDirty) +
           ", IsRecentlyCompleted=" + ToText(IsRecentlyCompleted) + "]";
  }

  bool IsDirty = false;
  bool IsRecentlyCompleted = false;

 private:
  std::string text(const char* key) const { return GetString(key).value_or(""); }

  ConditionFactory _factory;
  mutable std::shared_ptr<Conditions_t> _conditions;
  mutable std::shared_ptr<RewardItems> _rewards;
  mutable std::optional<std::vector<std::string>> _properties;
};

}  // namespace quenbrook
