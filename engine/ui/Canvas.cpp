/*
 * Sends touches and the left mouse button to handlers on canvas elements, lists the canvas images
 * to draw and records immediate-mode buttons. Enabled elements sit in one shared list, which the
 * hit test and the draw list both walk, comparing canvas sortingOrder first and tree order second.
 * Once per Input stage, process() opens a Press for each pointer that lands on an element, feeds
 * it through move() and closes it with end(). The first CanvasInput::get() needs a running Engine;
 * the stage callback and the event system's overlay then share ownership of the instance.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/detail/World.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

// Raw pointers, held from an element's OnEnable to its OnDisable. The walks over this list call no
// handlers, so it does not change under them.
std::vector<CanvasElement*>& liveElements() {
  static std::vector<CanvasElement*> elements;  // in enable order
  return elements;
}

// Runs a handler's call the way the engine runs callbacks: a throw is logged and counted.
template <class Call>
void deliver(const Handle<Behaviour>& handler, const char* what, Call call) {
  // Resolved again for every event: a handler destroyed or disabled since the press gets nothing
  // more, and the empty handle of a blocker ends here too. The cast below relies on handlerFor
  // having picked a CanvasPointerHandler.
  Behaviour* b = handler.get();
  if (!b || !b->isActiveAndEnabled()) return;
  detail::World::get().guarded(b, what, [&] { call(*dynamic_cast<CanvasPointerHandler*>(b)); });
}

Handle<Behaviour> handlerFor(const CanvasElement& element) {
  const Canvas* canvas = element.liveCanvas();
  for (const Transform* t = &element.transform(); t; t = t->parent()) {
    for (Component* c : t->gameObject().components())
      if (auto* b = dynamic_cast<Behaviour*>(c); b && b->isActiveAndEnabled() && dynamic_cast<CanvasPointerHandler*>(b))
        return Handle<Behaviour>(b);
    // Tested after the components are scanned, so a handler on the canvas's own object still
    // counts.
    if (canvas && &t->gameObject() == &canvas->gameObject()) break;
  }
  return {};
}

}  // namespace

void Canvas::Awake() { CanvasInput::get(); }

Canvas* CanvasElement::liveCanvas() const {
  Handle<Canvas> canvas = getComponentInParent<Canvas>();
  return canvas && canvas->isActiveAndEnabled() ? canvas.get() : nullptr;
}

// Does not ask whether the canvas is enabled, so hit tests check liveCanvas() first. A rect of
// {20, 20, 120, 60} at scaleFactor 2 gives {40, 40, 240, 120}.
Rect CanvasElement::screenRect() const {
  Handle<Canvas> canvas = getComponentInParent<Canvas>(true);
  if (!canvas) return {};
  const float s = canvas->scaleFactor;
  const Rect& r = rect;
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

void CanvasElement::OnEnable() {
  // Comes before the element is listed: without an Engine this throws and the list stays as it
  // was.
  CanvasInput::get();
  liveElements().push_back(this);
}

void CanvasElement::OnDisable() { std::erase(liveElements(), this); }

CanvasInput& CanvasInput::get() {
  if (current_) return *current_;
  Engine* engine = Engine::current();
  if (!engine) throw std::logic_error("CanvasInput::get needs a running Engine");
  // The two lambdas below hold the shared ownership, while current_ is a plain pointer. When both
  // are dropped the destructor clears current_, and the next get() builds and registers a new
  // instance.
  std::shared_ptr<CanvasInput> input(new CanvasInput);
  current_ = input.get();
  // Before the event system's turn (order 0), so the toolkit sees what the canvases took.
  engine->addStageCallback(FrameStage::Input, [input] { input->process(); }, -1);
  EventSystem::get().setOverlay([input](Vector2 screen, bool) { return input->raycast(screen) != nullptr; });
  return *input;
}

CanvasInput::~CanvasInput() {
  if (current_ == this) current_ = nullptr;
}

namespace {
// Tree order alone within a canvas: the widget depths of the toolkit do not apply here.
DrawKey canvasKeyOf(const CanvasElement& element) {
  DrawKey key = drawKeyOf(element.gameObject());
  key.widgetDepth = key.panelDepth = key.sortingOrder = 0;
  return key;
}
}  // namespace

std::vector<const CanvasImage*> canvasImagesBackToFront() {
  struct Placed {
    const CanvasImage* image;
    int order;
    DrawKey key;
  };
  std::vector<Placed> placed;
  for (CanvasElement* element : liveElements()) {
    const auto* image = dynamic_cast<const CanvasImage*>(element);
    const Canvas* canvas = image ? image->liveCanvas() : nullptr;
    if (canvas) placed.push_back({image, canvas->sortingOrder, canvasKeyOf(*image)});
  }
  // Lower sortingOrder goes first, so images on a canvas of order 0 all come before those on one
  // of order 5, wherever they sit in the tree.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.order != b.order ? a.order < b.order : compareDrawOrder(a.key, b.key) < 0;
  });
  std::vector<const CanvasImage*> images;
  images.reserve(placed.size());
  for (const Placed& p : placed) images.push_back(p.image);
  return images;
}

CanvasElement* CanvasInput::raycast(Vector2 screen) const {
  CanvasElement* best = nullptr;
  int bestOrder = 0;
  DrawKey bestKey;
  for (CanvasElement* element : liveElements()) {
    if (!element->raycastTarget) continue;
    const Canvas* canvas = element->liveCanvas();
    if (!canvas || !element->screenRect().contains(screen)) continue;
    DrawKey key = canvasKeyOf(*element);
    // The canvas order decides before the tree does: an element on a canvas of order 1 beats a
    // later one on a canvas of order 0.
    if (!best || canvas->sortingOrder > bestOrder ||
        (canvas->sortingOrder == bestOrder && compareDrawOrder(key, bestKey) > 0)) {
      best = element;
      bestOrder = canvas->sortingOrder;
      bestKey = std::move(key);
    }
  }
  return best;
}

void CanvasInput::process() {
  for (int i = 0; i < Input::pointerCount(); ++i) {
    const Pointer pointer = Input::pointer(i);
    // Finished presses stay in the vector until the end of process(), so they are skipped here,
    // and the touch flag keeps a mouse press from matching a touch.
    auto p = std::find_if(presses_.begin(), presses_.end(),
                          [&](const Press& x) { return x.id == pointer.id && x.touch && !x.done; });
    if (pointer.phase == PointerPhase::Began) {
      // Hit-tested where the finger went down, not where it is now. If it has already moved, that
      // move is replayed on the press begin() just added, so a fast swipe still drags what it
      // started on.
      if (CanvasElement* element = raycast(pointer.pressPosition)) {
        begin(pointer.id, true, pointer.pressPosition, element);
        if (pointer.position != pointer.pressPosition) move(presses_.back(), pointer.position);
      }
    } else if (p != presses_.end()) {
      if (pointer.phase == PointerPhase::Moved) move(*p, pointer.position);
      if (pointer.phase == PointerPhase::Ended || pointer.phase == PointerPhase::Canceled) end(*p, pointer.position);
    }
  }
  const Vector2 mouse = Input::mousePosition();
  auto m = std::find_if(presses_.begin(), presses_.end(), [](const Press& x) { return !x.touch && !x.done; });
  if (Input::getMouseButtonDown(0)) {
    if (CanvasElement* element = raycast(mouse)) begin(EventSystem::kMousePointer, false, mouse, element);
  } else if (m != presses_.end()) {
    // A mouse held still sends no onDrag. lastMouse_ is updated on every pass, pressed or not, so
    // this compares with the previous pass.
    if (mouse != lastMouse_) move(*m, mouse);
    if (Input::getMouseButtonUp(0)) end(*m, mouse);
  }
  lastMouse_ = mouse;
  // Erased last because the code above holds iterators and references into presses_.
  std::erase_if(presses_, [](const Press& p) { return p.done; });
}

void CanvasInput::begin(int id, bool touch, Vector2 position, CanvasElement* element) {
  // The handler is chosen once, at the press, and later events go to it even when the pointer has
  // left the element.
  Press p{id, touch, handlerFor(*element), Handle<CanvasElement>(element), {id, position, {}, position, false}};
  presses_.push_back(p);
  deliver(p.handler, "onPointerDown", [&](CanvasPointerHandler& h) { h.onPointerDown(p.data); });
}

void CanvasInput::move(Press& p, Vector2 position) {
  p.data.delta = position - p.data.position;
  p.data.position = position;
  // Measured from the press point, not from the last move, and dragging then stays set even if the
  // pointer comes back. With a threshold of 10, moves to 6 and then 12 pixels along a line send
  // nothing, then onBeginDrag and onDrag with a delta of 6; the first 6 show only in
  // pressPosition.
  if (!p.data.dragging && (position - p.data.pressPosition).magnitude() > EventSystem::kDragThreshold) {
    p.data.dragging = true;
    deliver(p.handler, "onBeginDrag", [&](CanvasPointerHandler& h) { h.onBeginDrag(p.data); });
  }
  if (p.data.dragging) deliver(p.handler, "onDrag", [&](CanvasPointerHandler& h) { h.onDrag(p.data); });
}

void CanvasInput::end(Press& p, Vector2 position) {
  p.done = true;
  p.data.delta = position - p.data.position;
  p.data.position = position;
  // Copies, so the calls below do not depend on the stored press once a handler has run.
  const PointerData data = p.data;
  const Handle<Behaviour> handler = p.handler;
  deliver(handler, "onPointerUp", [&](CanvasPointerHandler& h) { h.onPointerUp(data); });
  if (data.dragging) {
    deliver(handler, "onEndDrag", [&](CanvasPointerHandler& h) { h.onEndDrag(data); });
  } else if (CanvasElement* under = raycast(position); under && p.element && under == p.element.get()) {
    deliver(handler, "onPointerClick", [&](CanvasPointerHandler& h) { h.onPointerClick(data); });
  }
}

// --- immediate mode ---

namespace {
struct ImmediateFrame {
  int64_t frame = -1;
  std::vector<ImmediateUI::Record> buttons;
};
ImmediateFrame& immediate() {
  static ImmediateFrame state;
  // The first access in a new frame, by button() or buttons(), drops the old records, so a frame
  // without calls reads as empty.
  if (state.frame != Time::frameCount()) {
    state.frame = Time::frameCount();
    state.buttons.clear();
  }
  return state;
}
}  // namespace

bool ImmediateUI::button(const Rect& rect, std::string label) {
  immediate().buttons.push_back({std::move(label), rect});
  return false;
}

const std::vector<ImmediateUI::Record>& ImmediateUI::buttons() { return immediate().buttons; }

}  // namespace engine::ui
