#pragma once
// Fusecheck's tunable values, read from one shipped document
// (FCGameConstants::kConfigFilePathKey) each time the game's scene starts.
//
// Guarantees:
// - Each of "session_tm", "tar_scr" and "bomb_prob" that is present and a number is taken as
//   a 32-bit integer, rounded to the nearest, halves to the even one (2.5 gives 2, 3.5 gives 4).
// - A key that is absent leaves its value as it was: 0 on the first load, the earlier value
//   after, as the manager lives for the rest of the process.
// - A missing or unreadable document is logged once per load and changes nothing.
// Main thread only.
//
//   FCConfigManager::Instance().LoadGameDetailsFromFile();
//   int32_t target = FCConfigManager::Instance().GetTargetScore();
#include <cstdint>
#include <memory>

#include "games/mini/common/GameSingleton.h"

namespace jollivo::fusecheck {

struct FCConfigDetail {
  int32_t SessionDuration = 0;  // "session_tm", seconds
  int32_t TargetScore = 0;      // "tar_scr"
  int32_t BombProbability = 0;  // "bomb_prob", whole percent
};

class FCConfigManager : public common::GameSingleton<FCConfigManager> {
 public:
  void LoadGameDetailsFromFile();
  int32_t GetSessionDuration() const { return mGameConfigDetail.SessionDuration; }
  int32_t GetTargetScore() const { return mGameConfigDetail.TargetScore; }
  int32_t GetBombProbability() const { return mGameConfigDetail.BombProbability; }

 private:
  FCConfigDetail mGameConfigDetail;
};

}  // namespace jollivo::fusecheck
