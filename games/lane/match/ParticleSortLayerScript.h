#pragma once
// Draws an effect's particles over the match's screens: on its first frame the particle
// system on its own object and every one below it go to the sorting layer "foreground" with
// `sortingOrder`. The particle twin of the skeletal figures' sort script. Main thread.
//
//   effect->addComponent<ParticleSortLayerScript>()->sortingOrder = 4;
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/anim/ParticleSystem.h"

namespace jollivo::lane {

class ParticleSortLayerScript : public engine::Behaviour {
 public:
  static constexpr const char* kSortingLayer = "foreground";
  int sortingOrder = 2;

 protected:
  void Start() override {
    // The search starts at the object itself, so its own system is among them.
    for (const auto& particles : gameObject().getComponentsInChildren<engine::anim::ParticleSystem>(true)) {
      particles->sortingLayer = kSortingLayer;
      particles->sortingOrder = sortingOrder;
    }
  }
};

}  // namespace jollivo::lane
