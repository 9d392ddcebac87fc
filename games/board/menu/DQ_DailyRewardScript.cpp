/*
 * Fills the day cells from the reward manager and lets the calendar decide whether the first
 * unclaimed day can be taken. DisplayRewards records that day's cell in openDailyItemScript, and
 * both Claim and Close act on that cell. Claims finish in a callback, which sets isClaimedThisItem
 * so that a later Close does not claim the day again. After a claim by button, a coin or gem day
 * starts a flight, and the top bar is refreshed when the flight ends.
 */
#include "games/board/menu/DQ_DailyRewardScript.h"

#include <chrono>

#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/ui/Tweener.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_CalenderRewardManager.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {
namespace {

using engine::GameObject;
using engine::Handle;
using Calendar = DQ_CalenderRewardManager;

constexpr engine::Color kGrey{0.8f, 0.8f, 0.8f, 1};

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Paint(const Handle<engine::ui::Sprite>& background, const char* sprite, int w, int h) {
  if (!background) return;
  background->setSpriteName(sprite);
  background->setSize(w, h);
}

}  // namespace

int DQ_DailyItemScript::GetRemainingTimes(int day) { return Calendar::Instance().IsRewardAvaiableForClaim(day) ? -1 : 1; }

// Switches the collider and not the object, so the cell stays visible while it ignores taps.
void DQ_DailyItemScript::SetTappable(bool tappable) {
  if (!sprt_ClaimBg) return;
  if (auto collider = sprt_ClaimBg->gameObject().getComponent<engine::BoxCollider>()) collider->setEnabled(tappable);
}

void DQ_DailyItemScript::SetValues(const std::shared_ptr<DRewardItem>& reward, bool bReadyToClaim) {
  item = reward;
  // Off by default; just the claimable branch below turns it on, so a reused cell keeps no old
  // tap.
  SetTappable(false);
  if (lbl_DayNumber) lbl_DayNumber->setText(reward->Name());
  if (lbl_RewardQuantity) lbl_RewardQuantity->setText("+" + std::to_string(reward->Quantity()));
  if (sprt_ItemIcon) sprt_ItemIcon->setSpriteName(reward->Image());
  // Set before ShowClaimed, which picks its width by it: 500 for day 7, 140 for the others.
  isDay7 = reward->DailyId() == DRewardItem::kDay7;
  if (reward->IsClaimed()) return ShowClaimed();
  if (m_Tick_Mark) m_Tick_Mark->setActive(false);
  // Both conditions count: the panel offers the day and the calendar allows it. A claimable day 7
  // is then painted 513 by 206, a closed one 500 by 180.
  if (bReadyToClaim && Calendar::Instance().IsRewardAvaiableForClaim(reward->SortOrder())) {
    SetTappable(true);
    Paint(sprt_ClaimBg, "daily_active_bg", isDay7 ? kActiveDay7Width : kActiveWidth, kActiveHeight);
  } else {
    Paint(sprt_ClaimBg, "daily_noramal_bg", isDay7 ? kDay7Width : kWidth, kHeight);
  }
}

void DQ_DailyItemScript::ShowClaimed() {
  SetTappable(false);
  Paint(sprt_ClaimBg, "daily_claimed_bg", isDay7 ? kDay7Width : kWidth, kHeight);
  if (m_Tick_Mark) m_Tick_Mark->setActive(true);
}

void DQ_DailyRewardScript::Start() {
  if (m_ClosedButton) m_ClosedButton->onClick.add([this] { ClosedButtonOnTap(); });
  if (m_ClaimButton) m_ClaimButton->onClick.add([this] { ClaimButtonOnTap(); });
}

void DQ_DailyRewardScript::OnEnable() { DisplayRewards(); }

void DQ_DailyRewardScript::ShowReward() {
  gameObject().setActive(true);
  if (m_DailyRewardContainer) m_DailyRewardContainer->setActive(true);
  // Called directly because OnEnable does not run when the object was already active. It may hide
  // the container for a day that is not claimable yet, hence the second setActive(true) after it.
  DisplayRewards();
  if (m_DailyRewardContainer) m_DailyRewardContainer->setActive(true);
}

void DQ_DailyRewardScript::ClaimButtonShown(bool live) {
  if (!m_ClaimButton) return;
  // The collider goes with the colour, so a grey button takes no tap.
  if (auto collider = m_ClaimButton->gameObject().getComponent<engine::BoxCollider>()) collider->setEnabled(live);
  const engine::Color colour = live ? engine::Color::white() : kGrey;
  engine::ui::ColorTween::begin(m_ClaimButton->gameObject(), kGreyTween, colour);
  if (m_ClaimText) engine::ui::ColorTween::begin(m_ClaimText->gameObject(), kGreyTween, colour);
}

