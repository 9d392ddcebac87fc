/*
 * Keeps the list of enabled cameras and converts points between screen, viewport and world.
 * Enabling and disabling a camera edits the shared list, which camerasInDrawOrder copies and sorts
 * for allCameras and forLayer. Conversions go through the viewport: screen points are scaled by
 * pixelRect, and world points are reached through the transform and the half extents. The way back
 * runs through a ScreenProjection, a snapshot that must be taken again once the camera moves or
 * the screen changes.
 */
#include "engine/Camera.h"
#include "engine/CameraOrder.h"

#include <algorithm>

#include "engine/Application.h"

namespace engine {
namespace {

std::vector<Camera*>& enabledCameras() {
  static std::vector<Camera*> cameras;  // in enable order; live cameras only
  return cameras;
}

// A viewport point on the viewport's pixels.
Vector3 onPixels(Rect pixels, Vector3 viewport) {
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

}  // namespace

void Camera::OnEnable() { enabledCameras().push_back(this); }
void Camera::OnDisable() { std::erase(enabledCameras(), this); }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  camerasInDrawOrder(cameras);
  return cameras;
}

void camerasInDrawOrder(std::vector<Camera*>& cameras) {
  // assign reuses the capacity the caller's vector already has. The strict comparison below never
  // swaps equal depths, so ties keep their enable order.
  cameras.assign(enabledCameras().begin(), enabledCameras().end());
  // By depth, those of one depth in the order enabled: an insertion sort, which needs no
  // buffer (there are a few cameras).
  for (size_t i = 1; i < cameras.size(); ++i)
    for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);
}

Camera* Camera::forLayer(int layer) {
  Camera* found = nullptr;
  // Depths ascend, so the last match wins; among equal depths that is the camera enabled last.
  for (Camera* c : allCameras())
    if (c->seesLayer(layer)) found = c;
  return found;
}

Rect Camera::pixelRect() const {
  const float w = float(Application::screenWidth()), h = float(Application::screenHeight());
  // A rect of {0.5, 0, 0.5, 1} on a 1080 by 1920 screen gives {540, 0, 540, 1920}.
  return {rect->x * w, rect->y * h, rect->width * w, rect->height * h};
}

float Camera::aspect() const {
  Rect pixels = pixelRect();
  return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Vector3 Camera::screenToViewportPoint(Vector3 screen) const {
  Rect pixels = pixelRect();
  // An empty viewport maps to 0 on that axis instead of dividing by zero.
  return {pixels.width > 0 ? (screen.x - pixels.x) / pixels.width : 0,
          pixels.height > 0 ? (screen.y - pixels.y) / pixels.height : 0, screen.z};
}

Vector3 Camera::viewportToScreenPoint(Vector3 viewport) const { return onPixels(pixelRect(), viewport); }

Vector3 Camera::viewportToWorldPoint(Vector3 viewport) const {
  const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
  // Maps 0..1 to -1..1 around the view's centre: viewport x 0.75 becomes 0.5, half of halfWidth to
  // the right.
  const Vector3 local{(viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, viewport.z};
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const { return screenProjection().viewportPoint(world); }

Camera::ScreenProjection Camera::screenProjection() const {
  ScreenProjection p;
  p.position = transform().position();
  p.unturn = transform().rotation().inverse();
  p.halfHeight = orthographicSize;
  p.halfWidth = orthographicSize * aspect();
  p.pixels = pixelRect();
  return p;
}

Vector3 Camera::ScreenProjection::viewportPoint(Vector3 world) const {
  const Vector3 local = unturn * (world - position);
  // Undoes viewportToWorldPoint; a view with no extent on an axis puts every point at its middle,
  // 0.5.
  return {halfWidth > 0 ? (local.x / halfWidth + 1) / 2 : 0.5f, halfHeight > 0 ? (local.y / halfHeight + 1) / 2 : 0.5f,
          local.z};
}

Vector3 Camera::ScreenProjection::operator()(Vector3 world) const { return onPixels(pixels, viewportPoint(world)); }

Ray Camera::screenPointToRay(Vector3 screen) const {
  Vector3 viewport = screenToViewportPoint(screen);
  // Drops the caller's z so that the ray starts on the camera's plane.
  viewport.z = 0;
  return Ray(viewportToWorldPoint(viewport), transform().rotation() * Vector3::forward());
}

}  // namespace engine
