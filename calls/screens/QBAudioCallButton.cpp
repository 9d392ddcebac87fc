/*
 * Drives the floating call button: its colours, ringing and speech ripples, its popups, and where
 * it stands when something else needs the screen. Call manager events choose the look through
 * OnCallStateChanged and OnReceivedCall, while a tap goes through OnChatHeaderClicked, which
 * toggles the call panel. Update runs beside them and moves, dims or hides the head under
 * tutorials, banners and modals, without changing the look. The button is hidden by a vertical
 * scale of 0, which IsShown reads back, so code that shows or hides it must go through that scale.
 */
#include "calls/screens/QBAudioCallButton.h"

#include <algorithm>
#include <vector>

#include "base/chat/QBChatConversation.h"
#include "calls/CallCoreManager.h"
#include "calls/QBAudioCallRowViewModel.h"
#include "calls/QBAudioCallUIManager.h"
#include "calls/screens/QBAudioCallMemberPanel.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Transform.h"
#include "engine/anim/Actions.h"
#include "engine/ui/Tweener.h"
#include "framework/Json.h"
#include "framework/QBDebug.h"
#include "framework/UtilText.h"
#include "platform/chat/QBChatManager.h"
#include "platform/events/GameActionManager.h"
#include "platform/ui/PopupScript.h"
#include "shell/game/QBGameManager.h"
#include "shell/util/QBPermissionUtility.h"
#include "ui/home/LeaderboardScript.h"
#include "ui/home/QBGameDescPopUp.h"
#include "ui/home/QBHomeScreen.h"
#include "ui/lists/CountryListUI.h"
#include "ui/popups/FeedbackManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/QBInAppNotificationPopUp.h"
#include "ui/popups/QBLoader.h"
#include "ui/tutorial/TutorialManager.h"

