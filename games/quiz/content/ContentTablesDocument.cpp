/*
 * Turns the quiz's JSON tables into the structs that the lookups work on. The loader takes the
 * shipped text, parses it and hands the root object to the reader, which fills one fresh result
 * section by section. A list entry that cannot be used is dropped by itself, so the rest of its
 * table still loads. Nothing is kept between calls, and each call returns tables of its own.
 */
#include "games/quiz/content/ContentTablesDocument.h"

#include <optional>

#include "framework/QBDebug.h"
#include "engine/Resources.h"
#include "framework/JsonText.h"
#include "framework/UtilDevice.h"
#include "games/quiz/content/DocumentFields.h"
#include "games/quiz/content/QuestionDocument.h"

namespace jollivo::bekora {
namespace {

using vintor::JsonObjectPtr;
using vintor::JsonValue;

// Integers and fractions are held apart in a JsonValue, so 3 and 3.5 take different accessors
// before both become a float. A missing key or a value of another type gives 0. The object itself
// must not be null.
float Real(const JsonObjectPtr& object, const char* key) {
  const JsonValue* value = object->find(key);
  if (!value || !value->isNumber()) return 0;
  return static_cast<float>(value->isInteger() ? static_cast<double>(value->asInteger()) : value->asDouble());
}

// Logs the key and the text that did not parse and returns no value, leaving it to the caller to
// drop the entry.
std::optional<engine::Color> Colour(const JsonObjectPtr& object, const char* key) {
  std::optional<engine::Color> colour = vintor::Util::ParseHtmlColor(Text(object, key));
  if (!colour) vintor::QBDebug::LogError("the quiz's tables: colour " + std::string(key) + " \"" + Text(object, key) + "\" does not read");
  return colour;
}

constexpr const char* kTables = "the quiz's tables";

}  // namespace

ContentTablesData ReadContentTables(const JsonObjectPtr& document) {
  ContentTablesData tables;
  EachObject(document, "alerts", kTables, [&](const JsonObjectPtr& entry) {
    // Both colours are read before either is tested, so an entry with two bad ones logs both. The
    // return leaves only the lambda, and the next entry is still read.
    std::optional<engine::Color> back = Colour(entry, "bgColor"), button = Colour(entry, "buttonColor");
    if (!back || !button) return;
    // The number is cast as it stands: renumbering AlertType changes what the shipped document
    // means.
    tables.Alerts.push_back({Text(entry, "header"), static_cast<AlertType>(Number(entry, "alert", 0)), Text(entry, "text"),
                             *back, *button});
  });
  EachObject(document, "toasts", kTables, [&](const JsonObjectPtr& entry) {
    // A toast without a code gets 100, the unknown error, as ToastMessages itself defaults to.
    tables.Toasts.push_back({Text(entry, "message"), Number(entry, "errorCode", 100)});
  });
  EachObject(document, "deckColors", kTables, [&](const JsonObjectPtr& entry) {
    if (std::optional<engine::Color> colour = Colour(entry, "color")) tables.DeckColors.push_back({Text(entry, "name"), *colour});
  });
  EachObject(document, "modeThemes", kTables, [&](const JsonObjectPtr& entry) {
    std::optional<engine::Color> back = Colour(entry, "bgColor"), cubes = Colour(entry, "bgCubeColor"),
                                 loading = Colour(entry, "loadingColor");
    // A theme needs all three colours. Dropping the first entry also changes the fallback, since
    // ModeColorTheme gives the front theme to a mode without its own.
    if (back && cubes && loading)
      tables.ModeThemes.push_back({static_cast<RoundMode>(Number(entry, "mode", 0)), *back, *cubes, *loading});
  });
  EachObject(document, "deckMasks", kTables, [&](const JsonObjectPtr& entry) {
    tables.DeckMasks.push_back({Text(entry, "material"), Text(entry, "mask")});
  });
  const JsonValue* onboarding = document ? document->find("onboarding") : nullptr;
  if (onboarding && onboarding->isObject()) {
    const JsonObjectPtr& round = onboarding->object();
    OnBoardingData& data = tables.OnBoarding;
    data.ThemeID = Text(round, "themeId");
    data.HelpTextPositive = Text(round, "helpTextPositive");
    data.HelpTextNegative = Text(round, "helpTextNegative");
    // Without this object the default range stays; inside it, a missing bound reads as 0.
    if (const JsonValue* times = round->find("switchBotsTime"); times && times->isObject())
      data.SwitchBotsTime = MinMax(Real(times->object(), "min"), Real(times->object(), "max"));
    EachObject(round, "questions", kTables, [&](const JsonObjectPtr& entry) {
      const JsonValue* question = entry->find("question");
      if (!question || !question->isObject()) return vintor::QBDebug::LogError("the quiz's tables: an onboarding entry without its question");
      data.Questions.push_back({ReadQuestion(question->object()), Number(entry, "botsToKill", 1)});
    });
    // The bots are strings holding JSON, not objects, so they are walked here by hand. Each text
    // is stored unparsed, and an element of another type is skipped without a log.
    if (const JsonValue* bots = round->find("bots"); bots && bots->isArray())
      for (const JsonValue& parts : *bots->array())
        if (parts.isString()) data.OnBoardingBots.push_back({std::string(parts.asString())});
  }
  return tables;
}

// A missing resource, text that does not parse and a root that is no object all end in the same
// empty tables.
ContentTablesData LoadContentTables() {
  std::optional<std::string> text = engine::Resources::loadText(kContentTablesResource);
  std::optional<JsonValue> parsed = text ? vintor::TryParseJson(*text) : std::nullopt;
  if (!parsed || !parsed->isObject()) {
    vintor::QBDebug::LogError("the quiz's tables do not read; they stay empty");
    return {};
  }
  return ReadContentTables(parsed->object());
}

}  // namespace jollivo::bekora
