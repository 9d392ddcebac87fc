/*
 * Turns match events into score bars, van pulses, avatars and the final result, listening from
 * OnEnable to OnDisable. A score event pulses that side's van and raises its bar. A delivery ends
 * the game and pops an indicator before the result, while the timer's end goes to the result
 * directly. Both ends meet in ShowWinLoseUI, where reported_ lets one result through until a
 * replay resets it.
 */
#include "games/mini/slicehaul/SHUIManager.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/anim/Actions.h"
#include "games/mini/common/GameCourse.h"
#include "games/mini/slicehaul/SHConfigManager.h"
#include "games/mini/slicehaul/SHEventManager.h"
#include "games/mini/slicehaul/SHGameManager.h"

namespace jollivo::slicehaul {

using common::JVParticipantType;
using engine::GameObject;
using engine::Handle;

void SHUIManager::OnEnable() {
  SHEventManager& events = SHEventManager::Instance();
  common::GamesCommonEventHandler& hub = common::GamesCommonEventHandler::Instance();
  score_.Add(events.UpdateParticipantScoreInUI, [this](JVParticipantType who, int32_t score) { UpdateScoreInUI(who, score); });
  delivered_.Add(events.OnReachOfPizzaDeliverState, [this] { ShowDeliveryIconPopUpAnim(); });
  timeUp_.Add(hub.SessionTimerEndEvent, [this] { ShowWinLoseUI(); });
  avatars_.Add(hub.UpdateParticipantAvatars, [this] { UpdateParticpantAvatars(); });
  replay_.Add(hub.ReplayButtonClickEvent, [this] { ResetUIElements(); });
}

// The subscribed lambdas hold a bare this, so each Add in OnEnable needs its Remove here.
void SHUIManager::OnDisable() {
  score_.Remove();
  delivered_.Remove();
  timeUp_.Remove();
  avatars_.Remove();
  replay_.Remove();
}

void SHUIManager::Start() { ResetUIElements(); }

void SHUIManager::ResetUIElements() {
  reported_ = false;
  for (const auto* bar : {&mPlayerScoreIndicator, &mOpponentScoreIndicator})
    if (*bar) (*bar)->setFillAmount(0);
  for (const auto* indicator : {&mPlayerDeliveryIndicator, &mOppoDeliveryIndicator})
    if (*indicator) (*indicator)->transform().setLocalScale({0, 0, 0});
  for (const auto* van : {&mPlayerDeliveryVan, &mOppoDeliveryVan})
    if (*van) (*van)->transform().setLocalScale({1, 1, 1});
}

void SHUIManager::UpdateScoreInUI(JVParticipantType participant, int32_t score) {
  const bool player = participant == JVParticipantType::ePlayer;
  if (const Handle<GameObject>& van = player ? mPlayerDeliveryVan : mOppoDeliveryVan) {
    Handle<GameObject> pulsing = van;
    engine::anim::scale(van->transform(), engine::Vector3{kVanPulse, kVanPulse, 1}, kVanPulseSeconds).onComplete([pulsing] {
      if (pulsing) engine::anim::scale(pulsing->transform(), 1.0f, kVanPulseSeconds);
    });
  }
  const float target = float(SHConfigManager::Instance().GetTargetScore());
  // The score is the new total and the bar starts one point below it: with a target of 5, a score
  // of 3 moves the bar from 0.39 to 0.59. The offset of 0.01 leaves the bar at 0.99 when the
  // target is reached.
  const float from = float(score - 1) / target - 0.01f, to = float(score) / target - 0.01f;
  // Each side's routine has its own name, so a new score stops that side's unfinished rise without
  // touching the other bar.
  const char* name = player ? "PlayerScoreBar" : "OpponentScoreBar";
  stopRoutine(name);
  startRoutine(ShowScoreBarProgressAnim(player ? mPlayerScoreIndicator : mOpponentScoreIndicator, to, from), name);
}

engine::Routine SHUIManager::ShowScoreBarProgressAnim(Handle<engine::ui::Sprite> bar, float requiredFillAmount,
                                                      float previousFillAmount) {
  float current = previousFillAmount;
  // A bar kept full can rise no more: a target of 0 asks for more than a whole bar.
  while (bar && current < requiredFillAmount && current < 1) {
    // Each step adds one frame's time and the minimum stops it at the goal: at 0.016 s a frame, a
    // rise of 0.2 takes 13 steps, the last one shortened. The bar is tested again after each wait
    // because it may have gone meanwhile.
    bar->setFillAmount(std::min(requiredFillAmount, current + engine::Time::deltaTime()));
    current = bar->fillAmount();
    co_await engine::waitSeconds(kFillStep);
  }
  co_await engine::nextFrame();
}

// The state changes before the pop rather than after it, so the game is already over while the
// indicator grows. Without an indicator the result follows at once, so the match still ends.
void SHUIManager::ShowDeliveryIconPopUpAnim() {
  SHGameManager& game = SHGameManager::Instance();
  game.SetGameState(common::JVGameState::eGameOver);
  const Handle<GameObject>& indicator = game.GetWinner() == JVParticipantType::ePlayer ? mPlayerDeliveryIndicator : mOppoDeliveryIndicator;
  if (!indicator) return ShowWinLoseUI();
  indicator->transform().setLocalScale({0, 0, 0});
  Handle<SHUIManager> self(this);
  engine::anim::scale(indicator->transform(), 1.0f, kIndicatorPop).onComplete([self] {
    if (self) self->ShowWinLoseUI();
  });
}

void SHUIManager::ShowWinLoseUI() {
  SHGameManager& game = SHGameManager::Instance();
  // One result per match: the time-up during the indicator's pop, or the pop after it, is late.
  if (reported_) return;
  reported_ = true;
  if (mGeneratorPanel) mGeneratorPanel->setActive(false);
  // Needed for the timer's path, which does not pass through ShowDeliveryIconPopUpAnim.
  game.SetGameState(common::JVGameState::eGameOver);
  const JVParticipantType winner = game.GetWinner();
  // The first flag marks a win for the player and the second a match without a winner; both are
  // false when the opponent wins.
  common::HandOnTheEnd(winner == JVParticipantType::ePlayer, winner == JVParticipantType::eNone, FillAndGetAnalyticsData());
}

void SHUIManager::UpdateParticpantAvatars() { common::ShowParticipantAvatars(mPlayerAvatar, mOpponentAvatar); }

common::GameAnalyticsData SHUIManager::FillAndGetAnalyticsData() const {
  const SHGameManager& game = SHGameManager::Instance();
  common::GameAnalyticsData data = vintor::JsonObject::make();
  using Key = SHAnalyticsEventKeys;
  for (auto [name, key] : {std::pair{"self_pizza_completed", Key::ePizzaCompletionForPlayer},
                           std::pair{"opp_pizza_completed", Key::ePizzaCompletionForOpponent},
                           std::pair{"self_slices_in_plate", Key::ePizzaSliceDraggedForPlayer},
                           std::pair{"opp_slices_in_plate", Key::ePizzaSliceDraggedForOpponent},
                           std::pair{"self_worms_in_plate", Key::eWormInPlayerPlate},
                           std::pair{"opp_worms_in_plate", Key::eWormInOpponentPlate}})
    data->set(name, game.GetAnalyticsDataFor(key));
  return data;
}

}  // namespace jollivo::slicehaul
