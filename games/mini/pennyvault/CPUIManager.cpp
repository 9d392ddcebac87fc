/*
 * Turns match events into what both players see, with handlers attached while the component is
 * enabled. An objective runs in a ring: filling the panels starts the appear animation, its end
 * shows the price and fills the pile, a win plays the result animations, and their end flies in a
 * star, checks the target and has the controller set up the next objective. ShowWinLooseAnim
 * leaves the ring, reached from a missing item, the target score or the session timer. The ended_
 * flag lets only the first of these through until a replay clears it.
 */
#include "games/mini/pennyvault/CPUIManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Actions.h"
#include "engine/anim/Sequence.h"
#include "engine/math/Quaternion.h"
#include "games/mini/common/GameCourse.h"
#include "games/mini/common/JVSoundManager.h"
#include "games/mini/pennyvault/CPGameConstants.h"
#include "games/mini/pennyvault/CPGamePlayController.h"
#include "games/mini/pennyvault/CPScoreAndMiniObjectiveHandler.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/game/GameLoader.h"
#include "framework/QBDebug.h"

namespace jollivo::pennyvault {
namespace {

using P = CPParticipantType;

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

void ShowPrice(const engine::Handle<engine::ui::Label>& label, const std::string& text, bool shown) {
  if (!label) return;
  label->setText(text);
  label->gameObject().setActive(shown);
}

// Fetched anew at each use, because a replay destroys the instance; a reference kept in a field
// would dangle after it.
CPScoreAndMiniObjectiveHandler& Rules() { return CPScoreAndMiniObjectiveHandler::Instance(); }

}  // namespace

void CPUIManager::Awake() {
  // invoke and cancelInvoke find these methods by string, so a renamed method needs the same text
  // here and at those calls.
  registerOperation("ShowCoinHintAnim", &CPUIManager::ShowCoinHintAnim);
  registerOperation("ShowWinLooseAnim", &CPUIManager::ShowWinLooseAnim);
}

void CPUIManager::OnEnable() {
  using E = CPEventManager;
  // These handlers capture this, so each Add needs its Remove in OnDisable, or an event could
  // still drive a disabled screen.
  fill_.Add(&E::OnFillMiniObjectiveDetails, [this] { FillObjectiveDetailsInUI(); });
  glow_.Add(&E::OnMoreCoinPlacedThanRequired, [this](P side, bool show) { ShowRedGlowAroundCoinTray(side, show); });
  won_.Add(&E::OnParticipantWinMiniObjective, [this](P side) { ShowMiniObjectiveWinUI(side); });
  lost_target_.Add(&E::OnTargetScoreReached, [this] { ShowWinLooseAnimOnReachOfTargetScore(); });
  hint_.Add(&E::OnStopHintAnim, [this](bool whole, bool c1, bool c2) { StopHintAnim(whole, c1, c2); });
  win_anim_.Add(&E::OnCompleteOfMiniObjectiveWinAnim, [this] { ShowNextMiniObjective(); });
  particles_.Add(&E::OnCoinPlaceParticlesEffectEvent,
                 [this](P side, engine::Vector3 at) { ShowCoinPlaceParticleEffect(side, at); });
  appear_anim_.Add(&E::OnCompleteOfMiniObjectiveAppearAnim, [this] { ShowCostAndEnableDarg(); });
  common::GamesCommonEventHandler& hub = common::GamesCommonEventHandler::Instance();
  // Time-up ends the match at once, while a reached target goes through a delayed call. If time
  // runs out during that delay, the direct call cancels the waiting one.
  timeUp_.Add(hub.SessionTimerEndEvent, [this] { ShowWinLooseAnim(); });
  replay_.Add(hub.ReplayButtonClickEvent, [this] { OnReplayGameButtonClick(); });
}

void CPUIManager::OnDisable() {
  fill_.Remove();
  glow_.Remove();
  won_.Remove();
  lost_target_.Remove();
  hint_.Remove();
  win_anim_.Remove();
  particles_.Remove();
  appear_anim_.Remove();
  timeUp_.Remove();
  replay_.Remove();
}

void CPUIManager::Start() {
  SetUpInitialValues();
  common::ShowParticipantAvatars(mPlayerAvatar, mOpponentAvatar);
}

void CPUIManager::SetUpInitialValues() {
  ShowPrice(mPlayerObjectiveCost, "", false);
  ShowPrice(mOpponentObjectiveCost, "", false);
  for (const auto* slots : {&mPlayerScoreHolder, &mOppoScoreHolder})
    for (const auto& star : *slots) Show(star, false);
}

void CPUIManager::FillObjectiveDetailsInUI() {
  Show(mPlayerRedMask, false);
  Show(mOpponentRedMask, false);
  // A null item must return before the state is set to eGamePlaying below, which would overwrite
  // the eGameOver just set by ShowWinLooseAnim.
  const CPItemDetail* item = CPGameManager::Instance().GetCurrentMiniObjectiveDetail();
  if (!item) {
    vintor::QBDebug::LogError("Pennyvault: objective " + std::to_string(Rules().GetMiniObjectiveIdIndex() + 1) +
                     " has no item in the match's pattern; the match ends by stars");
    ShowWinLooseAnim();
    return;
  }
  // The id indexes the sprite list directly. With eight sprites, ids 0 to 7 pass; id 8 is logged,
  // the images keep their former picture and the objective still opens.
  if (item->ItemId >= 0 && item->ItemId < int(mMiniObjectiveSprites.size())) {
    for (const auto* image : {&mPlayerItemImage, &mOpponentItemImage})
      if (*image) (*image)->setSpriteName(mMiniObjectiveSprites[static_cast<size_t>(item->ItemId)]);
  } else {
    vintor::QBDebug::LogError("Pennyvault: no picture for item " + std::to_string(item->ItemId));
  }
  for (const auto& panel : mMiniObjectiveAnimators)
    if (panel) panel->setTrigger(kAppearTrigger);
  CPGameManager::Instance().SetGameState(CPGameState::eGamePlaying);
  // ShowCoinHintAnim tests the same flag again when the call lands, since an objective can be won
  // during the delay.
  if (!Rules().GetDidWinAtleastOneObjective()) invoke("ShowCoinHintAnim", kHintDelay);
}

void CPUIManager::ShowCostAndEnableDarg() {
  const std::string price = std::to_string(CPGameManager::Instance().GetCostForCurrentMiniObjective());
  ShowPrice(mPlayerObjectiveCost, price, true);
  ShowPrice(mOpponentObjectiveCost, price, true);
  if (mCPGamePlayController) mCPGamePlayController->FillCoinPile();
}

void CPUIManager::ShowRedGlowAroundCoinTray(CPParticipantType participant, bool show) {
  // Any value other than eOpponent, eNone included, selects the player's mask.
  Show(participant == P::eOpponent ? mOpponentRedMask : mPlayerRedMask, show);
}

void CPUIManager::ShowMiniObjectiveWinUI(CPParticipantType winner) {
  // Kept because the event at the end of the win animation names no side; ShowNextMiniObjective
  // reads the winner from here.
  mWonParticipant = winner;
  ShowPrice(mPlayerObjectiveCost, "", false);
  ShowPrice(mOpponentObjectiveCost, "", false);
  CPGameManager::Instance().SetGameState(CPGameState::eMiniObjectiveWin);
  common::JVSoundManager& sounds = common::JVSoundManager::Instance();
  sounds.PlayAudioClip(sounds.mMiniObjecticveWinClip);
  // Matches the animator array's order, so 1 - won is the loser: an opponent's win gives won = 1
  // and sends the lost trigger to panel 0.
  const size_t won = winner == P::eOpponent ? 1 : 0;
  if (mMiniObjectiveAnimators[1 - won]) mMiniObjectiveAnimators[1 - won]->setTrigger(kLostTrigger);
  if (mMiniObjectiveAnimators[won]) mMiniObjectiveAnimators[won]->setTrigger(kWinTrigger);
  Show(mCoinPile, false);
}

void CPUIManager::ShowNextMiniObjective() {
  if (mWonParticipant == P::eNone) return;  // no win being celebrated
  const auto& slots = mWonParticipant == P::ePlayer ? mPlayerScoreHolder : mOppoScoreHolder;
  // The score already includes this win, so a score of 1 lights slot 0. A score beyond the number
  // of slots flies no star, but the match goes on.
  const int slot = Rules().GetCurrentScoreFor(mWonParticipant) - 1;
  if (slot >= 0 && slot < int(slots.size())) ShowStarScaleAnim(slots[static_cast<size_t>(slot)]);
  Rules().CheckForReachOfTargetScore();
  // Read after the target check so that its outcome counts. A time-up during the win animation has
  // also set eGameOver: the star still flies, but no further objective opens.
  if (CPGameManager::Instance().GetGameState() == CPGameState::eGameOver) return;
  // With the winner cleared, a repeated end event for the same win returns at the top instead of
  // skipping an objective.
  mWonParticipant = P::eNone;
  Rules().ResetCoinTrayValues();
  if (mCPGamePlayController) mCPGamePlayController->FillDetailsToStartGame();
}

void CPUIManager::ShowStarScaleAnim(const engine::Handle<engine::GameObject>& star) {
  if (!star) return;
  engine::Transform& t = star->transform();
  // The resting place and rotation are read before the star is moved, because they are where the
  // flight must end.
  const engine::Vector3 kept = t.localPosition();
  const engine::Vector3 turned = t.localRotation().eulerAngles();
  if (mStarCenterPoint) t.setPosition(mStarCenterPoint->transform().position());
  t.setLocalScale({kStarStartScale, kStarStartScale, kStarStartScale});
  t.setLocalRotation(engine::Quaternion::identity());
  // Joined tweens run beside the appended one, so move, shrink and turn take 0.5 s together, not
  // 1.5 s in a row.
  engine::anim::sequence()
      .append(engine::anim::moveLocal(t, kept, kStarFlight))
      .join(engine::anim::scale(t, 1.0f, kStarFlight))
      .join(engine::anim::rotateLocal(t, turned, kStarFlight))
      .setTarget(*this)  // the star waits hidden: a tween owned by it would never start
      .onStart([star] {
        if (star) star->setActive(true);
      });
}

// The wait outlasts the star's 0.5 s flight, so the deciding star lands before the result is
// handed on.
void CPUIManager::ShowWinLooseAnimOnReachOfTargetScore() { invoke("ShowWinLooseAnim", kEndAfterTarget); }

void CPUIManager::ShowWinLooseAnim() {
  cancelInvoke("ShowWinLooseAnim");
  if (ended_) return;
  ended_ = true;
  CPGameManager::Instance().SetGameState(CPGameState::eGameOver);
  // Equal scores, such as 2 and 2, give false for the win and true for the tie.
  const int32_t mine = Rules().GetCurrentScoreFor(P::ePlayer), theirs = Rules().GetCurrentScoreFor(P::eOpponent);
  common::HandOnTheEnd(mine > theirs, mine == theirs, FillAndGetAnalyticsData());
}

common::GameAnalyticsData CPUIManager::FillAndGetAnalyticsData() const {
  common::GameAnalyticsData data = vintor::JsonObject::make();
  // One objective won counts as one item bought, so these are the same scores that decide the
  // result.
  data->set("self_total_items_bought", Rules().GetCurrentScoreFor(P::ePlayer));
  data->set("opp_total_items_bought", Rules().GetCurrentScoreFor(P::eOpponent));
  return data;
}

void CPUIManager::ShowCoinPlaceParticleEffect(CPParticipantType, engine::Vector3 position) {
  common::JVSoundManager& sounds = common::JVSoundManager::Instance();
  sounds.PlayAudioClip(sounds.mCorrectClip);
  if (!mCoinPlaceParticleEffect) return;
  engine::GameObject& effect = mCoinPlaceParticleEffect->gameObject();
  // One effect serves both sides' coins: it is switched off, moved and restarted, so a quick
  // second drop takes it over. The sound above plays even when no effect is set.
  effect.setActive(false);
  effect.transform().setPosition(position);
  effect.setActive(true);
  mCoinPlaceParticleEffect->play();
}

void CPUIManager::LogStep(int step, const char* name) {
  quenbrook::GameAnalyticsEventTracker::Instance().LogFTUE(quenbrook::GameLoader::GameName(), step, name,
                                                           CPGameConstants::kFtueVersion, nullptr);
}

void CPUIManager::ShowCoinHintAnim() {
  if (Rules().GetDidWinAtleastOneObjective() || !mCoin1RefPos || !mCoin2RefPos) return;
  // Coin 2 travels from 0.5 s to 1.5 s and lights the price glow on arrival; coin 1 travels from 1
  // s to 2 s and puts it out. Separate ids let StopHintAnim end one coin's move without the
  // other's.
  engine::anim::Sequence hint = engine::anim::sequence();
  if (mCoin2MoveAnimEndPos) {
    engine::Handle<engine::GameObject> glow = mPlayerCostHintGlow;
    hint.insert(kCoin2MoveFrom, engine::anim::move(mCoin2RefPos->transform(), mCoin2MoveAnimEndPos->transform().position(), kCoinMove)
                                    .setId(kCoin2MoveId)
                                    .onComplete([glow] { Show(glow, true); }));
  }
  if (mCoin1MoveAnimEndPos) {
    engine::Handle<engine::GameObject> glow = mPlayerCostHintGlow;
    hint.insert(kCoin1MoveFrom, engine::anim::move(mCoin1RefPos->transform(), mCoin1MoveAnimEndPos->transform().position(), kCoinMove)
                                    .setId(kCoin1MoveId)
                                    .onComplete([glow] { Show(glow, false); }));
  }
  hint.setId(kHintSequenceId).setTarget(*this).setLoops(-1, engine::anim::LoopType::Restart);
  engine::Handle<CPUIManager> self(this);
  hint.onStart([self] {
    if (!self) return;
    Show(self->mCoin1RefPos, true);
    Show(self->mCoin2RefPos, true);
    if (self->mHintTextIndicator) {
      engine::Transform& text = self->mHintTextIndicator->transform();
      // Shrunk to nothing while still hidden, so the text grows from zero once the tween's start
      // shows it.
      text.setLocalScale({0, 0, 0});
      engine::Handle<engine::GameObject> indicator = self->mHintTextIndicator;
      engine::anim::scale(text, 1.0f, kHintTextGrow).setTarget(*self).onStart([indicator] { Show(indicator, true); });
    }
    // Both ghosts are already shown, so the stop can hide the one not needed; in the reverse order
    // it would reappear. A tray value of 1 drops ghost 1 and leaves ghost 2, a value of 2 does the
    // opposite, and others keep both.
    switch (Rules().GetCurrentPlayerCoinTrayValue()) {
      case 1:
        self->StopHintAnim(false, true, false);
        self->LogStep(2, CPGameConstants::kPennyvaultFTUE_2);
        break;
      case 2:
        self->StopHintAnim(false, false, true);
        self->LogStep(2, CPGameConstants::kPennyvaultFTUE_2);
        break;
      default:
        self->LogStep(1, CPGameConstants::kPennyvaultFTUE_1);
    }
  });
}

// The flags are tested in order and only the first true one acts: whole outranks coin1, which
// outranks coin2. With none set, nothing happens.
void CPUIManager::StopHintAnim(bool whole, bool coin1, bool coin2) {
  if (whole) {
    engine::anim::killById(kHintSequenceId);
    Show(mCoin1RefPos, false);
    Show(mCoin2RefPos, false);
    Show(mPlayerCostHintGlow, false);
    Show(mHintTextIndicator, false);
  } else if (coin1) {
    engine::anim::killById(kCoin1MoveId);
    Show(mCoin1RefPos, false);
  } else if (coin2) {
    engine::anim::killById(kCoin2MoveId);
    Show(mCoin2RefPos, false);
  }
}

void CPUIManager::ResetMiniObjectiveAnimationStates() {
  for (const auto& panel : mMiniObjectiveAnimators) {
    if (!panel) continue;
    // A trigger set but not yet consumed would otherwise pull the panel out of idle after the
    // reset.
    for (const char* trigger : {kAppearTrigger, kLostTrigger, kWinTrigger}) panel->resetTrigger(trigger);
    panel->setTrigger(kIdleTrigger);
  }
}

void CPUIManager::OnReplayGameButtonClick() {
  // Tweens and waiting calls go first, so none can show a star or end the new round after the
  // reset. The old rules are destroyed before ResetTheGame, so the controller restarts without the
  // former scores.
  engine::anim::killAll();
  // A hint or an end still waiting belongs to the match just left.
  cancelInvoke();
  ended_ = false;
  mWonParticipant = P::eNone;
  SetUpInitialValues();
  CPScoreAndMiniObjectiveHandler::DestroyInstance();
  if (mCPGamePlayController) mCPGamePlayController->ResetTheGame();
  StopHintAnim(true, false, false);
  ResetMiniObjectiveAnimationStates();
}

}  // namespace jollivo::pennyvault
