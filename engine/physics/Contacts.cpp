#include "engine/physics/Contacts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/detail/World.h"
#include "engine/physics/Shapes.h"

namespace engine::physics {
namespace {

struct Entry {
  Collider* collider;
  const GameObject* object;
  Shape shape;
  Vector3 lo, hi;
  int layer;
  bool trigger;
};

struct Touch {
  Collider* first;
  Collider* second;
  bool operator<(const Touch& o) const {
    return first->serial() != o.first->serial() ? first->serial() < o.first->serial()
                                                : second->serial() < o.second->serial();
  }
};

// Sort and sweep along x: each entry meets only those that start before it ends. Boxes are
// widened by a hair so the exact test, not the sweep, applies the shared-edge rule.
void sweep(std::vector<Entry>& entries, bool is2D, std::vector<Touch>& touching) {
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.lo.x < b.lo.x; });
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& a = entries[i];
    for (size_t j = i + 1; j < entries.size() && entries[j].lo.x <= a.hi.x; ++j) {
      const Entry& b = entries[j];
      if (!(a.trigger || b.trigger) || a.object == b.object) continue;
      if (a.lo.y > b.hi.y || b.lo.y > a.hi.y) continue;
      if (is2D ? Physics2D::GetIgnoreLayerCollision(a.layer, b.layer) : (a.lo.z > b.hi.z || b.lo.z > a.hi.z)) continue;
      if (!(is2D ? touching2D(a.shape, b.shape) : touching3D(a.shape, b.shape))) continue;
      if (a.collider->serial() < b.collider->serial())
        touching.push_back({a.collider, b.collider});
      else
        touching.push_back({b.collider, a.collider});
    }
  }
}

Entry entryOf(Collider& collider, Shape shape) {
  const Bounds box = shape.bounds();
  const Vector3 size{std::abs(box.center.x), std::abs(box.center.y), std::abs(box.center.z)};
  const Vector3 hair = (size + box.extents) * 1e-4f + Vector3::one() * 1e-6f;
  return {&collider, &collider.gameObject(), shape, box.min() - hair, box.max() + hair, collider.gameObject().layer(),
          collider.isTrigger};
}

}  // namespace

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
  std::vector<Entry> flat, solid;
  for (Collider* c : Collider::liveColliders()) {
    if (c->destroyed()) continue;
    Shape shape = shapeOf(*c);
    if (shape.kind == Shape::Kind::None) continue;
    (c->is2D() ? flat : solid).push_back(entryOf(*c, shape));
  }
  std::vector<Touch> touching;
  sweep(flat, true, touching);
  sweep(solid, false, touching);
  std::sort(touching.begin(), touching.end());

  // Pairs that go on keep their place; new ones follow, in the order of their colliders.
  std::vector<Call> calls;
  std::vector<bool> known(touching.size());
  std::vector<Pair> kept;
  for (const Pair& pair : pairs_) {
    const Touch key{pair.first, pair.second};
    auto at = std::lower_bound(touching.begin(), touching.end(), key);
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
  pairs_ = std::move(kept);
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
  Engine* engine = Engine::current();
  if (engine && engine->phase() != FramePhase::Teardown) tell(calls);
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
  for (const Handle<Behaviour>& handle : self.gameObject().getComponents<Behaviour>()) {
    Behaviour* behaviour = handle.get();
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
