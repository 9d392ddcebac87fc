/*
 * Builds a timeline by handing tweens and callbacks to a sequence node owned by the manager. Each
 * building call first resolves its handle through building(), which refuses a sequence that has
 * ended or started, and tweens pass joining() before the node takes them. The calls return the
 * same handle, so they chain.
 */
#include "engine/anim/Sequence.h"

#include <stdexcept>

#include "engine/anim/detail/Node.h"

namespace engine::anim {

namespace {

// A null node fails the cast too, so an ended handle and a plain tween throw the same error.
detail::Sequence& building(detail::Node* node) {
  auto* sequence = dynamic_cast<detail::Sequence*>(node);
  if (!sequence) throw std::logic_error("tween sequence: the sequence has ended");
  if (!sequence->fresh()) throw std::logic_error("tween sequence: a sequence is built before it starts");
  return *sequence;
}

detail::Node& joining(detail::Sequence& sequence, detail::Node* node) {
  if (!node) throw std::invalid_argument("tween sequence: the tween has ended");
  if (node->parent) throw std::invalid_argument("tween sequence: the tween is already in a sequence");
  if (!node->fresh()) throw std::invalid_argument("tween sequence: the tween has started");
  if (node->loops < 0) throw std::invalid_argument("tween sequence: a tween that loops without end has no place on a timeline");
  // The walk starts at the sequence itself, so adding it to itself or to one nested inside it is
  // refused.
  for (detail::Node* up = &sequence; up; up = up->parent)
    if (up == node) throw std::invalid_argument("tween sequence: a sequence cannot hold itself");
  return *node;
}

}  // namespace

Sequence sequence() {
  detail::Manager& manager = detail::Manager::get();
  Sequence made;
  // Sequence adds no fields to Tween, so assigning the base part fills the whole handle.
  static_cast<Tween&>(made) = manager.handleOf(manager.make<detail::Sequence>());
  return made;
}

Sequence& Sequence::insert(float at, Tween tween) {
  detail::Sequence& s = building(node());
  // A negative or NaN time fails the comparison and becomes 0.
  s.insert(at > 0 ? at : 0, &joining(s, tween.node()));
  return *this;
}

Sequence& Sequence::append(Tween tween) {
  detail::Sequence& s = building(node());
  s.insert(s.duration, &joining(s, tween.node()));
  return *this;
}

Sequence& Sequence::join(Tween tween) {
  detail::Sequence& s = building(node());
  s.insert(s.lastStart(), &joining(s, tween.node()));
  return *this;
}

Sequence& Sequence::prepend(Tween tween) {
  detail::Sequence& s = building(node());
  // Checked before the shift, so a refused tween leaves the timeline unmoved.
  detail::Node& n = joining(s, tween.node());
  s.shift(n.span());
  s.insert(0, &n);
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  detail::Sequence& s = building(node());
  if (seconds > 0) s.duration += seconds;
  return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
  detail::Sequence& s = building(node());
  if (seconds > 0) s.shift(seconds);
  return *this;
}

Sequence& Sequence::appendCallback(Callback callback) {
  detail::Sequence& s = building(node());
  s.insertCallback(s.duration, std::move(callback));
  return *this;
}

Sequence& Sequence::insertCallback(float at, Callback callback) {
  building(node()).insertCallback(at > 0 ? at : 0, std::move(callback));
  return *this;
}

}  // namespace engine::anim
