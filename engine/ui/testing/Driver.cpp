/*
 * Plays the user's part by injecting input and stepping the engine so that the event system
 * handles it. A press resolves its target to an object, finds that object's point on screen
 * through a UI camera, puts the pointer down there, runs a frame and compares what was hit with
 * what was wanted. The finger's state (whether it is down, and where) carries over from press to
 * release, while the queries for text and visibility run no frame.
 */
#include "engine/ui/testing/Driver.h"

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine::ui::testing {
namespace {

std::string describe(const Target& target) {
  if (auto* path = std::get_if<std::string_view>(&target)) return std::string(*path);
  const Handle<GameObject>& object = std::get<Handle<GameObject>>(target);
  return object ? Driver::pathOf(*object) : "a destroyed object";
}

// There is no break, so the last match wins; that it is the camera of the highest depth rests on
// allCameras() being in ascending depth order. Null when no UI camera sees the layer.
Camera* uiCameraFor(const GameObject& object) {
  Camera* found = nullptr;
  for (Camera* camera : Camera::allCameras())
    if (camera->seesLayer(object.layer()) && camera->getComponent<UICamera>()) found = camera;
  return found;
}

}  // namespace

std::string Driver::pathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

GameObject& Driver::resolve(const Target& target) {
  if (auto* path = std::get_if<std::string_view>(&target)) {
    Handle<GameObject> found = GameObject::find(*path);
    if (!found) throw DriverError("no active object at " + std::string(*path));
    return *found;
  }
  const Handle<GameObject>& object = std::get<Handle<GameObject>>(target);
  if (!object) throw DriverError("the target object is destroyed");
  return *object;
}

// Prefers the widget's centre to the object's position, as the two differ when the widget is not
// centred on its object.
Vector2 Driver::screenPoint(const GameObject& object) {
  Camera* camera = uiCameraFor(object);
  if (!camera) throw DriverError("no UI camera sees " + pathOf(object));
  Vector3 world = object.transform().position();
  if (Handle<Widget> widget = object.getComponent<Widget>())
    world = widget->worldCenter();
  else if (Handle<Collider> collider = object.getComponent<Collider>())
    world = collider->bounds().center;
  const Vector3 screen = camera->worldToScreenPoint(world);
  return {screen.x, screen.y};
}

void Driver::press(const Target& target) {
  // There is only one pointer id, so a finger still down is lifted first, in a frame of its own.
  if (pressing_) release();
  GameObject& object = resolve(target);
  // Held as a handle because the frame below runs handlers that may destroy the object.
  const Handle<GameObject> wanted = handleOf(object);
  pressedAt_ = screenPoint(object);
  EventSystem& events = EventSystem::get();
  // lastPressed() can still name an earlier press; only a count that has risen shows that this one
  // hit something.
  const int before = events.pressCount();
  Input::injectPointerDown(kPointerId, pressedAt_);
  pressing_ = true;
  engine_.step();
  const Handle<GameObject> hit = events.pressCount() > before ? events.lastPressed() : Handle<GameObject>();
  // Exactly the wanted object has to be hit: a child or parent with its own collider fails the
  // press.
  if (hit != wanted) {
    // Lifts the finger before throwing, so the next action does not begin with it down. This runs
    // a frame, which is why hit is tested again for the message.
    release();
    throw DriverError("tap on " + describe(target) + " hit " + (hit ? pathOf(*hit) : "nothing"));
  }
}

void Driver::release() {
  if (!pressing_) return;
  pressing_ = false;
  Input::injectPointerUp(kPointerId, pressedAt_);
  engine_.step();
}

void Driver::click(const Target& target) {
  // If this throws, the finger is already up, so skipping the release is fine.
  press(target);
  release();
}

void Driver::type(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t len = 1;
    while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
    Input::injectText(text.substr(i, len));
    engine_.step();
    i += len;
  }
}

void Driver::key(int code) {
  Input::injectKeyDown(KeyCode(code));
  engine_.step();
  Input::injectKeyUp(KeyCode(code));
  engine_.step();
}

void Driver::submit() { key(int(KeyCode::Return)); }
void Driver::back() { key(int(KeyCode::Back)); }

void Driver::focus(const Target& target) {
  // Sets the selection directly, without a pointer, so nothing checks whether the target could be
  // tapped.
  EventSystem::get().setSelected(handleOf(resolve(target)));
  engine_.step();
}

std::string Driver::text(const Target& target) {
  GameObject& object = resolve(target);
  Handle<Label> label = object.getComponent<Label>();
  if (!label) throw DriverError(pathOf(object) + " has no label");
  return label->printedText();
}

bool Driver::visible(const Target& target) {
  // Does not go through resolve(), because a missing or destroyed target is an answer of false
  // here and not an error.
  const GameObject* object = nullptr;
  if (auto* path = std::get_if<std::string_view>(&target)) {
    object = GameObject::find(*path).get();
  } else {
    object = std::get<Handle<GameObject>>(target).get();
  }
  // Written as !(alpha > 0) so that a NaN alpha also counts as invisible.
  if (!object || !object->activeInHierarchy() || !(alphaAbove(*object) > 0)) return false;
  const Vector3 scale = object->transform().lossyScale();
  if (scale.x == 0 || scale.y == 0 || scale.z == 0) return false;
  Corners corners;
  if (Handle<Widget> widget = object->getComponent<Widget>())
    corners = widget->worldCorners();
  else
    corners.fill(object->transform().position());
  // Starts at the object itself, so a clipping panel on the target counts too. An object without a
  // widget is tested as a single point, all four corners being its position.
  for (const Transform* t = &object->transform(); t; t = t->parent())
    if (Handle<Panel> panel = t->gameObject().getComponent<Panel>(); panel && panel->clips() && !panel->isVisible(corners))
      return false;
  return true;
}

}  // namespace engine::ui::testing
