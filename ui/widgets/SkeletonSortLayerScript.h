#pragma once
// Draws a skeletal figure in front of the scene's other renderers: when it starts, the
// figure on its own object (or else the first one below it) goes to the sorting layer
// "foreground" with sorting order 5. Main thread only.
#include "engine/Behaviour.h"
#include "engine/anim/SkeletonAnimation.h"

namespace quenbrook::widgets {

class SkeletonSortLayerScript : public engine::Behaviour {
 public:
  static constexpr const char* kSortingLayer = "foreground";
  static constexpr int kSortingOrder = 5;

 protected:
  void Start() override {
    // The object's own figure comes first: the search starts there.
    engine::Handle<engine::anim::SkeletonAnimation> figure = getComponentInChildren<engine::anim::SkeletonAnimation>();
    if (!figure) return;
    figure->sortingLayer = kSortingLayer;
    figure->sortingOrder = kSortingOrder;
  }
};

}  // namespace quenbrook::widgets
