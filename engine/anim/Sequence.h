#pragma once
// Sequences: tweens, pauses and callbacks laid out on one timeline, played as one tween
// (Tween.h), with its own id, loops, delay and callbacks.
//
// Guarantees:
// - append puts a tween at the current end; join at the start of the item added last;
//   prepend before everything (the rest moves later by its length); insert at a time.
//   Intervals add or put in front a pause; callbacks run once per pass of the timeline.
// - A sequence is built before it starts: building one that has started throws
//   std::logic_error, as does adding a tween that has ended, has started, sits in another
//   sequence, or loops without end.
// - The tweens take their `from` when the timeline reaches them; a restart loop of the
//   sequence puts every tween back at its start (later ones first, so the earliest shows),
//   a ping-pong loop plays them backwards. Callbacks run when the timeline passes them
//   forwards. A tween in a sequence runs on the sequence's clock and pauses with the
//   sequence's target only; its own object going away drops it silently.
//
//   anim::sequence().append(anim::moveLocalX(t, 100, 0.5f)).join(anim::fade(w, 0, 0.5f))
//       .setLoops(-1);
#include "engine/anim/Tween.h"

namespace engine::anim {

class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& append(Tween tween);
  Sequence& join(Tween tween);
  Sequence& prepend(Tween tween);
  Sequence& insert(float at, Tween tween);
  Sequence& appendInterval(float seconds);
  Sequence& prependInterval(float seconds);
  Sequence& appendCallback(Callback callback);
  Sequence& insertCallback(float at, Callback callback);

 private:
  friend Sequence sequence();
};

Sequence sequence();

}  // namespace engine::anim
