#pragma once
// A product's analytics event configuration: the "Events" document of the product's folder,
// which names the events the product logs, the providers each reaches, the parameter codes
// whose values the system adds, and how each code resolves (the product's own converter or
// the platform's mapping).
//
//   {"events": {"round_end": {"providers": ["Amplitude"], "params": ["p1"], "userpar": [],
//                             "tk": "abc", "ir": false}},
//    "parameters": {"p1": {"name": "age", "ic": false}}}
//
// A document without "events" or "parameters" gives empty collections. A listed code that
// "parameters" lacks is skipped with one warning per model and code.
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "framework/Json.h"
#include "platform/analytics/ParameterConverter.h"

namespace vintor::analytics::editor {

class AnalyticsParameter : public core::BaseModel {
 public:
  struct Schema {
    static constexpr const char* Name = "name";
    static constexpr const char* IsCustom = "ic";
  };

  AnalyticsParameter(std::string code, JsonObjectPtr document) : BaseModel(std::move(document)), code_(std::move(code)) {}
  AnalyticsParameter(std::string code, const std::string& name, bool isCustom);

  const std::string& Code() const { return code_; }
  void Code(std::string code) { code_ = std::move(code); }
  std::string Name() const { return GetString(Schema::Name).value_or(""); }
  void Name(const std::string& name) { Set(Schema::Name, name); }
  bool IsCustom() const;
  void IsCustom(bool isCustom) { Set(Schema::IsCustom, isCustom); }

  // "[AnalyticsParameter: Name={0}, Code={1}, IsCustom={2}]".
  std::string ToString() const override;

  static std::map<std::string, std::shared_ptr<AnalyticsParameter>> ConvertToDictionary(const JsonObjectPtr& parameters);
  static std::vector<std::shared_ptr<AnalyticsParameter>> ConvertToList(const JsonObjectPtr& parameters);

 private:
  std::string code_;
};

class AnalyticsEvent : public core::BaseModel {
 public:
  struct Schema {
    static constexpr const char* Providers = "providers";
    static constexpr const char* Parameters = "params";
    static constexpr const char* UserParameters = "userpar";
    static constexpr const char* SubscribedMessage = "msg";
    static constexpr const char* IsRevenue = "ir";
    static constexpr const char* Token = "tk";
  };

  AnalyticsEvent() = default;
  AnalyticsEvent(std::string name, JsonObjectPtr document) : BaseModel(std::move(document)), name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void Name(std::string name) { name_ = std::move(name); }
  const std::vector<std::string>& Providers() const { return cached(providers_, Schema::Providers); }
  const std::vector<std::string>& Parameters() const { return cached(parameters_, Schema::Parameters); }
  const std::vector<std::string>& UserParameters() const { return cached(userParameters_, Schema::UserParameters); }
  std::string SubscribedMessage() const { return GetString(Schema::SubscribedMessage).value_or(""); }
  std::string Token() const { return GetString(Schema::Token).value_or(""); }
  bool IsRevenue() const;

  // "[AnalyticsEvent: Name={0}, Providers={1}, Parameters={2} SubsMsg:{3}]".
  std::string ToString() const override;

  static std::map<std::string, std::shared_ptr<AnalyticsEvent>> ConvertToDictionary(const JsonObjectPtr& events);
  static std::vector<std::shared_ptr<AnalyticsEvent>> ConvertToList(const JsonObjectPtr& events);

 private:
  const std::vector<std::string>& cached(std::optional<std::vector<std::string>>& slot, const char* key) const {
    if (!slot) slot = GetStringList(key);
    return *slot;
  }

  std::string name_;
  mutable std::optional<std::vector<std::string>> providers_, parameters_, userParameters_;
};

class AnalyticsConfigModel : public core::BaseModel {
 public:
  struct Schema {
    static constexpr const char* Providers = "providers";
    static constexpr const char* Parameters = "parameters";
    static constexpr const char* Events = "events";
  };

  explicit AnalyticsConfigModel(JsonObjectPtr document) : BaseModel(std::move(document)) {}
  AnalyticsConfigModel(JsonObjectPtr document, ParameterConverter converter, std::string productName, std::string appCode)
      : BaseModel(std::move(document)),
        productName(std::move(productName)),
        appCode(std::move(appCode)),
        ParameterConverter(std::move(converter)) {}

  std::string productName;
  std::string appCode;
  analytics::editor::ParameterConverter ParameterConverter;

  const std::map<std::string, std::shared_ptr<AnalyticsParameter>>& Parameters() const;
  const std::vector<std::shared_ptr<AnalyticsParameter>>& AllParameters() const;
  const std::map<std::string, std::shared_ptr<AnalyticsEvent>>& Events() const;
  const std::vector<std::shared_ptr<AnalyticsEvent>>& AllEvents() const;
  const std::vector<std::string>& Providers() const;
  // The event of that name, or none.
  std::shared_ptr<AnalyticsEvent> Event(const std::string& name) const;

  // The values of the codes, under their parameter names; null values left out. Empty
  // without codes or without a converter; never none.
  JsonObjectPtr GetEventParameterDict(const std::vector<std::string>& codes) const;

 private:
  mutable std::optional<std::map<std::string, std::shared_ptr<AnalyticsParameter>>> parameters_;
  mutable std::optional<std::vector<std::shared_ptr<AnalyticsParameter>>> allParameters_;
  mutable std::optional<std::map<std::string, std::shared_ptr<AnalyticsEvent>>> events_;
  mutable std::optional<std::vector<std::shared_ptr<AnalyticsEvent>>> allEvents_;
  mutable std::optional<std::vector<std::string>> providers_;
  mutable std::set<std::string> warnedCodes_;
};

}  // namespace vintor::analytics::editor
