#pragma once
// The screen of a Pennyvault match: both players' avatars, the item and price of the current
// objective on each side, the red glow of a tray above the price, the objective panels'
// appear, win and lose animations, the stars, the coin-drop effect and the first objective's
// hint. It also ends the match and resets it for a replay.
//
// Guarantees:
// - An objective opens on both panels with the item's picture; its price shows, and the coins
//   are dealt, when the player's panel's appear animation ends. Opening an objective past the
//   end of the pattern's items is logged and ends the match by stars, as at time-up.
// - A win hides the prices and the pile and plays the win and lose animations; when the
//   winner's panel has played its win, that side's new star flies in from the centre point
//   (0.5 s, scale 6 to 1), the target is checked and, unless it was reached, both trays are
//   cleared and the next objective opens. A side at the target ends the match 1 s later.
// - The match ends once per round: the hub's stop of the session timer, then its end of the
//   game, won when the player has more stars, a tie when they are equal.
// - The hint plays only before the match's first win, 3 s after the objective opened: a 2-s
//   loop (ghost coin 2 from 0.5 s to 1.5 s, ghost coin 1 from 1 s to 2 s, into the player's
//   tray). A one-coin or two-coin already in the player's tray stops that coin's part and logs
//   tutorial step 2; otherwise step 1. The first win stops it whole.
// - A replay kills every tween, cancels this component's pending calls, hides the prices and
//   stars, starts the rules afresh, takes the coins away and puts the panels back to idle.
// Main thread only.
#include <array>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/mini/pennyvault/CPEventManager.h"
#include "games/mini/pennyvault/CPGameManager.h"

namespace jollivo::pennyvault {

class CPGamePlayController;

class CPUIManager : public engine::Behaviour {
 public:
  static constexpr float kHintDelay = 3, kHintLoop = 2, kHintTextGrow = 1;
  static constexpr float kCoin2MoveFrom = 0.5f, kCoin1MoveFrom = 1, kCoinMove = 1;
  static constexpr float kStarFlight = 0.5f, kStarStartScale = 6;
  static constexpr float kEndAfterTarget = 1;
  static constexpr const char* kHintSequenceId = "coin_move_hint";
  static constexpr const char* kCoin1MoveId = "coin_1_move_anim";
  static constexpr const char* kCoin2MoveId = "coin_2_move_anim";
  static constexpr const char* kAppearTrigger = "AppearAnimTrigger";
  static constexpr const char* kWinTrigger = "WinAnimTrigger";
  static constexpr const char* kLostTrigger = "LostAnimTrigger";
  static constexpr const char* kIdleTrigger = "IdleAnimTrigger";

  // --- set by the scene ---
  engine::Handle<CPGamePlayController> mCPGamePlayController;
  engine::Handle<engine::GameObject> mCoinPile;
  engine::Handle<engine::ui::Label> mPlayerObjectiveCost, mOpponentObjectiveCost;
  engine::Handle<engine::GameObject> mPlayerRedMask, mOpponentRedMask;
  engine::Handle<engine::ui::TextureWidget> mPlayerAvatar, mOpponentAvatar;
  std::array<engine::Handle<engine::anim::Animator>, 2> mMiniObjectiveAnimators;  // the player's, the opponent's
  engine::Handle<engine::ui::Sprite> mPlayerItemImage, mOpponentItemImage;
  engine::Handle<engine::GameObject> mStarCenterPoint, mPlayerCostHintGlow;
  engine::Handle<engine::GameObject> mCoin1RefPos, mCoin2RefPos, mCoin1MoveAnimEndPos, mCoin2MoveAnimEndPos;
  engine::Handle<engine::GameObject> mHintTextIndicator;
  std::vector<engine::Handle<engine::GameObject>> mPlayerScoreHolder, mOppoScoreHolder;  // slot k: the (k + 1)-th star
  engine::Handle<engine::anim::ParticleSystem> mCoinPlaceParticleEffect;
  std::vector<std::string> mMiniObjectiveSprites;  // by item id

  // --- set at run time ---
  CPParticipantType mWonParticipant = CPParticipantType::eNone;

  void SetUpInitialValues();
  void FillObjectiveDetailsInUI();
  void ShowCostAndEnableDarg();
  void ShowRedGlowAroundCoinTray(CPParticipantType participant, bool show);
  void ShowMiniObjectiveWinUI(CPParticipantType winner);
  void ShowNextMiniObjective();
  void ShowStarScaleAnim(const engine::Handle<engine::GameObject>& star);
  void ShowWinLooseAnimOnReachOfTargetScore();
  void ShowWinLooseAnim();
  void ShowCoinPlaceParticleEffect(CPParticipantType participant, engine::Vector3 position);
  void ShowCoinHintAnim();
  void StopHintAnim(bool whole, bool coin1, bool coin2);
  void ResetMiniObjectiveAnimationStates();
  void OnReplayGameButtonClick();
  common::GameAnalyticsData FillAndGetAnalyticsData() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void LogStep(int step, const char* name);

  bool ended_ = false;  // this round's end has been handed on
  CPSubscription<> fill_, lost_target_, win_anim_, appear_anim_;
  CPSubscription<CPParticipantType, bool> glow_;
  CPSubscription<CPParticipantType> won_;
  CPSubscription<bool, bool, bool> hint_;
  CPSubscription<CPParticipantType, engine::Vector3> particles_;
  common::HubSubscription<> timeUp_, replay_;
};

// On the objective panels: their clips' end events, passed on as the channel's events.
class CPMiniObjectiveAnimatorListener : public engine::Behaviour {
 public:
  static constexpr const char* kWinEnd = "OnCompleteOfWinAnim";
  static constexpr const char* kAppearEnd = "OnCompleteOfMiniObjectiveAppearAnim";

  void OnCompleteOfWinAnim() { CPEventManager::Instance().TriggerOnCompleteOfMiniObjectiveWinAnim(); }
  void OnCompleteOfMiniObjectiveAppearAnim() { CPEventManager::Instance().TriggerOnCompleteOfMiniObjectiveAppearAnim(); }

 protected:
  void Awake() override {
    registerOperation(kWinEnd, &CPMiniObjectiveAnimatorListener::OnCompleteOfWinAnim);
    registerOperation(kAppearEnd, &CPMiniObjectiveAnimatorListener::OnCompleteOfMiniObjectiveAppearAnim);
  }
};

}  // namespace jollivo::pennyvault
