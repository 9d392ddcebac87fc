#include "engine/physics/Contacts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/detail/Receivers.h"
#include "engine/detail/World.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/Sweep.h"

namespace engine::physics {
namespace {

struct Entry {
  Collider* collider;
  const GameObject* object;
  const Shape* shape;  // the collider's own, kept until it next changes
  int layer;
  bool trigger;
};

struct Touch {
  uint64_t firstSerial, secondSerial;
  Collider* first;
  Collider* second;
  bool operator<(const Touch& o) const {
    return firstSerial != o.firstSerial ? firstSerial < o.firstSerial : secondSerial < o.secondSerial;
  }
};

Touch touchOf(Collider* a, Collider* b) {
  if (b->serial() < a->serial()) std::swap(a, b);
  return {a->serial(), b->serial(), a, b};
}

// One world's colliders through the broad phase (physics/Sweep.h). Boxes are widened by a hair
// so that the exact test, not the sweep, applies the shared-edge rule.
class ShapeSweep {
 public:
  void clear() {
    entries_.clear();
    sweep_.clear();
  }
  void add(Collider& collider, const Shape& shape) {
    const Bounds box = shape.bounds();
    const Vector3 size{std::abs(box.center.x), std::abs(box.center.y), std::abs(box.center.z)};
    const Vector3 hair = (size + box.extents) * 1e-4f + Vector3::one() * 1e-6f;
    sweep_.add(box.min() - hair, box.max() + hair);
    entries_.push_back({&collider, &collider.gameObject(), &shape, collider.gameObject().layer(), collider.isTrigger});
  }
  void sweep(bool is2D, std::vector<Touch>& touching) {
    sweep_.pairs(is2D ? 2 : 3, [&](uint32_t i, uint32_t j) {
      const Entry& a = entries_[i];
      const Entry& b = entries_[j];
      if (!(a.trigger || b.trigger) || a.object == b.object) return;
      if (is2D && Physics2D::GetIgnoreLayerCollision(a.layer, b.layer)) return;
      if (!(is2D ? touching2D(*a.shape, *b.shape) : touching3D(*a.shape, *b.shape))) return;
      touching.push_back(touchOf(a.collider, b.collider));
    });
  }

 private:
  std::vector<Entry> entries_;
  Sweep sweep_;
};

}  // namespace

struct Contacts::Scratch {
  std::vector<Touch> touching;
  std::vector<Call> calls;
  std::vector<bool> known;
  std::vector<Pair> kept;
};

Contacts::Contacts() : scratch_(std::make_unique<Scratch>()) {}

Contacts& Contacts::get() {
  if (current_) return *current_;
  Engine* engine = Engine::current();
  if (!engine) throw std::logic_error("physics::Contacts::get needs a running Engine");
  std::shared_ptr<Contacts> contacts(new Contacts);
  current_ = contacts.get();
  // The engine's stage list owns it, so it goes with the engine.
  engine->addStageCallback(FrameStage::Contacts, [contacts] { contacts->step(); });
  return *contacts;
}

Contacts::~Contacts() {
  if (current_ == this) current_ = nullptr;
}

void Contacts::step() {
  if (!(Time::deltaTime() > 0)) return;
  static ShapeSweep flat, solid;  // scratch, kept for its capacity
  flat.clear();
  solid.clear();
  for (Collider* c : Collider::liveColliders()) {
    if (c->destroyed()) continue;
    const Shape& shape = c->currentShape();
    if (shape.kind != Shape::Kind::None) (c->is2D() ? flat : solid).add(*c, shape);
  }
  Scratch& k = *scratch_;
  std::vector<Touch>& touching = k.touching;
  touching.clear();
  flat.sweep(true, touching);
  solid.sweep(false, touching);
  std::sort(touching.begin(), touching.end());

  // Pairs that go on keep their place; new ones follow, in the order of their colliders.
  std::vector<Call>& calls = k.calls;
  std::vector<bool>& known = k.known;
  std::vector<Pair>& kept = k.kept;
  calls.clear();
  known.assign(touching.size(), false);
  kept.clear();
  for (const Pair& pair : pairs_) {
    auto at = std::lower_bound(touching.begin(), touching.end(), touchOf(pair.first, pair.second));
    const bool still = at != touching.end() && at->first == pair.first && at->second == pair.second;
    if (still) {
      known[size_t(at - touching.begin())] = true;
      kept.push_back(pair);
    }
    calls.push_back({pair, still ? Event::Stay : Event::Exit});
  }
  for (size_t i = 0; i < touching.size(); ++i)
    if (!known[i]) {
      kept.push_back({touching[i].first, touching[i].second});
      calls.push_back({kept.back(), Event::Enter});
    }
  pairs_.swap(kept);  // the old list's storage serves the next phase
  tell(calls);
  closeDestroyed();
}

// Handlers may destroy colliders that are still in pairs; their partners are told before the
// phase ends, while both are still in memory (nothing is freed inside an engine callback).
void Contacts::closeDestroyed() {
  for (;;) {
    std::vector<Call> calls;
    std::erase_if(pairs_, [&](const Pair& pair) {
      if (!pair.first->destroyed() && !pair.second->destroyed()) return false;
      calls.push_back({pair, Event::Exit});
      return true;
    });
    if (calls.empty()) return;
    tell(calls);
  }
}

void Contacts::release(Collider& collider) {
  std::vector<Call> calls;
  std::erase_if(pairs_, [&](const Pair& pair) {
    if (pair.first != &collider && pair.second != &collider) return false;
    calls.push_back({pair, Event::Exit});
    return true;
  });
  const detail::World* world = detail::World::find();
  if (world && world->phase != FramePhase::Teardown) tell(calls);
}

void Contacts::forget(const Collider& collider) {
  std::erase_if(pairs_, [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
}

void Contacts::tell(const std::vector<Call>& calls) {
  for (const Call& call : calls) {
    Collider& a = *call.pair.first;
    Collider& b = *call.pair.second;
    // Checked again before each side: an earlier handler may have destroyed it. A partner
    // destroyed meanwhile is still in memory; its exit follows in closeDestroyed.
    if (!a.destroyed()) tellSide(a, b, call.event);
    if (!b.destroyed()) tellSide(b, a, call.event);
  }
}

void Contacts::tellSide(Collider& self, Collider& other, Event event) {
  static constexpr const char* kNames[2][3] = {{"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"},
                                                {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"}};
  const bool is2D = self.is2D();
  detail::World& world = detail::World::get();
  const detail::Receivers receivers(self.gameObject(), [](Behaviour&) { return true; });
  for (size_t i = 0; i < receivers.size(); ++i) {
    Behaviour* behaviour = receivers[i];
    if (!behaviour) continue;  // destroyed by an earlier handler
    world.guarded(behaviour, kNames[is2D][int(event)], [&] {
      if (is2D) {
        auto& other2D = static_cast<Collider2D&>(other);
        if (event == Event::Enter) behaviour->OnTriggerEnter2D(other2D);
        if (event == Event::Stay) behaviour->OnTriggerStay2D(other2D);
        if (event == Event::Exit) behaviour->OnTriggerExit2D(other2D);
      } else {
        if (event == Event::Enter) behaviour->OnTriggerEnter(other);
        if (event == Event::Stay) behaviour->OnTriggerStay(other);
        if (event == Event::Exit) behaviour->OnTriggerExit(other);
      }
    });
    if (self.destroyed()) return;  // a destroyed side is told no more
  }
}

}  // namespace engine::physics
