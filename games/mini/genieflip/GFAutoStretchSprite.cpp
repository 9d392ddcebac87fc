/*
 * Awake measures the sprite at its present world scale, compares it with the first camera's
 * orthographic view and multiplies the local x and y scale by one factor.
 */
#include "games/mini/genieflip/GFAutoStretchSprite.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Sprite.h"

namespace jollivo::genieflip {

void GFAutoStretchSprite::Awake() {
  engine::Handle<engine::ui::Sprite> sprite = gameObject().getComponent<engine::ui::Sprite>();
  const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  if (!sprite || cameras.empty()) return;
  const engine::Camera& camera = *cameras.front();
  const float viewHeight = 2 * camera.orthographicSize;
  const float viewWidth = viewHeight * camera.aspect();
  // The sprite's size in world units.
  const engine::Vector3 scale = transform().lossyScale();
  const float w = float(sprite->width()) * scale.x, h = float(sprite->height()) * scale.y;
  if (w <= 0 || h <= 0) return;
  // A view 5 wide and 10 high with a sprite 4 high gives 10 / 4 = 2.5; the guard above keeps the
  // divisor from being zero.
  const float factor = viewWidth >= viewHeight ? viewWidth / w : viewHeight / h;
  engine::Vector3 local = transform().localScale();
  transform().setLocalScale({local.x * factor, local.y * factor, local.z});
}

}  // namespace jollivo::genieflip
