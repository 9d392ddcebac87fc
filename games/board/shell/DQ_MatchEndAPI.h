#pragma once
// The board game's hold on its server record and the figures of its match reports: the
// record the backend last returned (coins, gems, XP and packs live only there), the type and
// player count of the match, and the tracker code that stands for both.
//
//   DQ_MatchEndAPI::Instance().PlayerGame(record);
//   int coins = DQ_MatchEndAPI::Instance().GetPreviousCoinCount();   // never below 0
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "backend/clients/models/QBPlayerGame.h"
#include "base/catalogue/GameModes.h"
#include "framework/Replaceable.h"

namespace jollivo::dicequest {

class DQ_MatchEndAPI : public vintor::Replaceable<DQ_MatchEndAPI> {
 public:
  virtual ~DQ_MatchEndAPI() = default;
  using Record = std::shared_ptr<quenbrook::core::models::QBPlayerGame>;
  using RecordCallback = std::function<void(Record)>;

  const Record& PlayerGame() const { return mPlayerGame; }
  void PlayerGame(Record record) { mPlayerGame = std::move(record); }

  // The player's record of the loaded game, registered with the profile's seed when the
  // server has none; a record answered is held. No internet: the match manager's alert, and
  // none after its OK.
  void DQ_RegisterOrRestorePlayerGame(RecordCallback callback);

  // Wallet "gold", wallet "gem" and stat "xp" of the held record; 0 without one, and a
  // negative amount reads 0.
  int GetPreviousCoinCount() const;
  int GetPrevoiusGemCount() const;
  int GetPrevoiusXPValue() const;

  // The profile's game mode as the tracker counts it: fast one 1, classic 3, fast classic 2.
  static int GetIntValueForGameType();
  // The seats of a match on one device.
  static int GetNumberOfPlayers();
  // mode x 1000 + type x 10 + players.
  static int GetLudoTrackerData();

  // Reports a match's start to the backend as the loaded game's code, with the tracker code.
  void StartMatch(quenbrook::GameMode mode);
  // Once per match, before the podium opens: the seats ordered by place, the local player's
  // place as the round stat "p:" counted from 1 (0 without a seat of its own), then the end
  // through the match manager, with the tracker code it started with.
  void SendMatchEndResults();
  int endReports = 0;
  std::string lastRoundStat;

 protected:
  // The end as the backend hears it: the round stat, then the end through the match manager.
  virtual void ReportEnd();

 private:
  Record mPlayerGame;
};

}  // namespace jollivo::dicequest
