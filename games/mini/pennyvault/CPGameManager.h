#pragma once
// The state of a Pennyvault match and the queries on its configuration: whether drags are
// taken (only while an objective is played), the items of the chosen pattern and the current
// objective's item.
//
// Guarantees:
// - The state starts eNone and changes only through SetGameState.
// - SetItemDetailsForPatternId takes the items of the first pattern with that "patt_id"; with
//   none, the items stay as they were.
// - GetCurrentMiniObjectiveDetail is bounds-checked: nullptr when the objective index lies
//   past the chosen pattern's items (its cost then reads 0).
// Created on first use, dropped with the game's other singletons. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "games/mini/common/GameSingleton.h"
#include "games/mini/pennyvault/CPConfigManager.h"

namespace jollivo::pennyvault {

enum class CPGameState : int32_t { eNone = 0, eMiniObjectiveWin = 1, eGamePlaying = 2, eGameOver = 3 };
enum class CPParticipantType : int32_t { ePlayer = 0, eOpponent = 1, eNone = 2 };

class CPGameManager : public common::GameSingleton<CPGameManager> {
 public:
  int32_t GetSessionTimer() const { return Config().SessionTimer; }
  int32_t GetTotalNumberOfFiveDenoCoins() const { return Config().FiveCoinCount; }
  int32_t GetTotalNumberOfTwoDenoCoins() const { return Config().TwoCoinCount; }
  int32_t GetTotalNumberOfOneDenoCoins() const { return Config().OneCoinCount; }
  int32_t GetTargetScoreForTheGame() const { return Config().TargetScore; }
  int32_t GetCountOfPatternsAvaiable() const { return int32_t(Config().PatternDetails.size()); }

  void SetItemDetailsForPatternId(int32_t patternId);
  const std::vector<CPItemDetail>& ItemDetails() const { return mItemDetails; }
  int32_t GetTotalNumberOfItems() const { return int32_t(mItemDetails.size()); }
  // The item at the score handler's objective index; nullptr past the end of the pattern.
  const CPItemDetail* GetCurrentMiniObjectiveDetail() const;
  int32_t GetCostForCurrentMiniObjective() const;
  static std::string GetMiniObjectiveImagePath(int32_t itemId);
  static std::string GetSessionTimerTimeFormat(int32_t seconds);  // "m:ss"

  // A point with each coordinate uniform between the box's minimum and maximum.
  static engine::Vector3 RandomPointInBounds(const engine::Bounds& box);

  CPGameState GetGameState() const { return mGameState; }
  void SetGameState(CPGameState state) { mGameState = state; }

 private:
  static const CPGameConfigDetail& Config() { return CPConfigManager::Instance().GetGameConfigDetail(); }

  CPGameState mGameState = CPGameState::eNone;
  std::vector<CPItemDetail> mItemDetails;
};

}  // namespace jollivo::pennyvault
