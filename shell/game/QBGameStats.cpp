/*
 * Keeps one round's stats in a map from short text keys to JSON values and fills it from the round
 * events. The typed getters read through GetFieldValue, so a key that was never written gives a
 * default and not an error. A record subscribes itself when built; QBGameStatEvents holds the
 * current one and unsubscribes it before letting go. The raise methods let listeners read the
 * values first and only then drop the record or clear the key.
 */
#include "shell/game/QBGameStats.h"

#include "framework/JsonConvert.h"
#include "framework/Utf16.h"
#include "base/util/QBConstants.h"

namespace quenbrook {

const std::vector<std::string>& QBGameStats::COLUMNS::VALUES() {
  static const std::vector<std::string> all = {game_mode, game_appname, position,  session_id,
                                               player_count, tutorial, didWin};
  return all;
}

QBGameStats::QBGameStats() { Init(); }

QBGameStats::~QBGameStats() {
  // Revoked first, so a handler still due in a running raise finds the record gone.
  alive_.Revoke();
  UnSubscribeToMessages();
}

void QBGameStats::Init() {
  SubscribeToMessages();
  _VALUES = {{COLUMNS::game_mode, 0},
             {COLUMNS::game_appname, QBConstants::PlatformAppName},
             {COLUMNS::player_count, 0},
             {COLUMNS::tutorial, false},
             {COLUMNS::didWin, false}};
}

void QBGameStats::InitGameStats(const std::string& gameId, std::int32_t gameMode, bool isTutorial) {
  // The reset must come first because it also clears GameId. With ("jv_scurrier", 1, false) the
  // record ends with g_m 1 and tut true.
  ResetStats();
  GameId = gameId;
  game_mode(gameMode);
  IsTutorialDone(!isTutorial);
}

void QBGameStats::ResetStats() {
  GameId.reset();
  game_mode(0);
  _Score = 0;
  position(0);
  playerCount(0);
  IsTutorialDone(false);
}

vintor::JsonValue QBGameStats::GetFieldValue(const std::string& key) const {
  auto it = _VALUES.find(vintor::utf16::ToLower(key));
  // The fallback is a number, so GetStringValue gives none for a missing key.
  return it != _VALUES.end() ? it->second : vintor::JsonValue(0.0f);
}

std::int32_t QBGameStats::GetIntValue(const std::string& key) const {
  return vintor::JsonConvert::ToInteger<std::int32_t>(GetFieldValue(key));
}

bool QBGameStats::GetBoolValue(const std::string& key) const { return vintor::JsonConvert::ToBoolean(GetFieldValue(key)); }

float QBGameStats::GetFloatValue(const std::string& key) const { return vintor::JsonConvert::ToSingle(GetFieldValue(key)); }

std::optional<std::string> QBGameStats::GetStringValue(const std::string& key) const {
  vintor::JsonValue value = GetFieldValue(key);
  const auto text = value.stringIf();
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

void QBGameStats::ClearDataForKey(const std::string& key) {
  auto it = _VALUES.find(key);
  if (it != _VALUES.end()) it->second = 0;
}

void QBGameStats::SubscribeToMessages() {
  if (_IsSubscribedToEvents) return;
  _IsSubscribedToEvents = true;
  // An event raised runs the handlers it had when it began, so a handler of a record that an
  // earlier handler dropped or unsubscribed can still run: it must find the record gone.
  auto live = [this, alive = alive_.Watch()]() -> QBGameStats* {
    // The probe is tested first: once the record is gone, reading the flag through this would
    // touch freed memory.
    return !alive.Gone() && _IsSubscribedToEvents ? this : nullptr;
  };
  // UnSubscribeToMessages removes these ids by index, so the order here must match it.
  _subscriptions = {
      QBGameStatEvents::OnTutorialFinish.add([live] {
        if (QBGameStats* stats = live()) stats->OnTutorialFinish();
      }),
      QBGameStatEvents::OnGameCancel.add([live] {
        if (QBGameStats* stats = live()) stats->ResetStats();
      }),
      QBGameStatEvents::OnGameEnded.add([live](const std::string&, std::int32_t, bool didWin, std::int32_t position,
                                               std::int32_t score) {
        if (QBGameStats* stats = live()) stats->OnGameEnded(position, didWin, score);
      }),
  };
}

void QBGameStats::UnSubscribeToMessages() {
  // A repeated call stops here, since the id list is empty by then.
  if (!_IsSubscribedToEvents) return;
  _IsSubscribedToEvents = false;
  QBGameStatEvents::OnTutorialFinish.remove(_subscriptions[0]);
  QBGameStatEvents::OnGameCancel.remove(_subscriptions[1]);
  QBGameStatEvents::OnGameEnded.remove(_subscriptions[2]);
  _subscriptions.clear();
}

void QBGameStats::OnTutorialFinish() {
  IsTutorialDone(true);
  // Raised after the write, so listeners read true; the raise then sets tut to 0, but without
  // listeners it stays true.
  QBGameStatEvents::RaiseSingleStatUpdateFor(COLUMNS::tutorial);
}

void QBGameStats::OnGameEnded(std::int32_t position, bool didWin, std::int32_t score) {
  this->position(position);
  _Score = score;
  // The win stat would otherwise never change, and challenges over it could never be met.
  (*this)[COLUMNS::didWin] = didWin;
}

std::shared_ptr<QBGameStats> QBGameStatEvents::GameStats() {
  if (!_GameStats) _GameStats = std::make_shared<QBGameStats>();
  return _GameStats;
}

void QBGameStatEvents::ClearGameStats() {
  // Others may still hold the shared record, and it would go on hearing later rounds if only the
  // pointer were dropped.
  if (_GameStats) _GameStats->UnSubscribeToMessages();
  _GameStats.reset();
}

void QBGameStatEvents::RaiseStatsUpdateEvent() {
  if (!_GameStats || OnStatsUpdate.size() == 0) return;
  // Keeps the record alive through the raise even if a listener clears the current one.
  std::shared_ptr<QBGameStats> stats = _GameStats;
  OnStatsUpdate.raise(stats);
  ClearGameStats();
}

void QBGameStatEvents::RaiseResetKeyEvent(const std::string& key, bool value) {
  if (OnResetKey.size() > 0) OnResetKey.raise(key, value);
}

void QBGameStatEvents::RaiseSingleStatUpdateFor(const std::string& key) {
  if (!_GameStats || OnSingleStatUpdate.size() == 0) return;
  std::shared_ptr<QBGameStats> stats = _GameStats;
  OnSingleStatUpdate.raise(key);
  stats->ClearDataForKey(key);
}

}  // namespace quenbrook