namespace quenbrook {

using core::GameActionManager;

namespace {

// The call manager. QBAudioCallMemberPanel::Calls(), used further down, is a different thing: it
// gives a CallCoreManager pointer that is tested for null at each use.
QBAudioCallManager& Calls() { return QBAudioCallManager::Instance(); }

bool IsAudioUIOpen() {
  engine::Handle<QBAudioCallUIManager> screens = QBAudioCallUIManager::Instance();
  return screens && screens->IsAudioUIOpen();
}

// Missing data and a missing key both read as an empty string, so callers need no test of their
// own.
std::string Value(const std::shared_ptr<const QBAudioCallManager::CallData>& data, const std::string& key) {
  if (!data) return {};
  auto found = data->find(key);
  return found == data->end() ? std::string() : found->second;
}

void LogTap(const std::string& context) {
  vintor::JsonObjectPtr parameters = vintor::JsonObject::make();
  parameters->set("context", context);
  CallCoreManager::LogButtonTap("qb_audio_call_icon_tapped", parameters);
}

}  // namespace

// Onboarding is due only while the call panel is closed, the onboarding is not marked done and no
// audio call was ever used.
bool QBAudioCallButton::CanShowOnBoardingDesc() const {
  return !IsAudioUIOpen() && !Calls().IsAudioCallOnboardDone() && !QBAudioCallUIManager::HasUsedAudioCallOnce();
}

void QBAudioCallButton::SetScaleOfAudioCallButton(float yScale) {
  // With audio calls disabled any requested scale becomes 0, so a caller asking for 1 cannot bring
  // the button up.
  const float shown = Calls().IsAudioCallEnabled() ? yScale : 0.0f;
  gameObject().transform().setLocalScale({1, shown, 1});
  TakeTapsWhileShown();
}

void QBAudioCallButton::TakeTapsWhileShown() {
  // Flattened onto a line across the screen's middle, the hidden head would still take the taps
  // that land on that line. An open panel keeps it, as the tap that closes the panel.
  if (!mChatHeadDragGO) return;
  engine::Handle<engine::BoxCollider> box = mChatHeadDragGO->getComponent<engine::BoxCollider>();
  // Shown and under no modal takes taps; hidden with the panel closed does not; hidden with the
  // panel open still does. The collider is written only when its state differs, as this runs every
  // frame.
  const bool takes = (IsShown() && !IsUnderModal()) || IsSelected();
  if (box && box->enabled() != takes) box->setEnabled(takes);
}

bool QBAudioCallButton::IsShown() const { return gameObject().transform().localScale().y != 0; }

void QBAudioCallButton::AddEventListeners() {
  SetScaleOfAudioCallButton(1);
  CheckAndShowMuteIndicator();
  // An unfinished tutorial puts the head at the right, three quarters up. SetChatHeadPosition also
  // marks the onboarding as done when audio calls are enabled.
  if (engine::Handle<ui::TutorialManager> tutorial = ui::TutorialManager::Instance();
      tutorial && !tutorial->HasCompletedTutorial())
    SetChatHeadPosition({0.92f, 0.75f, 0});
  QBFloatChatToggle::AddEventListeners();
  auto self = engine::handleOf(*this);
  QBAudioCallManager& calls = Calls();
  // Events of the call manager are added with its probe, so RemoveAll skips them if the manager
  // went first. The static game events further down need no probe.
  listeners_.Listen(calls.Watch(), calls.OnReceivedCall, [self](const std::string& message, const std::string& groupId, bool isEnded,
                                                 std::shared_ptr<const QBAudioCallManager::CallData> data) {
    if (self) self->OnReceivedCall(message, groupId, isEnded, data);
  });
  listeners_.Listen(calls.Watch(), calls.OnCallStateChanged, [self](const std::string& groupId, QBAudioCallStatus status) {
    if (self) self->OnCallStateChanged(groupId, status);
  });
  listeners_.Listen(calls.Watch(), calls.OnUserJoinedCall,
                    [self](const std::string& groupId, const std::string& playerId, QBAudioCallManager::UserPtr user) {
                      if (self) self->OnUserJoinedCall(groupId, playerId, user);
                    });
  // As the design has it: the voice engine switched on hides the button, off shows it.
  listeners_.Listen(calls.Watch(), calls.OnCallSDKEnabled, [self](bool isEnabled) {
    if (self) self->SetScaleOfAudioCallButton(isEnabled ? 0 : 1);
  });
  listeners_.Listen(calls.Watch(), calls.OnCallExitDone, [self] {
    if (!self) return;
    self->CheckAndShowMuteIndicator();
    self->ShowDefaultState();
  });
  listeners_.Listen(calls.Watch(), calls.OnAudioCallAudioEnergyChanged, [self](const std::string& playerId, float energy) {
    if (self) self->ShowSpeechAnimation(playerId, energy);
  });
  listeners_.Listen(GameActionManager::GameScreenStateActions::OnTriggerTutorial, [self](const std::string&) {
    engine::Handle<ui::TutorialManager> tutorial = ui::TutorialManager::Instance();
    if (!self || !tutorial) return;
    const ui::TutorialManager::Step& step = tutorial->CurrentStepConfig();
    // A step without an audio position leaves the head where it is.
    if (step && step->HasAudioPosition())
      if (std::shared_ptr<VectorConfig> at = step->AudioPosition()) self->SetChatHeadPosition(at->ToVector3());
  });
  listeners_.Listen(GameActionManager::GameScreenStateActions::OnScreenActive, [self](const std::string& screen) {
    if (self && screen == "Home") self->SetScaleOfAudioCallButton(1);
  });
  listeners_.Listen(GameActionManager::UIActions::OnCloseOfFriendsOnBoardPopUp, [self](bool flag) {
    if (self) self->CheckAndShowOnBoardPopUp(flag);
  });
  listeners_.Listen(GameActionManager::AudioScreenStateActions::OnEndScreenClosed, [self] {
    if (self) self->ShowDefaultState();
  });
  // A finished match inside a game is a chance to show the onboarding, provided it is still due.
  listeners_.Listen(GameActionManager::InGameActions::OnGameEnded, [self](std::shared_ptr<GameItem>, bool isGameOver) {
    if (self && isGameOver && self->CanShowOnBoardingDesc() && QBGameManager::IsInGame())
      self->CheckAndShowOnBoardPopUp(false);
  });
}

bool QBAudioCallButton::IsDimmedByTutorial() const {
  // The main scene's tutorial stays set up under a game, which it does not dim.
  if (QBGameManager::IsInGame()) return false;
  engine::Handle<ui::TutorialManager> tutorial = ui::TutorialManager::Instance();
  return tutorial && tutorial->FadeoutTexture && tutorial->FadeoutTexture->gameObject().activeInHierarchy();
}

namespace {

// The games' popups that hold the player while they show; a gone one reads as none.
std::vector<engine::Handle<engine::GameObject>>& GamePopups() {
  // One list shared by all buttons. It holds handles, so a popup destroyed by its game turns null
  // here instead of dangling.
  static std::vector<engine::Handle<engine::GameObject>> popups;
  return popups;
}

}  // namespace

void QBAudioCallButton::StandAsideUnder(engine::Handle<engine::GameObject> popup) {
  // Gone popups are dropped on each call, which keeps the list from growing from game to game. A
  // null argument does only this clearing.
  std::erase_if(GamePopups(), [](const engine::Handle<engine::GameObject>& held) { return !held; });
  if (popup) GamePopups().push_back(std::move(popup));
}

bool QBAudioCallButton::IsUnderModal() const {
  // Reads a null or gone handle as not up. The games' popups are game objects rather than
  // components, hence their own test below.
  const auto up = [](const auto& handle) { return handle && handle->gameObject().activeInHierarchy(); };
  if (std::ranges::any_of(GamePopups(), [](const engine::Handle<engine::GameObject>& popup) {
        return popup && popup->activeInHierarchy();
      }))
    return true;
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  // The alert flag is static and is asked even when there is no popup manager instance.
  if (ui::PopupManager::isShowingAlert()) return true;
  if (popups && (up(popups->DefaultPopupAlert) || up(popups->m_loader) || up(popups->LeaderboardScreen) ||
                 up(popups->CountrySearchPopup)))
    return true;
  if (engine::Handle<ui::FeedbackManager> feedback = ui::FeedbackManager::Instance(); feedback && up(feedback->FeedbackAlert))
    return true;
  engine::Handle<home::QBHomeScreen> home = home::QBHomeScreen::Instance();
  return home && up(home->mGameDescPopUp);
}

namespace {

// The screen's part (viewport units) an object's widget covers, none while it is not shown.
std::optional<std::pair<engine::Vector2, engine::Vector2>> ViewportSpan(engine::GameObject* object) {
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  engine::Handle<engine::ui::Widget> widget = object->getComponent<engine::ui::Widget>();
  engine::Camera* camera = engine::Camera::forLayer(object->layer());
  if (!widget || !camera) return std::nullopt;
  const engine::ui::Corners corners = widget->worldCorners();
  // Corners 0 and 2 are opposite ones. Taking min and max of them keeps the first point the lower
  // left even for a mirrored widget, which the overlap tests in AsidePlace rely on.
  const engine::Vector3 low = camera->worldToViewportPoint(corners[0]), high = camera->worldToViewportPoint(corners[2]);
  return std::pair{engine::Vector2{std::min(low.x, high.x), std::min(low.y, high.y)},
                   engine::Vector2{std::max(low.x, high.x), std::max(low.y, high.y)}};
}

}  // namespace

// Gives the place the head must move to for now, or nothing when it can stay at its own. The
// tutorial comes first: while it dims the screen the banner is not looked at.
std::optional<engine::Vector3> QBAudioCallButton::AsidePlace() const {
  if (IsDimmedByTutorial()) {
    // The tutorial's place at the right, unless its cut-out or tip lies there: then just below
    // whichever of them it would meet, so the step's target stays clear.
    engine::Vector3 place{RightLimit(), std::min(kTutorialY, TopLimit()), 0};
    engine::Handle<ui::TutorialManager> tutorial = ui::TutorialManager::Instance();
    const engine::Vector2 half = HalfSizeOnScreen();
    std::vector<std::pair<engine::Vector2, engine::Vector2>> spans;
    for (engine::GameObject* object :
         {tutorial->CutoutButton.get(), tutorial->CallOut ? &tutorial->CallOut->gameObject() : nullptr})
      if (auto span = ViewportSpan(object)) spans.push_back(*span);
    // Repeats because moving below one span can run the head into another. Each move lowers it by
    // more than 0.01 or ends at BottomLimit, so the loop comes to an end.
    for (bool moved = true; moved;) {
      moved = false;
      for (const auto& [low, high] : spans) {
        // Boxes overlap only when they cross on both axes; edges that merely touch do not count.
        // With half.y 0.05, a head at 0.64 meets a span from 0.60 to 0.70 if they also cross
        // sideways, and moves to 0.60 - 0.05 - 0.01 = 0.54.
        const bool meets = place.x - half.x < high.x && low.x < place.x + half.x && place.y - half.y < high.y &&
                           low.y < place.y + half.y;
        if (!meets) continue;
        // A hundredth of the screen apart, so the two do not meet at a rounded pixel.
        place.y = std::max(low.y - half.y - 0.01f, BottomLimit());
        // At the lower limit there is nowhere further to go, so the search stops there even if a
        // span still overlaps.
        moved = place.y > BottomLimit();
      }
    }
    return place;
  }
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  ui::QBInAppNotificationPopUp* banner = popups ? popups->InAppNotificationPopUp.get() : nullptr;
  engine::GameObject* card = banner ? banner->mPopupHolder.get() : nullptr;
  // A banner scaled to zero height counts as hidden, as the button itself does.
  if (!card || card->transform().localScale().y == 0) return std::nullopt;
  // The card's edges, as it slides: the head keeps below it while the two would meet.
  const auto span = ViewportSpan(card);
  if (!span) return std::nullopt;
  const float bottom = span->first.y, top = span->second.y;
  // Measured from the head's own place, not from where it was moved to. Otherwise a head that had
  // stepped aside would look clear on the next frame, jump back and flicker.
  const float half = HalfSizeOnScreen().y, at = mChatHeadCurrentPosition.y;
  // With a card from 0.85 to 0.95 and half 0.05, a head at 0.88 goes down to 0.80, while one at
  // 0.75 reaches only 0.80 and stays.
  if (at - half >= top || at + half <= bottom) return std::nullopt;
  return engine::Vector3{mChatHeadCurrentPosition.x, std::max(bottom - half, BottomLimit()), 0};
}

void QBAudioCallButton::Update() {
  TakeTapsWhileShown();  // the pop-in shows it by its scale too
  const std::optional<engine::Vector3> aside = AsidePlace();
  // The head is placed only when the answer changes, so between changes this leaves its position
  // to drags and animations. When the obstacle goes, the empty value sends it back to its own
  // place.
  if (aside != asideAt_) {
    asideAt_ = aside;
    PlaceAt(aside.value_or(mChatHeadCurrentPosition));
  }
  // The looks colour the disc afresh: the dimming and hiding hold over them.
  const bool dimmed = IsDimmedByTutorial(), underModal = IsUnderModal();
  engine::Handle<engine::ui::Widget> head = mChatHeadDragGO ? mChatHeadDragGO->getComponent<engine::ui::Widget>() : nullptr;
  // dimmed_ and underModal_ still hold the last frame's state here. That gives one more pass after
  // a dimming or modal ends, which sets alpha back to 1; from then on the alpha is not touched.
  if (head && (dimmed || dimmed_ || underModal || underModal_)) {
    // A modal wins over the tutorial: hidden, not merely dimmed.
    const float alpha = underModal ? 0 : dimmed ? kDimmedAlpha : 1;
    if (head->alpha() != alpha) head->setAlpha(alpha);
  }
  // Out of sight and untappable meanwhile; once the modal closes it comes back as it was.
  if (underModal != underModal_ && mAudioCallDescPopup) mAudioCallDescPopup->HoldBack(underModal);
  // Stored last, since the tests above compare this frame with the one before.
  dimmed_ = dimmed;
  underModal_ = underModal;
}

void QBAudioCallButton::RemoveEventListeners() {
  QBFloatChatToggle::RemoveEventListeners();
  listeners_.RemoveAll();
}

void QBAudioCallButton::OnChatHeaderClicked(engine::GameObject* /*go*/) {
  // Before Toggle, IsSelected tells the state the tap found: not selected means this tap opens the
  // panel, so its arrow is set to the head's side first.
  if (!IsSelected()) SetArrowPointerForUI();
  const bool incoming = Calls().HasIncomingCall();
  // Also read before Toggle. With a call coming in, a tap on an open panel logs "invited_to_call"
  // and one on a closed panel "ringing".
  LogTap(!incoming ? "none" : IsSelected() ? "invited_to_call" : "ringing");
  Toggle();
  CheckAndShowMuteIndicator();
  QBPermissionUtility::CheckAndRequestRecordAudioPermission();
  // From here IsSelected tells the state after the tap. Opening during an incoming call loads that
  // call; closing tells whoever opened the panel through OnCloseOfAudioUI.
  if (incoming && IsSelected()) {
    if (CallCoreManager* calls = QBAudioCallMemberPanel::Calls()) calls->LoadIncomingCall();
    ShowIncomingCallState();
  }
  if (!IsSelected() && OnCloseOfAudioUI) OnCloseOfAudioUI(true);
}

void QBAudioCallButton::SetArrowPointerForUI() {
  if (!m_ArrowPointerWidget) return;
  const bool left = GetCurrentPositionOfChatHead() == ChatHeadPosition::eLeft;
  engine::ui::Widget& arrow = *m_ArrowPointerWidget;
  arrow.transform().setLocalRotation(engine::Quaternion::euler({0, 0, left ? -90.0f : 90.0f}));
  // Both side anchors go to the same screen edge, so the offsets alone give the width: 11 to 113
  // from the left or -113 to -11 from the right, 102 either way.
  arrow.leftAnchor.relative = arrow.rightAnchor.relative = left ? 0 : 1;
  arrow.leftAnchor.absolute = left ? 11 : -113;
  arrow.rightAnchor.absolute = left ? 113 : -11;
  arrow.updateAnchors();
}

void QBAudioCallButton::CheckAndShowMuteIndicator() {
  if (!mMicOffIndicator) return;
  QBAudioCallManager& calls = Calls();
  const QBAudioCallStatus status = calls.CurrentCallStatus();
  QBAudioCallManager::RowPtr row = calls.GetCurrentCallItem();
  mMicOffIndicator->setActive((status == QBAudioCallStatus::Waiting || status == QBAudioCallStatus::InProgress) && row &&
                              row->IsInJoinedList(QBAudioCallMemberPanel::MyId()) && !IsAudioUIOpen() &&
                              calls.IsSelfMicMuted());
}

void QBAudioCallButton::SetLook(engine::Color background, engine::Color icon, bool ringing) {
  SetBGColor(background);
  SetIconColor(icon);
  ShowRinging(ringing);
}

void QBAudioCallButton::ShowDefaultState() {
  // Must come before SetLook: an empty speaker with zero energy stops the ripples but also paints
  // the icon white, and SetLook then gives it its proper colour. The waiting and ending looks keep
  // the same order.
  ShowSpeechAnimation("", 0);
  SetLook(engine::Color::white(), m_DefaultIconColor, false);
  HideDescPopUp();
}

void QBAudioCallButton::ShowCallWaitingState() {
  ShowSpeechAnimation("", 0);
  SetLook(engine::Color::white(), m_CallWaitingColor, false);
}

// Does not stop the ripples, as the others do: during a call the energy events turn them on and
// off.
void QBAudioCallButton::ShowCallInProgressState() { SetLook(m_InCallColor, engine::Color::white(), false); }

void QBAudioCallButton::ShowCallEndInProgressState() {
  ShowSpeechAnimation("", 0);
  SetLook(engine::Color::white(), m_CallEndColor, false);
}

void QBAudioCallButton::ShowIncomingCallState() { SetLook(m_InCallColor, engine::Color::white(), true); }

void QBAudioCallButton::ShowUIForCallState(QBAudioCallStatus status) {
  CheckAndShowMuteIndicator();
  // A status with no case of its own falls back to the default look, which also hides the popup.
  switch (status) {
    case QBAudioCallStatus::Waiting: return ShowCallWaitingState();
    case QBAudioCallStatus::InProgress: return ShowCallInProgressState();
    case QBAudioCallStatus::EndInProgress: return ShowCallEndInProgressState();
    default: return ShowDefaultState();
  }
}

void QBAudioCallButton::SetBGColor(engine::Color colour) {
  if (m_BG) m_BG->setColor(colour);
}

void QBAudioCallButton::ShowRinging(bool on) {
  // Nothing happens when the ring is already in the asked state, so repeated calls do not restart
  // the pulse.
  if (!m_RingAnimation || m_RingAnimation->activeSelf() == on) return;
  // The old tween is killed before the scale is reset, or it would go on overwriting it. The new
  // one swings between 1 and 1.3 until it is killed here by its id.
  engine::anim::killById(kRingTweenId);
  engine::Transform& ring = m_RingAnimation->transform();
  ring.setLocalScale(engine::Vector3::one());
  m_RingAnimation->setActive(on);
  if (on)
    engine::anim::scale(ring, 1.3f, 1).setLoops(-1, engine::anim::LoopType::PingPong).setId(kRingTweenId);
}

void QBAudioCallButton::ShowSpeechAnimation(const std::string& speakerPlayerId, float audioEnergy) {
  // My own voice shows no ripples, and turns off those of whoever spoke before.
  if (!m_SpeechAnimation || speakerPlayerId == QBAudioCallMemberPanel::MyId()) {
    if (m_SpeechAnimation) m_SpeechAnimation->setActive(false);
    return;
  }
  if (m_BG) m_BG->gameObject().setActive(true);
  SetIconColor(engine::Color::white());
  // Silence hides the ripples, but only after the background and icon colour were set, which is
  // why callers that want another colour set it afterwards.
  if (audioEnergy <= 0) return m_SpeechAnimation->setActive(false);
  m_SpeechAnimation->setActive(true);
  // Energy 0 would be natural size: 0.4 gives an inner ring scaled to 1.4 and an outer one growing
  // to 1.9.
  const float e = audioEnergy + 1;
  if (!m_SpeechAnimationRipples.empty() && m_SpeechAnimationRipples[0]) {
    engine::ui::Widget& inner = *m_SpeechAnimationRipples[0];
    inner.transform().setLocalScale({e, e, e});
    inner.setAlpha(0.5f);
    if (m_ScaleDownAnim) engine::ui::ScaleTween::begin(inner.gameObject(), m_SpeechAnimDur, engine::Vector3::zero());
  }
  // The inner ring restarts with each energy event, but the outer one must finish first; without
  // the flag frequent events would keep restarting its slow fade.
  if (m_SpeechAnimationRipples.size() < 2 || !m_SpeechAnimationRipples[1] || !mHasCompletedOuterRingSpeechAnim) return;
  mHasCompletedOuterRingSpeechAnim = false;
  engine::ui::Widget& outer = *m_SpeechAnimationRipples[1];
  engine::Handle<engine::ui::AlphaTween> fade = engine::ui::AlphaTween::begin(outer.gameObject(), 2, 0);
  engine::ui::ScaleTween::begin(outer.gameObject(), 2, {e + 0.5f, e + 0.5f, e + 0.5f});
  // The ring is shrunk to nothing before its alpha returns to 1, so it is ready for the next run,
  // and the flag lets that run start.
  fade->setOnFinished([self = engine::handleOf(*this), ripple = m_SpeechAnimationRipples[1]] {
    if (!self || !ripple) return;
    engine::ui::ScaleTween::begin(ripple->gameObject(), 0, engine::Vector3::zero());
    ripple->setAlpha(1);
    self->mHasCompletedOuterRingSpeechAnim = true;
  });
}

void QBAudioCallButton::ShowAudioCallDescPopup(QBAudioCallDescPopUpType popUpType, bool shouldAutoDismiss,
                                               const std::string& playerId, const std::string& desc,
                                               const std::string& avatarUrl) {
  // A hidden button shows no popup, since the popup would point at nothing.
  if (!IsShown() || !mAudioCallDescPopup) return;
  mAudioCallDescPopup->gameObject().setActive(true);
  mAudioCallDescPopup->InitializePopUp(popUpType, GetCurrentPositionOfChatHead(), shouldAutoDismiss, playerId, desc,
                                       avatarUrl);
}

void QBAudioCallButton::HideDescPopUp() {
  if (mAudioCallDescPopup) mAudioCallDescPopup->HideTheDescPopup();
}

// The popup was set up for the side the head stood on, and a drag can change that side.
void QBAudioCallButton::HandleDragStart(engine::GameObject* /*go*/) { HideDescPopUp(); }

void QBAudioCallButton::SetChatHeadPosition(engine::Vector3 relPoint) {
  if (!Calls().IsAudioCallEnabled()) return;
  QBFloatChatToggle::SetChatHeadPosition(relPoint);
  // Any placing through here counts as onboarding done, so CanShowOnBoardingDesc turns false
  // afterwards.
  Calls().MarkAudioOnboardAsDone();
}

void QBAudioCallButton::CheckAndShowOnBoardPopUp(bool isForceFullyShown) {
  if (!Calls().IsAudioCallEnabled()) return;
  // When the onboarding is neither due nor forced, the button is simply shown without the pop-in.
  if (!CanShowOnBoardingDesc() && !isForceFullyShown) return SetScaleOfAudioCallButton(1);
  // After a game's match it lands where the game's scene rests it: the tutorial's point lies on
  // that scene's own texts (a quiz leaderboard's wins, say) and no scene change follows to move it.
  ShowChatHeadPopInAnimFromTopRight({1.1f, 0.75f, 0},
                                    [self = engine::handleOf(*this)] {
                                      // Marked done only in this callback, so if the button is
                                      // gone by then the onboarding stays due.
                                      if (!self) return;
                                      self->ShowAudioCallDescPopup(QBAudioCallDescPopUpType::eOnBoarding, true, "", "", "");
                                      Calls().MarkAudioOnboardAsDone();
                                    },
                                    !QBGameManager::IsInGame());
}

void QBAudioCallButton::OnEngineUICallButtonClick(std::function<void(bool)> onCloseOfAudioUI) {
  // Without a callback the click is ignored and the panel does not toggle.
  if (!onCloseOfAudioUI) return;
  // Kept after the panel closes, so later closes call it as well, until another click replaces it
  // or EnableDisableButton clears it on leaving the mini games.
  OnCloseOfAudioUI = std::move(onCloseOfAudioUI);
  OnChatHeaderClicked(nullptr);
}

void QBAudioCallButton::EnableDisableButton(bool shouldEnable, bool /*isGameBasedOnEngineUI*/, bool isOutOfMiniGames) {
  SetScaleOfAudioCallButton(shouldEnable ? 1 : 0);
  if (isOutOfMiniGames) OnCloseOfAudioUI = nullptr;
}

void QBAudioCallButton::OnCallStateChanged(const std::string& groupId, QBAudioCallStatus status) {
  QBAudioCallManager& calls = Calls();
  // Changes in a call other than the current one do not affect the button.
  if (groupId != calls.CurrentCallGroupId()) return;
  // Members who are not the admin hear the hang-up when their call ends. The status is compared
  // with the previous one so a repeated event stays silent, which is why _currentStatus is updated
  // only afterwards.
  if (!calls.IsAudioCallAdmin() && calls.IsInAudioCall() &&
      (status == QBAudioCallStatus::EndInProgress || status == QBAudioCallStatus::Ended) && status != _currentStatus)
    QBAudioCallMemberPanel::PlaySound("call_hangup");
  _currentStatus = status;
  QBAudioCallManager::RowPtr row = calls.GetCurrentCallItem();
  if (calls.HasIncomingCall()) return ShowIncomingCallState();
  if (row && row->IsInJoinedList(QBAudioCallMemberPanel::MyId())) return ShowUIForCallState(status);
  ShowDefaultState();
}

void QBAudioCallButton::OnReceivedCall(const std::string& /*notifMsg*/, const std::string& groupId, bool isEnded,
                                       const std::shared_ptr<const QBAudioCallManager::CallData>& data) {
  QBAudioCallManager& calls = Calls();
  if (isEnded) {
    if (calls.IsInAudioCall())
      ShowUIForCallState(calls.CurrentCallStatus());
    else
      ShowDefaultState();
    // With the panel open the ended call is also rejected by its group id.
    if (IsSelected())
      if (CallCoreManager* core = QBAudioCallMemberPanel::Calls()) core->RejectCall(groupId);
    return;
  }
  // During a call the ringing look is held back, unless the open panel loads the new call just
  // below.
  if (!calls.IsInAudioCall()) ShowIncomingCallState();
  if (IsSelected()) {
    if (CallCoreManager* core = QBAudioCallMemberPanel::Calls()) core->LoadIncomingCall();
    ShowIncomingCallState();
    vintor::QBDebug::LogError("Incoming call cleared");
  }
  ShowIncomingCallPopUp(data, groupId);
  // A hidden button stays silent too, as its popup does.
  if (IsShown()) QBAudioCallMemberPanel::PlaySound("call_ring");
}

void QBAudioCallButton::ShowIncomingCallPopUp(const std::shared_ptr<const QBAudioCallManager::CallData>& data,
                                              const std::string& groupId) {
  if (!Calls().IsAudioCallEnabled()) return;
  QBChatManager::Instance().GetGroupChat(
      groupId,
      [self = engine::handleOf(*this), data](bool, std::shared_ptr<QBChatConversation> group) {
        if (!self || !group) return;
        const std::string creatorId = Value(data, "creatorid");
        std::string name = Value(data, "creatorName"), picture = Value(data, "creatorurl");
        // The fetched group's record of the caller is the one to trust over the push's texts.
        const QBChatConversation::MemberMap members = group->Members();
        // The push's name and picture remain when the caller is not among the members. A member
        // without a picture replaces the name only.
        if (auto member = members.find(creatorId); member != members.end() && member->second) {
          name = member->second->GetDisplayNameForUI();
          if (!member->second->picUrl().empty()) picture = member->second->picUrl();
        }
        // A private chat has no title worth naming, so its text has the caller alone; a group's
        // adds the title as {1}.
        const std::string message =
            group->IsPrivate() ? vintor::Util::GetFormattedLocalisedString("{0} is inviting you to a call", name)
                               : vintor::Util::GetFormattedLocalisedString("{0} is inviting you to a call in {1}", name,
                                                                           group->Title());
        // Tested when the group has arrived rather than before asking, as the panel may have been
        // opened in between.
        if (IsAudioUIOpen()) return;
        self->ShowAudioCallDescPopup(QBAudioCallDescPopUpType::eIncomingCall, false, creatorId, message, picture);
      },
      false);
}

void QBAudioCallButton::OnUserJoinedCall(const std::string& /*groupId*/, const std::string& playerId,
                                         const QBAudioCallManager::UserPtr& user) {
  // Without the member's record there is no name to show.
  if (!user || playerId == QBAudioCallMemberPanel::MyId() || IsAudioUIOpen()) return;
  // This one dismisses itself, unlike the incoming call popup, which is shown with that switched
  // off.
  ShowAudioCallDescPopup(QBAudioCallDescPopUpType::eJoinCall, true, user->playerId(),
                         vintor::Util::GetFormattedLocalisedString(kJoinCallDesc, user->GetDisplayNameForUI()),
                         user->picUrl());
}

}  // namespace quenbrook
