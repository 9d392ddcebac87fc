/*
 * Keeps a draggable head at a position in popup-camera viewport units and turns it into a world
 * position when it is drawn. Moves go through the four limit methods, which shrink the fixed
 * margins by the head's half size, so orientation, `SceneTop` and widget size all feed into them.
 * The stored `mChatHeadCurrentPosition` is the target: it is set before an animation starts, so
 * side checks give the destination rather than the point on screen. Pointer events are attached
 * while the component is enabled and reach it through weak handles. The toggle subclass swaps the
 * plain tap for one that flips a flag.
 */
#include "calls/screens/QBFloatingChatHead.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/anim/Actions.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"
#include "platform/events/GameActionManager.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {

using core::GameActionManager;

namespace {

// Null when the popup manager or its camera is absent; callers must handle that, and
// `GetPointInWorldCoordinate` then returns its input unchanged.
engine::Camera* PopupCamera() {
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  return popups && popups->PopupCamera ? popups->PopupCamera->camera() : nullptr;
}

// Compares heights only: a 1920 pixel screen with a safe area 1800 high counts as cut out, while a
// safe area narrowed only at the sides does not.
bool HasCutOut() { return engine::Application::safeArea().height < float(engine::Application::screenHeight()); }

}  // namespace

void QBFloatingChatHead::SetIcon(const std::string& iconName) {
  if (mGameIcon) mGameIcon->setSpriteName(iconName);
}

void QBFloatingChatHead::SetIconColor(engine::Color colour) {
  if (mGameIcon) mGameIcon->setColor(colour);
}

float QBFloatingChatHead::TopYBoundaryLimit_P() { return HasCutOut() ? 0.85f : 0.90f; }
float QBFloatingChatHead::TopYBoundaryLimit_L() { return HasCutOut() ? 0.90f : 0.96f; }

// Zero halves leave the plain margins in force, because the limits then compare against 0 and 1.
engine::Vector2 QBFloatingChatHead::HalfSizeOnScreen() const {
  if (!mChatHeadDragGO) return {};
  engine::Handle<engine::ui::Widget> widget = mChatHeadDragGO->getComponent<engine::ui::Widget>();
  const engine::ui::Root* root = engine::ui::Root::of(*mChatHeadDragGO);
  if (!widget || !root) return {};
  const float perScreenPixel = root->pixelSizeAdjustment();
  // Width goes from UI units to screen pixels and then to a share of the screen; height divides by
  // the root's height, already in UI units. A 120 by 120 head on a 720 high root, with an
  // adjustment of 2/3 and a 1920 wide screen, gives 60 / (2/3) / 1920 = 0.047 across and 60 / 720
  // = 0.083 up.
  return {float(widget->width()) / 2 / perScreenPixel / float(std::max(engine::Application::screenWidth(), 1)),
          float(widget->height()) / 2 / float(root->manualHeight())};
}

float QBFloatingChatHead::LeftLimit() const {
  return std::max(IsInLandscapeMode ? kLeftXBoundaryLimit_L : kLeftXBoundaryLimit_P, HalfSizeOnScreen().x);
}
// With a half width of 0.047 in landscape, the limit is min(0.98, 0.953) = 0.953, so the head's
// right edge just touches the screen's.
float QBFloatingChatHead::RightLimit() const {
  return std::min(IsInLandscapeMode ? kRightXBoundaryLimit_L : kRightXBoundaryLimit_P, 1 - HalfSizeOnScreen().x);
}
float QBFloatingChatHead::BottomLimit() const {
  return std::max(IsInLandscapeMode ? kBottomYBoundaryLimit_L : kBottomYBoundaryLimit_P, HalfSizeOnScreen().y);
}
// `SceneTop` replaces the margin in both orientations, even when it is higher, but the half-height
// cap still applies. It must not fall below `BottomLimit()`, since `HandleDrag` passes both to
// `std::clamp`, which needs its bounds in order.
float QBFloatingChatHead::TopLimit() const {
  const float margin = SceneTop ? *SceneTop : IsInLandscapeMode ? TopYBoundaryLimit_L() : TopYBoundaryLimit_P();
  return std::min(margin, 1 - HalfSizeOnScreen().y);
}

engine::Vector3 QBFloatingChatHead::GetPointInWorldCoordinate(engine::Vector3 point) {
  engine::Camera* camera = PopupCamera();
  return camera ? camera->viewportToWorldPoint(point) : point;
}

void QBFloatingChatHead::PlaceAt(engine::Vector3 viewport) {
  if (mChatHeadDragGO) mChatHeadDragGO->transform().setPosition(GetPointInWorldCoordinate(viewport));
}

