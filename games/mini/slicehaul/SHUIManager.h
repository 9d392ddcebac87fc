#pragma once
// Slicehaul's score screen: each side's score bar with its delivery van, the delivery
// indicator that pops up for the side reaching the target, the two avatars, and the report of
// the result to the shell.
//
// Guarantees:
// - A score of s with target t fills its bar from (s - 1) / t - 0.01 to s / t - 0.01, a full
//   bar stopping at 0.99; a new fill of a bar stops the running fill of the same bar.
// - The result is reported once per match, on the target (after the indicator's 0.5-s pop) or
//   at time-up, whichever comes first: the generator panel hides, the game is over, the
//   session timer stops and the end of the game goes to the hub with the six counters.
// Main thread only; a scene component.
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace jollivo::slicehaul {

class SHUIManager : public engine::Behaviour {
 public:
  static constexpr float kVanPulse = 1.6f, kVanPulseSeconds = 0.5f, kIndicatorPop = 0.5f, kFillStep = 0.05f;

  // --- set by the scene ---
  engine::Handle<engine::ui::Sprite> mPlayerScoreIndicator, mOpponentScoreIndicator;
  engine::Handle<engine::GameObject> mPlayerDeliveryVan, mOppoDeliveryVan;
  engine::Handle<engine::GameObject> mPlayerDeliveryIndicator, mOppoDeliveryIndicator;
  engine::Handle<engine::ui::TextureWidget> mPlayerAvatar, mOpponentAvatar;
  engine::Handle<engine::GameObject> mGeneratorPanel;

  void ResetUIElements();
  void UpdateScoreInUI(common::JVParticipantType participant, int32_t score);
  void ShowDeliveryIconPopUpAnim();
  void ShowWinLoseUI();
  void UpdateParticpantAvatars();
  common::GameAnalyticsData FillAndGetAnalyticsData() const;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine ShowScoreBarProgressAnim(engine::Handle<engine::ui::Sprite> bar, float requiredFillAmount,
                                           float previousFillAmount);

  bool reported_ = false;  // this match's result is with the shell; cleared by the reset
  common::HubSubscription<common::JVParticipantType, int32_t> score_;
  common::HubSubscription<> delivered_, timeUp_, avatars_, replay_;
};

}  // namespace jollivo::slicehaul
