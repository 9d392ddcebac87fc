/*
 * Turns taps into grants and shows what surrounds them: rows, hints, the bot's hand, the flying
 * item, the hearts and the end of the match. Taps, the bot's included, are judged in
 * OnWishItemButtonClick. A right tap runs as a chain, a punch of the holder, then the item's
 * flight, then Tobble's step, each started by the end of the one before. Two separate locks hold
 * taps back: the blockers of the rows and the Tobble state in GFGameManager. The rows open again
 * through the button event, raised by the walk and by each newly shown wish.
 */
#include "games/mini/genieflip/GFUIManager.h"

#include "engine/GameObject.h"
#include "engine/anim/Actions.h"
#include "engine/anim/Sequence.h"
#include "engine/math/Quaternion.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/genieflip/GFBotManager.h"
#include "games/mini/genieflip/GFGamePlayManager.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"

namespace jollivo::genieflip {
namespace {

using common::GamesCommonEventHandler;
using engine::GameObject;
using engine::Handle;

void Show(const Handle<GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

template <class C>
void Show(const Handle<C>& component, bool shown) {
  if (component) component->gameObject().setActive(shown);
}

engine::Vector3 At(const GameObject& object) { return object.transform().position(); }

}  // namespace

void GFUIManager::Awake() { instance = Handle<GFUIManager>(this); }

void GFUIManager::OnEnable() {
  target_.Add(&GFEventManager::OnTargetScoreReached, [this] { ShowWinLooseAnim(); });
  buttons_.Add(&GFEventManager::ShowButtonScaleUpAnim, [this] { EnableWishButtons(); });
  hint_.Add(&GFEventManager::ShowHintAnim, [this] { ShowHintAnim(); });
  GamesCommonEventHandler& hub = GamesCommonEventHandler::Instance();
  // Time running out and Tobble reaching an end area share one handler; its game-over check lets
  // only the first of them end the match.
  timeUp_.Add(hub.SessionTimerEndEvent, [this] { ShowWinLooseAnim(); });
  replay_.Add(hub.ReplayButtonClickEvent, [this] { OnReplayGameButtonClick(); });
  avatars_.Add(hub.UpdateParticipantAvatars, [this] { UpdateParticpantAvatars(); });
}

void GFUIManager::OnDisable() {
  target_.Remove();
  buttons_.Remove();
  hint_.Remove();
  timeUp_.Remove();
  replay_.Remove();
  avatars_.Remove();
}

void GFUIManager::OnDestroy() {
  if (instance.get() == this) instance = {};
  // Only the screen's own: a kill of every tween would cut the kept popup layer's too.
  engine::anim::killByTarget(*this);
  engine::anim::killById(kHintBounceId);
}

void GFUIManager::Start() {
  Handle<GFUIManager> self(this);
  for (bool nearRow : {true, false}) {
    const JVParticipantType tapper = nearRow ? JVParticipantType::ePlayer : JVParticipantType::eOpponent;
    for (int i = 0; i < 4; ++i) {
      Handle<engine::ui::Button> button = Buttons(nearRow)[size_t(i)];
      if (!button) continue;
      // The index is used as the GFWishItem, so each row must hold its buttons in that order. The
      // callback checks a handle in case a button outlives the screen.
      button->onClick.add([self, tapper, i, button] {
        if (self) self->OnWishItemButtonClick(tapper, static_cast<GFWishItem>(i), button);
      });
    }
  }
  UpdateParticpantAvatars();
}

void GFUIManager::UpdateParticpantAvatars() { common::ShowParticipantAvatars(mPlayerAvatar, mOpponentAvatar); }

// --- the tap rule ---

void GFUIManager::OnWishItemButtonClick(JVParticipantType participantType, GFWishItem item,
                                        Handle<engine::ui::Button> button) {
  const bool nearRow = participantType == JVParticipantType::ePlayer;
  // An empty button marks the bot's tap, so the button is looked up in the far row and the hand is
  // shown on it. An item past the row's end leaves it empty, and ShowBotTapAnim then does nothing.
  if (!button) {
    const auto index = static_cast<size_t>(item);
    if (index < mOpponentWishItemBtns.size()) button = mOpponentWishItemBtns[index];
    ShowBotTapAnim(button);
  }
  GFGameManager& game = GFGameManager::Instance();
  // The wish is already granted or Tobble is on his way, so this tap can't score. Only a tap on
  // the item last wished for may earn the too-late text.
  if (game.mTobbleState == GFTobbleState::eMoving || game.mTobbleState == GFTobbleState::eWishGranted ||
      game.IsGameOver()) {
    if (game.IsGameOver() || item != mCurrentWishItem) return;
    StartTrackOfButtonInput();
    // A bare 0 shows nothing: the text needs the tracker's first step, which adds kTapTick before
    // it waits.
    if (mButtonTapInterval > 0 && mButtonTapInterval < kLateWindow) ShowTooLateText(participantType);
    return;
  }
  mCurrentWishItem = game.GetCurrentWish();
  Handle<GameObject> holder = HolderOf(button);
  common::JVSoundManager& sounds = common::JVSoundManager::Instance();
  if (item != mCurrentWishItem) {
    UpdateWrongTapCount(participantType);
    sounds.PlayAudioClip(sounds.mWrongClip, true);
    // Only the tapper's row closes and the Tobble state stays as it is, so the other side can
    // still grant the wish.
    BlockRow(nearRow, true);
    ShowWrongWishAnimFor(participantType, holder);
    return;
  }
  UpdateCorrectTapCount(participantType);
  BlockRow(nearRow, true);
  // The other row is only faded, not blocked, so its taps still arrive and can be answered as too
  // late.
  ShowWishButtonFadeOutAnim(!nearRow);
  // The check reads the count before this grant, so a two-player match stops counting at 4.
  // Against the bot it reads the player's grants alone, and the bot's are counted for as long as
  // those are at most 3.
  if (game.OpeningCount() <= 3) {
    game.CountGrant(participantType);
    // Must come before StopHintAnimations, which clears the flag read here.
    if (mIsShowingAnyHint) LogStep(mHintCount);
    StopHintAnimations();
    // The next hint waits for one grant more: after the first grant the routine is started with 2.
    if (mGamePlayManager) mGamePlayManager->StartHintRoutine(game.OpeningCount() + 1);
  }
  sounds.PlayAudioClip(sounds.mCorrectClip, false);
  if (mGamePlayManager) {
    mGamePlayManager->HideWishBubble();
    // Ends the walk until ResetTobblePosition sets the flag again. From now on
    // ShowTobbleMoveAnimation makes the shorter grant move, and its arrival draws a wish.
    mGamePlayManager->mShouldTobbleMoveToAndFro = false;
  }
  // Turns away further taps during the punch and the flight; the state goes on to eMoving when
  // Tobble's step starts.
  game.mTobbleState = GFTobbleState::eWishGranted;
  if (!holder) return;
  Handle<GFUIManager> self(this);
  engine::anim::punchScale(holder->transform(), kGrantPunch, kGrantPunchTime, 1, 1)
      .setTarget(*this)
      .onComplete([self, holder, button, participantType, item] {
        if (!self || !holder) return;
        holder->transform().setLocalScale({1, 1, 1});
        self->PlayWishConsumeAnimation(button, participantType, item);
      });
}

void GFUIManager::ShowWinLooseAnim() {
  GFGameManager& game = GFGameManager::Instance();
  if (game.IsGameOver()) return;
  if (mGamePlayManager) mGamePlayManager->HideWishBubble();
  const JVParticipantType winner = mGamePlayManager ? mGamePlayManager->GetWinner() : JVParticipantType::eNone;
  game.mGameState = GFGameState::eGameOver;
  common::HandOnTheEnd(winner == JVParticipantType::ePlayer, winner == JVParticipantType::eNone,
                       FillAndGetAnalyticsData());
}

void GFUIManager::OnReplayGameButtonClick() {
  // Marks the match as over first, so that callbacks still to come find it ended;
  // ResetTobblePosition then drops the manager holding this state.
  GFGameManager::Instance().mGameState = GFGameState::eGameOver;
  if (mHeartPopParticles) {
    mHeartPopParticles->stop(engine::anim::ParticleSystem::Stop::EmittingAndClear);
    Show(mHeartPopParticles, false);
  }
  GFScoreAndWishManager::DestroyInstance();
  StopHintAnimations();
  mHintCount = 0;
  // Nothing of the last match plays on into the next: the screen's and the bubble's tweens
  // (all owned by the managers' object) and the bot's pending call.
  engine::anim::killByTarget(*this);
  // The killed tweens would have hidden these at their end, so it is done by hand here.
  Show(mBotHandAnim, false);
  Show(mTooLateText, false);
  Show(mWishAnimImageHolder, false);
  if (mGamePlayManager) {
    if (mGamePlayManager->mBotManager) mGamePlayManager->mBotManager->cancelInvoke();
    mGamePlayManager->ResetTobblePosition();
  }
}

common::GameAnalyticsData GFUIManager::FillAndGetAnalyticsData() {
  return common::TakeTapCounts(mTotalPlayerCorrectTap, mTotalPlayerWrongTap, mTotalOpponentCorrectTap,
                               mTotalOpponentWrongTap);
}

void GFUIManager::UpdateCorrectTapCount(JVParticipantType participant) {
  if (participant == JVParticipantType::ePlayer) ++mTotalPlayerCorrectTap;
  if (participant == JVParticipantType::eOpponent) ++mTotalOpponentCorrectTap;
}

void GFUIManager::UpdateWrongTapCount(JVParticipantType participant) {
  if (participant == JVParticipantType::ePlayer) ++mTotalPlayerWrongTap;
  if (participant == JVParticipantType::eOpponent) ++mTotalOpponentWrongTap;
}

// The step is the number of hints raised so far in the match, so a grant after the second one is
// sent as "02_highlight_item".
void GFUIManager::LogStep(int32_t step) {
  quenbrook::GameAnalyticsEventTracker::Instance().LogFTUE(quenbrook::GameLoader::GameName(), step,
                                                           "0" + std::to_string(step) + "_highlight_item",
                                                           kFtueVersion, nullptr);
}

// --- rows ---

void GFUIManager::BlockRow(bool nearRow, bool blocked) {
  // A row is blocked while its blocker's collider is enabled. A row without a blocker can't be
  // closed, and RowBlocked answers false for it.
  const Handle<engine::BoxCollider>& blocker = nearRow ? mPlayerTapDisabler : mOpponentTapDisabler;
  if (blocker) blocker->setEnabled(blocked);
}

bool GFUIManager::RowBlocked(bool nearRow) const {
  const Handle<engine::BoxCollider>& blocker = nearRow ? mPlayerTapDisabler : mOpponentTapDisabler;
  return blocker && blocker->enabled();
}

void GFUIManager::EnableWishButtons() {
  BlockRow(true, false);
  BlockRow(false, false);
  ShowWishButtonFadeInAnim(true);
  ShowWishButtonFadeInAnim(false);
  // Has to be last: each fade-in opens both rows, and against the bot the far row must stay closed
  // to touch.
  if (GFGameManager::Instance().IsBotMode()) BlockRow(false, true);
}

void GFUIManager::FadeRow(bool nearRow, float alpha) {
  for (const Handle<engine::ui::Button>& button : Buttons(nearRow)) {
    if (!button) continue;
    if (Handle<engine::ui::Sprite> image = button->gameObject().getComponent<engine::ui::Sprite>())
      engine::anim::fade(*image, alpha, kFade).setTarget(*this);
  }
}

void GFUIManager::SetGlowImages(bool enabled) {
  for (const auto* glow : {&mHintGlowSpinAnimPlayer, &mHintGlowSpinAnimOpponent})
    if (*glow)
      if (Handle<engine::ui::Sprite> image = (*glow)->gameObject().getComponent<engine::ui::Sprite>())
        image->setEnabled(enabled);
}

void GFUIManager::ShowWishButtonFadeInAnim(bool nearRow) {
  SetGlowImages(true);
  FadeRow(nearRow, 1);
  BlockRow(true, false);
  BlockRow(false, false);
}

void GFUIManager::ShowWishButtonFadeOutAnim(bool nearRow) {
  FadeRow(nearRow, kFadedAlpha);
  startRoutine(EnableWishButtonsDuringTutorial(), "EnableWishButtonsDuringTutorial");
}

engine::Routine GFUIManager::EnableWishButtonsDuringTutorial() {
  co_await engine::waitSeconds(kTutorialComeBack);
  // Past the opening the rows wait for the next button event instead. Against the bot only the
  // player's grants count here.
  if (GFGameManager::Instance().OpeningCount() <= 2) EnableWishButtons();
}

void GFUIManager::ShowWrongWishAnimFor(JVParticipantType participant, Handle<GameObject> holder) {
  if (!holder) return;
  const bool nearRow = participant == JVParticipantType::ePlayer;
  Handle<GFUIManager> self(this);
  engine::anim::shakePosition(holder->transform(), kShakeStrength, kShake, kShakeVibrato, 0, false)
      .setTarget(*this)
      .setLoops(kShakeLoops, engine::anim::LoopType::Restart)
      .setEase(engine::ease::Curve::Linear)
      .onComplete([self, nearRow] {
        if (!self) return;
        const Handle<engine::anim::Animator>& glow = nearRow ? self->mHintGlowSpinAnimPlayer : self->mHintGlowSpinAnimOpponent;
        if (glow)
          if (Handle<engine::ui::Sprite> image = glow->gameObject().getComponent<engine::ui::Sprite>())
            image->setEnabled(false);
        self->ShowWishButtonFadeOutAnim(nearRow);
      });
}

// The holder is the button's parent. Grant punches and wrong-tap shakes act on it and leave the
// button's own scale to the hint bounce.
Handle<GameObject> GFUIManager::HolderOf(const Handle<engine::ui::Button>& button) const {
  if (!button) return {};
  engine::Transform* parent = button->transform().parent();
  return parent ? Handle<GameObject>(&parent->gameObject()) : Handle<GameObject>();
}

// --- hints ---

void GFUIManager::ShowGlow(const Handle<engine::anim::Animator>& glow, const Handle<GameObject>& holder) {
  if (!glow || !holder) return;
  glow->transform().setPosition(At(*holder));
  glow->gameObject().setActive(true);
  glow->play(kHintGlowState);
}

void GFUIManager::ShowHintAnim() {
  mIsShowingAnyHint = true;
  // Counted before the wish is checked, so a hint with no wish to show still raises the step
  // number.
  ++mHintCount;
  const auto wish = static_cast<size_t>(GFGameManager::Instance().GetCurrentWish());
  if (wish >= 4) return;
  const bool bothRows = !GFGameManager::Instance().IsBotMode();
  ShowGlow(mHintGlowSpinAnimPlayer, mPlayerButtonHolders[wish]);
  if (bothRows) ShowGlow(mHintGlowSpinAnimOpponent, mOpponentButtonHolders[wish]);
  // Killing the running bounce puts its buttons back to kButtonRest, so the new punch doesn't
  // build on a half-scaled button.
  engine::anim::killById(kHintBounceId);
  Handle<engine::ui::Button> nearButton = mPlayerWishItemBtns[wish], farButton = mOpponentWishItemBtns[wish];
  engine::anim::Sequence bounce = engine::anim::sequence();
  if (nearButton) bounce.append(engine::anim::punchScale(nearButton->transform(), kHintPunch, kHintPunchTime, 1, 1));
  if (bothRows && farButton)
    bounce.join(engine::anim::punchScale(farButton->transform(), kHintPunch, kHintPunchTime, 1, 1));
  // Loops without end, so it has to be killed: by the next hint, by StopHintAnimations or along
  // with the screen's other tweens.
  bounce.setId(kHintBounceId).setTarget(*this).setLoops(-1).onKill([nearButton, farButton] {
    for (const auto* button : {&nearButton, &farButton})
      if (*button) (*button)->transform().setLocalScale(kButtonRest);
  });
}

void GFUIManager::StopHintAnimations() {
  mIsShowingAnyHint = false;
  Show(mHintGlowSpinAnimPlayer, false);
  Show(mHintGlowSpinAnimOpponent, false);
  engine::anim::killById(kHintBounceId);
}

// --- the bot's hand, the too-late text, the flight and the hearts ---

void GFUIManager::ShowBotTapAnim(const Handle<engine::ui::Button>& button) {
  if (!mBotHandAnim || !button) return;
  engine::Transform& hand = mBotHandAnim->transform();
  engine::Transform* space = hand.parent();
  // The hand is placed in its parent's space, so the button's world position has to be converted
  // first.
  const engine::Vector3 at = space ? space->inverseTransformPoint(At(button->gameObject())) : At(button->gameObject());
  hand.setLocalPosition({at.x - kHandLeft, at.y + kHandFrom, at.z});
  Handle<engine::ui::Sprite> image = mBotHandAnim;
  Handle<GFUIManager> self(this);
  engine::anim::moveLocalY(hand, at.y + kHandTo, kHandMove)
      .setTarget(*this)
      .onStart([image] { Show(image, true); })
      .onComplete([self, image] {
        if (!self || !image) return;
        engine::anim::fade(*image, 0, kHandFade).setTarget(*self).onComplete([image] {
          if (!image) return;
          Show(image, false);
          // The fade left the alpha at 0; without this the hand would be invisible at the next
          // tap.
          image->setColor(engine::Color::white());
        });
      });
}

void GFUIManager::StartTrackOfButtonInput() {
  // The tracking loop never ends by itself; without the stop a second one would add its ticks too
  // and the interval would grow twice as fast.
  stopRoutine(tapTracker_);
  mButtonTapInterval = 0;
  tapTracker_ = startRoutine(StartTrackingButtonTapInterval(), "StartTrackingButtonTapInterval");
}

engine::Routine GFUIManager::StartTrackingButtonTapInterval() {
  for (;;) {
    mButtonTapInterval += kTapTick;
    co_await engine::waitSeconds(kTapTick);
  }
}

void GFUIManager::ShowTooLateText(JVParticipantType participant) {
  if (!mTooLateText) return;
  const bool nearRow = participant == JVParticipantType::ePlayer;
  const Handle<engine::ui::TextureWidget>& avatar = nearRow ? mPlayerAvatar : mOpponentAvatar;
  engine::Transform& text = mTooLateText->transform();
  // Comes before the tween, which works out its target from the local height set here. The near
  // text then moves up, while the far one moves down and is turned by 180 degrees.
  if (avatar) text.setPosition(At(avatar->gameObject()));
  Handle<engine::ui::Label> label = mTooLateText;
  engine::anim::moveLocalY(text, text.localPosition().y + (nearRow ? kTooLateRise : -kTooLateRise), kTooLateMove)
      .setTarget(*this)
      .onStart([label, nearRow] {
        if (!label) return;
        label->transform().setLocalRotation(engine::Quaternion::euler({0, 0, nearRow ? 0.0f : 180.0f}));
        Show(label, true);
      })
      .onComplete([label] { Show(label, false); });
}

void GFUIManager::PlayWishConsumeAnimation(Handle<engine::ui::Button> button, JVParticipantType participant,
                                           GFWishItem item) {
  if (!mWishAnimImageHolder || !mGamePlayManager) return;
  engine::Transform& holder = mWishAnimImageHolder->transform();
  if (button) holder.setPosition(At(button->gameObject()));
  // The canvas position counts from the bottom left, the holder's from the middle, hence half the
  // size off: on a 1080 by 1920 canvas (540, 1200) becomes (0, 240).
  const engine::Vector2 tobble = mGamePlayManager->GetTobblePosOnCanvas() - mCanvasRectSize * 0.5f;
  Handle<GFUIManager> self(this);
  engine::anim::moveLocal(holder, {tobble.x, tobble.y, holder.localPosition().z}, kFlight)
      .setTarget(*this)
      .onStart([self, item] {
        if (!self) return;
        if (self->mWishAnimImage && self->mGamePlayManager)
          self->mWishAnimImage->setSpriteName(self->mGamePlayManager->GetImageForWishItem(item));
        Show(self->mWishAnimImageHolder, true);
      })
      .onComplete([self, participant] {
        if (!self || !self->mWishAnimImageHolder) return;
        Show(self->mWishAnimImageHolder, false);
        // Shuts both rows for Tobble's step; the event from ShowDrawnWish opens them with the next
        // wish.
        self->BlockRow(true, true);
        self->BlockRow(false, true);
        self->PlayHeartPopAnim(At(*self->mWishAnimImageHolder));
        if (self->mGamePlayManager) self->mGamePlayManager->ShowTobbleMoveAnimation(participant);
      });
}

void GFUIManager::PlayHeartPopAnim(engine::Vector3 at) {
  if (!mHeartPopParticles) return;
  // Hidden while it is moved, so an earlier burst isn't seen jumping to the new place.
  Show(mHeartPopParticles, false);
  mHeartPopParticles->transform().setPosition(at);
  Show(mHeartPopParticles, true);
  mHeartPopParticles->play();
}

}  // namespace jollivo::genieflip
