#pragma once
// The analytics provider settings: which providers exist and which are active, from the
// document "Quenbrook/jsons/analytics" (a data-folder copy wins over the shipped one; a
// missing document has no settings). Provider types compare exactly. Whether a provider is
// active is read from the current settings at each ask; the exclusion and group lists are
// kept for the analysts and change nothing at run time.
//
//   if (AnalyticsSettingsManager::IsProviderActive(ProviderTypes::Amplitude)) ...
//
// Main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "shell/catalogue/Catalogue.h"

namespace vintor::analytics {

struct ProviderTypes {
  static constexpr const char* Amplitude = "Amplitude";
  static constexpr const char* GoogleAnalytics = "GoogleAnalytics";
  static constexpr const char* Flurry = "Flurry";
  static constexpr const char* Localytics = "Localytics";
  static constexpr const char* Kochava = "Kochava";
  static constexpr const char* Facebook = "Facebook";
  static constexpr const char* Adjust = "Adjust";
  static constexpr const char* Singular = "Singular";
};

enum class ProviderTypeEnum : int { GoogleAnalytics = 0, Flurry = 1, Localytics = 2, Amplitude = 3, Facebook = 4, Adjust = 5, Singular = 6 };

struct AnalyticsSettingsJSONFields {
  static constexpr const char* RootKey = "analytics";
  static constexpr const char* JSONFileName = "jsons/analytics";
  static constexpr const char* ProviderType = "prov";
  static constexpr const char* IsActive = "isact";
  static constexpr const char* ExcludeEvents = "excl";
  static constexpr const char* GroupList = "grp";
  static constexpr const char* GroupId = "id";
  static constexpr const char* IncludeEvents = "incl";
};

// A named group of included events.
class AnalyticsGroup : public core::BaseModel {
 public:
  using BaseModel::BaseModel;
  std::string Id() const { return GetString(AnalyticsSettingsJSONFields::GroupId).value_or(""); }
  const std::vector<std::string>& IncludeEvents() const;

 private:
  mutable std::optional<std::vector<std::string>> includeEvents_;
};

// One provider's settings.
class AnalyticsSetting : public core::BaseModel {
 public:
  using BaseModel::BaseModel;
  std::string ProviderType() const { return GetString(AnalyticsSettingsJSONFields::ProviderType).value_or(""); }
  // True only for the boolean true: absent, or anything else a fetched copy holds, is false.
  bool IsActive() const {
    const JsonValue* active = find(AnalyticsSettingsJSONFields::IsActive);
    return active && active->isBool() && active->asBool();
  }
  const std::vector<std::string>& ExcludeEvents() const;
  const std::vector<std::shared_ptr<AnalyticsGroup>>& GroupList() const;

 private:
  mutable std::optional<std::vector<std::string>> excludeEvents_;
  mutable std::optional<std::vector<std::shared_ptr<AnalyticsGroup>>> groups_;
};

class AnalyticsSettingsManager : public quenbrook::Catalogue<AnalyticsSettingsManager, AnalyticsSetting> {
 public:
  // "Quenbrook/jsons/analytics".
  static std::string FILE_NAME();
  std::string ResourceName() const override { return FILE_NAME(); }
  std::string RootKey() const override { return AnalyticsSettingsJSONFields::RootKey; }

  // The first setting of that type is active; false without one.
  static bool IsProviderActive(const std::string& providerType);
  static bool ProviderExists(const std::string& providerType);
  // The first setting of that type excludes the event; false without one.
  static bool IsEventExcluded(const std::string& providerType, const std::string& eventName);
  // True without a setting of that type or a group of that id in it; else whether the group
  // includes the event.
  static bool IsEventIncluded(const std::string& providerType, const std::string& eventName,
                              const std::string& grpId = "");

 private:
  static std::shared_ptr<AnalyticsSetting> SettingOf(const std::string& providerType);
};

}  // namespace vintor::analytics
