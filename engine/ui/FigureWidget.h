#pragma once
// A figure widget: the world renderers on its own object (a skeletal figure, a sprite
// renderer) drawn as part of a UI tree, for a figure that stands among widgets (a card's body
// under its caption).
//
// Guarantees:
// - The tree's camera draws the renderers on the widget's object, through the tree's
//   projection, at the widget's place in the draw order (its depth, its panel's depth and
//   sorting order, then the tree), cut by the clip regions above it and faded by the alpha of
//   the widget and of every widget and panel above it. Each renderer's items keep their own
//   order; renderers keep the order they were enabled in.
// - Game cameras leave those renderers out, so a figure is never drawn twice; a capture of a
//   subtree (DrawList.h) draws them in their place too, not first with the other figures.
// - A disabled widget, or one at alpha 0, draws nothing of them; a disabled renderer is left out.
// - Its rectangle is only what the text render and the anchors read; the figure may reach
//   past it. It takes no taps of its own.
// Main thread only.
//
//   Handle<GameObject> body = GameObject::create("Body", card);
//   body->addComponent<engine::anim::SkeletonAnimation>()->setSkeletonData(data);
//   body->addComponent<engine::ui::FigureWidget>()->setDepth(4);  // under the caption at 5
#include "engine/ui/Widget.h"

namespace engine::ui {

class FigureWidget : public Widget {
 public:
  FigureWidget() : Widget(Look::Figure) {}
};

// Whether the renderers on `object` belong to a figure widget on it (enabled or not).
bool drawnByFigureWidget(const GameObject& object);

}  // namespace engine::ui
