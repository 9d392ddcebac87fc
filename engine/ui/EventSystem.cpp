/*
 * Each frame the engine's Input stage runs process(), which feeds the touches and then the mouse
 * through begin(), move() and end(). begin() finds the target with raycast() and stores a Touch in
 * touches_; the later steps work from that record, so a press keeps its object and camera until it
 * lifts. deliver() carries the handler calls, and enabled UICameras reach raycast() through one
 * shared list. Finished records are marked done and erased at the end of the pass, so the
 * references held during it are not disturbed by removals.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/detail/Receivers.h"
#include "engine/detail/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {

// Raw pointers that own nothing: OnEnable adds a camera and OnDisable takes it out, so the list
// must be changed nowhere else.
std::vector<UICamera*>& enabledUICameras() {
  static std::vector<UICamera*> cameras;  // in enable order
  return cameras;
}

// An object that takes events: a disabled button takes the tap and hears nothing of it.
bool listens(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  Handle<Button> button = object.getComponent<Button>();
  return !button || (button->isEnabled() && button->enabled());
}

template <class Call>
void deliver(const Handle<GameObject>& object, const char* what, Call call) {
  // Whether the object listens is decided once, before the first handler. Each receiver is then
  // checked again just before its call, since an earlier handler may have disabled it.
  if (!object || !listens(*object)) return;
  const detail::Receivers receivers(*object, [](Behaviour& b) { return dynamic_cast<PointerHandler*>(&b) != nullptr; });
  for (size_t i = 0; i < receivers.size(); ++i) {
    Behaviour* b = receivers[i];
    if (!b || !b->isActiveAndEnabled()) continue;
    detail::World::get().guarded(b, what, [&] { call(*dynamic_cast<PointerHandler*>(b)); });
  }
}

// Whether the point of a hit is one the player sees: every clipping panel above the object
// shows it. A widget scrolled out of its list is not there to tap.
bool shownAt(const GameObject& object, Vector3 point) {
  // The walk starts at the object itself, so a panel also clips a collider on its own object.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Handle<Panel> panel = t->gameObject().getComponent<Panel>(); panel && panel->isActiveAndEnabled() && !panel->shows(point))
      return false;
  return true;
}

// Fills the key in place, so that a key kept for its capacity is filled without allocating.
void fillDrawKey(const GameObject& object, DrawKey& key) {
  // The key may still hold the values of the previous collider, so every field is reset before the
  // lookups, which set depths only when a widget or panel is found.
  key.widgetDepth = key.panelDepth = key.sortingOrder = 0;
  key.treePath.clear();
  Handle<Widget> widget = object.getComponent<Widget>();
  if (widget) key.widgetDepth = widget->depth();
  if (Handle<Panel> panel = object.getComponentInParent<Panel>(true)) {
    key.panelDepth = panel->depth;
    key.sortingOrder = panel->sortingOrder;
  }
  // Collected from the object up to the root, then reversed, because the comparison must start
  // with the siblings nearest the root.
  for (const Transform* t = &object.transform(); t; t = t->parent()) key.treePath.push_back(t->siblingIndex());
  std::reverse(key.treePath.begin(), key.treePath.end());
}

}  // namespace

// --- the draw order ---

DrawKey drawKeyOf(const GameObject& object) {
  DrawKey key;
  fillDrawKey(object, key);
  return key;
}

int compareDrawOrder(const DrawKey& a, const DrawKey& b) {
  if (a.widgetDepth != b.widgetDepth) return a.widgetDepth < b.widgetDepth ? -1 : 1;
  if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth ? -1 : 1;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder ? -1 : 1;
  if (a.treePath == b.treePath) return 0;
  // A path that is a prefix of another sorts first, which puts a parent under its children: {0, 2}
  // is under {0, 2, 1}, and both are under {0, 3}.
  return std::lexicographical_compare(a.treePath.begin(), a.treePath.end(), b.treePath.begin(), b.treePath.end()) ? -1
                                                                                                                 : 1;
}

// --- listeners and cameras ---

EventListener& EventListener::get(GameObject& object) {
  Handle<EventListener> listener = object.getComponent<EventListener>();
  if (!listener) listener = object.addComponent<EventListener>();
  return *listener;
}

void UICamera::OnEnable() {
  // Creates the system if there is none yet, so that pointers are processed once a UI camera
  // exists. It throws when no engine is running, before the camera is listed.
  EventSystem::get();
  enabledUICameras().push_back(this);
}

void UICamera::OnDisable() { std::erase(enabledUICameras(), this); }

// --- the system ---

EventSystem& EventSystem::get() {
  if (current_) return *current_;
  Engine* engine = Engine::current();
  if (!engine) throw std::logic_error("EventSystem::get needs a running Engine");
  // Plain new because the constructor is private, which std::make_shared cannot reach. The
  // callback's copy of the pointer keeps the system alive after this function returns.
  std::shared_ptr<EventSystem> system(new EventSystem);
  current_ = system.get();
  // The engine's stage list owns it, so it goes with the engine.
  engine->addStageCallback(FrameStage::Input, [system] { system->process(); });
  return *system;
}

EventSystem::~EventSystem() {
  // After this, the next get() builds a new system for the engine then running instead of
  // returning a dangling pointer.
  if (current_ == this) current_ = nullptr;
}

std::optional<EventSystem::Hit> EventSystem::raycast(Vector2 screen, bool touch) const {
  // Scratch kept for its capacity (main thread only, and nothing here calls out), so a press
  // allocates nothing once the first has grown them.
  static std::vector<UICamera*> cameras;
  static DrawKey key, bestKey;
  // Sorted as a copy, so the shared list stays in enable order. The strict comparison below leaves
  // cameras of equal depth in that order: depths 0, 2, 2 become 2, 2, 0 with the two equal ones
  // unswapped.
  cameras = enabledUICameras();
  // Deepest first, stably: an insertion sort, which for the few cameras there are takes no
  // buffer as std::stable_sort does.
  auto depthOf = [](const UICamera* ui) { return ui->camera() ? ui->camera()->depth.get() : 0.0f; };
  for (size_t i = 1; i < cameras.size(); ++i)
    for (size_t j = i; j > 0 && depthOf(cameras[j]) > depthOf(cameras[j - 1]); --j) std::swap(cameras[j], cameras[j - 1]);
  for (UICamera* ui : cameras) {
    Camera* camera = ui->camera();
    if (!camera || !camera->isActiveAndEnabled() || !(touch ? ui->useTouch : ui->useMouse)) continue;
    if (!camera->pixelRect().contains(screen)) continue;
    const Ray ray = camera->screenPointToRay({screen.x, screen.y, 0});
    // A layer must be in both masks to be hit.
    const int mask = camera->cullingMask & ui->eventReceiverMask;
    Collider* best = nullptr;
    float bestDistance = 0;
    for (Collider* collider : Collider::liveColliders()) {
      if (!collider->onLayers(mask)) continue;
      auto distance = collider->raycast(ray, camera->farClipPlane);
      if (!distance || !shownAt(collider->gameObject(), ray.point(*distance))) continue;
      fillDrawKey(collider->gameObject(), key);
      // The first hit wins outright. After that a collider must draw above the best one, or share
      // its place and be nearer along the ray. Swapping the keys keeps the buffers of both for the
      // next fill.
      const int order = best ? compareDrawOrder(key, bestKey) : 1;
      if (order > 0 || (order == 0 && *distance < bestDistance)) {
        best = collider;
        std::swap(bestKey, key);
        bestDistance = *distance;
      }
    }
    // One hit ends the search, so cameras of lower depth are not tried, even if their collider
    // would be nearer.
    if (best) return Hit{handleOf(best->gameObject()), ray.point(bestDistance), camera};
  }
  return std::nullopt;
}

Handle<GameObject> EventSystem::pressedObject() const {
  // New touches go to the back, so the front one is the oldest. Its object is empty when that
  // press hit nothing that listens.
  return touches_.empty() ? Handle<GameObject>() : touches_.front().pressed;
}

bool EventSystem::isDragging() const {
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.dragging; });
}

void EventSystem::dropClicks() {
  for (Touch& t : touches_) t.clickDropped = true;
}

void EventSystem::setSelected(Handle<GameObject> object) {
  if (object == selected_) return;
  Handle<GameObject> before = selected_;
  // Stored before the handlers run, so they read the new selection, and selecting the same object
  // again from inside one returns at once.
  selected_ = object;
  deliver(before, "OnSelect", [](PointerHandler& h) { h.OnSelect(false); });
  deliver(object, "OnSelect", [](PointerHandler& h) { h.OnSelect(true); });
}

void EventSystem::process() {
  for (int i = 0; i < Input::pointerCount(); ++i) {
    const Pointer p = Input::pointer(i);
    // Matching on the touch flag keeps the mouse record out, and skipping done records lets an id
    // be used again within the same pass.
    auto t = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& x) { return x.id == p.id && x.touch && !x.done; });
    if (p.phase == PointerPhase::Began) {
      // begin() has just appended the record, hence back(). Pressed at x 100 and already at 130,
      // the pointer gets a delta of 30 and starts its drag in this same frame.
      begin(p.id, true, p.pressPosition);
      // Moves that came in the same frame as the down.
      if (p.position != p.pressPosition) move(touches_.back(), p.position, p.position - p.pressPosition);
    } else if (t != touches_.end()) {
      if (p.phase == PointerPhase::Moved) move(*t, p.position, p.deltaPosition);
      if (p.phase == PointerPhase::Ended) end(*t, p.position);
      if (p.phase == PointerPhase::Canceled) {
        deliver(t->pressed, "OnPress", [](PointerHandler& h) { h.OnPress(false); });
        if (t->dragging) deliver(t->pressed, "OnDragEnd", [](PointerHandler& h) { h.OnDragEnd(); });
        t->done = true;
      }
    }
  }
  const Vector2 mouse = Input::mousePosition();
  auto m = std::find_if(touches_.begin(), touches_.end(), [](const Touch& x) { return !x.touch && !x.done; });
  if (Input::getMouseButtonDown(0)) {
    begin(kMousePointer, false, mouse);
  } else if (m != touches_.end()) {
    // Runs before the release is handled, so movement in the last frame can still turn the press
    // into a drag and rule out a click.
    if (mouse != lastMouse_) move(*m, mouse, mouse - lastMouse_);
    if (Input::getMouseButtonUp(0)) end(*m, mouse);
  } else if (mouse != lastMouse_) {
    std::optional<Hit> over;
    // A point the overlay claims counts as being over nothing, so the object hovered before is
    // told the mouse has left.
    if (!overlay_ || !overlay_(mouse, false)) over = raycast(mouse, false);
    const Handle<GameObject> now = over ? over->object : Handle<GameObject>();
    if (now != hovered_) {
      const Handle<GameObject> before = hovered_;
      hovered_ = now;
      deliver(before, "OnHover", [](PointerHandler& h) { h.OnHover(false); });
      deliver(now, "OnHover", [](PointerHandler& h) { h.OnHover(true); });
    }
  }
  lastMouse_ = mouse;
  std::erase_if(touches_, [](const Touch& t) { return t.done; });
}

std::optional<Vector3> EventSystem::pointerWorldPoint() const {
  if (!deliveringCamera_) return std::nullopt;
  return deliveringCamera_->screenToWorldPoint({deliveringAt_.x, deliveringAt_.y, 0});
}

void EventSystem::begin(int id, bool touch, Vector2 position) {
  std::optional<Hit> hit;
  if (!overlay_ || !overlay_(position, touch)) hit = raycast(position, touch);
  ++pressCount_;
  lastPressed_ = hit ? hit->object : Handle<GameObject>();
  if (hit) lastWorldTouch_ = hit->point;
  // A hit on a disabled button still counts as the last press, but the record holds no object. Its
  // later moves and release then do nothing, and setSelected() below clears the selection, as a
  // press on empty space does.
  Touch t{id, touch, hit && listens(*hit->object) ? hit->object : Handle<GameObject>(), position,
          hit ? Handle<Camera>(hit->camera) : Handle<Camera>()};
  touches_.push_back(t);
  deliveringCamera_ = t.camera;
  deliveringAt_ = position;
  deliver(t.pressed, "OnPress", [](PointerHandler& h) { h.OnPress(true); });
  setSelected(t.pressed);
  deliveringCamera_ = {};
}

void EventSystem::move(Touch& t, Vector2 position, Vector2 delta) {
  if (!t.pressed) return;
  deliveringCamera_ = t.camera;
  deliveringAt_ = position;
  // Measured from the press point, not from the last move. Pressed at x 100, a move to 112 sends
  // nothing; the next to 125 sends OnDragStart and then OnDrag with 13, that move's own delta.
  // Exactly 20 pixels is not yet a drag, and returning to the press point does not end one.
  if (!t.dragging && (position - t.pressPosition).magnitude() > kDragThreshold) {
    t.dragging = true;
    deliver(t.pressed, "OnDragStart", [](PointerHandler& h) { h.OnDragStart(); });
  }
  if (t.dragging) deliver(t.pressed, "OnDrag", [delta](PointerHandler& h) { h.OnDrag(delta); });
  deliveringCamera_ = {};
}

void EventSystem::end(Touch& t, Vector2 position) {
  const Handle<GameObject> pressed = t.pressed;
  const bool dragging = t.dragging;
  t.done = true;
  if (!pressed) return;
  deliver(pressed, "OnPress", [](PointerHandler& h) { h.OnPress(false); });
  // Cast after OnPress(false), so whatever that handler moved, hid or disabled already counts in
  // what lies under the pointer. A dropClicks() call made there also still cancels the click, as
  // the flag is read below.
  std::optional<Hit> under = raycast(position, t.touch);
  if (dragging) {
    if (under && pressed) deliver(under->object, "OnDrop", [&](PointerHandler& h) { h.OnDrop(*pressed); });
    deliver(pressed, "OnDragEnd", [](PointerHandler& h) { h.OnDragEnd(); });
  } else if (!t.clickDropped && under && under->object == pressed) {
    deliver(pressed, "OnClick", [](PointerHandler& h) { h.OnClick(); });
  }
}

}  // namespace engine::ui
