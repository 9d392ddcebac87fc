#pragma once
// The quiz's onboarding events as they leave for the providers, each as "event" or, with its
// one parameter, "event key=value" (the "qb_bekora_onb_" of their names left off).
#include <string>
#include <string_view>
#include <vector>

#include "framework/Json.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora::testing {

class OnboardingEvents {
 public:
  OnboardingEvents() {
    heard_ = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          constexpr std::string_view kPrefix = "qb_bekora_onb_";
          if (!name.starts_with(kPrefix)) return;
          std::string event = name.substr(kPrefix.size());
          if (params)
            for (const auto& [key, value] : *params) event += " " + key + "=" + (value.isString() ? std::string(value.asString()) : "?");
          events.push_back(event);
        });
  }
  ~OnboardingEvents() { quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(heard_); }
  OnboardingEvents(const OnboardingEvents&) = delete;
  OnboardingEvents& operator=(const OnboardingEvents&) = delete;

  std::vector<std::string> events;

 private:
  decltype(quenbrook::analytics::GameAnalyticEvents::OnLogEvent)::Id heard_{};
};

}  // namespace jollivo::bekora::testing
