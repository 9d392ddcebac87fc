/*
 * Resolves a handle's slot and serial to a live node on each call, then applies a setting or
 * control to it, so a handle to an ended tween does nothing. Settings write fields and callbacks
 * that the node reads as it advances, while the controls act at once. The kills and queries at the
 * end walk the manager's live nodes, matching on id or target, and answer 0 or false when there is
 * no manager.
 */
#include "engine/anim/Tween.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/detail/Node.h"

namespace engine::anim {

using detail::Manager;
using detail::Node;

namespace {

// Kills and pauses work on objects: a component stands for the object it is on.
Handle<GameObject> objectOf(const Object& object) {
  if (auto* gameObject = dynamic_cast<const GameObject*>(&object)) return handleOf(const_cast<GameObject&>(*gameObject));
  if (auto* component = dynamic_cast<const Component*>(&object)) return handleOf(component->gameObject());
  return {};
}

// A tween inside a sequence is played by it.
Node* topLevel(Node* node, const char* what) {
  // Null passes through unlogged, so a caller tests one pointer for both an ended and a refused
  // tween.
  if (node && node->parent) {
    logWarning(std::string("tween ") + what + " refused: a tween inside a sequence is played by its sequence");
    return nullptr;
  }
  return node;
}

template <class Match>
int killWhere(Match match) {
  Manager* manager = Manager::find();
  if (!manager) return 0;
  int killed = 0;
  manager->forEachLive([&](Node& node) {
    // Killing a sequence ends its tweens before the walk reaches them, so they are not counted
    // again: killAll over one sequence of three tweens answers 1.
    if (node.ended() || !match(node)) return;
    node.kill();
    ++killed;
  });
  return killed;
}

template <class Match>
bool anyLive(Match match) {
  Manager* manager = Manager::find();
  bool found = false;
  if (manager) manager->forEachLive([&](Node& node) { found = found || match(node); });
  return found;
}

}  // namespace

Node* Tween::node() const {
  Manager* manager = Manager::find();
  return manager ? manager->find(slot_, serial_) : nullptr;
}

bool Tween::playing() const {
  Node* n = node();
  // Only the pause flag counts: a tween waiting out its delay, or held by an inactive target,
  // still reads as playing.
  return n && !n->paused;
}

const std::string& Tween::id() const {
  static const std::string none;
  Node* n = node();
  return n ? n->id() : none;
}

Tween& Tween::setId(std::string id) {
  if (Node* n = node()) n->extras().id = std::move(id);
  return *this;
}

Tween& Tween::setTarget(const Object& target) {
  if (Node* n = node()) n->target = objectOf(target);
  return *this;
}

Tween& Tween::setEase(ease::Curve curve) {
  if (Node* n = node()) n->curve = curve;
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  // Negative and NaN delays both fail the comparison and become 0.
  if (Node* n = node()) n->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
  if (Node* n = node()) {
    // -3 becomes -1 (endless), 0 becomes 1, and 4 stays 4.
    n->loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
    n->loopType = type;
  }
  return *this;
}

Tween& Tween::setRelative(bool relative) {
  if (Node* n = node()) n->relative = relative;
  return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
  if (Node* n = node()) n->unscaled = unscaled;
  return *this;
}

Tween& Tween::setSnapping(bool snapping) {
  if (Node* n = node()) n->snapping = snapping;
  return *this;
}

Tween& Tween::setFrom(const detail::Value& value, int arity) {
  if (Node* n = node()) {
    // A sequence reports arity 0, so a value with components is refused here before the node is
    // changed.
    if (n->arity() != arity)
      throw std::invalid_argument("tween from(): the value is not of the type the tween moves");
    n->setFrom(value);
  }
  return *this;
}

Tween& Tween::onStart(Callback callback) {
  if (Node* n = node()) n->extras().onStart = std::move(callback);
  return *this;
}
Tween& Tween::onUpdate(Callback callback) {
  if (Node* n = node()) n->extras().onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::onStepComplete(Callback callback) {
  if (Node* n = node()) n->extras().onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::onComplete(Callback callback) {
  if (Node* n = node()) n->extras().onComplete = std::move(callback);
  return *this;
}
Tween& Tween::onKill(Callback callback) {
  if (Node* n = node()) n->extras().onKill = std::move(callback);
  return *this;
}

void Tween::play() {
  if (Node* n = topLevel(node(), "play")) n->paused = false;
}

void Tween::pause() {
  if (Node* n = topLevel(node(), "pause")) n->paused = true;
}

void Tween::restart() {
  if (Node* n = topLevel(node(), "restart")) {
    // Going back to 0 also clears the node's begun state, so the delay and onStart run again,
    // while start values already captured are kept.
    n->rewindTo(0);
    n->paused = false;
  }
}

void Tween::rewind() {
  if (Node* n = topLevel(node(), "rewind")) {
    n->rewindTo(0);
    n->paused = true;
  }
}

void Tween::complete() {
  if (Node* n = topLevel(node(), "complete")) n->completeNow();
}

void Tween::kill() {
  // There is no topLevel check: a tween inside a sequence can be killed alone, and the sequence
  // then skips it when playing forward.
  if (Node* n = node()) n->kill();
}

int killById(std::string_view id) {
  return killWhere([id](const Node& node) { return node.id() == id; });
}

int killByTarget(const Object& target) {
  // Matching is by handle id, so a component and its game object find the same tweens.
  const HandleId object = objectOf(target).id();
  return killWhere([object](const Node& node) { return node.target.id() == object; });
}

int killAll() {
  return killWhere([](const Node&) { return true; });
}

bool isTweening(std::string_view id) {
  return anyLive([id](const Node& node) { return node.id() == id; });
}

bool isTweening(const Object& target) {
  const HandleId object = objectOf(target).id();
  return anyLive([object](const Node& node) { return node.target.id() == object; });
}

}  // namespace engine::anim
