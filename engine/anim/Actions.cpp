/*
 * Builds the tweens that animate transforms, widgets, sprites and getter/setter pairs. The public
 * functions wrap their target in an Accessor, pack the end value into the floats of a Value, and
 * pass both through lerp, punchOf, shakeOf or jumpOf to make(), where the Manager creates a
 * ValueTween. Settings that belong to one shape are written to that tween before its Tween handle
 * goes back to the caller. Nothing here changes a target while building: component values are
 * written only in the accessors' set(), reached through write().
 */
#include "engine/anim/Actions.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/anim/detail/Node.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::anim {

using detail::Accessor;
using detail::Shape;
using detail::Traits;
using detail::Value;
using detail::ValueTween;

namespace {

// An accessor on a component of an engine object, through a handle, so a destroyed one is
// never touched. Subclasses read and write a live component.
template <class C>
class ComponentAccessor : public Accessor {
 public:
  // The arity is the number of floats of a Value that the subclass uses, from 1 for a single
  // number to 4 for a colour.
  ComponentAccessor(C& component, int arity) : Accessor(arity), component_(handleOf(component)) {}
  GameObject* owner() const override { return &component_->gameObject(); }
  // Looks the component up again on each call. When it is gone, `value` stays as it was and false
  // tells the caller so. Being final, this and write() keep the check out of reach of subclasses,
  // which supply only get and set.
  bool read(Value& value) const final {
    C* c = component_.get();
    if (c) value = get(*c);
    return c != nullptr;
  }
  bool write(const Value& value) final {
    C* c = component_.get();
    if (c) set(*c, value);
    return c != nullptr;
  }

 protected:
  virtual Value get(const C& component) const = 0;
  virtual void set(C& component, const Value& value) const = 0;

 private:
  Handle<C> component_;
};

// Which property a TransformAccessor drives. The two rotation entries travel as Euler angles, so
// they fit the same three floats as a position or a scale.
enum class Field { Position, LocalPosition, LocalScale, Rotation, LocalRotation };

// One accessor for all five fields, whole or by single coordinate. Picking a coordinate by index
// from &v.x relies on Vector3 keeping x, y and z next to each other as floats.
class TransformAccessor final : public ComponentAccessor<Transform> {
 public:
  // `axis` 0..2 moves that coordinate alone; -1 all three.
  TransformAccessor(Transform& t, Field field, int axis = -1)
      : ComponentAccessor(t, axis < 0 ? 3 : 1), field_(field), axis_(axis) {}

  Value get(const Transform& t) const override {
    // The full vector is read even for one axis. At (1, 2, 3), axis 1 gives a Value holding just
    // 2, while axis -1 packs all three.
    const Vector3 v = vector(t);
    return axis_ < 0 ? Traits<Vector3>::pack(v) : Value{{(&v.x)[axis_]}};
  }
  void set(Transform& t, const Value& value) const override {
    Vector3 v;
    if (axis_ < 0) {
      v = Traits<Vector3>::unpack(value);
    } else {
      // Starts from the current vector so the other two coordinates keep what they hold now, not
      // what they held when the tween was made. At (1, 2, 3), axis 1 with value 9 writes (1, 9,
      // 3). This is what lets a moveX and a moveY run on the same transform together.
      v = vector(t);
      (&v.x)[axis_] = value.v[0];
    }
    // The world fields go through setters that convert into the parent's space at each write, so a
    // parent that moves during the tween is taken into account.
    switch (field_) {
      case Field::Position: t.setPosition(v); break;
      case Field::LocalPosition: t.setLocalPosition(v); break;
      case Field::LocalScale: t.setLocalScale(v); break;
      case Field::Rotation: t.setRotation(Quaternion::euler(v)); break;
      case Field::LocalRotation: t.setLocalRotation(Quaternion::euler(v)); break;
    }
  }

 private:
  // Serves both get() and the single-axis path of set(), so it has to cover the same fields as the
  // switch there. A new Field needs a case in both.
  Vector3 vector(const Transform& t) const {
    switch (field_) {
      case Field::Position: return t.position();
      case Field::LocalPosition: return t.localPosition();
      case Field::LocalScale: return t.localScale();
      case Field::Rotation: return t.rotation().eulerAngles();
      case Field::LocalRotation: return t.localRotation().eulerAngles();
    }
    // Reached only if field_ holds none of the listed values.
    return {};
  }

