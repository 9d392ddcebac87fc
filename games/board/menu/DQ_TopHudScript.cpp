#include "games/board/menu/DQ_TopHudScript.h"

#include <chrono>
#include <cstdio>

#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_CalenderRewardManager.h"
#include "games/board/shell/DQ_Util.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {
namespace {

using Calendar = DQ_CalenderRewardManager;

std::string Countdown(long long seconds) {
  char text[32];  // room for any long long hours and a sign on each part
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
  else std::snprintf(text, sizeof text, "%02lld:%02lld", m, s);
  return text;
}

}  // namespace

BonusScript::BonusScript() {
  registerOperation("Tick", &BonusScript::Tick);
  registerOperation("CloseGift", &BonusScript::CloseGift);
}

void BonusScript::Start() { CheckForHourlyReward(); }

void BonusScript::CheckForHourlyReward() {
  cancelInvoke("Tick");
  invokeRepeating("Tick", 0, 1);
}

// Due once the slot says so, or once a fetched slot's time has come while the menu is open.
void BonusScript::Tick() {
  if (claiming_ || shownPrize_ || !Calendar::HasInstance()) return;
  const Calendar& calendar = Calendar::Instance();
  const long long left = calendar.GetRemainingTimeForNextHourlyReward();
  isOpen = calendar.IsHourlyRewardAvaiable() || (calendar.NextHourlyRewardAvaiableTime() > 0 && left <= 0);
  lbl_Timer->setText(isOpen ? "Open" : Countdown(left > 0 ? left : 0));
  m_Gift->setAlpha(isOpen ? 1.0f : 0.6f);
}

void BonusScript::GiftOnTap() {
  if (!isOpen || claiming_ || shownPrize_) return;
  PlayTapSound();
  claiming_ = true;
  const int coins = Calendar::Instance().GetHourlyCoinRewardCount();
  Calendar::Instance().ClaimCalenderReward(
      Calendar::CalenderRewardType::eHourly, 0, false, [this, alive = alive_.Watch(), coins](bool ok) {
        if (alive.Gone()) return;
        claiming_ = false;
        if (!ok) return;
        shownPrize_ = true;
        isOpen = false;
        lbl_Timer->setText("+" + std::to_string(coins));
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
        PlayerProfile::nextFreePrize(now.count() + PlayerProfile::iNextFreeRewardTimeDelay);
        if (auto hud = DQ_TopHudScript::Instance()) hud->UpdateCoinsGems();
        invoke("CloseGift", kClosesAfter);
      });
}

void BonusScript::CloseGift() {
  shownPrize_ = false;
  Tick();
}

void DQ_TopHudScript::Awake() { RegisterInstance(); }

void DQ_TopHudScript::Start() {
  UpdateCoinsGems();
  if (!Calendar::HasInstance()) return;
  // Each hourly fetch (the menu's, and the one after a claim) re-arms the countdown.
  Calendar::Instance().hourlyFetchedListener = [alive = alive_.Watch(), this] {
    if (!alive.Gone()) CheckForHourlyReward();
  };
}

void DQ_TopHudScript::OnDestroy() {
  if (Calendar::HasInstance()) Calendar::Instance().hourlyFetchedListener = nullptr;
}

void DQ_TopHudScript::UpdateCoinsGems() {
  lbl_Coins->setText(DQ_Util::DisplayIndianFormet(PlayerProfile::Coins()));
  lbl_Gems->setText(DQ_Util::DisplayIndianFormet(PlayerProfile::Gems()));
}

void DQ_TopHudScript::UpdateLevelCoinGemDetail() { UpdateCoinsGems(); }

void DQ_TopHudScript::CheckForHourlyReward() {
  if (bonus) bonus->CheckForHourlyReward();
}

}  // namespace jollivo::dicequest
