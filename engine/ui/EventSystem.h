#pragma once
// The UI event system: turns the frame's pointers into presses, clicks, drags, drops and
// selections of the objects under them, in frame phase 2 right after input (Engine.h).
//
// The hit order is the draw order: one comparison (compareDrawOrder), which the renderer's
// draw list uses too, so a tap can never reach a widget the player sees covered.
//  1. The higher widget depth is on top, across panels.
//  2. Then the higher depth of the widget's panel, then its higher sorting order.
//  3. Then tree order: later in a depth-first walk of the scene (children after their
//     parent, later siblings after earlier ones) is on top.
// An object without a widget of its own takes depth 0; one under no panel, panel depth and
// sorting order 0.
// What a tap can reach is what the player sees there:
//  - a collider hit where a clipping panel above it clips (Panel::shows) is not hit: a tile
//    scrolled out of its list takes no tap under whatever is drawn there;
//  - a collider on top takes the tap whatever it is (a screen's or popup's background, a
//    blocker, a disabled button): nothing under it hears of it;
//  - a transparent widget (alpha 0) with a live collider still takes taps, as a blocker does;
//    an inactive object or a disabled collider never does.
//
// How a pointer becomes events:
// - Down: a ray through each UI camera (highest camera depth first) whose camera sees the
//   point and that takes this kind of pointer (useTouch, useMouse) is cast against the live
//   colliders of the layers the camera sees and receives; the topmost hit of the first camera
//   with any is pressed: OnPress(true). It becomes the selected object (OnSelect(false) to the
//   one before, then OnSelect(true)).
// - Moving past kDragThreshold screen pixels from where it went down starts a drag:
//   OnDragStart, then OnDrag(delta in screen pixels) on each move.
// - The mouse moving with no button down: OnHover(false) to the object it leaves, then
//   OnHover(true) to the topmost one it is over.
// - Up: OnPress(false) to the pressed object; then after a drag OnDrop(dragged) to the object
//   under the pointer and OnDragEnd to the dragged one; without one, OnClick when the pointer
//   is still over the pressed object and its click was not dropped (dropClicks).
// - An object that is hit but holds a Button that is not enabled takes the tap and is told
//   nothing; inactive objects and disabled colliders are never hit.
// - A screen overlay (the engine's canvas UI, Canvas.h) is asked first: a down it claims
//   presses nothing here, so a canvas blocker covers every toolkit camera.
// Handlers: every enabled behaviour of the object that is a PointerHandler (an
// EventListener carries multicast events for code that does not own a behaviour there).
// An exception out of a handler is logged and counted; the frame goes on. Main thread only.
//
//   auto camera = uiRoot->addComponent<engine::Camera>();
//   uiRoot->addComponent<engine::ui::UICamera>();
//   engine::ui::EventListener::get(*okButton).onClick.add([](GameObject&) { close(); });
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/Input.h"

namespace engine::ui {

// --- the draw order ---

struct DrawKey {
  int widgetDepth = 0;
  int panelDepth = 0;
  int sortingOrder = 0;
  std::vector<int> treePath;  // sibling indices from the root down
};
DrawKey drawKeyOf(const GameObject& object);
// Below 0: a is drawn under b; 0: the same place; above 0: a is drawn over b.
int compareDrawOrder(const DrawKey& a, const DrawKey& b);

// --- receiving events ---

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPress(bool /*pressed*/) {}
  virtual void OnClick() {}
  virtual void OnSelect(bool /*selected*/) {}
  virtual void OnHover(bool /*over*/) {}
  virtual void OnDragStart() {}
  virtual void OnDrag(Vector2 /*delta*/) {}
  virtual void OnDragEnd() {}
  virtual void OnDrop(GameObject& /*dragged*/) {}
};

class EventListener : public Behaviour, public PointerHandler {
 public:
  Event<GameObject&> onClick;
  Event<GameObject&, bool> onPress, onSelect;
  Event<GameObject&> onDragStart, onDragEnd;
  Event<GameObject&, Vector2> onDrag;
  Event<GameObject&, GameObject&> onDrop;  // this object, what was dropped on it

  // The object's listener, added when it has none.
  static EventListener& get(GameObject& object);

  void OnPress(bool pressed) override { onPress.raise(gameObject(), pressed); }
  void OnClick() override { onClick.raise(gameObject()); }
  void OnSelect(bool selected) override { onSelect.raise(gameObject(), selected); }
  void OnDragStart() override { onDragStart.raise(gameObject()); }
  void OnDrag(Vector2 delta) override { onDrag.raise(gameObject(), delta); }
  void OnDragEnd() override { onDragEnd.raise(gameObject()); }
  void OnDrop(GameObject& dragged) override { onDrop.raise(gameObject(), dragged); }
};

// --- cameras that take events ---

class UICamera : public Behaviour {
 public:
  bool useTouch = true;
  bool useMouse = true;
  int eventReceiverMask = ~0;  // with the camera's culling mask: the layers hit

  // The camera on the same object (none: this takes no events).
  Camera* camera() const { return getComponent<Camera>().get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// --- the system ---

class EventSystem {
 public:
  // Screen pixels a pointer moves from its press before a drag starts.
  static constexpr float kDragThreshold = 20;
  // The id the mouse's left button has as a pointer.
  static constexpr int kMousePointer = -1;

  struct Hit {
    Handle<GameObject> object;
    Vector3 point;  // in the world
    Camera* camera = nullptr;
  };

  // The running engine's event system, made (and joined to the frame) on first use.
  static EventSystem& get();
  static EventSystem* current() { return current_; }
  ~EventSystem();

  // The topmost object under a screen point, as a press there would find it.
  std::optional<Hit> raycast(Vector2 screen, bool touch = true) const;

  // Of the pointer that went down first and is still down (none when no pointer is).
  Handle<GameObject> pressedObject() const;
  bool isDragging() const;
  Handle<GameObject> selectedObject() const { return selected_; }
  void setSelected(Handle<GameObject> object);
  // What the last press hit (none when it hit nothing) and where, in the world.
  Handle<GameObject> lastPressed() const { return lastPressed_; }
  int pressCount() const { return pressCount_; }
  Vector3 lastWorldTouch() const { return lastWorldTouch_; }
  // While a handler runs for a pointer: where that pointer is now, in the world of the camera
  // its press went through (sliders follow it). None outside a handler.
  std::optional<Vector3> pointerWorldPoint() const;

  // Asked at every down before the cameras: true claims the pointer for the overlay.
  using Overlay = std::function<bool(Vector2 screen, bool touch)>;
  void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
  // The pointers down now give no click when they lift (a touch that stopped a moving list).
  void dropClicks();

 private:
  EventSystem() = default;
  struct Touch {
    int id;
    bool touch;
    Handle<GameObject> pressed;
    Vector2 pressPosition;
    Handle<Camera> camera;
    bool dragging = false;
    bool clickDropped = false;
    bool done = false;  // lifted: dropped at the end of the pass
  };
  void process();
  void begin(int id, bool touch, Vector2 position);
  void move(Touch& t, Vector2 position, Vector2 delta);
  void end(Touch& t, Vector2 position);

  static inline EventSystem* current_ = nullptr;
  std::vector<Touch> touches_;
  Handle<GameObject> selected_, lastPressed_, hovered_;
  Vector3 lastWorldTouch_;
  Vector2 lastMouse_;
  int pressCount_ = 0;
  Overlay overlay_;
  // The pointer whose events are being delivered.
  Handle<Camera> deliveringCamera_;
  Vector2 deliveringAt_;
};

}  // namespace engine::ui
