/*
 * Sets up one of two forms, a single line with a picture or a fixed multi-line text: it resets the
 * scene objects, anchors the chosen form around the call button, fills it and starts timed
 * routines that reveal it and, if asked, hide it. InitializePopUp drives this in a fixed order,
 * since anchoring reads mIsSingleLineText and the picture is placed by the measured width of the
 * line. Alpha and tap areas are handled apart, as a Look: while heldBack_ has a value, a set-up
 * replaces that stored look and leaves the screen alone. Taps arrive through listeners added in
 * OnEnable and removed in OnDisable.
 */
#include "calls/screens/QBAudioCallDescPopUp.h"

#include <utility>

#include "engine/Application.h"
#include "engine/Collider.h"
#include "engine/Transform.h"
#include "engine/ui/Markup.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {

namespace {

// A null object gives a null widget handle, so callers need only test the result.
engine::Handle<engine::ui::Widget> WidgetOf(const engine::Handle<engine::GameObject>& object) {
  return object ? object->getComponent<engine::ui::Widget>() : engine::Handle<engine::ui::Widget>{};
}

engine::Handle<engine::BoxCollider> DismissArea(const engine::Handle<engine::GameObject>& form) {
  return form ? form->getComponent<engine::BoxCollider>() : engine::Handle<engine::BoxCollider>{};
}

// The scale is set outright, not multiplied, so repeating a set-up on the same side does not flip
// the widget back.
void Mirror(const engine::Handle<engine::ui::Widget>& widget, bool left) {
  if (widget) widget->transform().setLocalScale({left ? -1.0f : 1.0f, 1, 1});
}

// The widest the single line grows before it wraps: 60 % of the screen in UI pixels.
int OverflowWidth() {
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  // Without a popup manager, screen pixels count as UI pixels. A screen 1000 wide with an
  // adjustment of 1.5 is 1500 UI pixels, so the limit is 900.
  const float adjustment = popups ? popups->pixelSizeAdjustment() : 1.0f;
  const int screen = int(float(engine::Application::screenWidth()) * adjustment);
  return int(screen * 0.6);
}

}  // namespace

void QBAudioCallDescPopUp::OnEnable() {
  // The listener holds a handle and tests it at the tap, so a tap after this component is gone
  // does nothing.
  auto self = engine::handleOf(*this);
  auto dismiss = [self](engine::GameObject& go) {
    if (self) self->DismissPopUp(&go);
  };
  if (mMultiLineDismissButton) multiTap_ = engine::ui::EventListener::get(*mMultiLineDismissButton).onClick.add(dismiss);
  if (mSingleLineDismissButton)
    singleTap_ = engine::ui::EventListener::get(*mSingleLineDismissButton).onClick.add(dismiss);
}

// Removal goes by the ids that OnEnable stored; the exchange puts them back to 0 so that a stale
// id is not removed twice.
void QBAudioCallDescPopUp::OnDisable() {
  if (mMultiLineDismissButton)
    engine::ui::EventListener::get(*mMultiLineDismissButton).onClick.remove(std::exchange(multiTap_, 0));
  if (mSingleLineDismissButton)
    engine::ui::EventListener::get(*mSingleLineDismissButton).onClick.remove(std::exchange(singleTap_, 0));
}

void QBAudioCallDescPopUp::InitializePopUp(QBAudioCallDescPopUpType popupType, core::ChatHeadPosition position,
                                           bool shouldAutoDismiss, const std::string& playerId,
                                           const std::string& desc, const std::string& avatarUrl) {
  // An earlier set-up's hide and showing are this one's no more.
  stopAllRoutines();
  SetSceneObjectsToDefaultState();
  // A new bubble, whole and tappable, though only once a modal holding it back lets go.
  if (heldBack_)
    heldBack_ = Look{};
  else
    Show(Look{});
  // Any other type, eNone included, takes the single-line form with the caller's text.
  const bool multiLine =
      popupType == QBAudioCallDescPopUpType::eOnBoarding || popupType == QBAudioCallDescPopUpType::eUnmuteCall;
  mIsSingleLineText = !multiLine;
  // Comes after the flag, which decides the form that gets anchored.
  SetAnchorsToPopUpComponents(position);
  if (multiLine) {
    // The fixed texts carry [b] tags, hence setText here and SetPlainText for the caller's line.
    if (mMultiLineDescLabel) mMultiLineDescLabel->setText(GetDescFor(popupType));
  } else {
    if (mSingleLineDescLabel) {
      engine::ui::Label& label = *mSingleLineDescLabel;
      engine::ui::SetPlainText(label, desc);
      // Free resizing has to return before the width is read: an earlier long line may have left
      // the label in ResizeHeight at a fixed width, and the test needs the unwrapped width.
      label.setOverflow(engine::ui::Label::Overflow::ResizeFreely);
      if (const int widest = OverflowWidth(); label.width() > widest) {
        label.setOverflow(engine::ui::Label::Overflow::ResizeHeight);
        label.setWidth(widest);
      }
      // The line's object stands at its pivot, the edge toward the button.
      const float beside = float(label.width()) + 60;
      // A label 300 wide puts the picture at x = -360 when the button is on the right and at 360
      // when it is on the left.
      if (mProfilePic)
        mProfilePic->transform().setLocalPosition({position == core::ChatHeadPosition::eRight ? -beside : beside, 0, 0});
    }
    SetAvatar(playerId, avatarUrl);
  }
  // Both timers start now, so the five seconds include the show delay and the form is in view for
  // about 4.9 s. Holding the bubble back does not pause them.
  if (shouldAutoDismiss) startRoutine(AfterSeconds(kAutoDismissSeconds, &QBAudioCallDescPopUp::HideTheDescPopup));
  startRoutine(AfterSeconds(kShowDelaySeconds, &QBAudioCallDescPopUp::EnableThePopUp));
}

