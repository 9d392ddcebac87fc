#pragma once
// The app's challenge: a ChallengeBase over generic conditions, with its progress shown as
// "3/5" (one condition) or "40%" (several), and its data object kept as JSON text under
// "data".
//
//   Challenge challenge(document);
//   if (challenge.UpdateStatus(stats) && challenge.IsRecentlyCompleted) celebrate(challenge.Rewards());
//   if (challenge.IsDirty) save(challenge.GetUpdateDoc());
//
// No part of the app loads or stores challenges yet: a holder of challenge documents and a
// stats source drives this. Main thread.
#include <string>

#include "shell/catalogue/ChallengeBase.h"
#include "shell/catalogue/ChallengeConditions.h"

namespace quenbrook {

class Challenge : public ChallengeBase<Challenge, GenericChallengeCondition> {
 public:
  explicit Challenge(vintor::JsonObjectPtr document);

  // 1 once complete or rewarded; otherwise the mean of the conditions' "cp".
  float CompletionPercentage() override;
  // The same over each condition's percentage before its latest update.
  float LastCompletionPercentage();
  // One condition: the goal's share reached, rounded up, over the goal ("2/4"); otherwise
  // (or without a written goal) the percentage ("50%", "33.33334%").
  std::string CompletionStatusAsString() override;
  // Updates every condition, also after one fails; all met marks the challenge complete.
  bool UpdateStatus(const Stats& stats) override;
  bool UpdateStatus(const QBGameStats& gameStats);

  // The data object, parsed from "data" on first read (empty when there is none) and kept.
  // A "data" text that is not a JSON object raises.
  const vintor::JsonObjectPtr& Data();
  // The value under the key; the single 0 when there is none.
  vintor::JsonValue GetDataValue(const std::string& key);
  // Stores the value (a change sets IsDirty) and writes the data back under "data".
  void SetDataValue(const std::string& key, vintor::JsonValue value);
  // The progress record a holder sends to store the challenge: id, data, ic, cp, tkn.
  vintor::JsonObjectPtr GetUpdateDoc();

 private:
  template <class Percentage>
  float meanOf(Percentage percentage);

  vintor::JsonObjectPtr _data;
};

}  // namespace quenbrook
