#pragma once
// The quiz's analytics as its screens report to it: onboarding events with one parameter.
// The analytics side implements it and registers in its Awake; none is up until then, and
// callers ask first.
//
//   if (auto analytics = BKR_AnalyticsEventManager::Instance()) analytics->LogOnboardEvent("exit_quib", "where", why);
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "framework/SceneSingleton.h"

namespace jollivo::bekora {

class BKR_AnalyticsEventManager : public engine::Behaviour, public vintor::SceneSingleton<BKR_AnalyticsEventManager> {
 public:
  void Awake() override { RegisterInstance(); }

  virtual void LogOnboardEvent(const std::string& /*event*/, const std::string& /*key*/, const std::string& /*value*/) {}
};

}  // namespace jollivo::bekora
