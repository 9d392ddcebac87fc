/*
 * Advances the enabled Animated components once per frame and afterwards delivers the events they
 * posted. OnEnable() and OnDisable() keep a registry ordered by serial, which AnimationStep::run()
 * copies into handles before it calls advance(). AnimationStep is created on first use and hooked
 * into the running engine's animation stage. Drawing is separate: draw() turns a component's own
 * items into quads and dots.
 */
#include "engine/anim/SkeletonRuntime.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/detail/World.h"
#include "engine/ui/Atlases.h"

namespace engine::anim {

namespace {

uint64_t lastSerial = 0;

std::vector<Animated*>& registry() {
  static std::vector<Animated*> live;  // enabled on active objects, by serial
  return live;
}

}  // namespace

// Joins the engine's animation stage once per engine; the engine's stage list owns it.
class AnimationStep {
 public:
  // The callback's copy of the shared_ptr keeps the step alive, while current_ only observes it.
  // When the callback is destroyed, the destructor clears current_, and the next call builds a
  // step for the engine then running.
  static AnimationStep& get() {
    if (current_) return *current_;
    Engine* engine = Engine::current();
    if (!engine) throw std::logic_error("the animation step needs a running Engine");
    std::shared_ptr<AnimationStep> step(new AnimationStep);
    current_ = step.get();
    engine->addStageCallback(FrameStage::Animation, [step] { step->run(); }, kAnimationStageOrder);
    return *step;
  }
  ~AnimationStep() {
    if (current_ == this) current_ = nullptr;
  }

  void post(const Animated& source, std::function<void()> event) {
    pending_.push_back({Handle<Animated>(const_cast<Animated*>(&source)), std::move(event)});
  }

 private:
  struct Pending {
    Handle<Animated> source;
    std::function<void()> run;
  };

  AnimationStep() = default;

  void run() {
    detail::World& world = detail::World::get();
    const float dt = Time::deltaTime();
    std::vector<Handle<Animated>>& order = order_;  // kept: a step allocates nothing for it
    order.clear();
    // Handles are collected first because advance() may enable or disable components and so change
    // the registry. A component enabled during the step first advances in the next one. Only
    // passes 0 and 1 are picked up, so pass() must return one of them.
    for (int pass = 0; pass < 2; ++pass)
      for (Animated* a : registry())
        if (a->pass() == pass) order.emplace_back(a);
    for (Handle<Animated>& handle : order) {
      Animated* a = handle.get();
      if (!a || !a->isActiveAndEnabled()) continue;
      world.guarded(a, "an animation step", [&] { a->advance(dt); });
    }
    // Events posted while these run wait for the next step.
    std::vector<Pending> due;
    // The swap leaves pending_ empty, so a handler that posts adds to that vector and not to the
    // one being looped over.
    due.swap(pending_);
    for (Pending& event : due) {
      Animated* source = event.source.get();
      if (!source) continue;
      world.guarded(source, "an animation event", event.run);
    }
  }

  std::vector<Pending> pending_;
  std::vector<Handle<Animated>> order_;
  static inline AnimationStep* current_ = nullptr;
};

Animated::Animated() : serial_(++lastSerial) {}
// A copy takes a fresh serial, so it ranks as made later than its original.
Animated::Animated(const Animated& other) : ui::WorldRenderer(other), serial_(++lastSerial) {}

void Animated::draw(ui::WorldCanvas& canvas) const {
  static std::vector<WorldItem> items;  // kept for its capacity: a frame's figures allocate nothing for it
  items.clear();
  appendDrawItems(items);
  for (const WorldItem& item : items) {
    if (item.kind == WorldItem::Kind::Dot) {
      canvas.dot(item.position, kDotRadius, item.color);
      continue;
    }
    const float turn = item.rotation * 3.14159265358979f / 180;
    const float c = std::cos(turn), s = std::sin(turn);
    const float hx = item.size.x / 2, hy = item.size.y / 2;
    // Turns an offset about the item's centre in the x-y plane. For a 40 by 60 box at 90 degrees,
    // the corner (-20, -30) lands at (30, -20) from the centre.
    auto corner = [&](float x, float y) { return item.position + Vector3{x * c - y * s, x * s + y * c, 0}; };
    // An attachment's sprite finds its picture as every sprite does, in its object's scene's atlases.
    const ui::Atlases::Found found =
        item.sprite.empty() ? ui::Atlases::Found{} : ui::Atlases::find(nullptr, item.sprite, &gameObject());
    canvas.quad({corner(-hx, -hy), corner(-hx, hy), corner(hx, hy), corner(hx, -hy)}, item.color,
                found.atlas ? ui::Atlases::picture(*found.atlas) : nullptr, found.frame ? found.frame->uv : Rect{0, 0, 1, 1},
                item.sprite);
  }
}

void Animated::OnEnable() {
  ui::WorldRenderer::OnEnable();
  // Comes before the insertion, so that without an engine it throws and leaves the registry
  // unchanged.
  AnimationStep::get();
  auto& all = registry();
  // Re-enabling restores the old place: with serials 1 and 3 live, serial 2 goes between them.
  all.insert(std::upper_bound(all.begin(), all.end(), serial_, [](uint64_t s, Animated* a) { return s < a->serial_; }),
             this);
}

void Animated::OnDisable() {
  ui::WorldRenderer::OnDisable();
  std::erase(registry(), this);
}

int64_t Animated::frameOfCall() {
  Engine* engine = Engine::current();
  return engine && engine->phase() != FramePhase::Idle ? Time::frameCount() : -1;
}

const std::vector<Animated*>& Animated::live() { return registry(); }

void Animated::post(std::function<void()> event) { AnimationStep::get().post(*this, std::move(event)); }

}  // namespace engine::anim