  Field field_;
  int axis_;
};

// Which property a WidgetAccessor drives. A new entry needs a case in get() and set(), and its
// float count in the constructor, where whatever is neither Alpha nor Color gets 2.
enum class WidgetField { Alpha, Color, Size };

class WidgetAccessor final : public ComponentAccessor<ui::Widget> {
 public:
  WidgetAccessor(ui::Widget& widget, WidgetField field)
      : ComponentAccessor(widget, field == WidgetField::Alpha ? 1 : field == WidgetField::Color ? 4 : 2),
        field_(field) {}
  // The order of the floats here has to match set(): for Size, width first and height second.
  Value get(const ui::Widget& w) const override {
    switch (field_) {
      case WidgetField::Alpha: return {{w.alpha()}};
      case WidgetField::Color: return Traits<Color>::pack(w.color());
      case WidgetField::Size: return {{float(w.width()), float(w.height())}};
    }
    return {};
  }
  void set(ui::Widget& w, const Value& value) const override {
    switch (field_) {
      case WidgetField::Alpha: w.setAlpha(value.v[0]); break;
      case WidgetField::Color: w.setColor(Traits<Color>::unpack(value)); break;
      // Widget sizes are whole numbers, so the tweened floats are rounded to the nearest one. A
      // width of 99.6 becomes 100, where a plain cast would give 99 and could leave the end size
      // one short.
      case WidgetField::Size: w.setSize(int(std::lround(value.v[0])), int(std::lround(value.v[1]))); break;
    }
  }

 private:
  WidgetField field_;
};

// Drives a sprite's fill amount as a single float, passed on unchanged; no range is applied here.
class FillAccessor final : public ComponentAccessor<ui::Sprite> {
 public:
  explicit FillAccessor(ui::Sprite& sprite) : ComponentAccessor(sprite, 1) {}
  Value get(const ui::Sprite& sprite) const override { return {{sprite.fillAmount()}}; }
  void set(ui::Sprite& sprite, const Value& value) const override { sprite.setFillAmount(value.v[0]); }
};

// The common end of every builder. It returns the tween itself, not a handle, so that the caller
// can still fill in the settings of its shape.
ValueTween& make(std::unique_ptr<Accessor> accessor, Shape shape, const Value& end, float duration) {
  ValueTween& tween = detail::Manager::get().make<ValueTween>(std::move(accessor), shape, end);
  // Zero, negative and NaN durations all fail the comparison and become 0.
  tween.duration = duration > 0 ? duration : 0;
  return tween;
}

// Turns a node owned by the Manager into the Tween that callers hold.
Tween handle(const detail::Node& node) { return detail::Manager::get().handleOf(node); }

// Takes only the end value; the accessor is the tween's way to the current one.
Tween lerp(std::unique_ptr<Accessor> accessor, const Value& end, float duration) {
  return handle(make(std::move(accessor), Shape::Lerp, end, duration));
}

// The punch strength travels in the slot where lerp passes its target, and Shape::Punch tells the
// two apart.
Tween punchOf(std::unique_ptr<Accessor> accessor, const Value& punch, float duration, int vibrato, float elasticity) {
  ValueTween& tween = make(std::move(accessor), Shape::Punch, punch, duration);
  tween.vibrato = vibrato;
  tween.elasticity = elasticity;
  return handle(tween);
}

// Like punchOf, passes the strength in the end slot. The amounts of randomness and fade-out are
// stored as given, without a range check.
Tween shakeOf(std::unique_ptr<Accessor> accessor, const Value& strength, float duration, int vibrato,
              float randomness, bool fadeOut) {
  ValueTween& tween = make(std::move(accessor), Shape::Shake, strength, duration);
  tween.vibrato = vibrato;
  tween.randomness = randomness;
  tween.fadeOut = fadeOut;
  return handle(tween);
}

// Takes the field as a parameter so that world and local jumps share one body. It always animates
// all three coordinates, as the accessor is made without an axis.
Tween jumpOf(Transform& t, Field field, Vector3 to, float power, int jumps, float duration) {
  ValueTween& tween =
      make(std::make_unique<TransformAccessor>(t, field), Shape::Jump, Traits<Vector3>::pack(to), duration);
  tween.power = power;
  tween.jumps = jumps;
  return handle(tween);
}

std::unique_ptr<Accessor> transform(Transform& t, Field field, int axis = -1) {
  return std::make_unique<TransformAccessor>(t, field, axis);
}

Value pack3(Vector3 v) { return Traits<Vector3>::pack(v); }
Value pack1(float f) { return {{f}}; }

}  // namespace

Tween move(Transform& t, Vector3 to, float duration) { return lerp(transform(t, Field::Position), pack3(to), duration); }
Tween moveLocal(Transform& t, Vector3 to, float duration) {
  return lerp(transform(t, Field::LocalPosition), pack3(to), duration);
}
// The axis forms pack one float to match the accessor's arity of 1. Packing a whole vector here
// would put its x into whichever axis was chosen.
Tween moveX(Transform& t, float to, float duration) { return lerp(transform(t, Field::Position, 0), pack1(to), duration); }
Tween moveY(Transform& t, float to, float duration) { return lerp(transform(t, Field::Position, 1), pack1(to), duration); }
Tween moveZ(Transform& t, float to, float duration) { return lerp(transform(t, Field::Position, 2), pack1(to), duration); }
Tween moveLocalX(Transform& t, float to, float duration) {
  return lerp(transform(t, Field::LocalPosition, 0), pack1(to), duration);
}
Tween moveLocalY(Transform& t, float to, float duration) {
  return lerp(transform(t, Field::LocalPosition, 1), pack1(to), duration);
}
Tween moveLocalZ(Transform& t, float to, float duration) {
  return lerp(transform(t, Field::LocalPosition, 2), pack1(to), duration);
}
Tween scale(Transform& t, Vector3 to, float duration) { return lerp(transform(t, Field::LocalScale), pack3(to), duration); }
// Uniform scale: 2 becomes (2, 2, 2) and takes the vector form.
Tween scale(Transform& t, float to, float duration) { return scale(t, Vector3{to, to, to}, duration); }
// The target stays in Euler angles all the way to the accessor, which builds a quaternion from
// them at each write.
Tween rotate(Transform& t, Vector3 toEuler, float duration) {
  return lerp(transform(t, Field::Rotation), pack3(toEuler), duration);
}
Tween rotateLocal(Transform& t, Vector3 toEuler, float duration) {
  return lerp(transform(t, Field::LocalRotation), pack3(toEuler), duration);
}
Tween jump(Transform& t, Vector3 to, float power, int jumps, float duration) {
  return jumpOf(t, Field::Position, to, power, jumps, duration);
}
Tween jumpLocal(Transform& t, Vector3 to, float power, int jumps, float duration) {
  return jumpOf(t, Field::LocalPosition, to, power, jumps, duration);
}

