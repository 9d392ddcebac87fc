#pragma once
// A particle effect, counted and placed for the renderer's dots and nothing more.
//
// Guarantees: after play(), `emissionCount` particles are emitted evenly over `duration`
// seconds of scaled game time (the first at once), again each cycle when looping. Each lives
// `lifetime` seconds, starting at the object's world position and moving at `startSpeed` units
// a second along its own direction; directions are spread by a fixed rule (no random draws,
// so effects never change a game's random sequence). isPlaying() holds from play() until
// emission has ended and the last particle has died, or until a stop that clears. A paused
// system neither emits nor ages its particles and is not playing; play() resumes it. Time
// scale 0 holds it as pause does. Live particles move the draw clock (engine/DrawChanges.h) each
// step they age, and once more as the last goes. Main thread only.
//
//   auto burst = object->addComponent<ParticleSystem>();
//   burst->duration = 0.5f; burst->emissionCount = 20; burst->lifetime = 1;
//   burst->play();
#include <vector>

#include "engine/anim/SkeletonRuntime.h"
#include "engine/math/Color.h"

namespace engine::anim {

class ParticleSystem : public Animated {
 public:
  enum class Stop { Emitting, EmittingAndClear };

  float duration = 1;
  bool loop = false;
  int emissionCount = 10;  // per cycle of `duration`
  float lifetime = 1;
  float startSpeed = 1;
  Drawn<Color> color = Color::white();
  Drawn<std::string> sortingLayer = std::string("Default");
  Drawn<int> sortingOrder = 0;
  Drawn<bool> rendererEnabled = true;

  // Starts afresh, or resumes when paused.
  void play();
  void stop(Stop how = Stop::Emitting);
  void pause();
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return emitting_ && !paused_; }
  int particleCount() const { return int(particles_.size()); }
  // Live particles in world space, oldest first.
  std::vector<Vector3> particlePositions() const;

  void appendDrawItems(std::vector<WorldItem>& out) const override;
  int drawLayer() const override { return sortingLayerIndex(sortingLayer); }
  int drawOrder() const override { return sortingOrder; }

 protected:
  void advance(float dt) override;

 private:
  struct Particle {
    Vector3 origin, velocity;
    double age = 0;
  };
  void emitOne(double age);
  void clear();

  std::vector<Particle> particles_;
  double cycleTime_ = 0;
  int emittedThisCycle_ = 0;
  int emittedTotal_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
};

}  // namespace engine::anim