void QBFloatingChatHead::ChatHeadTransformPosition(engine::Vector3 value) {
  mChatHeadCurrentPosition = value;
  PlaceAt(value);
}

// Only x is limited here; y is used as given, so the caller picks a height that fits.
void QBFloatingChatHead::SetChatHeadPosition(engine::Vector3 relPoint) {
  // Within the side limits: a point at the side margin would leave part of the disc off-screen.
  relPoint.x = std::clamp(relPoint.x, LeftLimit(), RightLimit());
  mChatHeadCurrentPosition = IsInLandscapeMode ? engine::Vector3{RightLimit(), TopLimit(), 0} : relPoint;
  PlaceAt(relPoint);
}

// Answers only `eLeft` or `eRight`, never a corner, and exactly 0.5 counts as left, as in the snap
// after a drag.
QBFloatingChatHead::ChatHeadPosition QBFloatingChatHead::GetCurrentPositionOfChatHead() const {
  return mChatHeadCurrentPosition.x <= 0.5f ? ChatHeadPosition::eLeft : ChatHeadPosition::eRight;
}

void QBFloatingChatHead::OnEnable() {
  AddEventListeners();
  // Enabling turns dragging back on, so a `canDrag` of false given earlier does not survive a
  // disable and enable.
  mCanDragChatHead = true;
}

void QBFloatingChatHead::OnDisable() { RemoveEventListeners(); }

void QBFloatingChatHead::AddEventListeners() {
  if (!mChatHeadDragGO) return;
  engine::ui::EventListener& listener = engine::ui::EventListener::get(*mChatHeadDragGO);
  // The callbacks hold a handle instead of `this`, so an event that arrives after the component is
  // gone does nothing.
  auto self = engine::handleOf(*this);
  headListeners_.Listen(listener.onClick, [self](engine::GameObject& go) {
    if (self) self->OnChatHeaderClicked(&go);
  });
  headListeners_.Listen(listener.onDragStart, [self](engine::GameObject& go) {
    if (self) self->HandleDragStart(&go);
  });
  // The drag delta is ignored in favour of the pointer's absolute point, so clamping at a margin
  // builds up no offset between pointer and head.
  headListeners_.Listen(listener.onDrag, [self](engine::GameObject&, engine::Vector2) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    engine::Camera* camera = PopupCamera();
    if (!self || !events || !camera || !self->mChatHeadDragGO) return;
    std::optional<engine::Vector3> world = events->pointerWorldPoint();
    if (!world) return;
    // The head's own depth replaces the pointer's, so the head stays in its plane when the
    // viewport point is turned back into a world position.
    world->z = self->mChatHeadDragGO->transform().position().z;
    self->HandleDrag(camera->worldToViewportPoint(*world));
  });
  headListeners_.Listen(listener.onDragEnd, [self](engine::GameObject&) {
    if (self) self->HandleDragEnd();
  });
}

void QBFloatingChatHead::RemoveEventListeners() { headListeners_.RemoveAll(); }

void QBFloatingChatHead::OnChatHeaderClicked(engine::GameObject* /*go*/) { RunClickCallback(true); }

void QBFloatingChatHead::HandleDrag(engine::Vector3 viewportPoint) {
  if (!mCanDragChatHead) return;
  viewportPoint.x = std::clamp(viewportPoint.x, LeftLimit(), RightLimit());
  viewportPoint.y = std::clamp(viewportPoint.y, BottomLimit(), TopLimit());
  ChatHeadTransformPosition(viewportPoint);
}

void QBFloatingChatHead::HandleDragEnd() {
  if (!mCanDragChatHead) return;
  // Only x snaps; y stays where the last drag left it. The stored value changes before the
  // animation starts, so the side is already final when the event below is raised.
  mChatHeadCurrentPosition.x = mChatHeadCurrentPosition.x > 0.5f ? RightLimit() : LeftLimit();
  if (mChatHeadDragGO)
    engine::anim::move(mChatHeadDragGO->transform(), GetPointInWorldCoordinate(mChatHeadCurrentPosition), kMoveSeconds);
  // The snap is still under way: listeners see the side it is going to.
  OnChatHeadDragFinished.raise();
}

void QBFloatingChatHead::MoveChatHeadTo(ChatHeadPosition position, bool canDrag) {
  // The drag permission changes at once, not when the animation ends.
  mCanDragChatHead = canDrag;
  switch (position) {
    case ChatHeadPosition::eTopRight: mChatHeadCurrentPosition = {RightLimit(), TopLimit(), 0}; break;
    case ChatHeadPosition::eTopLeft: mChatHeadCurrentPosition = {LeftLimit(), TopLimit(), 0}; break;
    case ChatHeadPosition::eBottomRight: mChatHeadCurrentPosition = {RightLimit(), BottomLimit(), 0}; break;
    case ChatHeadPosition::eBottomLeft: mChatHeadCurrentPosition = {LeftLimit(), BottomLimit(), 0}; break;
    // Side values such as `eLeft` land here: the stored position stays, and the head still
    // animates to it and reports the move.
    default: break;
  }
  AnimateAndMoveChatHeadTo();
}

