/*
 * Narrows the onboarding test of each loaded test-settings document to the one setting that
 * carries the wanted variation, so that the draw has a single outcome. It works in two passes: the
 * first parses and edits copies and returns an explanation at the first document that does not
 * fit, the second writes the edited texts back to the ConfigStore. An empty result means success.
 */
#include "devserver/api/OnboardingVariation.h"

#include <map>
#include <optional>

#include "framework/Json.h"
#include "framework/JsonText.h"

namespace devserver {
namespace {

using vintor::JsonValue;

constexpr const char* kDocument = "testsetting";  // the app's ABTestConfigManager::RootKey

// The onboarding test's settings list of the document, or none.
vintor::JsonArrayPtr onboardingSettings(const JsonValue& document) {
  vintor::JsonObjectPtr root = document.object();
  const JsonValue* tests = root ? root->find(kDocument) : nullptr;
  if (!tests || !tests->isArray()) return nullptr;
  for (const JsonValue& test : *tests->array()) {
    vintor::JsonObjectPtr object = test.object();
    const JsonValue* key = object ? object->find("key") : nullptr;
    const JsonValue* items = object ? object->find("items") : nullptr;
    if (key && key->isString() && key->asString() == "onboard" && items && items->isArray()) return items->array();
  }
  return nullptr;
}

std::string variationOf(const JsonValue& setting) {
  vintor::JsonObjectPtr object = setting.object();
  const JsonValue* name = object ? object->find("onboard_var") : nullptr;
  return name && name->isString() ? std::string(name->asString()) : std::string();
}

}  // namespace

std::string serveOnlyOnboardingVariation(ConfigStore& documents, const std::string& variation) {
  const std::map<std::string, std::string> versions = documents.Versions(kDocument);
  if (versions.empty())
    return "--onboarding-variation " + variation + ": no " + kDocument +
           " document to draw it from (--config-dir names a folder with " + kDocument + "/<label>.json)";
  // Edited texts wait here until every document has passed, so a failure at the second label
  // leaves the first one unchanged in the store too.
  std::map<std::string, std::string> chosen;
  for (const auto& [label, text] : versions) {
    std::optional<JsonValue> document = vintor::TryParseJson(text);
    vintor::JsonArrayPtr settings = document ? onboardingSettings(*document) : nullptr;
    const std::string where = std::string(kDocument) + " " + label;
    if (!settings) return "--onboarding-variation " + variation + ": " + where + " has no onboarding test";
    std::string known;
    vintor::JsonObjectPtr only;
    for (const JsonValue& setting : *settings) {
      const std::string name = variationOf(setting);
      known += (known.empty() ? "" : ", ") + name;
      // The first match wins when two settings carry the same name.
      if (name == variation && !only) only = setting.object();
    }
    if (!only)
      return "--onboarding-variation " + variation + ": no such onboarding variation in " + where + " (it has " +
             known + ")";
    only->set("dist", 100);
    only->set("iscontrol", true);
    // The list is shared with the parsed document, so clearing and refilling it changes what
    // WriteJson puts out; the pointer in only keeps the setting alive across the clear.
    settings->clear();
    settings->push_back(only);
    chosen[label] = vintor::WriteJson(*document);
  }
  for (const auto& [label, text] : chosen) documents.Put(kDocument, label, text);
  return {};
}

}  // namespace devserver
