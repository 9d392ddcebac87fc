#pragma once
// The provider table: one adapter per active provider of the settings, under its type name,
// in the settings' order, built on first use and never rebuilt in a run (a setting made
// active later adds nothing; whether a provider is called is still asked of the current
// settings). Only the Amplitude, Facebook, Singular and Flurry types get an adapter; a
// missing or empty settings document gives an empty table.
//
//   for (const auto& [type, provider] : AnalyticsEventManager::Providers()) ...
//
// Main thread.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/analytics/IAnalyticsProvider.h"

namespace vintor::analytics {

class AnalyticsEventManager {
 public:
  using ProviderTable = std::vector<std::pair<std::string, std::shared_ptr<providers::IAnalyticsProvider>>>;

  static const ProviderTable& Providers();
  // The table's adapter of that type, or none.
  static std::shared_ptr<providers::IAnalyticsProvider> Provider(const std::string& providerType);
  // Initialises each adapter of the table whose provider is active. One that fails is logged
  // and skipped; the adapters after it still initialise.
  static void InitProviders();

  // Tests: the next Providers() builds the table again.
  static void Reset();
};

}  // namespace vintor::analytics
