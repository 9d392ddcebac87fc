#pragma once
// Widgets: the UI toolkit's drawable pieces on game objects, sized in whole UI pixels at the
// UI's virtual height of 720 (UI.h of a later step maps it to the screen). A widget has a
// size, a pivot (one of nine points of its rectangle that its object's position stands
// for), a drawing depth and a tint colour whose alpha fades it.
//
// Guarantees: sizes never go below 0; the pivot and depth are plain values the renderer and
// the layout read. Main thread only.
//
//   auto picture = object->addComponent<engine::ui::TextureWidget>();
//   picture->setTexture(avatar);
//   picture->makePixelPerfect();   // its size is now the picture's
#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Widget : public Behaviour {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  void setWidth(int width) { width_ = width < 0 ? 0 : width; }
  void setHeight(int height) { height_ = height < 0 ? 0 : height; }
  void setSize(int width, int height) {
    setWidth(width);
    setHeight(height);
  }

  Pivot pivot() const { return pivot_; }
  void setPivot(Pivot pivot) { pivot_ = pivot; }
  // Where the pivot sits in the rectangle, from (0, 0) bottom left to (1, 1) top right.
  Vector2 pivotOffset() const;

  int depth() const { return depth_; }
  void setDepth(int depth) { depth_ = depth; }

  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  float alpha() const { return color_.a; }
  void setAlpha(float alpha) { color_.a = alpha; }

  // Gives the widget the size of its source picture; widgets without one keep theirs.
  virtual void makePixelPerfect() {}

 protected:
  Widget() = default;

 private:
  int width_ = 100, height_ = 100;
  Pivot pivot_ = Pivot::Center;
  int depth_ = 0;
  Color color_ = Color::white();
};

}  // namespace engine::ui
