/*
 * Builds the table of provider adapters from the active settings on the first ask, then answers
 * lookups and initialisation from it. Provider() and InitProviders() both go through Providers(),
 * so whichever runs first builds the table. Building an adapter does not initialise it; that waits
 * for InitProviders().
 */
#include "shell/analytics/AnalyticsEventManager.h"

#include <optional>

#include "engine/Log.h"
#include "shell/analytics/AnalyticsProviders.h"
#include "shell/analytics/AnalyticsSettings.h"
#include "framework/QBDebug.h"

namespace vintor::analytics {

namespace {

// The optional tells a table not yet built from one built empty, so settings without a usable
// provider are not read again on each ask.
std::optional<AnalyticsEventManager::ProviderTable>& table() {
  static std::optional<AnalyticsEventManager::ProviderTable> providers;
  return providers;
}

std::shared_ptr<providers::IAnalyticsProvider> AdapterOf(const std::string& type) {
  if (type == ProviderTypes::Amplitude) return std::make_shared<providers::AmplitudeProvider>();
  if (type == ProviderTypes::Facebook) return std::make_shared<providers::FacebookProvider>();
  if (type == ProviderTypes::Singular) return std::make_shared<providers::SingularProvider>();
  if (type == ProviderTypes::Flurry) return std::make_shared<providers::FlurryProvider>();
  return nullptr;  // Adjust among them: its adapter is never placed in the table
}

}  // namespace

const AnalyticsEventManager::ProviderTable& AnalyticsEventManager::Providers() {
  if (table()) return *table();
  // Stored empty first, so an ask made while the settings load finds a table.
  table().emplace();
  for (const auto& setting : AnalyticsSettingsManager::Entries()) {
    if (!setting->IsActive()) continue;
    const std::string type = setting->ProviderType();
    // Provider() calls Providers() again in the middle of the build and gets the partly filled
    // table; without the early emplace this would recurse without end. Only types that got an
    // adapter are found, so a repeated type without one gives no warning.
    if (Provider(type)) {
      vintor::QBDebug::LogWarning("analytics: the provider \"" + type + "\" is listed twice; the first setting stands");
      continue;
    }
    if (auto adapter = AdapterOf(type)) table()->emplace_back(type, std::move(adapter));
  }
  return *table();
}

std::shared_ptr<providers::IAnalyticsProvider> AnalyticsEventManager::Provider(const std::string& providerType) {
  for (const auto& [type, provider] : Providers())
    if (type == providerType) return provider;
  return nullptr;
}

void AnalyticsEventManager::InitProviders() {
  for (const auto& [type, provider] : Providers()) {
    // The table holds what was active when it was built, so the current settings are asked again
    // here.
    if (!AnalyticsSettingsManager::IsProviderActive(type)) continue;
    // Init() answers with an error text; an empty one means success.
    if (std::string error = provider->Init(); !error.empty())
      vintor::QBDebug::LogError("analytics: the provider \"" + type + "\" did not initialise: " + error);
  }
}

// Ends the life of the table, so a reference from an earlier Providers() must not be used
// afterwards. Adapters held by shared pointer elsewhere live on.
void AnalyticsEventManager::Reset() { table().reset(); }

}  // namespace vintor::analytics
