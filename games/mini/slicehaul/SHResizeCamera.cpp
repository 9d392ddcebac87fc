/*
 * Awake takes the camera's scene size as the design size before changing it; both resize steps
 * depend on the values derived there.
 */
#include "games/mini/slicehaul/SHResizeCamera.h"

#include <algorithm>

#include "engine/Camera.h"

namespace jollivo::slicehaul {

void SHResizeCamera::Awake() {
  engine::Handle<engine::Camera> camera = getComponent<engine::Camera>();
  DesignOrthographicSize = camera ? camera->orthographicSize.get() : 0;
  DesignAspect = DesignAspectWidth / DesignAspectHeight;
  DesignWidth = DesignAspect * DesignOrthographicSize;
  Resize();
  ResizeBGImage();
}

void SHResizeCamera::Resize() {
  engine::Handle<engine::Camera> camera = getComponent<engine::Camera>();
  if (!camera || camera->aspect() <= 0) return;
  // With size 5 at 720 by 1280, DesignWidth is 2.8125: aspect 0.5 needs 5.625, while 0.75 needs
  // 3.75 and keeps 5.
  camera->orthographicSize = std::max(DesignWidth / camera->aspect(), DesignOrthographicSize);
}

void SHResizeCamera::ResizeBGImage() {
  if (mBackgroundImage) mBackgroundImage->setAspectLock(engine::ui::Widget::AspectLock::BasedOnHeight, DesignAspect);
}

}  // namespace jollivo::slicehaul
