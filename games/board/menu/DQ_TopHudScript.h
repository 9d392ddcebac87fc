#pragma once
// The menu's top bar: the player's name (the app's, as it stands), the rendered avatar (cropped
// to its figure, 60 high; the avatar picture stays until it comes, and for good without one),
// the held record's coins and gems with Indian digit grouping, refreshed
// when the record or a claim changes them, the record's level ("level : " and its number) and
// the bar of its progress (DQ_LevelManager's level to show), and the hourly gift (BonusScript), whose claim
// starts the coin shower: 0.2 s on, seven coins leave the gift 0.15 s apart for the coin icon,
// and the figures refresh after the seventh. Each hourly status fetched re-arms the gift. The
// coin and gem buttons open the store on its coin or gem page.
//
//   if (auto hud = DQ_TopHudScript::Instance()) hud->UpdateLevelCoinGemDetail();
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/SceneSingleton.h"
#include "framework/WeakReceiver.h"
#include "games/board/shell/BonusScript.h"
#include "games/board/shell/DQ_StoreScreenScript.h"

namespace jollivo::dicequest {

class DQ_TopHudScript : public engine::Behaviour, public vintor::SceneSingleton<DQ_TopHudScript> {
 public:
  static constexpr int kShowerCoins = 7;
  static constexpr float kShowerWait = 0.2f, kShowerGap = 0.15f;

  engine::Handle<engine::ui::Label> lbl_Coins, lbl_Gems, lbl_LevelNumber, lbl_PlayerName;
  engine::Handle<engine::ui::Sprite> sprt_Avatar;
  engine::Handle<engine::ui::TextureWidget> txt_PlayeriCon;
  // A filled picture: its fill is the progress through the level.
  engine::Handle<engine::ui::Sprite> XpBar;
  engine::Handle<BonusScript> bonus;
  engine::Handle<engine::GameObject> prfb_CoinGemIcon, m_CoinIcon;
  int coinsFlown = 0;  // the shower's coins that have left, for the tests
  engine::Handle<engine::ui::Button> m_CoinsButton, m_GemsButton;
  engine::Handle<DQ_StoreScreenScript> storeScreen;
  void CoinsButtonOnTap();
  void GemsButtonOnTap();
  void UpdateCoinsGems();
  // The gift's claim callback: the shower of the hour's coins from `gofrom`.
  void UpdateCoinsAndGems(engine::GameObject& gofrom);
  void UpdateLevelCoinGemDetail();
  // Name and avatar, each time the bar shows; UpdateAvatar is the same, for the profile popup.
  void UpdateThisSCreen();
  void UpdateAvatar() { UpdateThisSCreen(); }
  void CheckForHourlyReward();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  // A name saved meanwhile (its backend's answer comes later) shows as soon as the app has it.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::dicequest
