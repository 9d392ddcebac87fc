#pragma once
// The main menu's daily reward panel and its day cells. Switched on, the panel fills one cell
// per visible day and shows its body only when the first unclaimed day can be claimed now
// (that cell active, the claim button white); ShowReward opens the body whatever the days say,
// the claim button grey without a claimable day. Claim, or Close with the open day unclaimed,
// claims it; a claimed coin day flies seven coin icons to the top bar 0.14 s apart, a gem day
// five gem icons 0.18 s apart after 0.5 s; any other type flies nothing.
//
// The flights land on the top bar's coin and gem icons, and its figures are refreshed through
// topHudRefreshListener.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_DailyRewardManager.h"

namespace jollivo::dicequest {

class DQ_DailyItemScript : public engine::Behaviour {
 public:
  static constexpr int kWidth = 140, kDay7Width = 500, kHeight = 180;
  static constexpr int kActiveWidth = 163, kActiveDay7Width = 513, kActiveHeight = 206;

  engine::Handle<engine::ui::Sprite> sprt_ClaimBg, sprt_ItemIcon;
  engine::Handle<engine::ui::Label> lbl_DayNumber, lbl_RewardQuantity;
  engine::Handle<engine::GameObject> m_Tick_Mark;
  std::shared_ptr<DRewardItem> item;
  bool isDay7 = false;

  void SetValues(const std::shared_ptr<DRewardItem>& reward, bool bReadyToClaim);
  void ShowClaimed();
  // -1 when the day can be claimed now, else 1.
  static int GetRemainingTimes(int day);

 private:
  void SetTappable(bool tappable);
};

class DQ_DailyRewardScript : public engine::Behaviour {
 public:
  static constexpr float kGreyTween = 0.2f;

  engine::Handle<engine::GameObject> prfb_CoinGemIcon, m_DailyRewardContainer;
  engine::Handle<engine::ui::Button> m_ClosedButton, m_ClaimButton;
  engine::Handle<engine::ui::Label> m_ClaimText;
  std::vector<engine::Handle<DQ_DailyItemScript>> listRewards;
  engine::Handle<DQ_DailyItemScript> openDailyItemScript;
  bool isClaimedThisItem = false;
  // Where the flights land.
  engine::Handle<engine::GameObject> hud_CoinIcon, hud_GemIcon;
  std::function<void()> topHudRefreshListener;
  // Icons flown so far, for whoever watches the flights.
  int iconsFlown = 0;

  void ShowReward();
  void DisplayRewards();
  void ClaimButtonOnTap();
  void ClosedButtonOnTap();
  void PlayRewardAnimation(const DRewardItem& reward, DQ_DailyItemScript& cell);
  static int GetRemainingTimes(int day) { return DQ_DailyItemScript::GetRemainingTimes(day); }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void ClaimButtonShown(bool live);
  void RefreshTopHud();
  engine::Routine Flight(engine::Handle<engine::GameObject> from, engine::Handle<engine::GameObject> to, IconFlight flight);
};

}  // namespace jollivo::dicequest
