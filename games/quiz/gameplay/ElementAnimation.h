#pragma once
// One step of a quiz screen's entrance: which element comes in, how, for how long, and how long
// the screen waits before the next step. The screens set their lists in the scene; a step
// without its element neither animates nor waits.
//
//   ElementAnimation title{.AnimationStyle = AnimationStyle::FadeIn, .AnimatedElement = titleObject};
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace jollivo::bekora {

enum class AnimationStyle : int { SlideLeft = 0, SlideRight = 1, SlideUp = 2, SlideDown = 3, ScaleX = 4, ScaleY = 5, ScaleXY = 6, FadeIn = 7 };

struct ElementAnimation {
  bekora::AnimationStyle AnimationStyle = AnimationStyle::SlideLeft;
  engine::Handle<engine::GameObject> AnimatedElement;
  bool StartNextWithoutDelay = false;
  float AnimationDuration = 0.5f;
  float AnimationDelay = 0.25f;

  // What the step takes of the walk: its animation's seconds and the wait before the next.
  bool Animates() const { return static_cast<bool>(AnimatedElement); }
  float WaitBeforeNext() const { return Animates() && !StartNextWithoutDelay ? AnimationDelay : 0.f; }
};

}  // namespace jollivo::bekora
