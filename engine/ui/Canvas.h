#pragma once
// The engine's own screen-space UI, beside the toolkit: canvases that overlay the screen,
// with images and buttons placed by rectangles, for the few overlays that use it.
//
// Guarantees:
// - An element's rect is in canvas units from the screen's bottom left; on screen it is
//   rect x the canvas's scaleFactor. Only elements under an enabled canvas on an active
//   object, with raycastTarget set, are hit; a higher canvas sortingOrder is on top, then
//   the later element in tree order.
// - A pointer down on an element goes to the nearest CanvasPointerHandler on it or its
//   parents (up to its canvas); an element with none is a blocker: it takes the pointer and
//   nothing hears of it. Either way the toolkit's cameras get nothing of that pointer
//   (EventSystem's overlay), and every canvas runs before them in the input phase.
// - For a pointer it took: onPointerDown; moving past EventSystem::kDragThreshold pixels
//   from the press, onBeginDrag then onDrag on every move (delta since the last move); on
//   the lift onPointerUp, then onEndDrag after a drag, or onPointerClick when it lifts over
//   the element it went down on.
// - A CanvasButton clicks (onClick) only while interactable; when not, it still blocks.
// - Drawn over every camera (DrawList.h): the images under live canvases, by sortingOrder,
//   then tree order, so what is drawn on top is what a tap hits. An image shows its texture,
//   else its sprite from the atlases (the Sprite rule, by its object), else a plain box of its
//   colour; tinted by its colour. Their drawn fields move the draw clock (engine/DrawChanges.h).
// - ImmediateUI::button records each call with its label and rect for the frame it was
//   made in and answers false: a headless app has no immediate-mode drawing.
// Main thread only.
//
//   auto overlay = GameObject::create("Overlay")->addComponent<engine::ui::Canvas>();
//   auto close = GameObject::create("Close", overlay->gameObject())->addComponent<engine::ui::CanvasButton>();
//   close->rect = {20, 20, 120, 60};
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/DrawChanges.h"
#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Texture;
}

namespace engine::ui {

struct PointerData {
  int pointerId = 0;
  Vector2 position;       // now, in screen pixels
  Vector2 delta;          // since the last event of this pointer
  Vector2 pressPosition;  // where it went down
  bool dragging = false;
};

class CanvasPointerHandler {
 public:
  virtual ~CanvasPointerHandler() = default;
  virtual void onPointerDown(const PointerData&) {}
  virtual void onPointerUp(const PointerData&) {}
  virtual void onPointerClick(const PointerData&) {}
  virtual void onBeginDrag(const PointerData&) {}
  virtual void onDrag(const PointerData&) {}
  virtual void onEndDrag(const PointerData&) {}
};

class Canvas : public Behaviour {
 public:
  Drawn<float> scaleFactor = 1;
  Drawn<int> sortingOrder = 0;

 protected:
  void Awake() override;
};

class CanvasElement : public Behaviour {
 public:
  Drawn<Rect> rect;
  bool raycastTarget = true;

  // Where it is on screen; none (empty) without a canvas above it.
  Rect screenRect() const;
  // The canvas it is drawn on and hit through, when that one takes pointers now.
  Canvas* liveCanvas() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class CanvasImage : public CanvasElement {
 public:
  Drawn<std::string> spriteName;
  Drawn<std::shared_ptr<Texture>> texture;
  Drawn<Color> color = Color::white();
};

class CanvasButton : public CanvasImage, public CanvasPointerHandler {
 public:
  bool interactable = true;
  Event<> onClick;
  void onPointerClick(const PointerData&) override {
    if (interactable) onClick.raise();
  }
};

// The canvases' share of the input phase, made (and joined to the frame) on first use.
class CanvasInput {
 public:
  static CanvasInput& get();
  ~CanvasInput();

  // The topmost element that takes pointers at a screen point.
  CanvasElement* raycast(Vector2 screen) const;

 private:
  CanvasInput() = default;
  struct Press {
    int id;
    bool touch;
    Handle<Behaviour> handler;  // none: a blocker took it
    Handle<CanvasElement> element;
    PointerData data;
    bool done = false;
  };
  void process();
  void begin(int id, bool touch, Vector2 position, CanvasElement* element);
  void move(Press& p, Vector2 position);
  void end(Press& p, Vector2 position);

  static inline CanvasInput* current_ = nullptr;
  std::vector<Press> presses_;
  Vector2 lastMouse_;
};

// The images drawn now, back to front (the order above).
std::vector<const CanvasImage*> canvasImagesBackToFront();

class ImmediateUI {
 public:
  struct Record {
    std::string label;
    Rect rect;
  };
  static bool button(const Rect& rect, std::string label);
  // The calls made in the current frame.
  static const std::vector<Record>& buttons();
};

}  // namespace engine::ui
