/*
 * Turns a tween's progress t into a shaped value, computed in double and returned as float. Both
 * apply overloads share one path: curveOf turns a Method into a Curve, then apply settles the ends
 * and hands shape only a t strictly between 0 and 1. The formulas rely on that range: outside it
 * the circular ones could take the square root of a negative number. No state is kept between
 * calls.
 */
#include "engine/math/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine::ease {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Bounce is one formula for in and out: out(t) is four parabolas, in(t) = 1 - out(1 - t).
double bounceOut(double t) {
  // n is d squared, so neighbouring arcs meet at 1: at t = 1 / d the first gives n / (d * d) = 1,
  // and the second, 0.5 / d from its centre, gives 0.25 + 0.75.
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
  if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// Equals 1 - elasticOut(1 - t), written out. At t = 0 the formula gives about -0.0005, so apply
// has to supply the exact 0.
double elasticIn(double t) {
  return -std::pow(2.0, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
}

double elasticOut(double t) {
  return std::pow(2.0, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
}

// Sets the overshoot of the back curves: InBack stays negative until t = kBack / (kBack + 1),
// about 0.63, and dips to about -0.1 near t = 0.42.
constexpr double kBack = 1.70158;

double shape(Curve curve, double t) {
  switch (curve) {
    case Curve::Linear: return t;
    case Curve::InSine: return 1 - std::cos(t * kPi / 2);
    case Curve::OutSine: return std::sin(t * kPi / 2);
    case Curve::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Curve::InQuad: return t * t;
    case Curve::OutQuad: return 1 - (1 - t) * (1 - t);
    case Curve::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Curve::InCubic: return t * t * t;
    case Curve::OutCubic: return 1 - std::pow(1 - t, 3);
    case Curve::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Curve::InQuart: return t * t * t * t;
    case Curve::OutQuart: return 1 - std::pow(1 - t, 4);
    case Curve::InOutQuart: return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
    case Curve::InExpo: return std::pow(2.0, 10 * t - 10);
    case Curve::OutExpo: return 1 - std::pow(2.0, -10 * t);
    case Curve::InOutExpo:
      return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2;
    case Curve::InCirc: return 1 - std::sqrt(1 - t * t);
    case Curve::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Curve::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case Curve::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Curve::OutBack: {
      const double u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Curve::InOutBack: {
      constexpr double c = kBack * 1.525;
      return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                     : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Curve::InElastic: return elasticIn(t);
    case Curve::OutElastic: return elasticOut(t);
    case Curve::InOutElastic:
      return t < 0.5 ? elasticIn(2 * t) / 2 : (elasticOut(2 * t - 1) + 1) / 2;
    // For t = 0.25, bounceOut(0.75) lands in the third arc and gives 0.97265625, so the result is
    // 0.02734375.
    case Curve::InBounce: return 1 - bounceOut(1 - t);
    case Curve::OutBounce: return bounceOut(t);
    case Curve::InOutBounce:
      return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
  }
  return t;
}

Curve curveOf(Method method) {
  switch (method) {
    case Method::Linear: return Curve::Linear;
    case Method::EaseIn: return Curve::InSine;
    case Method::EaseOut: return Curve::OutSine;
    case Method::EaseInOut: return Curve::InOutSine;
    case Method::BounceIn: return Curve::InBounce;
    case Method::BounceOut: return Curve::OutBounce;
  }
  return Curve::Linear;
}

}  // namespace

// A NaN t fails the t > 0 test and so returns 0 as well.
float apply(Curve curve, float t) {
  // The ends are exact whatever the formula's rounding: a finished tween sits on its target.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return static_cast<float>(shape(curve, t));
}

float apply(Method method, float t) { return apply(curveOf(method), t); }

Method methodFromNumber(int number) {
  // The bound takes BounceOut as the highest Method number; a method added after it reads as
  // Linear until this test names the new last one.
  if (number < 0 || number > static_cast<int>(Method::BounceOut)) return Method::Linear;
  return static_cast<Method>(number);
}

}  // namespace engine::ease
