/*
 * Turns the event configuration's JSON into parameter and event objects and resolves parameter
 * codes to values. Each collection getter of AnalyticsConfigModel parses its section on first use
 * and keeps the result, so a later change to that section of the document does not rebuild it.
 * GetEventParameterDict looks codes up in the kept parameters and asks either the product's
 * converter or the platform's mapping for each value. The caches are filled inside const methods
 * without a lock, so even reads must stay on one thread.
 */
#include "shell/analytics/AnalyticsConfigModel.h"

#include "engine/Log.h"
#include "shell/analytics/EventParameterMapping.h"
#include "framework/QBDebug.h"

namespace vintor::analytics::editor {

namespace {

// Every member of `members` whose value is an object, as an item built from (name, object);
// members of another kind are skipped. Empty for no object.
template <class Item, class Add>
void ConvertToObjects(const JsonObjectPtr& members, Add add) {
  if (!members) return;
  for (const auto& [name, value] : *members) {
    if (value.isObject()) add(std::make_shared<Item>(name, value.object()));
  }
}

template <class Item>
std::map<std::string, std::shared_ptr<Item>> ToDictionary(const JsonObjectPtr& members, std::string (*keyOf)(const Item&)) {
  std::map<std::string, std::shared_ptr<Item>> items;
  // std::move is only a cast here: the item is still whole when keyOf reads it, because the
  // pointer moves inside the assignment. If two items give the same key, the later one replaces
  // the earlier.
  ConvertToObjects<Item>(members, [&](std::shared_ptr<Item> item) { items[keyOf(*item)] = std::move(item); });
  return items;
}

// Keeps the order in which the JSON object is walked, where ToDictionary sorts by key.
template <class Item>
std::vector<std::shared_ptr<Item>> ToList(const JsonObjectPtr& members) {
  std::vector<std::shared_ptr<Item>> items;
  ConvertToObjects<Item>(members, [&](std::shared_ptr<Item> item) { items.push_back(std::move(item)); });
  return items;
}

// The comma goes in only once there is text before it: "a" and "b" give "a,b", while an empty
// first text leaves no leading comma.
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const auto& text : texts) joined += (joined.empty() ? "" : ",") + text;
  return joined;
}

// True only for a boolean true. A model without a document, an absent key and a value of another
// kind, such as the number 1, all read as false.
bool BoolOr(const core::BaseModel& model, const char* key) {
  const JsonValue* value = model.GetRaw() ? model.GetRaw()->find(key) : nullptr;
  return value && value->isBool() && value->asBool();
}

}  // namespace

// Starts from a new object so that the two setters have a document to write to. The code is kept
// beside the document, not in it, since in the configuration it is the member's name.
AnalyticsParameter::AnalyticsParameter(std::string code, const std::string& name, bool isCustom)
    : BaseModel(JsonObject::make()), code_(std::move(code)) {
  Name(name);
  IsCustom(isCustom);
}

bool AnalyticsParameter::IsCustom() const { return BoolOr(*this, Schema::IsCustom); }

std::string AnalyticsParameter::ToString() const {
  return "[AnalyticsParameter: Name=" + Name() + ", Code=" + code_ + ", IsCustom=" + (IsCustom() ? "True" : "False") + "]";
}

std::map<std::string, std::shared_ptr<AnalyticsParameter>> AnalyticsParameter::ConvertToDictionary(
    const JsonObjectPtr& parameters) {
  return ToDictionary<AnalyticsParameter>(parameters, [](const AnalyticsParameter& p) { return p.Code(); });
}

std::vector<std::shared_ptr<AnalyticsParameter>> AnalyticsParameter::ConvertToList(const JsonObjectPtr& parameters) {
  return ToList<AnalyticsParameter>(parameters);
}

bool AnalyticsEvent::IsRevenue() const { return BoolOr(*this, Schema::IsRevenue); }

