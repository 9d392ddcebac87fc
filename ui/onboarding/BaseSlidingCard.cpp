#include "ui/onboarding/BaseSlidingCard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Easing.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Tweener.h"
#include "framework/Etcetera.h"
#include "sdk/android/AndroidPlatform.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {
namespace {
// A card this far below its parent's origin (times the screen height) is off the screen.
constexpr float kOffScreen = -0.7f;
constexpr float kKeyboardMoveDuration = 0.4f;
}  // namespace

float BaseSlidingCard::ScreenHeight() { return static_cast<float>(engine::Application::screenHeight()); }

void BaseSlidingCard::ShowForm(std::shared_ptr<ScreenProperties> screenProperties, Shown onFormShown,
                               Hidden onFormHidden, float startDelay, float animDuration, float animDelay) {
  _screenProperties = std::move(screenProperties);
  OnCardShown = std::move(onFormShown);
  OnCardHidden = std::move(onFormHidden);
  _didClose = false;
  if (_screenProperties->ShouldAnimate()) {
    if (animDuration > 0) m_animDuration = animDuration;
    if (animDelay > 0) m_animDelay = animDelay;
    _animateIn = _screenProperties->ShouldAnimateIn();
    _animateOut = _screenProperties->ShouldAnimateOut();
  } else {
    // The flags stay as the card's last animated showing left them.
    m_animDuration = 0;
    m_animDelay = 0;
  }
  transform().setLocalPosition({0, _animateIn ? kOffScreen * ScreenHeight() : m_slideInToPos.y, 0});
  if (startDelay > 0) _startDelay = startDelay;
  if (!gameObject().activeInHierarchy()) gameObject().setActive(true);
  if (!_animateIn) OnCardAnimationDone();
}

void BaseSlidingCard::OnEnable() {
  _screenOutputData = std::make_shared<ScreenOutputData>();
  InitOnEnable();
}

void BaseSlidingCard::InitOnEnable() {
  stopAllRoutines();
  _isShowingCard = false;
  startRoutine(ShowCard(), "ShowCard");
}

engine::Routine BaseSlidingCard::ShowCard() {
  co_await engine::waitSeconds(_startDelay);
  SlideIn();
}

void BaseSlidingCard::InitOnAwake() {
  engine::Camera* camera = m_camera.get();
  if (!camera) {
    engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
    engine::ui::UICamera* uiCamera = popups ? popups->PopupCamera.get() : nullptr;
    camera = uiCamera ? uiCamera->camera() : nullptr;
  }
  engine::Vector3 world = camera ? camera->viewportToWorldPoint(m_viewPortToPos) : engine::Vector3{};
  engine::Transform* parent = transform().parent();
  m_initialSlideInToPos = parent ? parent->inverseTransformPoint(world) : world;
  m_slideInToPos = {0, m_initialSlideInToPos.y, 0};
}

void BaseSlidingCard::SlideIn() {
  _didClose = false;
  if (_animateIn) {
    Move(transform().localPosition(), m_slideInToPos, m_animDuration, m_animDelay, false);
  } else {
    transform().setLocalPosition({0, m_slideInToPos.y, 0});
  }
}

void BaseSlidingCard::SlideOut() {
  _didDisplaceCard = false;
  _didClose = true;
  if (!_animateOut) {
    OnCardAnimationDone();
    return;
  }
  Move(transform().localPosition(), {0, -ScreenHeight(), 0}, m_animDuration, m_animDelay, false);
}

void BaseSlidingCard::MoveCard(float amount, float animDuration, float animDelay) {
  const float y = std::max(m_slideInToPos.y + amount, m_initialSlideInToPos.y);
  _didDisplaceCard = true;
  Move(transform().localPosition(), {0, y, 0}, animDuration, animDelay, false);
}

void BaseSlidingCard::MoveOnTextfieldSelection(engine::Vector3 position, bool isSelected) {
  // Only a phone's on-screen keyboard covers the field: a desktop's player types on keys of
  // their own, and a card moved away would leave the pointer that has just clicked into it.
  if (!vintor::Etcetera::Platform().isAndroid()) return;
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  const float amount = popups ? popups->GetMoveAmountWrtKeyboard(transform(), position) : 0;
  MoveCard(isSelected ? amount : -amount, kKeyboardMoveDuration, 0);
}

void BaseSlidingCard::MoveCardBackToOrignalPos() {
  m_slideInToPos = {0, m_initialSlideInToPos.y, 0};
  _didDisplaceCard = true;
  Move(transform().localPosition(), m_slideInToPos, kKeyboardMoveDuration, 0, false);
}

void BaseSlidingCard::Move(engine::Vector3 from, engine::Vector3 to, float duration, float delay, bool isWorldSpace) {
  if (isWorldSpace) {
    transform().setPosition(from);
  } else {
    transform().setLocalPosition(from);
  }
  engine::Handle<engine::ui::PositionTween> tween =
      engine::ui::PositionTween::begin(gameObject(), std::max(duration, 0.0f), to, isWorldSpace);
  if (duration <= 0) {
    // The toolkit ends a zero-length tween inside begin without telling anyone.
    OnCardAnimationDone();
    return;
  }
  tween->method = engine::ease::Method::EaseInOut;
  tween->delay = delay;
  tween->onFinished.add([this] { OnCardAnimationDone(); });
}

void BaseSlidingCard::OnCardAnimationDone() {
  const bool offScreen = transform().localPosition().y <= kOffScreen * ScreenHeight();
  if (offScreen) {
    _didDisplaceCard = false;
  } else if (_didDisplaceCard) {
    _didDisplaceCard = false;
    _didTriggerCardAnimDoneEvent = false;
    if (_didClose) SlideOut();
    return;
  }
  const bool wasShowing = _isShowingCard;
  _isShowingCard = !_isShowingCard;
  if (wasShowing) {
    if (OnCardHidden) OnCardHidden(*this, GetScreenOutputData());
  } else if (OnCardShown) {
    OnCardShown(*this);
  }
  _didTriggerCardAnimDoneEvent = true;
}

void BaseSlidingCard::SetActive(bool active) { gameObject().setActive(active); }

void BaseSlidingCard::SetHeader(const std::string& text) {
  if (m_headerLabel) m_headerLabel->setText(text);
}

void BaseSlidingCard::SetWidgetWidthBasedOnContainer() {
  if (m_containerWidget && m_cardWidget) m_cardWidget->setWidth(m_containerWidget->width());
}

}  // namespace quenbrook