// Both arguments are taken by value and so live in the coroutine until the wait ends;
// stopAllRoutines in InitializePopUp is what cancels a pending step.
engine::Routine QBAudioCallDescPopUp::AfterSeconds(double seconds, void (QBAudioCallDescPopUp::*step)()) {
  co_await engine::waitSeconds(seconds);
  (this->*step)();
}

// Switches off the whole object, not just a form; the next InitializePopUp makes it active again.
void QBAudioCallDescPopUp::HideTheDescPopup() { gameObject().setActive(false); }

void QBAudioCallDescPopUp::DismissPopUp(engine::GameObject*) { HideTheDescPopup(); }

// Only the two multi-line types have a text of their own; the rest give an empty string.
std::string QBAudioCallDescPopUp::GetDescFor(QBAudioCallDescPopUpType popupType) {
  switch (popupType) {
    case QBAudioCallDescPopUpType::eOnBoarding: return kOnBoardingDesc;
    case QBAudioCallDescPopUpType::eUnmuteCall: return kUnmuteDesc;
    default: return {};
  }
}

void QBAudioCallDescPopUp::SetAvatar(const std::string& playerId, const std::string& avatarUrl) {
  if (!mProfilePic) return;
  mProfilePic->transform().setLocalScale({1, 1, 1});
  mProfilePic->Populate(playerId, "", avatarUrl, core::models::OnlineStatus::Offline, nullptr, false);
}

// Each edge lies at its relative share of the target plus the absolute offset. With 0 and 1 as
// shares, left 205 and right -37 on a target 300 wide span 205 to 263.
void QBAudioCallDescPopUp::SetAnchor(engine::ui::Widget& uiWidget, int left, int right, int bottom, int top,
                                     bool useSameTarget, const engine::Handle<engine::GameObject>& leftTargetGo,
                                     const engine::Handle<engine::GameObject>& rightTargetGo,
                                     const engine::Handle<engine::GameObject>& bottomTargetGo,
                                     const engine::Handle<engine::GameObject>& topTargetGo) {
  const engine::Handle<engine::GameObject>& rightTarget = useSameTarget ? leftTargetGo : rightTargetGo;
  const engine::Handle<engine::GameObject>& bottomTarget = useSameTarget ? leftTargetGo : bottomTargetGo;
  const engine::Handle<engine::GameObject>& topTarget = useSameTarget ? leftTargetGo : topTargetGo;
  // One target is enough for all four to be written, so a null among them clears that side. Only
  // when all are null do the old targets stay and just the offsets change.
  if (leftTargetGo || rightTarget || bottomTarget || topTarget) {
    uiWidget.leftAnchor.target = leftTargetGo;
    uiWidget.rightAnchor.target = rightTarget;
    uiWidget.bottomAnchor.target = bottomTarget;
    uiWidget.topAnchor.target = topTarget;
  }
  uiWidget.leftAnchor.relative = 0, uiWidget.rightAnchor.relative = 1;
  uiWidget.bottomAnchor.relative = 0, uiWidget.topAnchor.relative = 1;
  uiWidget.leftAnchor.absolute = left, uiWidget.rightAnchor.absolute = right;
  uiWidget.bottomAnchor.absolute = bottom, uiWidget.topAnchor.absolute = top;
  // Comes last, so the widget is laid out from the full new set of anchors and not from a mix of
  // old and new.
  uiWidget.updateAnchors();
}

