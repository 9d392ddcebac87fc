/*
 * Finds the child nearest to where a scrolled list will come to rest and springs the panel until
 * that child is at the centre of the clip region. Start and the scroll view's onDragFinished lead
 * to recenter(), which chooses through settlingChildIndex() and hands over to centerOn(). Both
 * steps measure in the panel's space.
 */
#include "engine/ui/CenterOnChild.h"

#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"

namespace engine::ui {
namespace {

Vector3 clipCentre(const Panel& panel) {
  const Vector4 r = panel.finalClipRegion();
  return {r.x, r.y, 0};
}

}  // namespace

int settlingChildIndex(const ScrollView& view, const Transform& container) {
  const Panel* panel = view.panel();
  if (!panel) return -1;
  // Positions in the panel's space, where the clip region lives.
  const Vector3 picking = clipCentre(*panel) - view.predictedCoast();
  int best = -1;
  float bestDistance = 0;
  const auto& children = container.children();
  for (int i = 0; i < int(children.size()); ++i) {
    const Transform* child = children[i];
    if (!child->gameObject().activeInHierarchy()) continue;
    const Vector3 local = panel->transform().inverseTransformPoint(child->position());
    const Vector3 d{local.x - picking.x, local.y - picking.y, 0};
    if (best < 0 || d.sqrMagnitude() < bestDistance) {
      best = i;
      bestDistance = d.sqrMagnitude();
    }
  }
  return best;
}

ScrollView* CenterOnChild::scrollView() const { return getComponentInParent<ScrollView>(true).get(); }

void CenterOnChild::setOnFinished(std::function<void()> handler) {
  onFinished.clear();
  if (handler) onFinished.add(std::move(handler));
}

void CenterOnChild::Start() { recenter(); }

void CenterOnChild::OnEnable() {
  ScrollView* view = scrollView();
  if (!view) return;
  // Remembered so that OnDisable unsubscribes from this same view, even if the component has since
  // moved under another.
  subscribed_ = handleOf(*view);
  Handle<CenterOnChild> self = handleOf(*this);
  dragFinished_ = view->onDragFinished.add([self] {
    if (self) self->recenter();
  });
}

void CenterOnChild::OnDisable() {
  if (ScrollView* view = subscribed_.get()) view->onDragFinished.remove(dragFinished_);
  subscribed_ = {};
  dragFinished_ = 0;
}

void CenterOnChild::recenter() {
  ScrollView* view = scrollView();
  if (!view) return;
  // Must read the coast before centerOn() stops the momentum.
  const int index = settlingChildIndex(*view, transform());
  if (index >= 0) centerOn(transform().child(index)->gameObject());
}

void CenterOnChild::centerOn(GameObject& child) {
  ScrollView* view = scrollView();
  Panel* panel = view ? view->panel() : nullptr;
  if (!panel) return;
  const Vector3 local = panel->transform().inverseTransformPoint(child.transform().position());
  Vector3 shift = clipCentre(*panel) - local;
  shift.z = 0;
  // A child at (300, 40) with the centre at (0, 0) gives a shift of (-300, 0) here: the other axis
  // stays put.
  if (view->movement == ScrollView::Movement::Horizontal) shift.y = 0;
  if (view->movement == ScrollView::Movement::Vertical) shift.x = 0;
  view->stopMomentum();
  Handle<SpringPanel> spring = SpringPanel::begin(*panel, panel->transform().localPosition() + shift, springStrength);
  Handle<CenterOnChild> self = handleOf(*this);
  spring->onFinished.add([self] {
    // The handlers are read when the spring lands, so ones added or replaced during the movement
    // count.
    if (self)
      for (auto& handler : self->onFinished.handlers()) handler();
  });
  // Set before the event, so an onCenter handler already sees the new centeredObject().
  centered_ = handleOf(child);
  onCenter.raise(child);
}

}  // namespace engine::ui
