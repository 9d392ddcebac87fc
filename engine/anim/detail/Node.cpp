/*
 * Runs the tween clocks and turns time into property values. Each frame the manager advances its
 * top-level nodes; a node works through its delay and loops, calls render for the position inside
 * a loop, and fires callbacks on the way. A value tween's render eases that position and writes
 * through its accessor, while a sequence's render advances or rewinds the nodes placed in it.
 * Callbacks may end a node at nearly any step, so ended() is tested after them, and finished nodes
 * are freed only after the frame's walk.
 */
#include "engine/anim/detail/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Threads.h"
#include "engine/detail/World.h"

namespace engine::anim::detail {

// --- the clock ---

const std::string& Node::id() const {
  static const std::string none;
  return extras_ ? extras_->id : none;
}

double Node::span() const {
  // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
  if (!finite()) return std::numeric_limits<double>::infinity();
  return delay + duration * loopCount();
}

void Node::run(const Tween::Callback& callback) {
  Tween::Callback copy = callback;  // the callback may replace itself while it runs
  engine::detail::World::get().guarded(nullptr, "a tween callback", copy);
}

void Node::advanceTo(double total) {
  if (ended()) return;
  elapsed_ = total;
  double t = total - delay;
  if (t + kWaitEpsilon < 0) return;  // still in its delay
  if (!begun_) {
    begun_ = true;
    // Start values are read once: after a rewind begun_ is false again but captured_ is not, so a
    // replay uses the same start.
    if (!captured_) {
      captured_ = true;
      capture();
      if (ended()) return;
    }
    // Endless loops of no length would never let the frame go on.
    if (!finite() && duration <= 0) loops = 1;
    fire(&Extras::onStart);
    if (ended()) return;
  }
  t = std::max(t, 0.0);
  const int count = loopCount();
  // One call can cross several loops. With duration 1, 3 loops and no delay, a jump from 0 to 2.3
  // shows the ends of loops 0 and 1, fires onStepComplete twice, then shows 0.3 of loop 2 and
  // fires onUpdate once.
  for (;;) {
    const double loopStart = loop_ * duration;
    if (t + kWaitEpsilon < loopStart + duration) {
      render(t - loopStart, loop_);
      if (!ended()) fire(&Extras::onUpdate);
      return;
    }
    render(duration, loop_);
    if (ended()) return;
    ++loop_;
    const bool last = finite() && loop_ >= count;
    if (last) fire(&Extras::onUpdate);
    if (ended()) return;
    fire(&Extras::onStepComplete);
    if (ended()) return;
    if (last) {
      // Set before the callback, so inside onComplete the handle already reads false and a kill
      // does nothing.
      done_ = true;
      fire(&Extras::onComplete);
      return;
    }
    // A ping-pong loop starts where the last one ended, so nothing needs putting back.
    if (loopType != LoopType::PingPong) beginLoop();
  }
}

void Node::rewindTo(double total) {
  // A completed node may be rewound, which is how a sequence replays its tweens; a killed or
  // dropped one stays ended.
  if (killed_ || dropped_) return;
  elapsed_ = total;
  done_ = false;
  if (!captured_) return;
  const double t = total - delay;
  if (t <= 0) {
    // The next advance past the delay fires onStart again.
    begun_ = false;
    loop_ = 0;
    renderStart();
    return;
  }
  int loop = duration > 0 ? int(t / duration) : 0;
  // Time at the very end belongs to the last loop: duration 1, 3 loops and t = 3 give loop 3,
  // clamped to 2, shown at local time 1.
  if (finite()) loop = std::min(loop, loopCount() - 1);
  loop_ = loop;
  render(std::min(t - loop * duration, duration), loop);
}

void Node::completeNow() {
  if (ended()) return;
  if (finite()) {
    advanceTo(span());
    return;
  }
  // Captures the start and fires onStart first. An endless tween of no length becomes a single
  // loop there and completes, hence the check that follows.
  if (!begun_) advanceTo(delay);
  if (ended()) return;
  render(duration, loop_);
  if (ended()) return;
  done_ = true;
  fire(&Extras::onComplete);
}

void Node::kill() {
  if (ended()) return;
  // Set before the callback, so a kill from inside onKill returns at once instead of recursing.
  killed_ = true;
  fire(&Extras::onKill);
  forEachChild([](Node& child) { child.kill(); });
}

// --- values ---

ValueTween::ValueTween(std::unique_ptr<Accessor> accessor, Shape shape, const Value& end)
    : accessor_(std::move(accessor)), shape_(shape), arity_(accessor_->arity()), end_(end) {
  if (GameObject* owner = accessor_->owner()) target = handleOf(*owner);
}

void ValueTween::capture() {
  // A given start value skips the read; a failed read means there is nothing to move, so the node
  // is dropped.
  if (!fromGiven_ && !accessor_->read(from_)) {
    drop();
    return;
  }
  const int n = arity_;
  to_ = from_;
  // From 10 with an end value of 5, a relative tween goes to 15 and any other to 5. Punch and
  // shake keep to_ equal to from_ and use end_ as their strength.
  if (shape_ == Shape::Lerp || shape_ == Shape::Jump)
    for (int i = 0; i < n; ++i) to_.v[i] = relative ? from_.v[i] + end_.v[i] : end_.v[i];
  if (shape_ != Shape::Shake) return;
  // Each axis swings to the other side at every point, turned by up to `randomness` degrees.
  const int points = std::max(1, vibrato);
  std::array<double, 4> angle{};
  points_.assign(points, Value{});
  for (int p = 0; p < points; ++p) {
    // With fadeOut and 4 points the amplitudes are 1, 0.75, 0.5 and 0.25.
    const float amplitude = fadeOut ? 1.0f - float(p) / float(points) : 1.0f;
    for (int i = 0; i < n; ++i) {
      if (p > 0) angle[i] += 180;
      // Angles build up from point to point, and draws go point by point, then axis by axis;
      // changing that order would change what a seed replays.
      if (randomness > 0) angle[i] += Random::range(-randomness, randomness);
      points_[p].v[i] = end_.v[i] * amplitude * float(std::cos(angle[i] * std::numbers::pi / 180));
    }
  }
}

Value ValueTween::offsetAt(float e) const {
  Value offset;
  const int n = arity_;
  if (shape_ == Shape::Punch) {
    // Half swings that shrink to nothing; the ones against the punch are scaled by elasticity.
    const int halves = 2 * std::max(1, vibrato);
    // With vibrato 2 there are 4 half swings: e = 0.375 gives s = 1.5 and k = 1, so amplitude 0.75
    // times elasticity, and the sine of -1 points it against the punch.
    const double s = double(e) * halves;
    const int k = std::min(int(s), halves - 1);
    double amplitude = 1.0 - double(k) / halves;
    if (k % 2 == 1) amplitude *= std::clamp(elasticity, 0.0f, 1.0f);
    const double wave = amplitude * std::sin(std::numbers::pi * s);
    for (int i = 0; i < n; ++i) offset.v[i] = float(end_.v[i] * wave);
  } else if (shape_ == Shape::Shake) {
    // From the start through each point and back, in equal parts of the eased time.
    const int parts = int(points_.size()) + 1;
    // With 3 points there are 4 parts: e = 0.375 gives s = 1.5, halfway between the first and
    // second points.
    const double s = double(e) * parts;
    const int k = std::min(int(s), parts - 1);
    const float f = float(s - k);
    const Value zero;
    const Value& a = k == 0 ? zero : points_[k - 1];
    const Value& b = k == parts - 1 ? zero : points_[k];
    for (int i = 0; i < n; ++i) offset.v[i] = a.v[i] + (b.v[i] - a.v[i]) * f;
  }
  return offset;
}

void ValueTween::render(double local, int loop) {
  double position = local;
  if (loopType == LoopType::PingPong && loop % 2 == 1) position = duration - local;
  // No length counts as finished, which also avoids dividing by zero.
  const float e = duration <= 0 || position >= duration ? 1.0f : ease::apply(curve, float(position / duration));
  const int n = arity_;
  Value out;
  if (shape_ == Shape::Lerp || shape_ == Shape::Jump) {
    // The ends are the values themselves, not the sum that would come within a rounding of them.
    for (int i = 0; i < n; ++i)
      out.v[i] = e >= 1 ? to_.v[i] : e <= 0 ? from_.v[i] : from_.v[i] + (to_.v[i] - from_.v[i]) * e;
    // From 0 to 10, halfway through loop 2 shows 5 + 20 = 25.
    if (loopType == LoopType::Incremental && loop > 0)
      for (int i = 0; i < n; ++i) out.v[i] += float(loop) * (to_.v[i] - from_.v[i]);
    // The arc is added to the second component only and peaks at `power` midway through each jump;
    // with 2 jumps, e = 0.25 is the top of the first.
    if (shape_ == Shape::Jump && n > 1 && e < 1) {
      const float f = e * float(std::max(1, jumps));
      const float arc = f - std::floor(f);
      out.v[1] += power * 4 * arc * (1 - arc);
    }
  } else {
    const Value offset = e >= 1 ? Value{} : offsetAt(e);
    for (int i = 0; i < n; ++i) out.v[i] = from_.v[i] + offset.v[i];
  }
  put(out);
}

void ValueTween::put(Value value) {
  if (snapping)
    for (float& v : value.v) v = std::round(v);
  if (!accessor_->write(value)) drop();
}

// --- sequences ---

void Sequence::place(Item item) {
  // An equal start lands after those already there, which keeps items of one moment in the order
  // they were added.
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](double start, const Item& i) { return start < i.start; });
  items_.insert(at, std::move(item));
}

