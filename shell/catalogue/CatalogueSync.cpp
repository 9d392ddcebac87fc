/*
 * Connects remote config to the catalogues in two steps: a check on a document's text, then a
 * refresh per catalogue. Both are handed over as callbacks in the client environment, which
 * decides when they run.
 */
#include "shell/catalogue/CatalogueSync.h"

#include <map>

#include "framework/JsonText.h"
#include "shell/catalogue/ABTestConfigManager.h"
#include "shell/catalogue/GameItemManager.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/catalogue/HomeTileManager.h"

namespace quenbrook {

bool CatalogueSync::AcceptsConfig(const std::string& name, const std::string& text) {
  static const std::map<std::string, std::string> rootKeys = {
      {ABTestConfigManager::RootKey, ABTestConfigManager::RootKey},
      {GameSettingsJSONFields::RootKey, GameSettingsJSONFields::RootKey},
      {GameItemFields::RootKey, GameItemFields::RootKey},
      {"Store", "Store"},
      {HomeTileManager::RootKey, HomeTileManager::RootKey},
  };
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(text);
  vintor::JsonObjectPtr document = parsed ? parsed->object() : nullptr;
  if (!document) return false;
  // A name outside the table passes once it parses as an object; a listed one needs its array too,
  // so "Store" with {"Store": {}} is refused.
  auto owner = rootKeys.find(name);
  if (owner == rootKeys.end()) return true;
  const vintor::JsonValue* items = document->find(owner->second);
  return items && items->isArray();
}

void CatalogueSync::AddTo(ClientEnvironment& env) {
  env.AcceptsConfig = &AcceptsConfig;
  // Each lambda asks for its singleton when called, so AddTo itself creates no catalogue.
  env.RefreshGameSettings = [] { GameSettingsManager::Instance()->Refresh(); };
  env.RefreshABTests = [] { ABTestConfigManager::Instance().Refresh(); };
  env.RefreshGameItems = [] { GameItemManager::Instance()->Refresh(); };
  env.RefreshHomeTiles = [] { HomeTileManager::Instance()->Refresh(); };
}

}  // namespace quenbrook
