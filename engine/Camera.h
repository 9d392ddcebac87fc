#pragma once
// Cameras: orthographic views of the world onto a rectangle of the screen. Screen points are
// pixels from the bottom left; viewport points run from (0, 0) at the viewport's bottom left
// to (1, 1) at its top right; z of a screen or viewport point is the distance in front of the
// camera. The camera looks along its transform's forward axis (+z unrotated), its up is the
// transform's up; scale is ignored.
//
// Guarantees: screen -> world -> screen and world -> screen -> world are inverses (up to
// float rounding); a ray from a screen point starts on the camera's plane and runs forward.
// allCameras() lists the active and enabled cameras by depth (lower first: drawn first),
// ties in the order they were enabled. Main thread only.
//
//   auto cam = object->addComponent<Camera>();
//   cam->orthographicSize = 1;                      // the view is 2 units tall
//   Vector3 world = cam->screenToWorldPoint({540, 960, 0});
#include <vector>

#include "engine/Behaviour.h"
#include "engine/DrawChanges.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera : public Behaviour {
 public:
  Drawn<float> orthographicSize = 5;       // half the view's height in world units
  Drawn<Rect> rect = Rect{0, 0, 1, 1};     // the viewport, as parts of the screen
  Drawn<float> depth = 0;                  // higher: drawn later, on top
  Drawn<int> cullingMask = ~0;             // the layers it sees, one bit per layer
  float nearClipPlane = 0.3f, farClipPlane = 1000;

  static std::vector<Camera*> allCameras();
  // The camera of the highest depth that sees `layer`, or nullptr.
  static Camera* forLayer(int layer);
  bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1); }

  // The viewport in pixels of the current screen (Application's size).
  Rect pixelRect() const;
  // Viewport width / height in pixels.
  float aspect() const;

  Vector3 screenToViewportPoint(Vector3 screen) const;
  Vector3 viewportToScreenPoint(Vector3 viewport) const;
  Vector3 viewportToWorldPoint(Vector3 viewport) const;
  Vector3 worldToViewportPoint(Vector3 world) const;
  Vector3 screenToWorldPoint(Vector3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }
  Vector3 worldToScreenPoint(Vector3 world) const { return screenProjection()(world); }
  Ray screenPointToRay(Vector3 screen) const;

  // worldToScreenPoint for many points while the camera stands still: its place, turn and
  // viewport taken once, where each worldToScreenPoint walks the camera's parents again.
  struct ScreenProjection {
    Vector3 position;
    Quaternion unturn;
    float halfWidth = 0, halfHeight = 0;
    Rect pixels;
    Vector3 viewportPoint(Vector3 world) const;
    Vector3 operator()(Vector3 world) const;
  };
  ScreenProjection screenProjection() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