std::string AnalyticsEvent::ToString() const {
  return "[AnalyticsEvent: Name=" + name_ + ", Providers=" + Joined(Providers()) + ", Parameters=" +
         Joined(Parameters()) + " SubsMsg:" + SubscribedMessage() + "]";
}

std::map<std::string, std::shared_ptr<AnalyticsEvent>> AnalyticsEvent::ConvertToDictionary(const JsonObjectPtr& events) {
  return ToDictionary<AnalyticsEvent>(events, [](const AnalyticsEvent& e) { return e.Name(); });
}

std::vector<std::shared_ptr<AnalyticsEvent>> AnalyticsEvent::ConvertToList(const JsonObjectPtr& events) {
  return ToList<AnalyticsEvent>(events);
}

const std::map<std::string, std::shared_ptr<AnalyticsParameter>>& AnalyticsConfigModel::Parameters() const {
  if (!parameters_) parameters_ = AnalyticsParameter::ConvertToDictionary(Get<JsonObjectPtr>(Schema::Parameters));
  return *parameters_;
}

// Builds its own items, apart from those of Parameters(): a Code() set on an item of one
// collection does not show in the other.
const std::vector<std::shared_ptr<AnalyticsParameter>>& AnalyticsConfigModel::AllParameters() const {
  if (!allParameters_) allParameters_ = AnalyticsParameter::ConvertToList(Get<JsonObjectPtr>(Schema::Parameters));
  return *allParameters_;
}

const std::map<std::string, std::shared_ptr<AnalyticsEvent>>& AnalyticsConfigModel::Events() const {
  if (!events_) events_ = AnalyticsEvent::ConvertToDictionary(Get<JsonObjectPtr>(Schema::Events));
  return *events_;
}

const std::vector<std::shared_ptr<AnalyticsEvent>>& AnalyticsConfigModel::AllEvents() const {
  if (!allEvents_) allEvents_ = AnalyticsEvent::ConvertToList(Get<JsonObjectPtr>(Schema::Events));
  return *allEvents_;
}

// The list is filled once and not replaced, so the returned reference stays good as long as the
// model lives.
const std::vector<std::string>& AnalyticsConfigModel::Providers() const {
  if (!providers_) providers_ = GetStringList(Schema::Providers);
  return *providers_;
}

std::shared_ptr<AnalyticsEvent> AnalyticsConfigModel::Event(const std::string& name) const {
  // Events() returns the same kept map on both calls, which is what makes comparing this iterator
  // with a later end() valid.
  auto found = Events().find(name);
  return found == Events().end() ? nullptr : found->second;
}

// With "p1" described as {"name": "age", "ic": false}, the code "p1" asks the platform's mapping
// for "age" and stores the answer under "age"; with "ic" true the product's converter is asked
// instead.
JsonObjectPtr AnalyticsConfigModel::GetEventParameterDict(const std::vector<std::string>& codes) const {
  JsonObjectPtr values = JsonObject::make();
  // The converter is required even if every code would go to the platform's mapping: without one
  // the result is empty.
  if (codes.empty() || !ParameterConverter) return values;
  for (const auto& code : codes) {
    auto found = Parameters().find(code);
    if (found == Parameters().end()) {
      // The document is inconsistent; the event still goes out with what resolves.
      if (warnedCodes_.insert(code).second)
        vintor::QBDebug::LogWarning("analytics: \"" + productName + "\" lists the parameter code \"" + code +
                           "\" that its \"parameters\" lack");
      continue;
    }
    const std::string name = found->second->Name();
    // Without a name there is nothing to ask for and no key to store under, so the code is passed
    // over without a warning.
    if (name.empty()) continue;
    JsonValue value = found->second->IsCustom() ? ParameterConverter(productName, name)
                                                : quenbrook::EventParameterMapping::GetParameterValue(productName, name);
    if (!value.isNull()) values->set(name, std::move(value));
  }
  return values;
}

}  // namespace vintor::analytics::editor
