/*
 * Shows a device camera on a texture widget. SetCamera only chooses the device; SetCameraTexture
 * must follow to open it and switch the picture, and Update then keeps the widget fitted to the
 * running camera.
 */
#include "ui/widgets/PhoneCameraDisplay.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "framework/Etcetera.h"
#include "platform/util/QBUtility.h"

namespace quenbrook::widgets {

void PhoneCameraDisplay::Start() {
  devices = vintor::Etcetera::Platform().cameras();
  if (devices.empty()) {
    IsCamAvailable = false;
    return;
  }
  SetCamera(false);
  SetCameraTexture();
}

void PhoneCameraDisplay::SetCamera(bool isBackCamera) {
  if (devices.empty()) return;
  auto facing = std::find_if(devices.begin(), devices.end(), [isBackCamera](const sdk::android::CameraDevice& d) {
    // The two flags differ exactly when the facing matches: a front camera with isBackCamera
    // false, or a back camera with it true.
    return d.isFrontFacing != isBackCamera;
  });
  CurrentDevice = facing != devices.end() ? *facing : devices.front();
  IsCamAvailable = true;
}

void PhoneCameraDisplay::SetCameraTexture() {
  if (!CurrentDevice) return;
  // The running camera is stopped before the next is opened, since the old object is released only
  // once openCamera has returned.
  if (cameraTexture_) cameraTexture_->stop();
  cameraTexture_ = vintor::Etcetera::Platform().openCamera(CurrentDevice->name, engine::Application::screenWidth(),
                                                           engine::Application::screenHeight());
  // A failed open leaves the pointer null, which also makes Update do nothing.
  if (!cameraTexture_) return;
  cameraTexture_->play();
  if (bgTexture) bgTexture->setTexture(cameraTexture_->texture());
}

void PhoneCameraDisplay::Update() {
  if (!IsCamAvailable || !cameraTexture_ || !bgTexture) return;
  engine::Transform& picture = bgTexture->transform();
  // Mirror and rotation are read every frame, so a change while the camera runs is followed.
  picture.setLocalScale(cameraTexture_->videoVerticallyMirrored() ? engine::Vector3{1, -1, 1} : engine::Vector3::one());
  QBUtility::ResizeTexture(*bgTexture, float(engine::Application::screenHeight()),
                           float(engine::Application::screenWidth()), true, true);
  picture.setLocalRotation(engine::Quaternion::euler({0, 0, float(cameraTexture_->videoRotationAngle())}));
}

void PhoneCameraDisplay::OnDestroy() {
  if (cameraTexture_) cameraTexture_->stop();
}

}  // namespace quenbrook::widgets
