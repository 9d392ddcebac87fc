#pragma once
// The board game's hold on its server record and the figures of its match reports: the
// record the backend last returned (coins, gems, XP and packs live only there), the type and
// player count of the match, and the tracker code that stands for both.
//
//   DQ_MatchEndAPI::Instance().PlayerGame(record);
//   int coins = DQ_MatchEndAPI::Instance().GetPreviousCoinCount();   // never below 0
// Main thread only.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/QBRecordFetchListener.h"
#include "backend/clients/models/QBPlayerGame.h"
#include "base/catalogue/GameModes.h"
#include "framework/Replaceable.h"
#include "games/board/shell/PlayerData.h"

namespace jollivo::dicequest {

class DQ_MatchEndAPI : public vintor::Replaceable<DQ_MatchEndAPI> {
 public:
  virtual ~DQ_MatchEndAPI();
  using Record = std::shared_ptr<quenbrook::core::models::QBPlayerGame>;
  using RecordCallback = std::function<void(Record)>;

  const Record& PlayerGame() const { return mPlayerGame; }
  void PlayerGame(Record record) { mPlayerGame = std::move(record); }

  // The player's record of the loaded game, registered with the profile's seed when the
  // server has none; a record answered is held. No internet: the match manager's alert, and
  // none after its OK.
  void DQ_RegisterOrRestorePlayerGame(RecordCallback callback);

  // Takes the match manager's record (every successful fetch, the one after a match end too).
  void GetPreviousPlayerGameDetail();

  // Wallet "gold", wallet "gem" and stat "xp" of the held record; 0 without one, and a
  // negative amount reads 0.
  int GetPreviousCoinCount() const;
  int GetPrevoiusGemCount() const;
  int GetPrevoiusXPValue() const;

  // The profile's game mode as the tracker counts it: fast one 1, classic 3, fast classic 2.
  static int GetIntValueForGameType();
  // The seats of a match: solo and on one device its local players, else the seat table's size.
  static int GetNumberOfPlayers();
  // mode x 1000 + type x 10 + players.
  static int GetLudoTrackerData();

  // Reports a match's start to the backend as the loaded game's code, with the tracker code;
  // a friends room's start carries its bet ("_betid_") and the room's name ("_roomid_").
  void StartMatch(quenbrook::GameMode mode);
  // The players by place: each place from 0 by the first player holding it, then every player
  // without one (-1) in list order; a repeated place or one past the list is left out.
  void ReArrangeThePlayerAccToPos();
  const std::vector<PlayerData>& RearrangedList() const { return mRearrangedList; }
  // The local player's place in that order, from 1; 2 when no player is this device's.
  int MyCurrentPosInGame() const;
  // Once per match, before the podium opens: the players ordered by place, the local player's
  // place as the round stat "p:" counted from 1, online also
  // "players" and "_participants_" (the room players' ids), then the end through the match
  // manager, with the tracker code it started with. Its reply sets the grants below.
  void SendMatchEndResults();
  int endReports = 0;
  std::string lastRoundStat;

  // What the last successful end granted: the gold and XP listed under this player's place
  // (a friends room's gold under the bet token instead), and the gems of the reply's rewards.
  void ExtractValuesFromResponse(const std::optional<quenbrook::QBRewards>& rewards,
                                 const std::optional<quenbrook::QBEarnings>& earnings);
  int GetGoldToBeRewarded() const { return mRewardGoldCount; }
  int GetXpToBeRewarded() const { return mRewardXpCount; }
  int GetGemToBeRewarded() const { return mRewardGemCount; }
  // Every earnings entry of the last successful end.
  const quenbrook::QBEarnings& EarningFromServer() const { return mEarningFromServer; }

 protected:
  // The start as the backend hears it.
  virtual void ReportStart(int32_t trackerCode, const quenbrook::QBMatchContext& context);
  // The end as the backend hears it: the round stats, then the end through the match manager.
  virtual void ReportEnd(const std::map<std::string, std::any>& stats);

 private:
  Record mPlayerGame;
  quenbrook::QBEarnings mEarningFromServer;
  std::vector<PlayerData> mRearrangedList;
  int mRewardGoldCount = 0, mRewardXpCount = 0, mRewardGemCount = 0;
  quenbrook::QBRecordFetchListener mFetches;  // last: it goes first
};

}  // namespace jollivo::dicequest
