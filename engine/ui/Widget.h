#pragma once
// Widgets: the UI toolkit's drawable pieces on game objects, sized in whole UI pixels at the
// UI root's manual height (Root.h). A widget has a size, a pivot (one of nine points of its
// rectangle that its object's position stands for), a drawing depth and a tint colour whose
// alpha fades it.
//
// Guarantees:
// - Sizes never go below 0. With an aspect lock, setting one side sets the other (rounded).
//   A change of size raises onSizeChanged once and, with autoResizeBoxCollider, gives the
//   box collider (3D or 2D) on the object the widget's rectangle.
// - finalAlpha() is the widget's alpha times the alpha of every widget and panel on its
//   object's parents (and of a panel on its own object); it is exactly 1 only when every one
//   of them is 1.
// - Anchors: each side may follow a target object: the side sits at relative (0 left or
//   bottom .. 1 right or top) of the target's rectangle (a widget's, a panel's clip region,
//   or a bare object's position), plus absolute UI pixels. They are applied in LateUpdate
//   (frame phase 9), so they follow what moved the target earlier in the frame; a widget
//   anchored to one updated later in the same phase follows it the next frame.
//   updateAnchorsInChildren applies them at once for a whole subtree.
// - Corners run bottom left, top left, top right, bottom right; local corners are in the
//   object's own space, world corners through its transform.
// - Every change of what it draws (size, pivot, depth, colour, and each subclass's text,
//   picture and look) moves the draw clock (engine/DrawChanges.h), so a renderer redraws.
// Main thread only.
//
//   auto bar = object->addComponent<engine::ui::Sprite>();
//   bar->setAnchor(handleOf(screen), 0, 0, 0, -80);   // fills the screen but the top 80
#include <array>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/DrawChanges.h"
#include "engine/Event.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Panel;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where a pivot sits in a rectangle, from (0, 0) bottom left to (1, 1) top right.
Vector2 pivotOffsetOf(Pivot pivot);

using Corners = std::array<Vector3, 4>;

// The rectangle a side of a widget or panel follows: a widget's, a panel's clip region, or
// (for an object with neither) its position, in world space.
Corners worldRectOf(const GameObject& target);

struct Anchor {
  Handle<GameObject> target;
  float relative = 0;  // 0: the target's left or bottom, 1: its right or top
  int absolute = 0;    // UI pixels added
};

// A rectangle's sides in some space, as anchors move them.
struct Sides {
  float left = 0, bottom = 0, right = 0, top = 0;
};
// Moves each side whose anchor has a target onto that target's rectangle, seen in `space`
// (the world when none); the other sides stay.
void applyAnchors(const Transform* space, const Anchor& left, const Anchor& bottom, const Anchor& right, const Anchor& top,
                  Sides& sides);

class Widget : public Behaviour {
 public:
  enum class AspectLock { Free, BasedOnWidth, BasedOnHeight };
  // What a renderer draws it as (its class family), known without asking its type. A figure
  // draws the world renderers on its object (FigureWidget.h).
  enum class Look { Geometry, Label, Sprite, Texture, Figure };

  Event<> onSizeChanged;
  bool autoResizeBoxCollider = false;
  Anchor leftAnchor, bottomAnchor, rightAnchor, topAnchor;

  int width() const { return width_; }
  int height() const { return height_; }
  void setWidth(int width);
  void setHeight(int height);
  void setSize(int width, int height);

  AspectLock aspectLock() const { return aspectLock_; }
  float aspectRatio() const { return aspectRatio_; }
  // Locks the sides to `ratio` = width / height (at least a tiny positive number); the side
  // the lock is based on keeps its length.
  void setAspectLock(AspectLock lock, float ratio);

  Pivot pivot() const { return pivot_; }
  void setPivot(Pivot pivot);
  Vector2 pivotOffset() const { return pivotOffsetOf(pivot_); }

  Look look() const { return look_; }

  int depth() const { return depth_; }
  void setDepth(int depth) {
    if (depth != depth_) DrawChanges::mark();
    depth_ = depth;
  }

  Color color() const { return color_; }
  void setColor(Color color) {
    if (!(color == color_)) DrawChanges::mark();
    color_ = color;
  }
  float alpha() const { return color_.a; }
  void setAlpha(float alpha) { setColor({color_.r, color_.g, color_.b, alpha}); }
  float finalAlpha() const;

  // The nearest panel on this object or above it, or none.
  Panel* panel() const;

  Corners localCorners() const;
  Corners worldCorners() const;
  Vector3 worldCenter() const;

  // Anchors every side to the target's edges with these offsets (relative 0 for left and
  // bottom, 1 for right and top).
  void setAnchor(Handle<GameObject> target, int left, int bottom, int right, int top);
  bool isAnchored() const;
  void updateAnchors();
  static void updateAnchorsInChildren(GameObject& top);

  // Gives the widget the size of its source picture, if it has one, and puts its position on
  // whole UI pixels.
  virtual void makePixelPerfect();

  // The geometry a renderer draws, in local space: widgets add their quads (four vertices
  // each, with a UV and a colour apiece). The base widget draws nothing.
  virtual void fill(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors) const;

 protected:
  explicit Widget(Look look = Look::Geometry) : look_(look) {}
  void LateUpdate() override;
  // After the size or pivot changed (before onSizeChanged).
  virtual void sizeChanged() {}
  // The colour geometry is drawn with: the tint with the final alpha.
  Color drawColor() const;
  // Appends one quad from `min` to `max` with UVs from uvMin to uvMax, in corner order.
  static void addQuad(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors,
                      Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);

 private:
  void resize(int width, int height);

  Look look_;
  int width_ = 100, height_ = 100;
  Pivot pivot_ = Pivot::Center;
  AspectLock aspectLock_ = AspectLock::Free;
  float aspectRatio_ = 1;
  int depth_ = 0;
  Color color_ = Color::white();
};

// The box around every widget under `content` (itself included; inactive ones too when
// asked), in the space of `relativeTo`. Without a widget: an empty box at content's origin.
Bounds calculateBounds(const Transform& relativeTo, const Transform& content, bool includeInactive = false);

// Moves `overlay` (keeping its z) over `target`, which is seen through `targetCamera`, while
// the overlay is seen through `overlayCamera`: world -> screen -> the other camera's world.
void placeOver(Transform& overlay, Vector3 targetWorld, const Camera& targetCamera, const Camera& overlayCamera);

}  // namespace engine::ui