// The punch and shake forms for transforms all work on local values, so the effect is relative to
// the parent and goes along when the parent moves.
Tween punchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return punchOf(transform(t, Field::LocalPosition), pack3(punch), duration, vibrato, elasticity);
}
Tween punchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return punchOf(transform(t, Field::LocalScale), pack3(punch), duration, vibrato, elasticity);
}
Tween punchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return punchOf(transform(t, Field::LocalRotation), pack3(punch), duration, vibrato, elasticity);
}
Tween shakePosition(Transform& t, Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
  return shakeOf(transform(t, Field::LocalPosition), pack3(strength), duration, vibrato, randomness, fadeOut);
}
Tween shakeScale(Transform& t, Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
  return shakeOf(transform(t, Field::LocalScale), pack3(strength), duration, vibrato, randomness, fadeOut);
}
Tween shakeRotation(Transform& t, Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
  return shakeOf(transform(t, Field::LocalRotation), pack3(strength), duration, vibrato, randomness, fadeOut);
}

Tween fade(ui::Widget& widget, float toAlpha, float duration) {
  return lerp(std::make_unique<WidgetAccessor>(widget, WidgetField::Alpha), pack1(toAlpha), duration);
}
Tween color(ui::Widget& widget, Color to, float duration) {
  return lerp(std::make_unique<WidgetAccessor>(widget, WidgetField::Color), Traits<Color>::pack(to), duration);
}
// The target may have fractions, but the widget gets rounded sizes at each write.
Tween size(ui::Widget& widget, Vector2 to, float duration) {
  return lerp(std::make_unique<WidgetAccessor>(widget, WidgetField::Size), Traits<Vector2>::pack(to), duration);
}
Tween fill(ui::Sprite& sprite, float toAmount, float duration) {
  return lerp(std::make_unique<FillAccessor>(sprite), pack1(toAmount), duration);
}

// The getter and setter are moved into the accessor, which the tween takes over. Since the
// template's body is in this source file, other files can link only the types instantiated at its
// end. Another type needs its own to, punch and shake lines there, and a Traits with pack and
// unpack.
template <class T>
Tween to(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  return lerp(std::make_unique<detail::FunctionAccessor<T>>(std::move(get), std::move(set)), Traits<T>::pack(end),
              duration);
}

// Inside the body, `punch` means the parameter, which hides the function of that name.
template <class T>
Tween punch(std::function<T()> get, std::function<void(T)> set, T punch, float duration, int vibrato,
            float elasticity) {
  return punchOf(std::make_unique<detail::FunctionAccessor<T>>(std::move(get), std::move(set)),
                 Traits<T>::pack(punch), duration, vibrato, elasticity);
}

template <class T>
Tween shake(std::function<T()> get, std::function<void(T)> set, T strength, float duration, int vibrato,
            float randomness, bool fadeOut) {
  return shakeOf(std::make_unique<detail::FunctionAccessor<T>>(std::move(get), std::move(set)),
                 Traits<T>::pack(strength), duration, vibrato, randomness, fadeOut);
}

// The value types the getter and setter forms take.
template Tween to<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween punch<float>(std::function<float()>, std::function<void(float)>, float, float, int, float);
template Tween shake<float>(std::function<float()>, std::function<void(float)>, float, float, int, float, bool);
template Tween to<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween punch<int>(std::function<int()>, std::function<void(int)>, int, float, int, float);
template Tween shake<int>(std::function<int()>, std::function<void(int)>, int, float, int, float, bool);
template Tween to<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween punch<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float, int, float);
template Tween shake<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float, int, float, bool);
template Tween to<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween punch<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float, int, float);
template Tween shake<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float, int, float, bool);
template Tween to<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);
template Tween punch<Color>(std::function<Color()>, std::function<void(Color)>, Color, float, int, float);
template Tween shake<Color>(std::function<Color()>, std::function<void(Color)>, Color, float, int, float, bool);

}  // namespace engine::anim
