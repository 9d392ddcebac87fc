#pragma once
// The podium as the match reaches it: the match hands it the seats' records with the coins and
// gems from before the match. The podium's own screen comes with the online board game; until
// then this face keeps what it was handed, and the scene's component registers as the one.
//
//   if (auto podium = PodiumScreen::Instance()) podium->UpdatePodiumRank(records, coins, gems);
// Main thread only.
#include <vector>

#include "engine/Behaviour.h"
#include "framework/SceneSingleton.h"
#include "games/board/shell/PlayerData.h"

namespace jollivo::dicequest {

class PodiumScreen : public engine::Behaviour, public vintor::SceneSingleton<PodiumScreen> {
 public:
  void UpdatePodiumRank(const std::vector<PlayerData>& records, int coins, int gems) {
    ranks = records;
    coinsBefore = coins;
    gemsBefore = gems;
    ++shown;
  }

  std::vector<PlayerData> ranks;
  int coinsBefore = 0, gemsBefore = 0;
  int shown = 0;

 protected:
  void Awake() override { RegisterInstance(); }
};

}  // namespace jollivo::dicequest
