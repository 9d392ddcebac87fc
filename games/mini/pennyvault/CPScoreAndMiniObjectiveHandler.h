#pragma once
// The rules of a Pennyvault objective: the total of each tray, the stars of each side, which
// objective is played, and when a tray equal to the price wins it.
//
// Guarantees:
// - A check (CheckForMiniObjectiveCompletion) acts only while an objective is played and
//   gives at most one win, the player's tray tested before the opponent's; without a win it
//   tells both trays whether they stand above the price (the red glow).
// - A win raises the winner's objective win (the screen leaves eGamePlaying at once, so the
//   second half of a tray-to-tray move checks nothing), moves to the next item and, the first
//   time in a match, logs the last tutorial step and stops the whole hint.
// - Before the first win, a 1-coin or a 2-coin put into the player's tray stops that coin's
//   part of the hint; a 5-coin stops nothing.
// Created on first use; a replay and the scene's end drop it, so a match starts from nothing.
// Main thread only.
#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "games/mini/common/GameSingleton.h"
#include "games/mini/pennyvault/CPGameManager.h"

namespace jollivo::pennyvault {

class CPScoreAndMiniObjectiveHandler : public common::GameSingleton<CPScoreAndMiniObjectiveHandler> {
 public:
  // A coin of `value` booked into (add) or out of a tray, dropped at `position`; ends with the
  // objective check.
  void UpdateCoinValue(bool isPlayer, bool add, int32_t value, engine::Vector3 position);
  void CheckForHintStop(int32_t value);
  void CheckForMiniObjectiveCompletion();
  void CheckAndPresentNextMiniObjective(CPParticipantType participant);
  void IncrementObjectiveIdIndex();
  // After each win animation: a side at the target ends the match.
  void CheckForReachOfTargetScore();
  void ResetCoinTrayValues() { mPlayerCoinTrayValue = mOpponentCoinTrayValue = 0; }

  int32_t GetCurrentScoreFor(CPParticipantType participant) const;
  int32_t GetCurrentPlayerCoinTrayValue() const { return mPlayerCoinTrayValue; }
  int32_t GetCurrentOpponentCoinTrayValue() const { return mOpponentCoinTrayValue; }
  bool GetDidWinAtleastOneObjective() const { return mDidWinAtleastOneObjective; }
  int32_t GetMiniObjectiveIdIndex() const { return mMiniObjectiveIdIndex; }
  CPParticipantType GetWinner() const;
  void CheckAndIncrementParticipantCurrentScore(CPParticipantType participant);

 private:
  int32_t mPlayerCurrentScore = 0, mOpponentCurrentScore = 0;
  int32_t mPlayerCoinTrayValue = 0, mOpponentCoinTrayValue = 0;
  int32_t mMiniObjectiveIdIndex = 0;
  bool mDidWinAtleastOneObjective = false;
};

}  // namespace jollivo::pennyvault
