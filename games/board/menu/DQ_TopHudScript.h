#pragma once
// The menu's top bar and its gift button. The bar shows the held record's coins and gems with
// Indian digit grouping, refreshed when the record or a claim changes them. The gift counts
// down to the next hourly reward once a second; once it is due the gift opens, and a tap on the
// open gift claims it: on success the gift shows "+" and the coins it gave, the next free prize
// is stored as now + iNextFreeRewardTimeDelay, and the gift closes again 2.5 s later. A claim
// that fails leaves the gift open for another tap.
//
//   if (auto hud = DQ_TopHudScript::Instance()) hud->UpdateLevelCoinGemDetail();
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/SceneSingleton.h"
#include "framework/WeakReceiver.h"

namespace jollivo::dicequest {

class BonusScript : public engine::Behaviour {
 public:
  static constexpr float kClosesAfter = 2.5f;
  BonusScript();

  engine::Handle<engine::ui::Sprite> m_Gift;
  engine::Handle<engine::ui::Label> lbl_Timer;
  bool isOpen = false;
  // Starts the countdown again, from the hourly slot last fetched.
  void CheckForHourlyReward();
  void GiftOnTap();

 protected:
  void Start() override;

 private:
  void Tick();
  void CloseGift();
  bool claiming_ = false;
  bool shownPrize_ = false;
  vintor::WeakReceiver alive_;
};

class DQ_TopHudScript : public engine::Behaviour, public vintor::SceneSingleton<DQ_TopHudScript> {
 public:
  engine::Handle<engine::ui::Label> lbl_Coins, lbl_Gems;
  engine::Handle<BonusScript> bonus;
  void UpdateCoinsGems();
  // The level and its bar wait for the game's level table; the figures refresh.
  void UpdateLevelCoinGemDetail();
  void CheckForHourlyReward();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::dicequest