void Sequence::insert(double at, Node* tween) {
  tween->parent = this;
  place({at, tween, {}, false});
  // The span is read once, here: a tween of span 2 put at 1 makes the sequence at least 3 long,
  // and later changes to its delay or loops do not stretch it.
  duration = std::max(duration, at + tween->span());
  lastStart_ = at;
}

void Sequence::insertCallback(double at, Tween::Callback callback) {
  place({at, nullptr, std::move(callback), false});
  duration = std::max(duration, at);
  lastStart_ = at;
}

void Sequence::shift(double seconds) {
  for (Item& item : items_) item.start += seconds;
  duration += seconds;
  // An equal shift keeps the items sorted; the last start now points at the front of the gap just
  // opened.
  lastStart_ = 0;
}

void Sequence::forEachChild(const std::function<void(Node&)>& visit) {
  // By index: a kill callback may still add to a sequence that has not started.
  for (size_t i = 0; i < items_.size(); ++i)
    if (Node* tween = items_[i].tween) visit(*tween);
}

void Sequence::render(double local, int loop) {
  double position = local;
  if (loopType == LoopType::PingPong && loop % 2 == 1) position = duration - local;
  if (curve != ease::Curve::Linear && duration > 0 && position < duration)
    position = double(ease::apply(curve, float(position / duration))) * duration;
  // Direction comes from comparing with the position last shown, so a ping-pong loop running back
  // takes the rewinding branch below.
  const bool forward = position >= position_;
  position_ = position;
  if (forward) {
    for (Item& item : items_) {
      if (item.start > position + kWaitEpsilon) break;
      if (Node* tween = item.tween) {
        if (tween->ended()) continue;
        // Capped at the span, so a tween passed over lands exactly on its end and completes: start
        // 1, span 2 and position 5 advance it to 2.
        tween->advanceTo(std::min(position - item.start, tween->span()));
      } else if (!item.fired) {
        item.fired = true;
        if (item.callback) run(item.callback);
      }
      if (ended()) return;
    }
    return;
  }
  // Backwards: later items first, so the earliest tween of a property shows last.
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    if (!item.tween) {
      // Callbacks at or after the new position are armed again, to fire when play next passes
      // them.
      if (item.start >= position) item.fired = false;
    } else if (item.start + item.tween->span() >= position) {
      item.tween->rewindTo(std::max(0.0, position - item.start));
    }
  }
}

