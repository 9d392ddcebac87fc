#pragma once
// The podium as the match reaches it: the match hands it the seats' records with the coins and
// gems from before the match, and it shows the places with its ways out. Home (online: the
// online home) leaves the room and the hosted game and loads the menu; Replay (offline only)
// plays the same kind of match again with the bots' skins shuffled afresh. Either turns every
// button off first, so a second tap does nothing. The scene's component registers as the one.
//
//   if (auto podium = PodiumScreen::Instance()) podium->UpdatePodiumRank(records, coins, gems);
// Main thread only.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/SceneSingleton.h"
#include "games/board/shell/PlayerData.h"

namespace jollivo::dicequest {

class PodiumScreen : public engine::Behaviour, public vintor::SceneSingleton<PodiumScreen> {
 public:
  void UpdatePodiumRank(const std::vector<PlayerData>& records, int coins, int gems);
  void HomeButtonTap();
  void ReplayButtonTap();

  std::vector<PlayerData> ranks;
  int coinsBefore = 0, gemsBefore = 0;
  int shown = 0;

  engine::Handle<engine::GameObject> m_Podium;
  engine::Handle<engine::ui::Button> m_HomeButton, m_ReplayButton, m_OnlineHomeButton;
  std::vector<engine::Handle<engine::ui::Label>> m_Rows;

 protected:
  void Awake() override;

 private:
  void ButtonsOff();
};

}  // namespace jollivo::dicequest
