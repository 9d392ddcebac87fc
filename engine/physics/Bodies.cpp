// Built with -ffp-contract=off (engine/CMakeLists.txt): a fused multiply-add rounds once where
// two operations round twice, so a compiler free to fuse would give another phone's build
// other positions.
#include "engine/physics/Bodies.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/detail/Receivers.h"
#include "engine/detail/World.h"
#include "engine/physics/CollisionExit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Sweep.h"

namespace engine::physics {
namespace {

constexpr float kImmovable = std::numeric_limits<float>::infinity();

// A solid box of a body, its world extent taken after integration; the contacts move it along y
// by its body's shift.
struct Box {
  uint32_t body;
  uint32_t seq;  // its place among the colliders, which orders a body's boxes
  Collider* collider;
  Vector3 lo, hi;
};

constexpr uint32_t kNoBody = std::numeric_limits<uint32_t>::max();

// Bodies that the contacts have joined: they move, and end the step, as one. Its members are a
// chain through Scratch::nextMember, from `first` to `last`, in the order they joined.
struct Group {
  uint32_t first, last, size;
  float mass;      // kImmovable with a kinematic or y-frozen member
  float momentum;  // along y, of movable groups
};

// A contact start or end: the pair's first-made collider first.
struct Start {
  Collider* first;
  Collider* second;
  Rigidbody* firstBody;
  Rigidbody* secondBody;
};
using SerialPair = std::pair<uint64_t, uint64_t>;

bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool crosses(const Box& a, const Box& b) { return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.z < b.hi.z && b.lo.z < a.hi.z; }

// The body whose box a collider is: the nearest one up its object's chain.
int ownerOf(const Collider& collider, const std::vector<std::pair<const GameObject*, uint32_t>>& owners) {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    const GameObject* object = &t->gameObject();
    auto at = std::lower_bound(owners.begin(), owners.end(), std::pair<const GameObject*, uint32_t>{object, 0});
    if (at != owners.end() && at->first == object) return int(at->second);
  }
  return -1;
}

// The pairs (i, j) of boxes of different bodies, i < j in box order and sorted so, that cross in
// x and z and whose extents along y, each widened by `pad` and a hair of rounding, overlap: all
// that can meet while the contacts shift no body by more than `pad` less the release gap.
void nearPairs(const std::vector<Box>& boxes, float pad, std::vector<std::pair<uint32_t, uint32_t>>& near) {
  near.clear();
  if (!std::isfinite(pad)) {
    for (uint32_t i = 0; i < boxes.size(); ++i)
      for (uint32_t j = i + 1; j < boxes.size(); ++j)
        if (boxes[i].body != boxes[j].body && crosses(boxes[i], boxes[j])) near.emplace_back(i, j);
    return;
  }
  static Sweep sweep;  // scratch, kept for its capacity
  sweep.clear();
  for (const Box& box : boxes) {
    const float hair = (std::abs(box.lo.y) + std::abs(box.hi.y)) * 1e-4f + 1e-6f;
    sweep.add({box.lo.x, box.lo.y - pad - hair, box.lo.z}, {box.hi.x, box.hi.y + pad + hair, box.hi.z});
  }
  sweep.pairs(3, [&](uint32_t i, uint32_t j) {
    if (boxes[i].body != boxes[j].body && crosses(boxes[i], boxes[j])) near.emplace_back(std::min(i, j), std::max(i, j));
  });
  std::sort(near.begin(), near.end());
}

void integrate(Rigidbody& body, float dt, Vector3& velocity, Vector3 force, float mass, uint8_t frozen) {
  Vector3 v{velocity.x + force.x / mass * dt, velocity.y + force.y / mass * dt, velocity.z + force.z / mass * dt};
  if (frozen & Rigidbody::FreezePositionX) v.x = 0;
  if (frozen & Rigidbody::FreezePositionY) v.y = 0;
  if (frozen & Rigidbody::FreezePositionZ) v.z = 0;
  // In the parent's units (a lane's UI units): the UI root scales them alike on every screen.
  const Vector3 from = body.transform().localPosition();
  const Vector3 to{from.x + v.x * dt, from.y + v.y * dt, from.z + v.z * dt};
  if (!finite(v) || !finite(to)) {
    logError("Rigidbody of " + body.gameObject().name() + ": the step gave a position or velocity that is not finite; "
             "the body keeps its last state");
    return;
  }
  velocity = v;
  if (!(to == from)) body.transform().setLocalPosition(to);
}

}  // namespace

