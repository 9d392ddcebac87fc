#pragma once
// A full-screen preview of one of the device's cameras on a texture widget.
//
// Guarantees:
// - When it starts it lists the cameras; with none IsCamAvailable stays false and nothing
//   is shown. Otherwise it takes the front camera (SetCamera(false)) and shows its live
//   picture, asked for at the screen's size in pixels.
// - SetCamera takes the first camera facing the way asked for, or the first camera when
//   none does (a device with only a back camera shows that one).
// - Every frame while a camera is available the widget undoes the picture's vertical mirror
//   (scale (1, -1, 1)) and turns by the camera's rotation, and is sized to the screen's
//   height with the picture's aspect kept.
// - The camera stops when the component is destroyed.
// Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/TextureWidget.h"
#include "sdk/android/AndroidPlatform.h"

namespace quenbrook::widgets {

class PhoneCameraDisplay : public engine::Behaviour {
 public:
  bool IsCamAvailable = false;
  std::vector<sdk::android::CameraDevice> devices;
  std::optional<sdk::android::CameraDevice> CurrentDevice;
  engine::Handle<engine::ui::TextureWidget> bgTexture;

  PhoneCameraDisplay() = default;
  // A copy opens a camera of its own when it starts.
  PhoneCameraDisplay(const PhoneCameraDisplay& other)
      : engine::Behaviour(other), devices(other.devices), CurrentDevice(other.CurrentDevice), bgTexture(other.bgTexture) {}

  void SetCamera(bool isBackCamera);
  void SetCameraTexture();
  sdk::android::CameraTexture* cameraTexture() const { return cameraTexture_.get(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<sdk::android::CameraTexture> cameraTexture_;
};

}  // namespace quenbrook::widgets