// Keeps the side but goes to the top, whatever height the head was at.
void QBFloatingChatHead::MoveChatHeadToLeftOrRight(bool canDrag) {
  MoveChatHeadTo(mChatHeadCurrentPosition.x <= 0.5f ? ChatHeadPosition::eTopLeft : ChatHeadPosition::eTopRight, canDrag);
}

void QBFloatingChatHead::MoveChatHeadAbove(float viewportY, bool canDrag) {
  mCanDragChatHead = canDrag;
  const float half = HalfSizeOnScreen().y;
  // Adding the half height puts the head's bottom edge on `viewportY`. With a half of 0.083, 0.6
  // gives a centre of 0.683, while 0.9 would give 0.983 and is capped at 0.917. `TopLimit()` is
  // not consulted, so the head may rest above the usual margin.
  mChatHeadCurrentPosition = {mChatHeadCurrentPosition.x <= 0.5f ? LeftLimit() : RightLimit(),
                              std::min(viewportY + half, 1 - half), 0};
  AnimateAndMoveChatHeadTo();
}

void QBFloatingChatHead::AnimateAndMoveChatHeadTo() {
  auto moved = [self = engine::handleOf(*this)] {
    if (self) GameActionManager::UIActions::OnFloatingButtonMoved.raise(self->GetCurrentPositionOfChatHead());
  };
  // With nothing to animate the move is reported immediately, so listeners still hear of it.
  if (!mChatHeadDragGO) return moved();
  engine::anim::move(mChatHeadDragGO->transform(), GetPointInWorldCoordinate(mChatHeadCurrentPosition), kMoveSeconds)
      .onComplete(moved);
}

void QBFloatingChatHead::ShowChatHeadPopInAnimFromTopRight(engine::Vector3 startpoint,
                                                           std::function<void()> onAnimComplete, bool isTutorial) {
  // Places the head without touching the stored position, which the next lines set to the landing
  // point.
  PlaceAt(startpoint);
  // Any corner other than `eTopLeft` lands at the right.
  const float cornerX = SceneCorner == ChatHeadPosition::eTopLeft ? LeftLimit() : RightLimit();
  mChatHeadCurrentPosition = !IsInLandscapeMode && isTutorial ? engine::Vector3{RightLimit(), 0.75f, 0}
                                                              : engine::Vector3{cornerX, TopLimit(), 0};
  auto self = engine::handleOf(*this);
  // Without a head there is no flight, but the object is still shown and the caller's callback
  // still runs.
  if (!mChatHeadDragGO) {
    gameObject().transform().setLocalScale(engine::Vector3::one());
    if (onAnimComplete) onAnimComplete();
    return;
  }
  engine::Handle<engine::GameObject> head = mChatHeadDragGO;
  engine::anim::jump(head->transform(), GetPointInWorldCoordinate(mChatHeadCurrentPosition), 0.1f, 1, 0.5f)
      .setEase(engine::ease::Curve::InCubic)
      .onStart([self] {
        if (self) self->gameObject().transform().setLocalScale(engine::Vector3::one());
      })
      .onComplete([head, onAnimComplete] {
        if (!head) return;
        // The punch starts only after the landing, and `onAnimComplete` waits for it to end.
        engine::anim::punchScale(head->transform(), {0.3f, 0.3f, 0.3f}, 0.3f, 1, 1).onComplete([onAnimComplete] {
          if (onAnimComplete) onAnimComplete();
        });
      });
}

// Unlike a tap, this does not run the click callback; setting the current value again does
// nothing.
void QBFloatChatToggle::IsSelected(bool value) {
  if (value == _isSelected) return;
  UpdateIcon();
  _isSelected = value;
}

void QBFloatChatToggle::Toggle() {
  _isSelected = !_isSelected;
  // The flag is flipped first, so the callback receives the new state, where the base class passes
  // true for each tap.
  RunClickCallback(_isSelected);
}

void QBFloatChatToggle::OnChatHeaderClicked(engine::GameObject* /*go*/) {
  UpdateIcon();
  Toggle();
}

void QBFloatChatToggle::UpdateIcon() {
  if (m_AllowSpriteChangeOnSelection) SetIcon(m_SelectedStateSpriteName);
  if (m_AllowSpriteColorChangeOnSelection) SetIconColor(_isSelected ? m_SelectedColor : m_DeselectedColor);
}

}  // namespace quenbrook