struct Bodies::Scratch {
  std::vector<Rigidbody*> bodies;
  std::vector<std::pair<const GameObject*, uint32_t>> owners;
  std::vector<Box> boxes;
  std::vector<float> shift;
  std::vector<uint32_t> groupOf;
  std::vector<uint32_t> nextMember;
  std::vector<Group> groups;
  std::vector<std::pair<uint32_t, uint32_t>> near;
  std::vector<SerialPair> touching;
  std::vector<std::pair<SerialPair, Start>> starts;
  std::vector<std::pair<SerialPair, Start>> ends;
};

Bodies::Bodies() : scratch_(std::make_unique<Scratch>()) {}

Bodies& Bodies::get() {
  if (current_) return *current_;
  Engine* engine = Engine::current();
  if (!engine) throw std::logic_error("physics::Bodies::get needs a running Engine");
  std::shared_ptr<Bodies> bodies(new Bodies);
  current_ = bodies.get();
  // The engine's stage list owns it, so it goes with the engine.
  engine->addStageCallback(FrameStage::FixedStep, [bodies] { bodies->step(); });
  return *bodies;
}

Bodies::~Bodies() {
  if (current_ == this) current_ = nullptr;
}

void Bodies::step() {
  const float dt = Time::fixedDeltaTime();
  Scratch& k = *scratch_;
  std::vector<Rigidbody*>& bodies = k.bodies;
  bodies.clear();
  for (Rigidbody* b : Rigidbody::liveBodies())
    if (!b->destroyed()) bodies.push_back(b);

  // 2. Integration.
  for (Rigidbody* b : bodies) {
    const Vector3 force = b->force_;
    b->force_ = {};
    if (!b->kinematic_) integrate(*b, dt, b->velocity_, force, b->mass_, b->constraints_);
  }

  // 3. Contacts. Boxes in the order of their bodies, then of their colliders.
  std::vector<std::pair<const GameObject*, uint32_t>>& owners = k.owners;
  owners.clear();
  for (uint32_t i = 0; i < bodies.size(); ++i) owners.emplace_back(&bodies[i]->gameObject(), i);
  std::sort(owners.begin(), owners.end());  // for lookup only: nothing walks this order
  std::vector<Box>& boxes = k.boxes;
  boxes.clear();
  for (Collider* c : Collider::liveColliders()) {
    if (c->destroyed() || c->isTrigger || c->is2D()) continue;
    const int owner = ownerOf(*c, owners);
    if (owner < 0) continue;
    const Bounds bounds = c->bounds();
    if (!(bounds.extents.x > 0 && bounds.extents.y > 0 && bounds.extents.z > 0)) continue;
    boxes.push_back({uint32_t(owner), uint32_t(boxes.size()), c, bounds.min(), bounds.max()});
  }
  // By body, then in collider order (a stable sort would take a buffer each step).
  std::sort(boxes.begin(), boxes.end(),
            [](const Box& a, const Box& b) { return a.body != b.body ? a.body < b.body : a.seq < b.seq; });

  // Only pairs of boxes that cross in x and z and lie within reach along y can meet, so the
  // passes walk those (in pair order) and not every pair. Reach is a bound on how far the
  // contacts shift any body: a solve whose shifts stayed within it met every pair that
  // all-pairs would have, and one whose shifts went past it is solved again with more reach.
  std::vector<float>& shift = k.shift;
  std::vector<uint32_t>& groupOf = k.groupOf;
  std::vector<uint32_t>& nextMember = k.nextMember;
  std::vector<Group>& groups = k.groups;
  std::vector<std::pair<uint32_t, uint32_t>>& near = k.near;
  float reach = 0;
  for (const Box& box : boxes) reach = std::max(reach, (box.hi.y - box.lo.y) / 2);
  for (;;) {
    nearPairs(boxes, reach + kReleaseGap, near);
    shift.assign(bodies.size(), 0.0f);
    groupOf.resize(bodies.size());
    nextMember.assign(bodies.size(), kNoBody);
    groups.resize(bodies.size());
    for (uint32_t i = 0; i < bodies.size(); ++i) {
      const Rigidbody& b = *bodies[i];
      const bool immovable = b.kinematic_ || (b.constraints_ & Rigidbody::FreezePositionY);
      groupOf[i] = i;
      groups[i] = {i, i, 1, immovable ? kImmovable : b.mass_, immovable ? 0.0f : b.mass_ * b.velocity_.y};
    }
    for (int pass = 0; pass < kPasses; ++pass) {
      bool moved = false;
      for (const auto& [i, j] : near) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        if (groupOf[a.body] == groupOf[b.body]) continue;
        const float aLo = a.lo.y + shift[a.body], aHi = a.hi.y + shift[a.body];
        const float bLo = b.lo.y + shift[b.body], bHi = b.hi.y + shift[b.body];
        // Which is below: by centres; a tie puts the first-made below.
        const bool aBelow = aLo + aHi <= bLo + bHi;
        const float depth = aBelow ? aHi - bLo : bHi - aLo;
        if (!(depth > 0)) continue;
        const uint32_t lower = groupOf[aBelow ? a.body : b.body], upper = groupOf[aBelow ? b.body : a.body];
        Group& low = groups[lower];
        Group& up = groups[upper];
        if (low.mass == kImmovable && up.mass == kImmovable) continue;
        float down, rise;  // how far the lower group goes down and the upper one up
        if (low.mass == kImmovable) {
          down = 0, rise = depth;
        } else if (up.mass == kImmovable) {
          down = depth, rise = 0;
        } else {
          const float total = low.mass + up.mass;
          down = depth * (up.mass / total);
          rise = depth - down;
        }
        for (uint32_t m = low.first; m != kNoBody; m = nextMember[m]) shift[m] -= down;
        for (uint32_t m = up.first; m != kNoBody; m = nextMember[m]) shift[m] += rise;
        // The groups become one: the first-made keeps its index.
        const uint32_t into = std::min(lower, upper), from = std::max(lower, upper);
        Group& kept = groups[into];
        Group& gone = groups[from];
        for (uint32_t m = gone.first; m != kNoBody; m = nextMember[m]) groupOf[m] = into;
        nextMember[kept.last] = gone.first;
        kept.last = gone.last;
        kept.size += gone.size;
        const bool immovable = kept.mass == kImmovable || gone.mass == kImmovable;
        kept.mass = immovable ? kImmovable : kept.mass + gone.mass;
        kept.momentum = immovable ? 0.0f : kept.momentum + gone.momentum;
        gone.first = gone.last = kNoBody;
        gone.size = 0;
        moved = true;
      }
      if (!moved) break;
    }
    float farthest = 0;
    for (float s : shift) farthest = std::max(farthest, std::abs(s));
    if (farthest <= reach || !std::isfinite(reach)) break;
    // Past its reach: again with at least twice as much, and every pair once the shifts are
    // not finite.
    reach = std::isfinite(farthest) ? std::max(2 * reach, farthest) : kImmovable;
  }
  for (uint32_t i = 0; i < bodies.size(); ++i) {
    Rigidbody& b = *bodies[i];
    const Group& g = groups[groupOf[i]];
    if (g.size < 2 || b.kinematic_ || (b.constraints_ & Rigidbody::FreezePositionY)) continue;
    b.velocity_.y = g.mass == kImmovable ? 0.0f : g.momentum / g.mass;
    if (shift[i] != 0) {
      Vector3 p = b.transform().position();
      p.y += shift[i];
      b.transform().setPosition(p);
    }
  }

  // 4. Contact starts.
  std::vector<SerialPair>& touching = k.touching;
  std::vector<std::pair<SerialPair, Start>>& starts = k.starts;
  touching.clear();
  starts.clear();
  for (const auto& [i, j] : near) {
    const Box& a = boxes[i];
    const Box& b = boxes[j];
    Rigidbody* bodyA = bodies[a.body];
    Rigidbody* bodyB = bodies[b.body];
    if (bodyA->kinematic_ && bodyB->kinematic_) continue;
    const float gap = std::max(a.lo.y + shift[a.body] - (b.hi.y + shift[b.body]), b.lo.y + shift[b.body] - (a.hi.y + shift[a.body]));
    Start start{a.collider, b.collider, bodyA, bodyB};
    if (b.collider->serial() < a.collider->serial()) start = {b.collider, a.collider, bodyB, bodyA};
    const SerialPair key{start.first->serial(), start.second->serial()};
    const bool was = std::binary_search(touching_.begin(), touching_.end(), key);
    if (!(gap <= (was ? kReleaseGap : kTouchGap))) continue;
    touching.push_back(key);
    if (!was) starts.emplace_back(key, start);
  }
  std::sort(touching.begin(), touching.end());
  // 5. Contact ends: pairs that touched and no longer do, both boxes still in this step.
  std::vector<std::pair<SerialPair, Start>>& ends = k.ends;
  ends.clear();
  for (const auto& key : touching_) {
    if (std::binary_search(touching.begin(), touching.end(), key)) continue;
    const Box* first = nullptr;
    const Box* second = nullptr;
    for (const Box& box : boxes) {
      if (box.collider->serial() == key.first) first = &box;
      if (box.collider->serial() == key.second) second = &box;
    }
    if (first && second) ends.emplace_back(key, Start{first->collider, second->collider, bodies[first->body], bodies[second->body]});
  }
  touching_.swap(touching);  // the old list's storage serves the next step
  std::sort(starts.begin(), starts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto tellBoth = [this](const Start& pair, bool starting) {
    // Checked again before each side: an earlier handler may have destroyed either (destroys
    // are deferred, so both are still in memory).
    auto live = [&pair] {
      return !pair.first->destroyed() && !pair.second->destroyed() && !pair.firstBody->destroyed() &&
             !pair.secondBody->destroyed();
    };
    if (live()) tell(*pair.first, *pair.firstBody, *pair.second, pair.secondBody, starting);
    if (live()) tell(*pair.second, *pair.secondBody, *pair.first, pair.firstBody, starting);
  };
  for (const auto& [key, end] : ends) tellBoth(end, false);
  for (const auto& [key, start] : starts) tellBoth(start, true);
}

void Bodies::tell(Collider& self, Rigidbody& body, Collider& other, Rigidbody* otherBody, bool starting) {
  const Collision collision{other, other.gameObject(), otherBody};
  detail::World& world = detail::World::get();
  const GameObject* objects[2] = {&body.gameObject(), &self.gameObject()};
  for (int k = 0; k < (objects[0] == objects[1] ? 1 : 2); ++k) {
    const detail::Receivers receivers(*objects[k], [](Behaviour&) { return true; });
    for (size_t i = 0; i < receivers.size(); ++i) {
      Behaviour* behaviour = receivers[i];
      if (!behaviour) continue;  // destroyed by an earlier handler
      if (starting)
        world.guarded(behaviour, "OnCollisionEnter", [&] { behaviour->OnCollisionEnter(collision); });
      else if (auto* listener = dynamic_cast<CollisionExitListener*>(behaviour))
        world.guarded(behaviour, "OnCollisionExit", [&] { listener->OnCollisionExit(collision); });
      if (self.destroyed() || other.destroyed() || body.destroyed()) return;
    }
  }
}

}  // namespace engine::physics
