/*
 * Answers the tracker's questions from three sources tried in order: the shared strings, a few
 * fixed or stored values, then the running game's state. Start chooses the product name, and the
 * name chooses the store, so a value written before Start can land in a different store from one
 * written after it. The stored counter, result and first-time list follow one pattern: a missing
 * key is written with its first value, then read back. LogFTUEvent uses the stored list to skip
 * steps already logged, and cohorts go straight to the tracker.
 */
#include "games/cards/shell/AnalyticsEvents.h"

#include <algorithm>

#include "base/util/QBConstants.h"
#include "games/cards/shell/GameManager.h"
#include "games/cards/shell/GameSplitter.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"

namespace jollivo::cards {

using quenbrook::GameAnalyticsEventTracker;

namespace {

constexpr size_t kQuestIdLength = 10;

// The first `count` characters of UTF-8 text, never a character's bytes in part.
std::string FirstCharacters(const std::string& text, size_t count) {
  size_t end = 0;
  for (size_t kept = 0; end < text.size(); ++end) {
    // A UTF-8 continuation byte has the form 10xxxxxx, so a byte that differs there begins a
    // character. With count 1 and the bytes C3 A9 62, C3 raises kept to 1, A9 is passed over and
    // 62 stops the loop at end 2: both bytes of the first character are kept.
    const bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (starts && kept++ == count) break;
  }
  return text.substr(0, end);
}

// The values that read the game, or null while no card-game state is up.
vintor::JsonValue GameParameter(const std::string& name) {
  engine::Handle<Tullimo::GameManager> state = Tullimo::GameManager::Instance();
  if (!state) return {};
  const RunningGame& game = state->running_game;
  // An absent title becomes empty text, so round_id is then the room name and a bare underscore.
  const std::string startTitle = game.startTitle.value_or("");
  if (name == "round_id") return vintor::JsonValue(state->current_game.room_name + "_" + startTitle);
  if (name == "quest_id") {
    // Without a question there is nothing to tell one quest from another, so the answer is null
    // and not a title with nothing after it.
    if (game.question.empty()) return {};
    return vintor::JsonValue(startTitle + "_" + FirstCharacters(game.question, kQuestIdLength));
  }
  if (name == "game_length") return vintor::JsonValue(game.rounds);
  if (name == "adult_level") return vintor::JsonValue(game.AdultLevel);
  if (name == "game_mode") return game.gameMode ? vintor::JsonValue(*game.gameMode) : vintor::JsonValue();
  if (name == "round_total_players" || name == "round_adult_players")
    return vintor::JsonValue(static_cast<int64_t>(game.pPlayersInfo.size()));
  if (name == "level_first_play") return vintor::JsonValue(AnalyticsEvents::Store()->HasKey(startTitle));
  return {};
}

}  // namespace

std::shared_ptr<vintor::LocalStorage> AnalyticsEvents::Store() { return vintor::LocalStorage::GetLocalStorage(APP_NAME); }

void AnalyticsEvents::Start() {
  engine::Handle<GameSplitter> splitter = GameSplitter::Instance();
  // A scene without a splitter takes the funniest-answer game's names, not the defaults of the
  // header.
  switch (splitter ? splitter->variant() : Variant::Funniest) {
    case Variant::Funniest: APP_NAME = "Drollix", app_code = "qb-drollix"; break;
    case Variant::Bluff: APP_NAME = "Tullimo", app_code = "tlm"; break;
    case Variant::Meme: APP_NAME = "Quipfest", app_code = "qb-meme"; break;
  }
}

vintor::JsonValue AnalyticsEvents::GetParameterValue(const std::string& /*productName*/,
                                                     const std::string& parameterName) {
  // The table holds pointers, so each call reads what the screens last set.
  const std::pair<const char*, const std::string*> texts[] = {
      {"sess_src", &sess_src}, {"level", &level},     {"last_level", &last_level},
      {"emote_name", &emote_name}, {"ui_type", &ui_type}, {"ui_name", &ui_name},
      {"round_start_type", &round_start_type}, {"funnel_action", &funnel_action}};
  for (const auto& [name, value] : texts)
    if (parameterName == name) return vintor::JsonValue(*value);
  if (parameterName == "answer_submitted") return vintor::JsonValue(answer_submitted);
  if (parameterName == "last_round_result" || parameterName == "round_result") return vintor::JsonValue(LastRoundResult());
  if (parameterName == "round_underage_players" || parameterName == "round_bot_players") return vintor::JsonValue(0);
  if (parameterName == "level_group" || parameterName == "last_level_group") return vintor::JsonValue(1);
  return GameParameter(parameterName);
}

std::string AnalyticsEvents::LastRoundResult() {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  if (!store->HasKey(LastRoundResultKey)) store->SetString(LastRoundResultKey, "");
  return store->GetString(LastRoundResultKey).value_or("");
}

void AnalyticsEvents::SetLastRoundResult(const std::string& result) {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  if (!store->HasKey(LastRoundResultKey)) store->SetString(LastRoundResultKey, "");
  store->SetString(LastRoundResultKey, result);
}

void AnalyticsEvents::DeckPlayed(const std::string& startTitle) {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  if (!store->HasKey(startTitle)) store->SetBool(startTitle, true);
}

std::vector<std::string> AnalyticsEvents::FTUEEvents() {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  // The seed is written before the read, so on a fresh store LogFTUEvent appends to the seeded
  // list.
  if (!store->HasKey(ftue_events)) store->SetStringArray(ftue_events, ftueEvents_);
  return store->GetStringArray(ftue_events).value_or(std::vector<std::string>{});
}

void AnalyticsEvents::SetFTUEEvents(const std::vector<std::string>& events) { Store()->SetStringArray(ftue_events, events); }

int32_t AnalyticsEvents::GAMES_PLAYED() {
  std::shared_ptr<vintor::LocalStorage> store = Store();
  if (!store->HasKey(GAMES_PLAYED_KEY)) store->SetInt(GAMES_PLAYED_KEY, 0);
  return store->GetInt(GAMES_PLAYED_KEY);
}

void AnalyticsEvents::SetGAMES_PLAYED(int32_t /*ignored*/) {
  // GAMES_PLAYED() creates a missing counter at 0, so the first write stores 1.
  const int32_t played = GAMES_PLAYED();
  Store()->SetInt(GAMES_PLAYED_KEY, played + 1);
}

void AnalyticsEvents::LogFTUEvent(int step, const std::string& event_name) {
  engine::Handle<GameSplitter> splitter = GameSplitter::Instance();
  const bool funniest = !splitter || splitter->variant() == Variant::Funniest;
  const std::string stepName = std::string(funniest ? "drollix_ftue_v2_0" : "tullimo_ftue_v2_0") + event_name;
  std::vector<std::string> logged = FTUEEvents();
  // The bare event name is what is stored and compared, while the tracker gets the prefixed one. A
  // repeat leaves before anything is logged or written.
  if (std::find(logged.begin(), logged.end(), event_name) != logged.end()) return;
  GameAnalyticsEventTracker::Instance().LogFTUE(APP_NAME, step, stepName, kFtueVersion, nullptr);
  logged.push_back(event_name);
  SetFTUEEvents(logged);
}

void AnalyticsEvents::LogCohortForGamePlayed(const std::string& gamePlayedCohortEvent, const std::string& firstGameCohort) {
  GameAnalyticsEventTracker& tracker = GameAnalyticsEventTracker::Instance();
  tracker.CheckAndLogFirstGamePlayedCohort(firstGameCohort);
  tracker.CheckAndLogCohort(quenbrook::QBConstants::PlatformAppName, gamePlayedCohortEvent);
}

}  // namespace jollivo::cards
