#include "ui/onboarding/OnboardingSettings.h"

#include <utility>

#include "framework/Errors.h"
#include "framework/JsonConvert.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "framework/UtilJson.h"

namespace quenbrook {
namespace {

using vintor::JsonObject;
using vintor::JsonObjectPtr;
using vintor::JsonValue;

// A node's own copy: a change set must not share its objects with the card it changes.
JsonObjectPtr CopyOf(const JsonObjectPtr& object) {
  return vintor::ParseJson(vintor::WriteJson(JsonValue(object))).object();
}

template <class Model>
std::vector<std::pair<std::string, std::shared_ptr<Model>>> ModelsOf(const JsonObjectPtr& map) {
  std::vector<std::pair<std::string, std::shared_ptr<Model>>> models;
  if (!map) return models;
  for (const auto& [key, value] : *map) {
    if (JsonObjectPtr object = value.object()) models.emplace_back(key, std::make_shared<Model>(object));
  }
  return models;
}

}  // namespace

std::shared_ptr<ButtonProperties> ScreenProperties::ScreenButtonProperties() const {
  JsonObjectPtr button = Get<JsonObjectPtr>("buttonprop");
  return button ? std::make_shared<ButtonProperties>(button) : nullptr;
}

bool ScreenProperties::UpdateProperties(const JsonObjectPtr& properties, const JsonObjectPtr& forced,
                                        std::string* failedKey) {
  if (!properties || !GetRaw()) return true;
  auto forcedValue = [&forced](const char* key) -> const JsonValue* { return forced ? forced->find(key) : nullptr; };
  for (const auto& [key, value] : *properties) {
    try {
      if (key == "autofill" || key == "animIn") {
        Set(key, vintor::JsonConvert::ToBoolean(value));
      } else if (key == "desc_fnt_size") {
        Set(key, vintor::JsonConvert::ToInteger<std::int32_t>(value));
      } else if (key == "overlay") {
        std::string url = vintor::ValueText(value);
        if (const JsonValue* forcedUrl = forcedValue("overlay"); forcedUrl && !url.empty())
          url = vintor::ValueText(*forcedUrl);
        Set(key, url);
      } else if (key == "bgcol") {
        // The forced colour belongs with the forced banner: only a card showing an overlay by
        // now takes it.
        const JsonValue* forcedColour = forcedValue("bgcol");
        Set(key, forcedColour && !OverlayTextureUrl().empty() ? vintor::ValueText(*forcedColour)
                                                              : vintor::ValueText(value));
      } else if (key == "buttonprop") {
        // The new button replaces the old one whole.
        if (!value.isNull() && !value.isObject()) throw vintor::InvalidCastError("a button is an object");
        JsonObjectPtr button = value.isNull() ? nullptr : CopyOf(value.object());
        const JsonValue* action = forcedValue("action");
        if (button && action) {
          if (!action->isObject()) throw vintor::InvalidCastError("a button action is an object");
          button->set("action", CopyOf(action->object()));
          const JsonValue* label = forcedValue("lbl");
          if (label) button->set("lbl", label->isString() ? *label : JsonValue());
        }
        Set(key, button ? JsonValue(button) : JsonValue());
      }
    } catch (const std::exception&) {
      if (failedKey) *failedKey = key;
      return false;
    }
  }
  return true;
}

std::vector<std::pair<std::string, std::shared_ptr<ScreenProperties>>> OnboardingVariation::Screens() const {
  return ModelsOf<ScreenProperties>(Get<JsonObjectPtr>("screens"));
}

std::shared_ptr<ScreenProperties> OnboardingVariation::Screen(const std::string& cardId) const {
  JsonObjectPtr screens = Get<JsonObjectPtr>("screens");
  const JsonValue* screen = screens ? screens->find(cardId) : nullptr;
  return screen && screen->isObject() ? std::make_shared<ScreenProperties>(screen->object()) : nullptr;
}

std::shared_ptr<ScreenProperties> OnboardingVariation::DefaultScreenProperty() const {
  JsonObjectPtr properties = Get<JsonObjectPtr>("default");
  return properties ? std::make_shared<ScreenProperties>(properties) : nullptr;
}

bool OnboardingVariation::UpdateScreenProperties(const JsonObjectPtr& screenChanges, const JsonObjectPtr& forced) {
  if (!screenChanges) return true;
  bool whole = true;
  for (const auto& [cardId, changes] : *screenChanges) {
    std::shared_ptr<ScreenProperties> screen = Screen(cardId);
    if (!screen) continue;
    std::string failedKey;
    if (!screen->UpdateProperties(changes.object(), forced, &failedKey)) {
      vintor::QBDebug::LogError("onboarding: the changes of card " + cardId + " stopped at \"" + failedKey +
                        "\", a value of the wrong type");
      whole = false;
    }
  }
  return whole;
}

std::shared_ptr<OnboardingSettings> OnboardingSettings::Read() {
  auto parse = [](const std::optional<std::string>& text) -> JsonObjectPtr {
    std::optional<JsonValue> document = text ? vintor::TryParseJson(*text) : std::nullopt;
    return document && document->isObject() ? document->object() : nullptr;
  };
  JsonObjectPtr document = parse(vintor::Util::ReadConfigFromFileOrResource(FileName));
  if (!document) {
    // A broken copy in the data folder must not leave the app without onboarding.
    document = parse(vintor::Util::ReadTextFromResource(FileName));
    vintor::QBDebug::LogError(std::string("onboarding: ") + FileName +
                              (document ? " in the data folder does not parse; the shipped one is used"
                                        : " is missing or not an object"));
  }
  return document ? std::make_shared<OnboardingSettings>(document) : nullptr;
}

std::vector<std::shared_ptr<OnboardingVariation>> OnboardingSettings::Variations() const {
  std::vector<std::shared_ptr<OnboardingVariation>> variations;
  if (vintor::JsonArrayPtr list = Get<vintor::JsonArrayPtr>("variations")) {
    for (const JsonValue& item : *list) {
      if (JsonObjectPtr object = item.object()) variations.push_back(std::make_shared<OnboardingVariation>(object));
    }
  }
  return variations;
}

std::shared_ptr<OnboardingVariation> OnboardingSettings::Variation(const std::string& id) const {
  for (std::shared_ptr<OnboardingVariation>& variation : Variations()) {
    if (variation->VariationId() == id) return variation;
  }
  return nullptr;
}

OnboardingScreenData::OnboardingScreenData(const OnboardingVariation& variation, std::string startScreenId,
                                           bool isAppStart)
    : VariationId(variation.VariationId()),
      VariationGroup(variation.Sort()),
      DefaultScreenProperty(variation.DefaultScreenProperty()),
      OnboardingScreenProperties(variation.Screens()),
      StartScreenId(std::move(startScreenId)),
      IsAppStart(isAppStart) {
  immediateLoad = false;
}

std::shared_ptr<ScreenProperties> OnboardingScreenData::PropertiesOf(const std::string& cardId) const {
  for (const auto& [id, properties] : OnboardingScreenProperties)
    if (id == cardId && properties) return properties;
  vintor::QBDebug::LogError("onboarding: variation " + VariationId + " has no card " + cardId + "; its defaults are used");
  return DefaultScreenProperty ? DefaultScreenProperty : std::make_shared<ScreenProperties>(vintor::JsonObject::make());
}

}  // namespace quenbrook
