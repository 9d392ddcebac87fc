#include "ui/popups/QBToolTip.h"

#include "engine/Transform.h"
#include "platform/util/QBUtility.h"

namespace quenbrook {
namespace {

constexpr const char* kRoutine = "ToolTip";

bool has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

}  // namespace

void QBToolTip::ShowToolTip(const std::string& text, const std::string& dir, engine::Vector3 msgOffset,
                            engine::Handle<engine::ui::Widget> parent, engine::Handle<engine::Camera> viewCamera,
                            float fadeInDur, float fadeInDelay, bool shouldMove, bool showCallout) {
  if (ToolTipLabel) ToolTipLabel->setText(text);
  if (ToolTipTween) ToolTipTween->setEnabled(false);
  if (!gameObject().activeInHierarchy()) gameObject().setActive(true);
  engine::ui::Widget::updateAnchorsInChildren(gameObject());
  stopRoutine(kRoutine);
  startRoutine(display(dir, msgOffset, std::move(parent), std::move(viewCamera), fadeInDur, fadeInDelay, shouldMove,
                       showCallout),
               kRoutine);
}

void QBToolTip::Hide() {
  if (ToolTipTween) ToolTipTween->setEnabled(false);
  if (ParentWidget) ParentWidget->setAlpha(0);
}

engine::Routine QBToolTip::display(std::string dir, engine::Vector3 msgOffset, engine::Handle<engine::ui::Widget> parent,
                                   engine::Handle<engine::Camera> viewCamera, float fadeInDur, float fadeInDelay,
                                   bool shouldMove, bool showCallout) {
  co_await engine::waitSeconds(kPlaceDelay);
  engine::Vector3 offset;
  const engine::ui::Widget* self = ParentWidget ? ParentWidget.get() : bgWidget.get();
  if (self && parent) offset = QBUtility::GetPosRelativeTo(*self, *parent, dir, {msgOffset.x, msgOffset.y});
  offset.z = 0;
  if (viewCamera)
    place(offset, *viewCamera);
  else
    transform().setLocalPosition(offset);
  placeCallout(dir, showCallout);
  fadeIn(fadeInDur, fadeInDelay);
  if (shouldMove) bob(dir);
}

void QBToolTip::place(engine::Vector3 p, const engine::Camera& camera) {
  const engine::Transform* parent = transform().parent();
  auto toWorld = [&](engine::Vector3 local) { return parent ? parent->transformPoint(local) : local; };
  const float w = bgWidget ? float(bgWidget->width()) : 0, h = bgWidget ? float(bgWidget->height()) : 0;
  const engine::Vector3 v = camera.worldToViewportPoint(toWorld(p));
  const float top = camera.worldToViewportPoint(toWorld(p + engine::Vector3{0, h / 2, 0})).y;
  const float right = camera.worldToViewportPoint(toWorld(p + engine::Vector3{w / 2, 0, 0})).x;
  auto pullIn = [](float edge) { return edge < 0 ? -edge : edge > 1 ? 1 - edge : 0; };
  const engine::Vector3 world = camera.viewportToWorldPoint({v.x + pullIn(right), v.y + pullIn(top), v.z});
  transform().setLocalPosition(parent ? parent->inverseTransformPoint(world) : world);
}

void QBToolTip::placeCallout(const std::string& dir, bool shown) {
  if (!CallOut) return;
  const float h = bgWidget ? float(bgWidget->height()) : 0;
  if (has(dir, "top")) {
    CallOut->flip = engine::ui::Sprite::Flip::Vertically;
    CallOut->transform().setLocalPosition({0, -h / 2, 0});
  } else {
    CallOut->flip = engine::ui::Sprite::Flip::Nothing;
    CallOut->transform().setLocalPosition({0, h / 2 + kCalloutGap, 0});
  }
  CallOut->gameObject().setActive(shown);
}

engine::ui::Widget* QBToolTip::faded() {
  if (!ParentWidget && ToolTipLabel) ParentWidget = ToolTipLabel;
  return ParentWidget.get();
}

void QBToolTip::fadeIn(float duration, float delay) {
  engine::ui::Widget* widget = faded();
  if (!widget) return;
  if (duration <= 0) {
    widget->setAlpha(1);
    return;
  }
  widget->setAlpha(0);
  engine::Handle<engine::ui::AlphaTween> fade = engine::ui::AlphaTween::begin(widget->gameObject(), duration, 1);
  if (fade) fade->delay = delay;
}

void QBToolTip::bob(const std::string& dir) {
  if (!ToolTipTween) return;
  const engine::Vector3 q = transform().localPosition();
  engine::Vector3 to = q;
  if (dir == "left")
    to.x += moveAmount;
  else if (dir == "right")
    to.x -= moveAmount;
  else if (has(dir, "top"))
    to.y += kBobHeight;
  else if (has(dir, "bottom"))
    to.y -= kBobHeight;
  ToolTipTween->from = q;
  ToolTipTween->to = to;
  ToolTipTween->resetToBeginning();
  ToolTipTween->play(true);
}

}  // namespace quenbrook
