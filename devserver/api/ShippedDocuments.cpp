/*
 * Reads the JSON documents of a folder into the backend's tournament board, calendars, purchase
 * catalogue and match ledger, and the quiz decks into the content service. Each load function
 * checks its whole document into local values first and touches the target only after the last
 * check, so a refused document changes nothing. An empty string means success; any other text is
 * the reason for refusal, which the public functions prefix with the file's path.
 */
#include "devserver/api/ShippedDocuments.h"

#include <google/protobuf/util/json_util.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "devserver/Files.h"
#include "devserver/api/CalendarRewardService.h"
#include "devserver/api/ContentService.h"
#include "devserver/api/LaneBattleRules.h"
#include "devserver/api/MatchService.h"
#include "devserver/api/PurchaseService.h"
#include "devserver/api/SessionCalls.h"
#include "devserver/api/TournamentService.h"
#include "devserver/quiz/QuizContent.h"
#include "framework/JsonText.h"

namespace devserver {
namespace {

using vintor::JsonValue;

// The member as a message of protobuf's JSON form, or none.
template <class Message>
std::optional<Message> messageOf(const JsonValue* value) {
  // A missing member and one that protobuf can't read both come back as none, so a caller tests
  // for both at once.
  if (!value) return std::nullopt;
  Message message;
  // The protobuf parser takes text, so the parsed value is written back to JSON first. With the
  // default options a field name the message doesn't know fails the parse, so a misspelt field
  // refuses the document.
  if (!google::protobuf::util::JsonStringToMessage(vintor::WriteJson(*value), &message).ok()) return std::nullopt;
  return message;
}

// A missing member, one that isn't a string and an empty string all give the empty string; callers
// refuse all three with one empty() test.
std::string textOf(const vintor::JsonObject& object, const char* key) {
  const JsonValue* value = object.find(key);
  return value && value->isString() ? std::string(value->asString()) : std::string();
}

// None for a missing member or a number that isn't an integer; the range is left to the caller to
// check.
std::optional<int64_t> integerOf(const vintor::JsonObject& object, const char* key) {
  const JsonValue* value = object.find(key);
  if (!value || !value->isInteger()) return std::nullopt;
  return value->asInteger();
}

// The members of a list, each an object; none when the list or any member is not.
std::optional<std::vector<vintor::JsonObjectPtr>> objectsOf(const JsonValue* list) {
  if (!list || !list->isArray()) return std::nullopt;
  std::vector<vintor::JsonObjectPtr> objects;
  for (const JsonValue& member : *list->array()) {
    if (!member.isObject()) return std::nullopt;
    objects.push_back(member.object());
  }
  return objects;
}

std::string loadTournaments(const vintor::JsonObject& document, TournamentBoard& board) {
  std::optional<std::vector<vintor::JsonObjectPtr>> listed = objectsOf(document.find("tournaments"));
  if (!listed) return "no list of tournaments";
  std::vector<std::pair<std::string, api::TournamentEntry>> read;
  // Read once, so all tournaments of the document start at the same second.
  const int64_t now = serverUnixSeconds();
  for (const vintor::JsonObjectPtr& tournament : *listed) {
    std::optional<api::TournamentEntry> entry = messageOf<api::TournamentEntry>(tournament->find("entry"));
    std::optional<int64_t> lasts = integerOf(*tournament, "lastsSeconds");
    if (!entry || entry->id().empty() || !lasts || *lasts <= 0 || textOf(*tournament, "gameId").empty())
      return "a tournament without its game, id or positive length";
    // These overwrite any times the document's entry carries. With lastsSeconds 604800 both the
    // end and the grace time fall 604800 seconds after loading, so no grace period follows the
    // end.
    entry->set_starttime(now);
    entry->set_endtime(now + *lasts);
    entry->set_gracetime(now + *lasts);
    read.emplace_back(textOf(*tournament, "gameId"), std::move(*entry));
  }
  // Reached only when every tournament passed, so an error in the last one adds none of those
  // before it.
  for (const auto& [gameId, entry] : read) board.AddTournament(gameId, entry);
  return {};
}

std::string loadCalendar(const vintor::JsonObject& document, RewardCalendars& calendars) {
  const JsonValue* daily = document.find("daily");
  // The exact size matters below: the loop writes days[day++] with no bounds check of its own.
  if (!daily || !daily->isArray() || daily->array()->size() != RewardCalendars::kDays) return "not seven daily rewards";
  std::array<api::Reward, RewardCalendars::kDays> days;
  size_t day = 0;
  for (const JsonValue& reward : *daily->array()) {
    std::optional<api::Reward> read = messageOf<api::Reward>(&reward);
    if (!read || read->itemid().empty()) return "a daily reward without its item";
    days[day++] = *read;
  }
  std::optional<api::Reward> hourly = messageOf<api::Reward>(document.find("hourly"));
  if (!hourly || hourly->itemid().empty()) return "no hourly reward";
  calendars.SetRewards(days, *hourly);
  return {};
}

std::string loadStore(const vintor::JsonObject& document, PurchaseCatalog& catalog) {
  std::optional<std::vector<vintor::JsonObjectPtr>> listed = objectsOf(document.find("items"));
  if (!listed) return "no list of items";
  // One price for one item. An item with costs "1" and "2" becomes two offers that carry the same
  // rewards, and an item with an empty costs object becomes none.
  struct Offer {
    std::string gameId, itemId, costId;
    PurchaseCatalog::Price price;
    std::vector<api::Reward> rewards;
  };
  std::vector<Offer> offers;
  for (const vintor::JsonObjectPtr& item : *listed) {
    const JsonValue* costs = item->find("costs");
    const JsonValue* rewardList = item->find("rewards");
    if (textOf(*item, "gameId").empty() || textOf(*item, "itemId").empty() || !costs || !costs->isObject() ||
        !rewardList || !rewardList->isArray())
      return "an item without its game, id, costs or rewards";
    std::vector<api::Reward> rewards;
    for (const JsonValue& reward : *rewardList->array()) {
      std::optional<api::Reward> read = messageOf<api::Reward>(&reward);
      if (!read || read->itemid().empty()) return "a reward without its item";
      rewards.push_back(*read);
    }
    for (const auto& [costId, cost] : *costs->object()) {
      if (!cost.isObject()) return "a cost that is not an object";
      std::optional<int64_t> amount = integerOf(*cost.object(), "amount");
      std::string currency = textOf(*cost.object(), "currency");
      // The bounds make the cast to int32_t below exact. An amount of 0 is accepted; 2147483648 is
      // refused rather than narrowed.
      if (!amount || *amount < 0 || *amount > INT32_MAX || currency.empty()) return "a cost without its currency or amount";
      offers.push_back({textOf(*item, "gameId"), textOf(*item, "itemId"), costId,
                        {currency, static_cast<int32_t>(*amount)}, rewards});
    }
  }
  for (const Offer& offer : offers) catalog.SetItem(offer.gameId, offer.itemId, offer.costId, offer.price, offer.rewards);
  return {};
}

std::string loadLaneArenas(const vintor::JsonObject& document, MatchLedger& matches) {
  // FromDocument does the checking, and the ledger keeps the rules it had when that gives none.
  std::optional<LaneBattleRules> rules = LaneBattleRules::FromDocument(document);
  if (!rules) return "no list of arenas, each with its id and whole-number trophy rules";
  matches.SetLaneBattleRules(std::move(*rules));
  return {};
}

}  // namespace

std::string loadShippedDocuments(const std::filesystem::path& folder, const BackendApi& api) {
  struct Document {
    const char* name;
    // The lambdas hold api by reference, which is enough because the table doesn't outlive this
    // call.
    std::function<std::string(const vintor::JsonObject&)> load;
  } documents[] = {
      {"tournaments.json", [&](const vintor::JsonObject& d) { return loadTournaments(d, *api.tournaments); }},
      {"calendar.json", [&](const vintor::JsonObject& d) { return loadCalendar(d, *api.calendars); }},
      {"store.json", [&](const vintor::JsonObject& d) { return loadStore(d, *api.purchases); }},
      {"lanearenas.json", [&](const vintor::JsonObject& d) { return loadLaneArenas(d, *api.matches); }},
  };
  for (const Document& document : documents) {
    const std::filesystem::path path = folder / document.name;
    std::optional<std::string> text = readFile(path);
    // No text means the document is skipped and its service keeps what it had; an empty file does
    // yield text, so it goes on to the parser.
    if (!text) continue;
    std::optional<JsonValue> parsed = vintor::TryParseJson(*text);
    if (!parsed || !parsed->isObject()) return path.string() + " is not a JSON object";
    // The first refusal ends the loop, but documents before it stay applied: a bad store.json
    // leaves the tournaments and calendar loaded and lanearenas.json unread.
    if (std::string why = document.load(*parsed->object()); !why.empty()) return path.string() + ": " + why;
  }
  return {};
}

std::string loadQuizDecks(const std::filesystem::path& folder, const BackendApi& api) {
  const std::filesystem::path path = folder / "quiz.json";
  // Tested before loading so that an absent file counts as success; past this point a result
  // without content is an error.
  if (!std::filesystem::exists(path)) return {};
  quiz::QuizContentResult read = quiz::loadQuizContent(path);
  if (!read.content) return path.string() + ": " + read.error;
  api.content->SetContent(std::move(*read.content));
  return {};
}

}  // namespace devserver
