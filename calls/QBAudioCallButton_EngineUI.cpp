/*
 * Shows a call button on the game's canvas, keeps it draggable within the screen, and changes
 * places with the menu's QBAudioCallButton when the call screens open or close.
 * InitializeAudioCallButton takes over from the menu button, ShowAudioCallUI and OnCloseOfAudioUI
 * swap the two, and destruction hands control back. The place is held in mCurrentPosition in
 * viewport units, from 0 to 1 on each axis, and is passed to the menu button when that one takes
 * over. Colours, ringing and the speech mark follow the call manager's events, which are heard
 * between OnEnable and OnDisable.
 */
#include "calls/QBAudioCallButton_EngineUI.h"

#include <algorithm>

#include "calls/QBAudioCallUIManager.h"
#include "calls/screens/QBAudioCallButton.h"
#include "calls/screens/QBAudioCallMemberPanel.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/anim/Actions.h"
#include "engine/anim/Sequence.h"
#include "shell/game/QBGameManager.h"

namespace quenbrook {

using core::ChatHeadPosition;

namespace {

float CanvasScale(const engine::ui::CanvasImage& image) {
  // The result is never 0, because CentreAt divides by it: with no live canvas, or one without a
  // positive scale, it is 1.
  engine::ui::Canvas* canvas = image.liveCanvas();
  return canvas && canvas->scaleFactor > 0 ? float(canvas->scaleFactor) : 1.0f;
}

engine::Color AtAlpha(engine::Color colour, float alpha) {
  colour.a = alpha;
  return colour;
}

// Screen pixels in viewport units (a screen of no size counts as one pixel a side).
engine::Vector3 ViewportOf(engine::Vector2 screen) {
  return {screen.x / float(std::max(engine::Application::screenWidth(), 1)),
          screen.y / float(std::max(engine::Application::screenHeight(), 1)), 0};
}

// Where the image's centre is, in viewport units.
engine::Vector3 CentreOf(const engine::ui::CanvasImage& image) {
  // The rect is in canvas units. With x 100, width 80 and scale 2 the centre is at (100 + 40) * 2
  // = 280 pixels, which on a screen 1120 wide is 0.25.
  const float scale = CanvasScale(image);
  const engine::Rect& r = image.rect;
  return ViewportOf({(r.x + r.width / 2) * scale, (r.y + r.height / 2) * scale});
}

// The reverse of CentreOf, with the size unchanged: 0.25 of a screen 1120 wide is 280 pixels, at
// scale 2 that is 140 canvas units, and less half the width of 80 the rect's x is 100 again.
void CentreAt(engine::ui::CanvasImage& image, engine::Vector3 viewport) {
  const float scale = CanvasScale(image);
  engine::Rect r = image.rect;
  r.x = viewport.x * float(engine::Application::screenWidth()) / scale - r.width / 2;
  r.y = viewport.y * float(engine::Application::screenHeight()) / scale - r.height / 2;
  image.rect = r;
}

bool IsAudioUIOpen() {
  engine::Handle<QBAudioCallUIManager> screens = QBAudioCallUIManager::Instance();
  return screens && screens->IsAudioUIOpen();
}

}  // namespace

// --- the draggable button ---

void QBFloatingButton_EngineUI::OnClickOfButton() {
  // Without a callback the selection does not flip. Otherwise it flips first, and the callback
  // gets the new value.
  if (!_onButtonClicked) return;
  IsButtonSelected = !IsButtonSelected;
  _onButtonClicked(IsButtonSelected);
}

namespace {

// Half the disc's size in viewport units; zero without it.
engine::Vector2 HalfSizeOf(const engine::Handle<engine::ui::CanvasImage>& image) {
  if (!image) return {};
  const float scale = CanvasScale(*image);
  const engine::Rect& r = image->rect;
  const engine::Vector3 half = ViewportOf({r.width * scale / 2, r.height * scale / 2});
  return {half.x, half.y};
}

}  // namespace

float QBFloatingButton_EngineUI::MinX() const { return std::max(xMinBoundary, HalfSizeOf(mButton).x); }
float QBFloatingButton_EngineUI::MaxX() const { return std::min(xMaxBoundary, 1 - HalfSizeOf(mButton).x); }
float QBFloatingButton_EngineUI::MinY() const { return std::max(yMinBoundary, HalfSizeOf(mButton).y); }
float QBFloatingButton_EngineUI::MaxY() const { return std::min(yMaxBoundary, 1 - HalfSizeOf(mButton).y); }

engine::Vector3 QBFloatingButton_EngineUI::Clamped(engine::Vector3 viewport) const {
  // std::clamp needs a lower limit no greater than the upper one, so the boundaries must leave
  // room for the button on both axes.
  viewport.x = std::clamp(viewport.x, MinX(), MaxX());
  viewport.y = std::clamp(viewport.y, MinY(), MaxY());
  return viewport;
}

void QBFloatingButton_EngineUI::PlaceAt(engine::Vector3 viewport) {
  if (mButton) CentreAt(*mButton, viewport);
}

void QBFloatingButton_EngineUI::FloatingButtonTransformPosition(engine::Vector3 position) {
  // The button rests at a side, chosen by the half of the screen it is in: 0.5 goes left, 0.51
  // right. The height is only clamped.
  position.x = position.x <= 0.5f ? MinX() : MaxX();
  mCurrentPosition = Clamped(position);
  PlaceAt(mCurrentPosition);
}

void QBFloatingButton_EngineUI::onDrag(const engine::ui::PointerData& pointer) {
  mCurrentPosition = Clamped(ViewportOf(pointer.position));
  PlaceAt(mCurrentPosition);
}

void QBFloatingButton_EngineUI::onEndDrag(const engine::ui::PointerData& pointer) {
  engine::Vector3 at = Clamped(ViewportOf(pointer.position));
  at.x = at.x <= 0.5f ? MinX() : MaxX();
  // The end of the snap is stored at once, so mOnDragComplete and others that read it get the
  // resting place, not a point on the way.
  mCurrentPosition = at;
  if (mButton) {
    engine::Handle<engine::ui::CanvasImage> image = mButton;
    engine::anim::to<engine::Vector3>([image] { return image ? CentreOf(*image) : engine::Vector3(); },
                                      [image](engine::Vector3 v) { if (image) CentreAt(*image, v); }, at, kSnapSeconds)
        .setTarget(gameObject());
  }
  // The snap is still under way.
  if (mOnDragComplete) mOnDragComplete();
}

void QBFloatingButton_EngineUI::MoveChatHeadTo(ChatHeadPosition position) {
  // Viewport y grows upwards, so the top corners take MaxY. A position that is not a corner keeps
  // the present place, and the movement then goes to that.
  switch (position) {
    case ChatHeadPosition::eTopRight: mCurrentPosition = {MaxX(), MaxY(), 0}; break;
    case ChatHeadPosition::eTopLeft: mCurrentPosition = {MinX(), MaxY(), 0}; break;
    case ChatHeadPosition::eBottomRight: mCurrentPosition = {MaxX(), MinY(), 0}; break;
    case ChatHeadPosition::eBottomLeft: mCurrentPosition = {MinX(), MinY(), 0}; break;
    default: break;
  }
  AnimateButtonMovemenet(mCurrentPosition);
}

void QBFloatingButton_EngineUI::AnimateButtonMovemenet(engine::Vector3 viewport) {
  if (!mButton) return;
  engine::Handle<engine::ui::CanvasImage> image = mButton;
  engine::anim::to<engine::Vector3>([image] { return image ? CentreOf(*image) : engine::Vector3(); },
                                    [image](engine::Vector3 v) { if (image) CentreAt(*image, v); }, viewport,
                                    kMoveSeconds)
      .setDelay(kMoveDelaySeconds)
      .setTarget(gameObject());
}

void QBFloatingButton_EngineUI::SetIcon() {
  if (mIconImageCompo) mIconImageCompo->spriteName = mRequiredImage;
}
void QBFloatingButton_EngineUI::SetIconColor(engine::Color colour) {
  if (mIconImageCompo) mIconImageCompo->color = colour;
}
void QBFloatingButton_EngineUI::SetBGColor(engine::Color colour) {
  if (mBgImageCompo) mBgImageCompo->color = colour;
}
void QBFloatingButton_EngineUI::SetBGAlpha(float alpha) {
  if (mBgImageCompo) mBgImageCompo->color = AtAlpha(mBgImageCompo->color, alpha);
}

// --- the call button ---

void QBAudioCallButton_EngineUI::OnEnable() {
  QBFloatingButton_EngineUI::OnEnable();
  auto self = engine::handleOf(*this);
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  listeners_.Listen(calls.Watch(), calls.OnReceivedCall,
                    [self](const std::string& /*message*/, const std::string& /*groupId*/, bool isEnded,
                           std::shared_ptr<const QBAudioCallManager::CallData> /*data*/) {
                      if (!self) return;
                      if (isEnded) {
                        if (QBAudioCallManager::Instance().IsInAudioCall())
                          self->SetButtonStateForCall();
                        else
                          self->ShowDefaultState();
                      } else if (!QBAudioCallManager::Instance().IsInAudioCall()) {
                        self->ShowRingingAnimation(true);
                      }
                    });
  listeners_.Listen(calls.Watch(), calls.OnCallStateChanged, [self](const std::string& groupId, QBAudioCallStatus) {
    if (self && groupId == QBAudioCallManager::Instance().CurrentCallGroupId()) self->SetButtonStateForCall();
  });
  listeners_.Listen(calls.Watch(), calls.OnAudioCallAudioEnergyChanged, [self](const std::string& id, float energy) {
    if (self) self->ShowSpeechAnimation(id, energy);
  });
}

void QBAudioCallButton_EngineUI::OnDisable() {
  listeners_.RemoveAll();
  if (mToolkitCallButton) mToolkitCallButton->ChatHeadTransformPosition(mCurrentPosition);
}

void QBAudioCallButton_EngineUI::OnDestroy() { TransferAudioControlToToolkitButton(); }

void QBAudioCallButton_EngineUI::InitializeAudioCallButton(bool isGameReplayed) {
  ++initialisations;
  lastWasReplay = isGameReplayed;
  if (mButton) mButton->raycastTarget = true;
  if (!mToolkitCallButton) mToolkitCallButton = engine::GameObject::findObjectOfType<QBAudioCallButton>();
  QBAudioCallButton* menu = mToolkitCallButton.get();
  if (!menu) return;
  auto self = engine::handleOf(*this);
  // This method may run again for a replay: the earlier listener is removed first, so one drag is
  // not followed by several moves. An id of 0 means that none is registered.
  menu->OnChatHeadDragFinished.remove(std::exchange(dragFinished_, 0));
  dragFinished_ = menu->OnChatHeadDragFinished.add([self] {
    if (self && self->mToolkitCallButton)
      self->FloatingButtonTransformPosition(self->mToolkitCallButton->ChatHeadTransformPosition());
  });
  if (menu->IsSelected()) menu->OnChatHeaderClicked(nullptr);
  // The scene's controls at its top keep this button below them as they keep the menu one.
  if (menu->SceneTop) yMaxBoundary = std::min(yMaxBoundary, *menu->SceneTop);
  if (!isGameReplayed || !HasClickCallback())
    Init([self](bool isSelected) { if (self) self->ShowAudioCallUI(isSelected); },
         [self] {
           if (self && self->mToolkitCallButton) self->mToolkitCallButton->ChatHeadTransformPosition(self->mCurrentPosition);
         });
  FloatingButtonTransformPosition(menu->ChatHeadTransformPosition());
  menu->EnableDisableButton(false, true, isGameReplayed);
  EnableOrDisableCanvas(true);
  SetButtonStateForCall();
}

void QBAudioCallButton_EngineUI::ShowAudioCallUI(bool isSelected) {
  // Selected means that the call screens are open and the menu button is in front, so this canvas
  // is shown just in the opposite case.
  EnableOrDisableCanvas(!isSelected);
  // Canvases take the pointer before the toolkit: under the menu button, this one lets it through.
  if (mButton) mButton->raycastTarget = !isSelected;
  QBAudioCallButton* menu = mToolkitCallButton.get();
  if (!menu) return;
  menu->IsSelected(!isSelected);
  if (!isSelected) return;
  menu->ChatHeadTransformPosition(mCurrentPosition);
  menu->EnableDisableButton(true, true, false);
  menu->OnEngineUICallButtonClick([self = engine::handleOf(*this)](bool didClose) {
    if (self) self->OnCloseOfAudioUI(didClose);
  });
}

void QBAudioCallButton_EngineUI::OnCloseOfAudioUI(bool didClose) {
  // Switching back is for a game with an engine-drawn UI; an unset IsGameBasedOnEngineUI counts as
  // no.
  if (!didClose || !QBGameManager::IsInGame() || !IsGameBasedOnEngineUI || !IsGameBasedOnEngineUI()) return;
  QBAudioCallButton* menu = mToolkitCallButton.get();
  if (!menu) return;
  SetButtonStateForCall();
  // The screens were not closed by a click on this button, so the flag is reset by hand. Left
  // true, the next click would flip it to false and the screens would not open.
  IsButtonSelected = false;
  menu->EnableDisableButton(false, true, false);
  ShowAudioCallUI(false);
  MoveChatHeadTo(menu->GetCurrentPositionOfChatHead() == ChatHeadPosition::eRight ? ChatHeadPosition::eTopRight
                                                                                 : ChatHeadPosition::eTopLeft);
}

void QBAudioCallButton_EngineUI::TransferAudioControlToToolkitButton() {
  // The menu button shows at this one's place: this one lets the pointer through to it.
  if (mButton) mButton->raycastTarget = false;
  QBAudioCallButton* menu = mToolkitCallButton.get();
  if (!menu) return;
  menu->ChatHeadTransformPosition(mCurrentPosition);
  menu->IsSelected(false);
  menu->OnChatHeadDragFinished.remove(std::exchange(dragFinished_, 0));
  menu->EnableDisableButton(true, true, true);
}

void QBAudioCallButton_EngineUI::SetButtonStateForCall() {
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  const QBAudioCallStatus status = calls.CurrentCallStatus();
  CheckAndShowMuteIndicator();
  ShowSpeechAnimation("", 0);
  // The marks are cleared before the menu button is looked for, so old ringing stops even without
  // one. The colours come from the menu button and need it.
  ShowRingingAnimation(false);
  QBAudioCallButton* menu = mToolkitCallButton.get();
  if (!menu) return;
  // An incoming call outranks the current status: with a call InProgress and another coming in,
  // the button rings.
  if (status == QBAudioCallStatus::IncomingCall || menu->HasAnyIncomingCall()) return ShowRingingAnimation(true);
  const engine::Color white = engine::Color::white();
  switch (status) {
    case QBAudioCallStatus::Waiting: return Colour(white, menu->m_CallWaitingColor);
    case QBAudioCallStatus::InProgress: return Colour(menu->m_InCallColor, white);
    case QBAudioCallStatus::EndInProgress: return Colour(white, menu->m_CallEndColor);
    default: return Colour(white, menu->m_DefaultIconColor);
  }
}

void QBAudioCallButton_EngineUI::ShowDefaultState() {
  ShowRingingAnimation(false);
  ShowSpeechAnimation("", 0);
  if (mToolkitCallButton) Colour(engine::Color::white(), mToolkitCallButton->m_DefaultIconColor);
}

void QBAudioCallButton_EngineUI::ShowRingingAnimation(bool on) {
  if (!on) {
    if (mToolkitCallButton) Colour(engine::Color::white(), mToolkitCallButton->m_DefaultIconColor);
    engine::anim::killById(kRingTweenId);
    if (mRingAnimHolder) mRingAnimHolder->setActive(false);
    return;
  }
  if (mRingAnimHolder) mRingAnimHolder->setActive(true);
  if (mToolkitCallButton) Colour(mToolkitCallButton->m_InCallColor, engine::Color::white());
  // Ripples already running are stopped, or a second call would lay new loops over them.
  engine::anim::killById(kRingTweenId);
  // Each ripple a second after the one before, fading as it grows to twice its size.
  float delay = 0;
  for (const engine::Handle<engine::ui::CanvasImage>& ripple : mRingRipples) {
    if (!ripple) continue;
    // A killed tween leaves its ripple partly faded and partly grown, so each starts afresh.
    ripple->color = AtAlpha(ripple->color, 1);
    ripple->transform().setLocalScale(engine::Vector3::one());
    engine::Handle<engine::ui::CanvasImage> image = ripple;
    // Fade and growth run together and repeat without end, until killById with the shared id stops
    // them all.
    engine::anim::sequence()
        .append(engine::anim::to<float>([image] { return image ? image->color->a : 0.0f; },
                                        [image](float a) { if (image) image->color = AtAlpha(image->color, a); }, 0.0f,
                                        kRingSeconds))
        .join(engine::anim::scale(ripple->transform(), 2.0f, kRingSeconds))
        .setEase(engine::ease::Curve::InSine)
        .setLoops(-1, engine::anim::LoopType::Restart)
        .setDelay(delay)
        .setTarget(ripple->gameObject())
        .setId(kRingTweenId);
    // Counted only for ripples that exist: three of them start at 0, 1 and 2 seconds, and an empty
    // slot makes no gap.
    delay += 1;
  }
}

void QBAudioCallButton_EngineUI::ShowSpeechAnimation(const std::string& speakerPlayerId, float audioEnergy) {
  if (!m_SpeechAnimation) return;
  // My own voice does not light the mark, and an energy of 0 puts it out, which is how callers
  // reset it with an empty id.
  m_SpeechAnimation->setActive(audioEnergy > 0 && speakerPlayerId != QBAudioCallMemberPanel::MyId());
}

void QBAudioCallButton_EngineUI::CheckAndShowMuteIndicator() {
  if (!mMicOffIndicator) return;
  QBAudioCallManager& calls = QBAudioCallManager::Instance();
  const QBAudioCallStatus status = calls.CurrentCallStatus();
  // All must hold: a call waiting or in progress, the call screens closed and my microphone muted.
  mMicOffIndicator->setActive((status == QBAudioCallStatus::Waiting || status == QBAudioCallStatus::InProgress) &&
                              !IsAudioUIOpen() && calls.IsSelfMicMuted());
}

}  // namespace quenbrook
