/*
 * Holds the one environment the catalogues share and keeps its members callable: the initial value
 * and each configured one pass through the same default filling before they are stored.
 */
#include "shell/catalogue/CatalogueEnvironment.h"

#include <utility>

#include "engine/Application.h"

namespace quenbrook {

namespace {

CatalogueEnvironment withDefaults(CatalogueEnvironment env) {
  // Calling an empty std::function throws, so each gap is filled here and callers need no check.
  if (!env.AppVersion) env.AppVersion = [] { return engine::Application::version(); };
  if (!env.ForcedOnboardedGameId) env.ForcedOnboardedGameId = [] { return std::string(); };
  if (!env.ForcedVariantName) env.ForcedVariantName = [] { return std::string(); };
  if (!env.LogABTest) env.LogABTest = [](const std::string&, const std::string&) {};
  if (!env.SetFTUEOption) env.SetFTUEOption = [](int, const vintor::JsonObjectPtr&) {};
  return env;
}

CatalogueEnvironment& current() {
  static CatalogueEnvironment env = withDefaults({});
  return env;
}

}  // namespace

const CatalogueEnvironment& CatalogueEnvironment::Current() { return current(); }

// Replaces the whole environment: a member set by an earlier call and left empty now returns to
// its default, and references from Current see the change.
void CatalogueEnvironment::Configure(CatalogueEnvironment env) { current() = withDefaults(std::move(env)); }

}  // namespace quenbrook
