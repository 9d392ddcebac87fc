#pragma once
// The bridge that reports each friends-mode game to the backend's Match service as one match
// with one round, through the platform's match manager, which holds the match id and the
// rounds and does the calls. It also makes sure the player's record for the card game exists
// and keeps the one the manager last fetched.
//
// Guarantees:
// - The match's game mode is deckId + game type x 10000 (MatchGameMode), at the start, in the
//   round's "mode" stat and at the end; the manager then writes the mode of its own start
//   over the round's, so a deck changed mid-game shows only in the end's mode.
// - Every end sends one round under a fresh UUID; an end without a successful start only
//   logs the manager's answer.
// - Instance() subscribes to the manager's record fetches; DestroyInstance() unsubscribes.
//
//   MatchEndAPIHelper::Instance().StartMatch(deck.id, isTutorial, Tullimo::GameType::Normal);
//   MatchEndAPIHelper::Instance().SendMatchEndResults(9, 1, deck.id, Tullimo::GameType::Normal, false, true);
//
// Main thread only.
#include <cstdint>
#include <functional>

#include "backend/clients/QBPlayerClient.h"
#include "backend/clients/QBRecordFetchListener.h"
#include "games/cards/shell/GameManager.h"
#include "games/mini/common/GameSingleton.h"

namespace jollivo::cards {

// The one number the backend knows a card-game match's mode by.
struct MatchGameMode {
  int32_t number = 0;
  auto operator<=>(const MatchGameMode&) const = default;
};

class MatchEndAPIHelper : public common::GameSingleton<MatchEndAPIHelper> {
 public:
  static constexpr const char* ScoreKey = "score";
  static constexpr const char* QuitKey = "quit";
  static constexpr const char* PosKey = "pos";
  static constexpr const char* GameModeKey = "mode";
  static constexpr const char* kEndLogged = "Tullimo :: Match end call successful";
  static constexpr const char* kEndFailed = "match end for Tullimo Game was not successful";

  ~MatchEndAPIHelper();

  // Drops the one instance and its subscription; nothing without one.
  static void DestroyInstance();

  static MatchGameMode GetGameMode(int32_t deckId, Tullimo::GameType mode);

  // Offline, the manager's no-internet alert shows; closing it leaves the game.
  void RegisterOrRestorePlayer(std::function<void(quenbrook::QBPlayerGamePtr)> callback = {});
  void StartMatch(int32_t deckId, bool isTutorial, Tullimo::GameType mode);
  void SendMatchEndResults(int32_t score, int32_t pos, int32_t deckId, Tullimo::GameType mode, bool isQuit,
                           bool isTutorial);
  void GetPlayerGameDetail();

  const quenbrook::QBPlayerGamePtr& PlayerGameRef() const { return mQBPlayerGameRef; }

 private:
  friend class common::GameSingleton<MatchEndAPIHelper>;
  MatchEndAPIHelper();

  quenbrook::QBPlayerGamePtr mQBPlayerGameRef;
  quenbrook::QBRecordFetchListener fetches_;  // last: it goes first
};

}  // namespace jollivo::cards
