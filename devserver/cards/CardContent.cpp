/*
 * Supplies the card game with its decks and with the times and limits it plays by. The decks are
 * built in code by fixture(), the friends decks written out and the quick-play ones put together
 * by dealtDeck(), and are then looked up by id or type. The settings start from the defaults in
 * CardSettings and are overlaid from JSON: loadCardSettings() reads the file and passes its text
 * to readCardSettings(), which checks the values and then the combined result. A failed read
 * carries an error and no settings.
 */
#include "devserver/cards/CardContent.h"

#include "devserver/Files.h"
#include "framework/JsonText.h"

namespace devserver::cards {

using vintor::JsonObjectPtr;
using vintor::JsonValue;

// The pointer leads into this object's own vector, so it holds only while the content lives and
// decks is left unchanged. An id that no deck has gives nullptr.
const FriendsDeck* CardContent::deck(int32_t id) const {
  for (const FriendsDeck& d : decks)
    if (d.id == id) return &d;
  return nullptr;
}

const QuickDeck* CardContent::quickDeck(const std::string& type) const {
  for (const QuickDeck& d : quick)
    if (d.type == type) return &d;
  return nullptr;
}

namespace {

const char* const kThings[] = {"a soggy sandwich", "my uncle's karaoke", "a haunted toaster", "free parking",
                               "the group chat", "a very confident pigeon", "socks with sandals", "Monday",
                               "a surprise quiz", "glitter everywhere", "the last slice", "a dramatic exit"};
// The shipped content folder's pictures (tools/art/memes.py draws them), at the public content
// host: the app fetches them from the content host it is given, as it does every picture there.
constexpr const char* kMemePictures = "https://cdn.quenbrook.com/jollivo/cards/meme/";
// The content host serves these (tools/art/decks.py draws them).
constexpr const char* kDeckPictures = "https://cdn.quenbrook.com/jollivo/cards/decks/";
// Five parts whose last names a picture the game ships (its list picture and its large art), so
// the client shows it with no download.
constexpr const char* kShippedDeckPicture = "https://cdn.quenbrook.com/jollivo/say_what.png";
const char* const kTwists[] = {"at a wedding", "on live TV", "in slow motion", "before breakfast", "by accident"};

// Ids count from 1 within a type: "MEME-q1" for the first question, and answers from "MEME-a1" to
// "MEME-a60", twelve things times five twists. The twist is the outer loop, so "MEME-a1" is "a
// soggy sandwich at a wedding" and "MEME-a13" is "a soggy sandwich on live TV".
QuickDeck dealtDeck(const std::string& type, const std::string& tag, std::vector<std::string> questions) {
  QuickDeck deck{type, {}, {}};
  const std::string prefix = type;
  for (size_t i = 0; i < questions.size(); ++i) {
    QuickCard card{prefix + "-q" + std::to_string(i + 1), questions[i], "", tag, {tag, "question"}};
    // The picture's number follows the question's place, so the fourth question points to 4.png,
    // and a fifth would need a 5.png there. The other types keep img empty.
    if (type == "MEME") card.img = kMemePictures + std::to_string(i + 1) + ".png";
    deck.questions.push_back(std::move(card));
  }
  size_t n = 0;
  for (const char* twist : kTwists)
    for (const char* thing : kThings)
      deck.answers.push_back({prefix + "-a" + std::to_string(++n), std::string(thing) + " " + twist, "", tag, {tag}});
  return deck;
}

}  // namespace

CardContent CardContent::fixture() {
  CardContent content;
  // File names are wrapped in std::string because two plain C strings can't be added. The third
  // text of a question, the truth, is filled for the BLUFF decks and empty for the TCO ones.
  content.decks = {
      {5, "Word Up", "Strange words and what they mean", kDeckPictures + std::string("5.png"),
       kDeckPictures + std::string("5-start.png"), "BLUFF",
       {{"What is a 'snollygoster'?", "", "a shrewd person"},
        {"What does 'borborygmus' name?", "", "a rumbling stomach"},
        {"What is a 'grawlix'?", "", "symbols standing for a swear word"},
        {"What is 'defenestration'?", "", "throwing someone out of a window"},
        {"What is a 'petrichor'?", "", "the smell of rain on dry ground"},
        {"What is a 'lollygagger'?", "", "someone who dawdles"}}},
      {7, "Odd Facts", "True things that sound false", "", "", "BLUFF",
       {{"What did the first vending machines sell?", "", "holy water"},
        {"What is a group of flamingos called?", "", "a flamboyance"},
        {"What colour is a polar bear's skin?", "", "black"}}},
      {8, "Say What", "Funniest answer wins", kShippedDeckPicture, kShippedDeckPicture, "TCO",
       {{"The worst thing to say on a first date", "", ""},
        {"A terrible name for a boat", "", ""},
        {"What the cat is really thinking", "", ""},
        {"The real reason the meeting ran late", "", ""}}},
      {9, "Picture This", "Caption the picture", "", "", "TCO",
       {{"Caption this", kMemePictures + std::string("1.png"), ""},
        {"Caption this", kMemePictures + std::string("2.png"), ""}}}};
  content.quick = {dealtDeck("MEME", "meme", {"When the wifi drops", "Me on a Monday", "The group project", "Five more minutes"}),
                   dealtDeck("TN", "tn", {"What ruins a party?", "The worst superpower is ___.", "What is in the box?",
                                          "The secret to happiness is ___."}),
                   dealtDeck("FIB", "fib", {"Grandma's secret hobby: ___.", "The new school rule: ___.",
                                            "Tonight's headline: ___.", "My dog's podcast is about ___."})};
  return content;
}

CardSettingsResult readCardSettings(const std::string& json) {
  std::optional<JsonValue> doc = vintor::TryParseJson(json);
  JsonObjectPtr root = doc ? doc->object() : nullptr;
  if (!root) return {std::nullopt, "not a JSON object"};
  CardSettings settings;
  const JsonValue* given = root->find("settings");
  // A document without "settings" is accepted and means the defaults.
  if (!given) return {settings, {}};
  JsonObjectPtr object = given->object();
  if (!object) return {std::nullopt, "\"settings\" is not an object"};
  // Takes only a value held as a 64-bit integer from 0 to INT32_MAX, so 2147483648 gives none
  // instead of wrapping in the cast.
  auto number = [](const JsonValue& value) -> std::optional<int32_t> {
    const int64_t* n = value.getIf<int64_t>();
    if (!n || *n < 0 || *n > INT32_MAX) return std::nullopt;
    return int32_t(*n);
  };
  // Pairs a JSON key with the member it sets, so one loop can look up, check and store them. A new
  // whole-number setting needs a row here before a document can change it; a key without a row is
  // passed over silently.
  static const std::pair<const char*, int32_t CardSettings::*> kNumbers[] = {
      {"startMillis", &CardSettings::startMillis},   {"friendsMinPlayers", &CardSettings::friendsMinPlayers},
      {"friendsMaxPlayers", &CardSettings::friendsMaxPlayers}, {"maxRounds", &CardSettings::maxRounds},
      {"turns", &CardSettings::turns},               {"handSize", &CardSettings::handSize},
      {"minPlayers", &CardSettings::minPlayers},     {"maxPlayers", &CardSettings::maxPlayers},
      {"botEarliestPercent", &CardSettings::botEarliestPercent}, {"botLatestPercent", &CardSettings::botLatestPercent}};
  for (const auto& [key, field] : kNumbers)
    if (const JsonValue* value = object->find(key)) {
      std::optional<int32_t> n = number(*value);
      if (!n) return {std::nullopt, std::string("\"") + key + "\" is not a whole number from 0"};
      settings.*field = *n;
    }
  if (const JsonValue* times = object->find("stateMillis")) {
    JsonObjectPtr states = times->object();
    if (!states) return {std::nullopt, "\"stateMillis\" is not an object"};
    // Entries are laid over the defaults one by one: {"1": 30} sets state 1 to 30 and leaves state
    // 2 at 3000.
    for (const auto& [state, millis] : *states) {
      std::optional<int32_t> n = number(millis);
      // Only a one-character key can name a state: "3" gives 3, while "10" gives 0 and is refused,
      // as are "0", "8" and letters.
      const int32_t key = state.size() == 1 ? state[0] - '0' : 0;
      if (!n || key < 1 || key > 7) return {std::nullopt, "\"stateMillis\" has \"" + state + "\" out of range"};
      settings.stateMillis[key] = *n;
    }
  }
  // Checked after the overlay, so a value can fail against a default: "friendsMinPlayers": 9 alone
  // is refused, because friendsMaxPlayers is still 8.
  if (settings.friendsMinPlayers < 1 || settings.friendsMaxPlayers < settings.friendsMinPlayers ||
      settings.maxRounds < 1 || settings.turns < 1 || settings.handSize < 1 || settings.minPlayers < 2 ||
      settings.maxPlayers < settings.minPlayers || settings.botLatestPercent > 100 ||
      settings.botEarliestPercent > settings.botLatestPercent)
    return {std::nullopt, "\"settings\" out of range"};
  return {settings, {}};
}

CardSettingsResult loadCardSettings(const std::filesystem::path& file) {
  std::optional<std::string> text = readFile(file);
  if (!text) return {std::nullopt, file.string() + ": not readable"};
  CardSettingsResult result = readCardSettings(*text);
  if (!result.error.empty()) result.error = file.string() + ": " + result.error;
  return result;
}

}  // namespace devserver::cards