void DQ_DailyRewardScript::DisplayRewards() {
  ClaimButtonShown(false);
  // Forgets the cell of the last fill; otherwise Claim or Close could act on a day that is no
  // longer open.
  openDailyItemScript = {};
  const auto items = DQ_DailyRewardManager::Instance()->AllVisibleRewards();
  bool pastTheFirstOpen = false;
  // Stops at the shorter list, so extra rewards or extra cells are left alone.
  for (size_t i = 0; i < items.size() && i < listRewards.size(); ++i) {
    const auto& cell = listRewards[i];
    if (!cell) continue;
    if (items[i]->IsClaimed() || pastTheFirstOpen) {
      cell->SetValues(items[i], false);
      continue;
    }
    // Set before the calendar is asked, so a day that must still wait also closes the days after
    // it. With days 1 and 2 claimed, day 3 is offered and day 4 is filled as closed.
    pastTheFirstOpen = true;
    cell->SetValues(items[i], true);
    const bool claimable = Calendar::Instance().IsRewardAvaiableForClaim(items[i]->SortOrder());
    if (m_DailyRewardContainer) m_DailyRewardContainer->setActive(claimable);
    if (!claimable) continue;
    PlayerProfile::iNextDailyRewardTime(NowSeconds() + PlayerProfile::iNextDailyRewardTimeDelay);
    openDailyItemScript = cell;
    ClaimButtonShown(true);
    isClaimedThisItem = false;
  }
}

void DQ_DailyRewardScript::ClaimButtonOnTap() {
  PlayTapSound();
  if (!openDailyItemScript || !openDailyItemScript->item) return;
  // The callback keeps its own handle, since openDailyItemScript may be cleared or moved by a new
  // fill before the claim ends.
  Handle<DQ_DailyItemScript> cell = openDailyItemScript;
  Calendar::Instance().ClaimCalenderReward(Calendar::CalenderRewardType::eDaily, cell->item->SortOrder(), false,
                                           [this, cell](bool ok) {
                                             // The cell is the panel's: gone, the panel went with it.
                                             if (!ok || !cell) return;
                                             // On a failed claim this is not reached: the button
                                             // stays live and Close tries the claim again.
                                             isClaimedThisItem = true;
                                             ClaimButtonShown(false);
                                             cell->ShowClaimed();
                                             PlayRewardAnimation(*cell->item, *cell);
                                           });
}

// Closing does not wait for the claim: the body hides at once, and the top bar is refreshed now
// and again when the claim succeeds. This path plays no flight.
void DQ_DailyRewardScript::ClosedButtonOnTap() {
  PlayTapSound();
  if (openDailyItemScript && openDailyItemScript->item && !isClaimedThisItem) {
    Handle<DQ_DailyItemScript> cell = openDailyItemScript;
    Calendar::Instance().ClaimCalenderReward(Calendar::CalenderRewardType::eDaily, cell->item->SortOrder(), false,
                                             [this, cell](bool ok) {
                                               if (!ok || !cell) return;
                                               RefreshTopHud();
                                               isClaimedThisItem = true;
                                             });
  }
  RefreshTopHud();
  if (m_DailyRewardContainer) m_DailyRewardContainer->setActive(false);
}

void DQ_DailyRewardScript::RefreshTopHud() {
  if (topHudRefreshListener) topHudRefreshListener();
}

void DQ_DailyRewardScript::PlayRewardAnimation(const DRewardItem& reward, DQ_DailyItemScript& cell) {
  if (!cell.sprt_ItemIcon) return;
  Handle<GameObject> from(&cell.sprt_ItemIcon->gameObject());
  const std::string type = reward.Type();
  // The last of seven coins leaves 6 x 0.14 = 0.84 s after the first.
  if (type == "coin") startRoutine(Flight(from, hud_CoinIcon, {.sprite = "coin_icon", .icons = 7, .handOver = 0.14f, .move = 0.4f, .longerSide = 50}));
  else if (type == "gem")
    startRoutine(Flight(from, hud_GemIcon,
                        {.sprite = "gems_icon", .icons = 5, .firstWait = 0.5f, .handOver = 0.18f, .move = 0.5f, .longerSide = 60}));
}

// Handles and settings are taken by value because the routine outlives the call that started it.
// The refresh comes after the wait, so the top bar's figures are updated once the icons have
// flown.
engine::Routine DQ_DailyRewardScript::Flight(Handle<GameObject> from, Handle<GameObject> to, IconFlight flight) {
  auto icons = FlyIcons(prfb_CoinGemIcon, from, to, flight, [this] { ++iconsFlown; });
  co_await std::move(icons);
  RefreshTopHud();
}

}  // namespace jollivo::dicequest
