#pragma once
// The podium as the match reaches it: the match hands it the seats' records with the coins and
// gems from before the match, and it shows the places with their statuses (offline) or coin
// prizes (online), flies the coins and gems the backend granted onto the balances, keeps the
// win statistics (online and against the computer), asks for a rating 4.5 s after a win, and
// offers its ways out. Home (online: the online home) leaves the room and the hosted game and
// loads the menu; Replay (offline only) plays the same kind of match again with the bots'
// skins shuffled afresh. Either turns every button off first, so a second tap does nothing.
// The scene's component registers as the one.
//
//   if (auto podium = PodiumScreen::Instance()) podium->UpdatePodiumRank(records, coins, gems);
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/SceneSingleton.h"
#include "games/board/shell/DQ_RateUsScript.h"
#include "games/board/shell/PlayerData.h"

namespace jollivo::dicequest {

// One podium row: the name ("You" for this device's player), the picture, and either the
// status in its colours (offline) or the coin prize (online; none below 1).
class PodiumRow : public engine::Behaviour {
 public:
  // `callBack(coins, xp)` hears the local player's row only.
  void SetValues(const PlayerData& data, const std::string& status, const std::function<void(int, int)>& callBack);

  engine::Handle<engine::ui::Label> lbl_Name, lbl_Status, lbl_CoinAmount;
  engine::Handle<engine::ui::Sprite> sprt_Avatar;
  engine::Handle<engine::ui::TextureWidget> txt_Picture;
  engine::Handle<engine::GameObject> m_GoldIcon;
};

class PodiumScreen : public engine::Behaviour, public vintor::SceneSingleton<PodiumScreen> {
 public:
  PodiumScreen();
  void UpdatePodiumRank(const std::vector<PlayerData>& records, int coins, int gems);
  void HomeButtonTap();
  void ReplayButtonTap();
  // Once, from the local player's row: the match end's analytics.
  void RoundEndEvent(int iReward, int iXp);
  void PlayCoinAnimation(engine::Handle<engine::GameObject> from);
  void PlayGemsAnimation(engine::Handle<engine::GameObject> from, int iAddCount);

  static constexpr float kRateUsDelay = 4.5f;

  std::vector<PlayerData> ranks;
  int coinsBefore = 0, gemsBefore = 0;
  int shown = 0;
  int iPlayerCount = 0, iMyPos = 0;
  // Icons flown so far and the rating requests made, for whoever watches.
  int coinsFlown = 0, gemsFlown = 0, rateUsAsked = 0;

  engine::Handle<engine::GameObject> m_Podium, m_Table, m_CoinContainer, m_XpContainer, m_LevelUpGems;
  engine::Handle<engine::ui::Sprite> sprt_Background, XpBar;
  engine::Handle<engine::ui::Label> lbl_Title, lbl_Coins, lbl_Gems, lbl_RewardCoins, lbl_Xp, lbl_LevelUpGems;
  engine::Handle<engine::GameObject> m_CoinTarget, m_GemTarget, m_RewardCoinIcon, prfb_FlyingIcon;
  engine::Handle<engine::ui::Button> m_HomeButton, m_ReplayButton, m_OnlineHomeButton;
  std::vector<engine::Handle<PodiumRow>> m_Rows;
  engine::Handle<DQ_RateUsScript> rateUs;

 protected:
  void Awake() override;

 private:
  void ButtonsOff();
  void CountWin();
  void ShowRateUs();
  // The panel's height for the players shown: the title and balances keep to its top, the
  // rewards and buttons to its bottom and the rows under the balances, so that with fewer
  // players none stands outside the panel or on its border.
  void LayOutFor(int players);
  void BuildRateUs();
  engine::Routine CoinFlight(engine::Handle<engine::GameObject> from);
  engine::Routine GemFlight(engine::Handle<engine::GameObject> from);
  // Online: the XP the match gave, the bar filling through the level, and at a level reached
  // (or gems granted) the bar filled, then again from empty, with the level's gems flying.
  engine::Routine ShowBarAnim(int myPos);
  // The bar from where it is to the value over 0.5 s, easing in.
  engine::Routine FillXpBar(float to);
  bool roundEndLogged_ = false;
};

}  // namespace jollivo::dicequest
