#pragma once
// The one easing table: every tween in the app (the toolkit's tweeners and the tween
// library's actions) shapes its normalised time through these functions, so a curve has one
// definition and a mid-tween position pinned by a test holds for both systems.
//
// Guarantees: every curve maps 0 to 0 and 1 to 1 exactly; inputs outside [0, 1] are clamped.
// Back and elastic overshoot inside the interval, as their names promise.
//
//   float f = engine::ease::apply(engine::ease::Curve::OutQuad, 0.5f);   // 0.75
//   float g = engine::ease::apply(engine::ease::Method::BounceIn, 0.25f); // 0.02734375
namespace engine::ease {

// The toolkit's easing methods, by the numbers that screens store (4 is bounce-in). The
// toolkit's ease-in, ease-out and ease-in-out are the sine curves below.
enum class Method : int {
  Linear = 0,
  EaseIn = 1,
  EaseOut = 2,
  EaseInOut = 3,
  BounceIn = 4,
  BounceOut = 5,
};

// The curve families the tween library names.
enum class Curve {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The tween library's default: chosen once, pinned by tests, never to change.
inline constexpr Curve kDefaultCurve = Curve::OutQuad;

float apply(Curve curve, float t);
float apply(Method method, float t);
// A method number read from a document; an unknown number reads as linear.
Method methodFromNumber(int number);

}  // namespace engine::ease
