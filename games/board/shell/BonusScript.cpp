/*
 * Runs the gift box as a loop between counting and open. SetOnEnable takes the remaining seconds
 * from the calendar manager, UpdateTimer re-invokes itself each second, and at zero the box opens
 * and accepts a tap. A granted claim starts AddBonus, which shows the coins and schedules
 * BonusAvtiveAgain, and that closes the box and starts the count afresh. The timer and isGifReady
 * together decide whether a tap counts.
 */
#include "games/board/shell/BonusScript.h"

#include <chrono>
#include <cstdio>

#include "engine/ui/Tweener.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_CalenderRewardManager.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {
namespace {

using Calendar = DQ_CalenderRewardManager;

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

std::string BonusScript::Countdown(int seconds) {
  char text[40];  // room for any int of hours
  // 3725 seconds gives "01:02:05"; 100 hours or more simply take a third digit.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

BonusScript::BonusScript() {
  // invoke and cancelInvoke find these methods by name, so the strings must match those used
  // below.
  registerOperation("UpdateTimer", &BonusScript::UpdateTimer);
  registerOperation("BonusAvtiveAgain", &BonusScript::BonusAvtiveAgain);
}

void BonusScript::Start() { SetOnEnable(false); }

void BonusScript::SetOnEnable(bool) {
  cancelInvoke("UpdateTimer");
  // A slot the status marks available is due now, whatever the clocks say.
  const bool loaded = Calendar::HasInstance();
  const int64_t left = loaded && !Calendar::Instance().IsHourlyRewardAvaiable() ? Calendar::Instance().GetRemainingTimeForNextHourlyReward() : 0;
  timer = static_cast<int>(left);
  // An open box that is not due after all (a status fetched after it opened) closes to count.
  if (timer > 1 && isGifReady) {
    // The limit is 1, not 0, because UpdateTimer subtracts before it tests: a timer of 1 would
    // open the box again at once.
    isGifReady = false;
    if (GiftButton) GiftButton->setSpriteName(kClosed);
    Show(lbl_Free, false);
    Show(m_CoinsIcons, false);
    if (lbl_RemainingTimer) lbl_RemainingTimer->gameObject().setActive(true);
  }
  // Runs the first tick without the one-second wait. With 10 seconds left the label starts at
  // "00:00:09"; with 0 the timer drops to -1 and the box opens.
  invoke("UpdateTimer", 0);
}

void BonusScript::UpdateTimer() {
  // Drops a tick still pending, so that a direct call can't leave two chains counting at double
  // speed.
  cancelInvoke("UpdateTimer");
  --timer;
  if (timer > 0) {
    if (lbl_RemainingTimer) lbl_RemainingTimer->setText(Countdown(timer));
    invoke("UpdateTimer", 1);
    return;
  }
  ReadyToOpenGiftBox();
}

void BonusScript::ReadyToOpenGiftBox() {
  if (GiftButton) GiftButton->setSpriteName(kOpen);
  Show(lbl_Free, true);
  Show(m_CoinsIcons, true);
  if (bIsMainMenuScene && GiftButton) {
    auto lift = engine::ui::PositionTween::begin(GiftButton->gameObject(), 0.5f, {0, 10, 0});
    lift->delay = 0.3f;
    lift->method = engine::ease::Method::EaseOut;
  }
  if (lbl_RemainingTimer) lbl_RemainingTimer->gameObject().setActive(false);
  isGifReady = true;
}

void BonusScript::GiftButtonOnTap() {
  if (timer >= 1 || !isGifReady) return;
  // Before the first hourly status there is no slot to claim: the box stays open for later.
  if (!Calendar::HasInstance() || Calendar::Instance().NextHourlyRewardAvaiableTime() <= 0) return;
  cancelInvoke("UpdateTimer");
  // Read before the claim is sent, because a successful claim fetches the calendar again and the
  // held slot may by then be the next one.
  const int coins = Calendar::Instance().GetHourlyCoinRewardCount();
  Calendar::Instance().ClaimCalenderReward(Calendar::CalenderRewardType::eHourly, 0, false,
                                           [this, alive = alive_.Watch(), coins](bool ok) {
                                             if (!alive.Gone() && ok) startRoutine(AddBonus(coins), "bonus");
                                           });
  PlayTapSound();
}

engine::Routine BonusScript::AddBonus(int coins) {
  // Refuses further taps while the coins rise, and keeps SetOnEnable's closing branch from
  // shutting the box in the middle of the animation.
  isGifReady = false;
  co_await engine::nextFrame();
  if (lbl_Reward) {
    lbl_Reward->gameObject().setActive(true);
    lbl_Reward->setText("+" + std::to_string(coins));
    engine::ui::PositionTween::begin(lbl_Reward->gameObject(), 0.7f, {0, 110, 0})->method = engine::ease::Method::EaseOut;
  }
  co_await engine::waitSeconds(0.3f);
  invoke("BonusAvtiveAgain", kClosesAfter);
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  // Device time plus the delay, in seconds. The countdown here doesn't read it; it goes by the
  // calendar manager.
  PlayerProfile::nextFreePrize(now.count() + PlayerProfile::iNextFreeRewardTimeDelay);
  if (CallBAck && GiftButton) CallBAck(GiftButton->gameObject());
}

void BonusScript::BonusAvtiveAgain() {
  cancelInvoke("BonusAvtiveAgain");
  // Puts back what the tweens moved: the box may have been lifted to y 10 and the reward label has
  // risen to 110. The label restarts from 50 next time.
  if (GiftButton) GiftButton->gameObject().transform().setLocalPosition({});
  if (lbl_Reward) {
    lbl_Reward->gameObject().transform().setLocalPosition({0, 50, 0});
    lbl_Reward->gameObject().setActive(false);
  }
  if (GiftButton) GiftButton->setSpriteName(kClosed);
  Show(lbl_Free, false);
  Show(m_CoinsIcons, false);
  if (lbl_RemainingTimer) lbl_RemainingTimer->gameObject().setActive(true);
  SetOnEnable(false);
}

}  // namespace jollivo::dicequest
