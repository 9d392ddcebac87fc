/*
 * Answers provider and event questions by a linear search of the catalogue's entries for the
 * provider type, then reads that entry's lists. The lists are parsed on first use and kept inside
 * the model, so the references handed out live no longer than the model that owns them. When a
 * type appears twice, the first entry decides.
 */
#include "shell/analytics/AnalyticsSettings.h"

#include <algorithm>

#include "base/util/QBConstants.h"

namespace vintor::analytics {

namespace {
bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

const std::vector<std::string>& AnalyticsGroup::IncludeEvents() const {
  if (!includeEvents_) includeEvents_ = GetStringList(AnalyticsSettingsJSONFields::IncludeEvents);
  return *includeEvents_;
}

const std::vector<std::string>& AnalyticsSetting::ExcludeEvents() const {
  if (!excludeEvents_) excludeEvents_ = GetStringList(AnalyticsSettingsJSONFields::ExcludeEvents);
  return *excludeEvents_;
}

const std::vector<std::shared_ptr<AnalyticsGroup>>& AnalyticsSetting::GroupList() const {
  if (!groups_) {
    // A missing array becomes an empty list, and that is stored too, so the next call does not
    // parse again.
    groups_ = GetModelListFromArray(AnalyticsSettingsJSONFields::GroupList, [](const JsonObjectPtr& group) {
                return std::make_shared<AnalyticsGroup>(group);
              }).value_or(std::vector<std::shared_ptr<AnalyticsGroup>>{});
  }
  return *groups_;
}

std::string AnalyticsSettingsManager::FILE_NAME() {
  return std::string(quenbrook::QBConstants::PlatformAppName) + "/" + AnalyticsSettingsJSONFields::JSONFileName;
}

std::shared_ptr<AnalyticsSetting> AnalyticsSettingsManager::SettingOf(const std::string& providerType) {
  for (const auto& setting : Entries())
    if (setting->ProviderType() == providerType) return setting;
  return nullptr;
}

bool AnalyticsSettingsManager::IsProviderActive(const std::string& providerType) {
  auto setting = SettingOf(providerType);
  return setting && setting->IsActive();
}

bool AnalyticsSettingsManager::ProviderExists(const std::string& providerType) {
  return SettingOf(providerType) != nullptr;
}

bool AnalyticsSettingsManager::IsEventExcluded(const std::string& providerType, const std::string& eventName) {
  auto setting = SettingOf(providerType);
  return setting && Lists(setting->ExcludeEvents(), eventName);
}

bool AnalyticsSettingsManager::IsEventIncluded(const std::string& providerType, const std::string& eventName,
                                               const std::string& grpId) {
  auto setting = SettingOf(providerType);
  if (!setting) return true;
  // The first group with the id decides. If group "g1" lists just "open", then "close" gives false
  // for "g1" and true for an unknown "g2". An empty grpId matches a group without an id, because
  // its Id() is also empty.
  for (const auto& group : setting->GroupList())
    if (group->Id() == grpId) return Lists(group->IncludeEvents(), eventName);
  return true;
}

}  // namespace vintor::analytics
