#pragma once
// Three small components that fit the UI to the device's screen:
// - WidgetResizeHandler scales its object by ScalingFactor on screens narrower than about
//   7 : 15 (width / height / (4 / 3) below kTallRatio), once when it starts and again on every
//   CheckAndResize; a factor of -1 means unset and never scales.
// - ResizeCameraViewPort limits the camera on its object to the device's safe area, once, when
//   it wakes.
// - SetRenderQueue gives the world renderer on its object a copy of its material with its own
//   render queue (stored for drawing only), so effects draw in the right order against the UI.
// Main thread only; scene components.
#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/ui/WorldRenderer.h"
#include "framework/OnceCallback.h"

namespace quenbrook::ui {

class WidgetResizeHandler : public engine::Behaviour {
 public:
  enum class WidgetType { IPhone5 = 0, IPad = 1, Android = 2 };
  struct ScreenSize {
    float width = 0, height = 0;
    ScreenSize(float w, float h) : width(w), height(h) {}
  };
  struct DeviceScreenSizes {
    static inline const ScreenSize IPhone5Size{1136, 640};
    static inline const ScreenSize IPadSize{1024, 768};
  };
  static constexpr float kTallRatio = 0.35f;

  float ScalingFactor = -1;
  // What the scene was laid out for; the resize does not read them.
  WidgetType CreatedFor = WidgetType::IPhone5;
  float CreatedForRootHeight = 0;
  bool isUpadted = false;

  void CheckAndResize(vintor::OnceCallback<void()> callback);
  float GetReScaleFactor() const { return ScalingFactor == -1 ? 1 : ScalingFactor; }

 protected:
  void Start() override { CheckAndResize(nullptr); }
};

class ResizeCameraViewPort : public engine::Behaviour {
 protected:
  void Awake() override;
};

class SetRenderQueue : public engine::Behaviour {
 public:
  int renderQueue = 3000;
  std::shared_ptr<engine::ui::Material> mMat;

  void ChangeEverysec() { Apply(); }

 protected:
  void Start() override { Apply(); }
  void OnDestroy() override;

 private:
  void Apply();
};

}  // namespace quenbrook::ui
