#pragma once
// The tween library's actions: each makes a tween (Tween.h) that moves one value of its target
// from the value it has when the tween starts to `to` over `duration` seconds, with the
// default easing; the rules are in Tween.h. Main thread only; needs a running Engine.
//
// Targets: transforms (positions world or local, whole or one axis; scale; rotation as Euler
// degrees, turning the way the numbers run: 0 to 340 turns 340 degrees), widgets (alpha,
// colour, size) and sprites (fill). Anything else, canvas items among them, goes through a
// getter and setter of a float, int, Vector2, Vector3 or Color; give such a tween the
// item's object with setTarget, so it dies and pauses with it.
//
//   anim::punchScale(label.transform(), {0.3f, 0.3f, 0.3f}, 1, 1, 0.2f).setLoops(10).setId("timer_anim");
//   anim::to<Vector2>([&] { return item.anchored(); }, [&](Vector2 p) { item.setAnchored(p); },
//                     {0, 0}, 0.2f).setTarget(item.gameObject());
#include <functional>
#include <memory>

#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {
class Widget;
class Sprite;
}  // namespace engine::ui

namespace engine::anim {

// --- transforms ---
Tween move(Transform& t, Vector3 to, float duration);
Tween moveLocal(Transform& t, Vector3 to, float duration);
// One axis; the other two stay as they are at each step.
Tween moveX(Transform& t, float to, float duration);
Tween moveY(Transform& t, float to, float duration);
Tween moveZ(Transform& t, float to, float duration);
Tween moveLocalX(Transform& t, float to, float duration);
Tween moveLocalY(Transform& t, float to, float duration);
Tween moveLocalZ(Transform& t, float to, float duration);
Tween scale(Transform& t, Vector3 to, float duration);
Tween scale(Transform& t, float to, float duration);  // the same on every axis
Tween rotate(Transform& t, Vector3 toEuler, float duration);
Tween rotateLocal(Transform& t, Vector3 toEuler, float duration);
// `jumps` arcs of height `power` on the way to `to`, along y.
Tween jump(Transform& t, Vector3 to, float power, int jumps, float duration);
Tween jumpLocal(Transform& t, Vector3 to, float power, int jumps, float duration);

// Punch: swings from the start towards start + punch and back, `vibrato` times over the
// duration, each swing smaller; `elasticity` (0..1) is how far the swings go past the
// start the other way. Ends exactly on the start. Local position, scale, Euler rotation.
Tween punchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity);
Tween punchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity);
Tween punchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity);
// Shake: `vibrato` points, each axis alternating between +strength and -strength of it, each
// turned by a random angle of up to `randomness` degrees (0: no draw, a fixed pattern);
// fadeOut shrinks the points towards the end. Ends exactly on the start.
Tween shakePosition(Transform& t, Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut);
Tween shakeScale(Transform& t, Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut);
Tween shakeRotation(Transform& t, Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut);

// --- toolkit widgets ---
Tween fade(ui::Widget& widget, float toAlpha, float duration);
Tween color(ui::Widget& widget, Color to, float duration);
Tween size(ui::Widget& widget, Vector2 to, float duration);  // written as whole pixels
Tween fill(ui::Sprite& sprite, float toAmount, float duration);

// --- anything with a getter and a setter (float, int, Vector2, Vector3, Color) ---
template <class T>
Tween to(std::function<T()> get, std::function<void(T)> set, T to, float duration);
template <class T>
Tween punch(std::function<T()> get, std::function<void(T)> set, T punch, float duration, int vibrato,
            float elasticity);
template <class T>
Tween shake(std::function<T()> get, std::function<void(T)> set, T strength, float duration, int vibrato,
            float randomness, bool fadeOut);

}  // namespace engine::anim
