#include "framework/TestPhoneCamera.h"

#include "engine/ui/EventSystem.h"
#include "framework/Etcetera.h"

namespace vintor {

void TestPhoneCamera::Start() {
  const engine::Handle<TestPhoneCamera> self = engine::handleOf(*this);
  if (engine::GameObject* button = PhotoButton.get())
    engine::ui::EventListener::get(*button).onClick.add([self](engine::GameObject&) {
      if (self) self->HandleButtonClick();
    });
  photoId_ = Etcetera::OnPhotoTaken.add([self](const std::shared_ptr<engine::Texture>& photo) {
    if (self) self->HandlePhotoTaken(photo);
  });
}

// Taken off the app-wide event with the component, so no handler outlives what it shows on.
void TestPhoneCamera::OnDestroy() {
  Etcetera::OnPhotoTaken.remove(photoId_);
}

void TestPhoneCamera::HandleButtonClick() { Etcetera::TakePhoto(); }

void TestPhoneCamera::HandlePhotoTaken(const std::shared_ptr<engine::Texture>& photo) {
  if (photo && picTexture) picTexture->setTexture(photo);
}

}  // namespace vintor
