#pragma once
// The stats of the current game round as the platform sees it (mode, app name, player
// count, finishing position, tutorial, win, score), and the round's events around the one
// current record. Challenges read the record by stat key; games raise the round events;
// the REST client reports in-game currency spent on avatar parts.
//
// One record exists at a time: made on first use, dropped when a stats update has been
// handed to its listeners or the stats are cleared, and made afresh on the next use. Only
// the current record hears the round events.
//
//   QBGameStatEvents::GameStats()->InitGameStats("jv_scurrier", 1, false);
//   QBGameStatEvents::OnGameEnded.raise("jv_scurrier", 1, true, 1, 420);
//
// Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "framework/Json.h"
#include "framework/WeakReceiver.h"
#include "framework/api/ApiEvents.h"

namespace quenbrook {

class QBGameStats {
 public:
  // The stat keys.
  struct COLUMNS {
    static constexpr const char* game_mode = "g_m";
    static constexpr const char* game_appname = "g_an";
    static constexpr const char* position = "pos";
    static constexpr const char* session_id = "s_id";
    static constexpr const char* player_count = "p_c";
    static constexpr const char* tutorial = "tut";
    static constexpr const char* didWin = "win";
    static const std::vector<std::string>& VALUES();
  };

  // Subscribes to the round events and sets the start values.
  QBGameStats();
  ~QBGameStats();
  QBGameStats(const QBGameStats&) = delete;
  QBGameStats& operator=(const QBGameStats&) = delete;

  void Init();
  // Resets, then records the game, its mode and whether the tutorial is done (a tutorial
  // round is one where it is not).
  void InitGameStats(const std::string& gameId, std::int32_t gameMode, bool isTutorial);
  void ResetStats();

  std::int32_t game_mode() const { return GetIntValue(COLUMNS::game_mode); }
  void game_mode(std::int32_t mode) { (*this)[COLUMNS::game_mode] = mode; }
  std::int32_t position() const { return GetIntValue(COLUMNS::position); }
  void position(std::int32_t value) { (*this)[COLUMNS::position] = value; }
  std::int32_t playerCount() const { return GetIntValue(COLUMNS::player_count); }
  void playerCount(std::int32_t count) { (*this)[COLUMNS::player_count] = count; }
  std::int32_t score() const { return _Score; }
  void score(std::int32_t value) { _Score = value; }
  bool IsTutorialDone() const { return GetBoolValue(COLUMNS::tutorial); }
  void IsTutorialDone(bool done) { (*this)[COLUMNS::tutorial] = done; }

  // Writes the value under the key as it is given.
  vintor::JsonValue& operator[](const std::string& key) { return _VALUES[key]; }
  // The value under the key lower-cased; the single 0 when there is none.
  vintor::JsonValue GetFieldValue(const std::string& key) const;
  vintor::JsonValue GetField(const std::string& key) const { return GetFieldValue(key); }
  // The value converted: numbers rounded to the nearest (halves to even), flags as 1 and 0,
  // texts parsed ("True"/"False" for flags); a text that does not convert raises FormatError.
  std::int32_t GetIntValue(const std::string& key) const;
  bool GetBoolValue(const std::string& key) const;
  float GetFloatValue(const std::string& key) const;
  // The value when it is a text, else none.
  std::optional<std::string> GetStringValue(const std::string& key) const;
  // Sets a key that is there to the integer 0.
  void ClearDataForKey(const std::string& key);

  void SubscribeToMessages();
  void UnSubscribeToMessages();
  void Dispose() { UnSubscribeToMessages(); }
  bool IsSubscribedToEvents() const { return _IsSubscribedToEvents; }

  std::optional<std::string> GameId;

 private:
  void OnTutorialFinish();
  void OnGameEnded(std::int32_t position, bool didWin, std::int32_t score);

  std::map<std::string, vintor::JsonValue> _VALUES;
  bool _IsSubscribedToEvents = false;
  std::int32_t _Score = 0;
  std::vector<std::uint64_t> _subscriptions;  // ids in OnTutorialFinish, OnGameCancel, OnGameEnded
  // What the handlers reach the record through; none once it is gone.
  vintor::WeakReceiver alive_;
};

class QBGameStatEvents {
 public:
  // Raised by a game when its tutorial game is finished, and when a round is cancelled.
  static inline engine::Event<> OnTutorialFinish;
  static inline engine::Event<> OnGameCancel;
  static inline engine::Event<const std::shared_ptr<QBGameStats>&> OnStatsUpdate;
  static inline engine::Event<const std::string&, bool> OnResetKey;
  static inline engine::Event<const std::string&> OnSingleStatUpdate;
  // gameId, gameMode, didWin, position, score: raised by a game at the end of a round.
  static inline engine::Event<const std::string&, std::int32_t, bool, std::int32_t, std::int32_t> OnGameEnded;
  // currency, amount: raised by the REST client after avatar parts were bought in-game (its
  // own event, which it raises below the shell).
  static inline engine::Event<const std::string&, std::int32_t>& OnInGameCurrSpent =
      vintor::api::GameStatEvents::OnInGameCurrSpent();
  static inline engine::Event<const std::string&, std::int32_t> OnInGameCurrPurchased;

  // The current record; a new one when there is none.
  static std::shared_ptr<QBGameStats> GameStats();
  // Unsubscribes the current record and drops it.
  static void ClearGameStats();
  // Hands the record to the listeners and drops it; nothing at all without listeners.
  static void RaiseStatsUpdateEvent();
  static void RaiseResetKeyEvent(const std::string& key, bool value);
  // Tells the listeners the stat changed, then clears it to 0; nothing without listeners.
  static void RaiseSingleStatUpdateFor(const std::string& key);

 private:
  static inline std::shared_ptr<QBGameStats> _GameStats;
};

}  // namespace quenbrook