void Sequence::beginLoop() {
  // Last to first, so where several tweens move one property the earliest one's start value is
  // what remains.
  for (size_t i = items_.size(); i-- > 0;) {
    items_[i].fired = false;
    if (Node* tween = items_[i].tween) tween->rewindTo(0);
  }
  position_ = 0;
}

// --- the manager ---

Manager& Manager::get() {
  assertMainThread("the tween library");
  if (current_) return *current_;
  Engine* engine = Engine::current();
  if (!engine) throw std::logic_error("tweens need a running Engine");
  std::shared_ptr<Manager> manager(new Manager);
  current_ = manager.get();
  // The engine's stage list owns it, so the tweens go with the engine.
  engine->addStageCallback(FrameStage::Animation, [manager] { manager->advance(); }, kStageOrder);
  return *manager;
}

Manager::~Manager() {
  // A manager destroyed after another became current must not clear the newer one.
  if (current_ == this) current_ = nullptr;
}

void Manager::adopt(std::unique_ptr<Node> node) {
  // Counting starts at 1 because 0 marks an empty handle, and the counter is shared by all
  // managers, so a handle from an earlier engine matches nothing.
  node->serial = ++lastSerial_;
  if (free_.empty()) {
    node->slot = uint32_t(slots_.size());
    slots_.emplace_back();
  } else {
    // A reused slot gets a new serial, so old handles to it no longer resolve.
    node->slot = free_.back();
    free_.pop_back();
  }
  top_.push_back(node.get());
  slots_[node->slot].node = std::move(node);
}

