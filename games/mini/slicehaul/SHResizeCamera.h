#pragma once
// Fits Slicehaul's orthographic game camera to the screen's shape once, when it is created: the
// design width always fits and the view never shrinks below the design height, so a narrower
// screen grows the camera and a wider one keeps its design size. The background picture keeps
// the design shape.
// Main thread only; a component on the camera's object.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"

namespace jollivo::slicehaul {

class SHResizeCamera : public engine::Behaviour {
 public:
  // --- set by the scene (before the component is added, through its constructor) ---
  float DesignAspectWidth = 720, DesignAspectHeight = 1280;
  engine::Handle<engine::ui::Sprite> mBackgroundImage;

  SHResizeCamera() = default;
  SHResizeCamera(float designWidth, float designHeight, engine::Handle<engine::ui::Sprite> background)
      : DesignAspectWidth(designWidth), DesignAspectHeight(designHeight), mBackgroundImage(std::move(background)) {}

  void Resize();
  void ResizeBGImage();

  float DesignOrthographicSize = 0, DesignAspect = 0, DesignWidth = 0;

 protected:
  void Awake() override;
};

}  // namespace jollivo::slicehaul
