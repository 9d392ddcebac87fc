#pragma once
// Genieflip's screen: the two rows of four wish buttons (near for the player, far for the
// opponent or the bot), the blockers that stop a row from taking taps, the fades, shakes and
// punches that answer taps, the hint glows and bounce, the bot's hand, the too-late text, the
// flight of a granted item to Tobble, the hearts, the avatars, the tap counts reported at the
// end, and the clean-up on replay. It holds the tap rule (OnWishItemButtonClick) and ends the
// match.
//
// Guarantees:
// - A tap while Tobble moves or has just been granted a wish, or after the end, changes
//   nothing: the item just granted shows the too-late text at the tapper's avatar, any other
//   is ignored. A wrong tap counts, sounds, blocks and shakes; the wish stays. A grant blocks
//   the tapper's row, fades the other, and sends the item flying to Tobble, who then moves.
// - Every new wish and every walk step frees both rows again, the far row staying blocked
//   against the bot; during the opening (at most two grants) a faded row also comes back
//   1.5 s after its fade.
// - The hint bounce is one looping sequence ("hintBounceAnim"); killing it leaves its buttons
//   at their rest scale (1, -1, 1).
// - The match ends once (an end area or the session's end): the hub's stop of the timer, then
//   its end of the game with the four tap counts, zeros included.
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/mini/common/GameCourse.h"
#include "games/mini/genieflip/GFGameManager.h"

namespace jollivo::genieflip {

class GFGamePlayManager;

class GFUIManager : public engine::Behaviour {
 public:
  static constexpr float kFade = 0.2f, kFadedAlpha = 0.2f, kTutorialComeBack = 1.5f;
  static constexpr engine::Vector3 kShakeStrength{40, 0, 0};
  static constexpr float kShake = 0.1f;
  static constexpr int kShakeVibrato = 3, kShakeLoops = 3;
  static constexpr engine::Vector3 kGrantPunch{0.8f, 0.8f, 0.8f};
  static constexpr float kGrantPunchTime = 0.2f;
  static constexpr engine::Vector3 kHintPunch{0.4f, -0.4f, 0.4f};
  static constexpr float kHintPunchTime = 2;
  static constexpr engine::Vector3 kButtonRest{1, -1, 1};
  static constexpr const char* kHintBounceId = "hintBounceAnim";
  static constexpr const char* kHintGlowState = "hintGlowSpinAnim";
  static constexpr float kHandFrom = 60, kHandTo = 20, kHandLeft = 5, kHandMove = 0.2f, kHandFade = 0.3f;
  static constexpr float kTooLateRise = 120, kTooLateMove = 0.8f;
  static constexpr float kFlight = 0.3f;
  static constexpr float kTapTick = 0.1f, kLateWindow = 2;
  static constexpr float kFtueVersion = 1;

  using Row = std::array<engine::Handle<engine::ui::Button>, 4>;
  using Holders = std::array<engine::Handle<engine::GameObject>, 4>;

  static inline engine::Handle<GFUIManager> instance;

  // --- set by the scene ---
  engine::Handle<GFGamePlayManager> mGamePlayManager;
  engine::Handle<engine::BoxCollider> mPlayerTapDisabler, mOpponentTapDisabler;  // catch taps while enabled
  Row mPlayerWishItemBtns, mOpponentWishItemBtns;  // in GFWishItem order
  Holders mPlayerButtonHolders, mOpponentButtonHolders;
  engine::Vector2 mCanvasRectSize;  // the screen canvas, in its units
  engine::Handle<engine::GameObject> mWishAnimImageHolder;
  engine::Handle<engine::ui::Sprite> mWishAnimImage;
  engine::Handle<engine::anim::Animator> mHintGlowSpinAnimPlayer, mHintGlowSpinAnimOpponent;  // each with a sprite
  engine::Handle<engine::anim::ParticleSystem> mHeartPopParticles;
  engine::Handle<engine::ui::TextureWidget> mPlayerAvatar, mOpponentAvatar;
  engine::Handle<engine::ui::Label> mTooLateText;
  engine::Handle<engine::ui::Sprite> mBotHandAnim;

  // --- the match ---
  int32_t mTotalPlayerCorrectTap = 0, mTotalOpponentCorrectTap = 0;
  int32_t mTotalPlayerWrongTap = 0, mTotalOpponentWrongTap = 0;
  float mButtonTapInterval = 0;
  GFWishItem mCurrentWishItem = GFWishItem::eNone;
  bool mIsShowingAnyHint = false;
  int32_t mHintCount = 0;

  // The tap rule: the near row taps as ePlayer, the far row and the bot (no button) as eOpponent.
  void OnWishItemButtonClick(JVParticipantType participantType, GFWishItem item,
                             engine::Handle<engine::ui::Button> button);
  void ShowWinLooseAnim();
  void OnReplayGameButtonClick();
  void UpdateParticpantAvatars();
  common::GameAnalyticsData FillAndGetAnalyticsData();
  void UpdateCorrectTapCount(JVParticipantType participant);
  void UpdateWrongTapCount(JVParticipantType participant);

  void EnableWishButtons();
  void ShowWishButtonFadeInAnim(bool nearRow);
  void ShowWishButtonFadeOutAnim(bool nearRow);
  void ShowHintAnim();
  void StopHintAnimations();
  void BlockRow(bool nearRow, bool blocked);
  bool RowBlocked(bool nearRow) const;
  const Row& Buttons(bool nearRow) const { return nearRow ? mPlayerWishItemBtns : mOpponentWishItemBtns; }
  const Holders& HoldersOf(bool nearRow) const { return nearRow ? mPlayerButtonHolders : mOpponentButtonHolders; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowWrongWishAnimFor(JVParticipantType participant, engine::Handle<engine::GameObject> holder);
  void ShowBotTapAnim(const engine::Handle<engine::ui::Button>& button);
  void StartTrackOfButtonInput();
  engine::Routine StartTrackingButtonTapInterval();
  engine::Routine EnableWishButtonsDuringTutorial();
  void ShowTooLateText(JVParticipantType participant);
  void PlayWishConsumeAnimation(engine::Handle<engine::ui::Button> button, JVParticipantType participant,
                                GFWishItem item);
  void PlayHeartPopAnim(engine::Vector3 at);
  void FadeRow(bool nearRow, float alpha);
  void ShowGlow(const engine::Handle<engine::anim::Animator>& glow, const engine::Handle<engine::GameObject>& holder);
  void SetGlowImages(bool enabled);
  void LogStep(int32_t step);
  engine::Handle<engine::GameObject> HolderOf(const engine::Handle<engine::ui::Button>& button) const;

  // The game's own events: the manager is dropped with the scene.
  common::ChannelSubscription<GFEventManager> target_, buttons_, hint_;
  common::HubSubscription<> timeUp_, replay_, avatars_;
  engine::RoutineHandle tapTracker_;
};

}  // namespace jollivo::genieflip
