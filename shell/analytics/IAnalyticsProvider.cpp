/*
 * Holds the conversions that provider adapters share, taking JSON parameters to plain texts, SDK
 * properties or purchase details and texts back to JSON. They keep no state and accept null
 * parameters, so an adapter can pass on what it was given unchecked.
 */
#include "shell/analytics/IAnalyticsProvider.h"

#include "framework/JsonText.h"

namespace vintor::analytics::providers {

namespace {

sdk::recording::Value ToSDKValue(const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::Null: return std::monostate{};
    case JsonValue::Kind::Bool: return value.asBool();
    case JsonValue::Kind::Integer: return value.asInteger();
    case JsonValue::Kind::Double: return value.asDouble();
    case JsonValue::Kind::String: return std::string(value.asString());
    // The remaining kinds, arrays and objects, travel as text.
    default: return ValueText(value);
  }
}

std::string TextOr(const JsonObjectPtr& parameters, const char* key, const char* absent) {
  const JsonValue* value = parameters ? parameters->find(key) : nullptr;
  // An entry that is present but null counts as absent, so it too yields the fallback.
  return value && !value->isNull() ? ValueText(*value) : absent;
}

}  // namespace

std::string IAnalyticsProvider::ToString() const {
  return "[IAnalyticsProvider: ProviderName=" + ProviderName() + ", IsInitialized=" + (IsInitialized() ? "True" : "False") +
         "]";
}

std::optional<std::map<std::string, std::string>> IAnalyticsProvider::ConvertToStringDictionary(
    const JsonObjectPtr& parameters) {
  if (!parameters) return std::nullopt;
  std::map<std::string, std::string> texts;
  // A null value keeps its key with an empty text, so the result has as many entries as the input.
  for (const auto& [key, value] : *parameters) texts[key] = value.isNull() ? "" : ValueText(value);
  return texts;
}

JsonObjectPtr IAnalyticsProvider::ConvertToObjectDictionary(const std::map<std::string, std::string>& parameters) {
  auto object = JsonObject::make();
  for (const auto& [key, value] : parameters) object->set(key, value);
  return object;
}

sdk::recording::Properties IAnalyticsProvider::ToSDKProperties(const JsonObjectPtr& parameters) {
  sdk::recording::Properties properties;
  if (parameters)
    for (const auto& [key, value] : *parameters) properties.insert_or_assign(key, ToSDKValue(value));
  return properties;
}

IAnalyticsProvider::Purchase IAnalyticsProvider::PurchaseOf(const JsonObjectPtr& eventParameters) {
  Purchase purchase{TextOr(eventParameters, "transactionId", "NA"), TextOr(eventParameters, "prodId", "NA")};
  const JsonValue* price = eventParameters ? eventParameters->find("price") : nullptr;
  // An integer price is widened, 5 becoming 5.0, while a price given as text, such as "4.99", is
  // not parsed and leaves 0.
  if (price && price->isNumber()) purchase.price = price->isDouble() ? price->asDouble() : double(price->asInteger());
  return purchase;
}

}  // namespace vintor::analytics::providers