// Anchors only the form that mIsSingleLineText selects and leaves the other as it was. The offsets
// differ by side because the bubble opens away from the button.
void QBAudioCallDescPopUp::SetAnchorsToPopUpComponents(core::ChatHeadPosition position) {
  const bool right = position == core::ChatHeadPosition::eRight;
  const engine::Handle<engine::GameObject> self = engine::handleOf(gameObject());
  const engine::Handle<engine::ui::Widget> root = gameObject().getComponent<engine::ui::Widget>();
  const engine::Handle<engine::GameObject> none;
  if (mIsSingleLineText) {
    if (root) SetAnchor(*root, 0, 0, -135, 40, false, mAudioCallPanel, mCallButton, mCallButton, mCallButton);
    // The pivot is the edge toward the button, so a longer text grows away from it, and
    // InitializePopUp can measure the picture's place from that edge.
    if (mSingleLineDescLabel) mSingleLineDescLabel->setPivot(right ? engine::ui::Pivot::Right : engine::ui::Pivot::Left);
    Mirror(mSingleLineDescBg, !right);
    if (engine::Handle<engine::ui::Widget> holder = WidgetOf(mSingleLineDescHolder))
      right ? SetAnchor(*holder, 205, -37, 69, -76, true, self) : SetAnchor(*holder, 30, -212, 73, -72, false, none);
    // The card wraps the line it carries, with room for the picture on the far side from the
    // button (placed once the line is set).
    if (mSingleLineDescBg && mSingleLineDescLabel)
      SetAnchor(*mSingleLineDescBg, right ? -130 : -30, right ? 30 : 130, -20, 30, true,
                engine::handleOf(mSingleLineDescLabel->gameObject()));
    // The side away from the button gets a null target, which leaves the width to the text; the
    // holder fixes bottom and top.
    if (mSingleLineDescLabel)
      right ? SetAnchor(*mSingleLineDescLabel, 0, -143, 80, -32, false, none, mCallButton, mSingleLineDescHolder,
                        mSingleLineDescHolder)
            : SetAnchor(*mSingleLineDescLabel, 160, 0, 80, -32, false, mCallButton, none, mSingleLineDescHolder,
                        mSingleLineDescHolder);
    return;
  }
  Mirror(mMultiLineDescBg, !right);
  // With the button on the left the root reaches 622 past the button's right edge, against 3
  // otherwise, to make room for the text on that side.
  if (root)
    right ? SetAnchor(*root, -108, 3, -135, 40, false, mAudioCallPanel, mCallButton, mCallButton, mCallButton)
          : SetAnchor(*root, -1, 622, -135, 40, false, mAudioCallPanel, mCallButton, mCallButton, mCallButton);
  if (engine::Handle<engine::ui::Widget> holder = WidgetOf(mMultiLineDescHolder))
    right ? SetAnchor(*holder, 105, -103, 38, -57, true, self) : SetAnchor(*holder, 67, -141, 41, -55, true, self);
  // The multi-line parts form a chain: the label follows the background, the background its
  // holder, the holder this object. With no background the handle is null and the label keeps its
  // targets.
  const engine::Handle<engine::GameObject> background =
      mMultiLineDescBg ? engine::handleOf(mMultiLineDescBg->gameObject()) : none;
  if (mMultiLineDescLabel)
    right ? SetAnchor(*mMultiLineDescLabel, 36, -50, 20, -26, true, background)
          : SetAnchor(*mMultiLineDescLabel, -454, 484, 17, -28, true, background);
  if (mMultiLineDescBg) SetAnchor(*mMultiLineDescBg, 13, 13, 20, 0, true, mMultiLineDescHolder);
}

void QBAudioCallDescPopUp::SetSceneObjectsToDefaultState() {
  if (mSingleLineDescHolder) mSingleLineDescHolder->setActive(false);
  if (mMultiLineDescHolder) mMultiLineDescHolder->setActive(false);
  gameObject().setActive(true);
}

// Sets both holders from one flag, so the two forms are not shown together. It ignores heldBack_:
// a form revealed under a modal stays unseen through the root's alpha.
void QBAudioCallDescPopUp::EnableThePopUp() {
  if (mSingleLineDescHolder) mSingleLineDescHolder->setActive(mIsSingleLineText);
  if (mMultiLineDescHolder) mMultiLineDescHolder->setActive(!mIsSingleLineText);
}

// A missing widget or collider leaves its default in the result, alpha 1 or tappable. The index
// order must match the one in Show.
QBAudioCallDescPopUp::Look QBAudioCallDescPopUp::LookNow() const {
  Look look;
  if (engine::Handle<engine::ui::Widget> root = gameObject().getComponent<engine::ui::Widget>()) look.alpha = root->alpha();
  for (size_t form = 0; form < look.tappable.size(); ++form)
    if (engine::Handle<engine::BoxCollider> area = DismissArea(form == 0 ? mSingleLineDismissButton : mMultiLineDismissButton))
      look.tappable[form] = area->enabled();
  return look;
}

void QBAudioCallDescPopUp::Show(const Look& look) {
  if (engine::Handle<engine::ui::Widget> root = gameObject().getComponent<engine::ui::Widget>()) root->setAlpha(look.alpha);
  for (size_t form = 0; form < look.tappable.size(); ++form)
    if (engine::Handle<engine::BoxCollider> area = DismissArea(form == 0 ? mSingleLineDismissButton : mMultiLineDismissButton))
      area->setEnabled(look.tappable[form]);
}

void QBAudioCallDescPopUp::HoldBack(bool held) {
  // A repeated call must do nothing: a second hold would store the hidden look, alpha 0 and no
  // taps, and letting go would then bring back an invisible bubble.
  if (held == heldBack_.has_value()) return;
  if (held) {
    heldBack_ = LookNow();
    Show(Look{0, {false, false}});
  } else {
    // The exchange empties heldBack_ as it hands over the look, so the next InitializePopUp draws
    // directly again.
    Show(*std::exchange(heldBack_, std::nullopt));
  }
}

}  // namespace quenbrook
