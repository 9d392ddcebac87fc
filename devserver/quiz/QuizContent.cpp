#include "devserver/quiz/QuizContent.h"

#include <cstdlib>

#include "devserver/Files.h"
#include "framework/JsonText.h"

namespace devserver::quiz {

using sdk::zoneroom::Payload;
using vintor::JsonObjectPtr;
using vintor::JsonValue;

const QuizDeck* QuizContent::deck(const std::string& id) const {
  for (const QuizDeck& d : decks)
    if (d.id == id) return &d;
  return nullptr;
}

const QuizDeck* QuizContent::deckNamed(const std::string& name) const {
  for (const QuizDeck& d : decks)
    if (d.name == name) return &d;
  return nullptr;
}

namespace {

// Reads one member of the kind asked; a member of another kind makes the document unusable.
struct Reader {
  std::string error;

  std::string text(const JsonObjectPtr& object, const char* key, bool required = false) {
    const JsonValue* value = object->find(key);
    if (!value) {
      if (required) fail(std::string("no \"") + key + "\"");
      return {};
    }
    if (const auto s = value->stringIf()) return std::string(*s);
    fail(std::string("\"") + key + "\" is not a text");
    return {};
  }
  int32_t number(const JsonObjectPtr& object, const char* key, int32_t fallback) {
    const JsonValue* value = object->find(key);
    if (!value) return fallback;
    const int64_t* n = value->getIf<int64_t>();
    if (!n || *n < INT32_MIN || *n > INT32_MAX) {
      fail(std::string("\"") + key + "\" is not a whole number");
      return fallback;
    }
    return int32_t(*n);
  }
  // The member's items; none when it is absent, or not a list.
  vintor::JsonArrayPtr list(const JsonObjectPtr& object, const char* key) {
    const JsonValue* value = object->find(key);
    if (value && !value->array()) fail(std::string("\"") + key + "\" is not a list");
    return value ? value->array() : nullptr;
  }
  std::vector<std::string> texts(const JsonObjectPtr& object, const char* key) {
    std::vector<std::string> out;
    vintor::JsonArrayPtr items = list(object, key);
    if (!items) return out;
    for (const JsonValue& item : *items) {
      if (const auto s = item.stringIf()) out.emplace_back(*s);
      else fail(std::string("\"") + key + "\" holds something other than texts");
    }
    return out;
  }
  std::vector<JsonObjectPtr> objects(const JsonObjectPtr& object, const char* key) {
    std::vector<JsonObjectPtr> out;
    vintor::JsonArrayPtr items = list(object, key);
    if (!items) return out;
    for (const JsonValue& item : *items) {
      if (JsonObjectPtr o = item.object()) out.push_back(o);
      else fail(std::string("\"") + key + "\" holds something other than objects");
    }
    return out;
  }
  void fail(std::string why) {
    if (error.empty()) error = std::move(why);
  }
};

}  // namespace

QuizContentResult readQuizContent(const std::string& json) {
  std::optional<JsonValue> doc = vintor::TryParseJson(json);
  JsonObjectPtr root = doc ? doc->object() : nullptr;
  if (!root) return {std::nullopt, {}, "not a JSON object"};
  Reader read;
  QuizContent content;
  for (const JsonObjectPtr& d : read.objects(root, "decks")) {
    QuizDeck deck{read.text(d, "id", true), read.text(d, "name", true), read.text(d, "desc"), read.text(d, "icon"),
                  read.text(d, "label"), read.texts(d, "searchTags"), read.number(d, "unlockLvl", 1), {}};
    for (const JsonObjectPtr& q : read.objects(d, "questions")) {
      QuizQuestion question{read.text(q, "id", true), read.text(q, "question", true), read.text(q, "trivia"),
                            read.number(q, "level", 0), read.text(q, "answer", true)};
      if (question.answer != "YEVO" && question.answer != "QUIB")
        read.fail("question \"" + question.id + "\" has an answer other than YEVO or QUIB");
      deck.questions.push_back(std::move(question));
    }
    if (content.deck(deck.id)) read.fail("deck \"" + deck.id + "\" comes twice");
    content.decks.push_back(std::move(deck));
  }
  QuizSettings settings;
  if (const JsonValue* given = root->find("settings")) {
    JsonObjectPtr object = given->object();
    if (!object) read.fail("\"settings\" is not an object");
    static const std::pair<const char*, int32_t QuizSettings::*> kNumbers[] = {
        {"minPlayers", &QuizSettings::minPlayers},       {"maxPlayers", &QuizSettings::maxPlayers},
        {"rounds", &QuizSettings::rounds},               {"questionsPerRound", &QuizSettings::questionsPerRound},
        {"questionSeconds", &QuizSettings::questionSeconds}, {"questionPoints", &QuizSettings::questionPoints},
        {"strangerBots", &QuizSettings::strangerBots},   {"botRightPercent", &QuizSettings::botRightPercent},
        {"startCoins", &QuizSettings::startCoins},       {"startGems", &QuizSettings::startGems},
        {"startReveals", &QuizSettings::startReveals},   {"revealCost", &QuizSettings::revealCost},
        {"reviveCost", &QuizSettings::reviveCost},       {"xpPerRightAnswer", &QuizSettings::xpPerRightAnswer},
        {"xpPerWin", &QuizSettings::xpPerWin},           {"coinsPerWin", &QuizSettings::coinsPerWin},
        {"xpPerLevel", &QuizSettings::xpPerLevel},       {"maxQuestionsPerMatch", &QuizSettings::maxQuestionsPerMatch},
        {"seatHoldMillis", &QuizSettings::seatHoldMillis},
        {"levelUpCoins", &QuizSettings::levelUpCoins},   {"levelUpGems", &QuizSettings::levelUpGems},
        {"levelUpReveals", &QuizSettings::levelUpReveals}};
    for (const auto& [key, field] : kNumbers)
      if (object) settings.*field = read.number(object, key, settings.*field);
    if (const JsonValue* times = object ? object->find("stateMillis") : nullptr) {
      JsonObjectPtr states = times->object();
      if (!states) read.fail("\"stateMillis\" is not an object");
      for (const auto& [state, millis] : states ? *states : vintor::JsonObject{}) {
        const int64_t* value = millis.getIf<int64_t>();
        if (!value || *value < 0 || *value > INT32_MAX || settings.stateMillis.count(std::atoi(state.c_str())) == 0)
          read.fail("\"stateMillis\" has \"" + state + "\" out of range");
        else
          settings.stateMillis[std::atoi(state.c_str())] = int32_t(*value);
      }
    }
    if (settings.minPlayers < 1 || settings.maxPlayers < settings.minPlayers || settings.rounds < 1 ||
        settings.questionsPerRound < 1 || settings.botRightPercent < 0 || settings.botRightPercent > 100)
      read.fail("\"settings\" out of range");
  }
  for (const JsonObjectPtr& c : read.objects(root, "categories"))
    content.categories.push_back({read.text(c, "id", true), read.text(c, "name", true), read.text(c, "color"),
                                  read.texts(c, "deckIds")});
  if (!read.error.empty()) return {std::nullopt, {}, read.error};
  return {std::move(content), std::move(settings), {}};
}

QuizContentResult loadQuizContent(const std::filesystem::path& file) {
  std::optional<std::string> text = readFile(file);
  if (!text) return {std::nullopt, {}, file.string() + ": not readable"};
  QuizContentResult result = readQuizContent(*text);
  if (!result.error.empty()) result.error = file.string() + ": " + result.error;
  return result;
}

Payload deckObject(const QuizDeck& deck, int32_t playerLevel) {
  Payload object;
  object.putUtfString("id", deck.id).putUtfString("name", deck.name).putUtfString("desc", deck.desc);
  object.putUtfString("icon", deck.icon).putUtfString("label", deck.label).putUtfStringArray("searchTags", deck.searchTags);
  object.putInt("unlockLvl", deck.unlockLvl).putBool("isLocked", playerLevel < deck.unlockLvl);
  return object;
}

Payload questionObject(const QuizQuestion& question) {
  Payload object;
  object.putUtfString("id", question.id).putUtfString("question", question.question);
  object.putUtfString("trivia", question.trivia).putInt("level", question.level).putUtfString("answer", question.answer);
  return object;
}

}  // namespace devserver::quiz