Node* Manager::find(uint32_t slot, uint64_t serial) const {
  if (serial == 0 || slot >= slots_.size()) return nullptr;
  Node* node = slots_[slot].node.get();
  return node && node->serial == serial && !node->ended() ? node : nullptr;
}

void Manager::forEachLive(const std::function<void(Node&)>& visit) {
  std::function<void(Node&)> walk = [&](Node& node) {
    if (!node.ended()) visit(node);
    node.forEachChild(walk);
  };
  // The count is fixed and access is by index because a visit may make tweens, which can
  // reallocate top_.
  const size_t count = top_.size();
  for (size_t i = 0; i < count; ++i)
    if (!top_[i]->parent) walk(*top_[i]);
}

void Manager::advance() {
  const engine::detail::TimeState& time = engine::detail::World::get().time;
  const size_t count = top_.size();  // tweens made from here on first move next frame
  bool dirty = false;
  for (size_t i = 0; i < count; ++i) {
    Node* node = top_[i];
    if (node->ended() || node->parent) {
      // Only noted here; erasing during the walk would shift the indices still to come.
      dirty = true;
      continue;
    }
    if (node->paused) continue;
    if (node->target.id().generation != 0) {
      GameObject* target = node->target.get();
      if (!target) {
        node->drop();
        continue;
      }
      if (!target->activeInHierarchy()) continue;
    }
    node->advanceBy(node->unscaled ? time.unscaledDeltaTime : time.deltaTime);
    dirty = dirty || node->ended();
  }
  // Ends are rare beside advances: the list is only rewritten in a frame that had one.
  if (dirty) compact();
}

void Manager::release(Node& node) {
  node.forEachChild([this](Node& child) { release(child); });
  // Copied first, since the reset destroys the node it is read from.
  const uint32_t slot = node.slot;
  free_.push_back(slot);
  slots_[slot].node.reset();
}

void Manager::compact() {
  // Nodes are released only after the erase: freeing a sequence also frees its tweens, which may
  // still be in top_ and be read by the predicate.
  std::vector<Node*> finished;
  std::erase_if(top_, [&](Node* node) {
    if (node->ended() && !node->parent) finished.push_back(node);
    return node->ended() || node->parent;
  });
  for (Node* node : finished) release(*node);
}

Tween Manager::handleOf(const Node& node) const {
  return Tween(node.slot, node.serial);
}

}  // namespace engine::anim::detail
