#pragma once
// A developer's check of the photo prompt: a tap on PhotoButton asks the device for a photo
// (Etcetera::TakePhoto), and each photo taken is shown on picTexture; a photo that did not
// decode changes nothing. It listens from its first frame until it is destroyed.
//
//   camera->PhotoButton = button;
//   camera->picTexture = preview;
//
// Main thread only; a scene component.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/ui/TextureWidget.h"

namespace vintor {

class TestPhoneCamera : public engine::Behaviour {
 public:
  // Scene settings.
  engine::Handle<engine::GameObject> PhotoButton;
  engine::Handle<engine::ui::TextureWidget> picTexture;

  void HandleButtonClick();
  void HandlePhotoTaken(const std::shared_ptr<engine::Texture>& photo);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Event<const std::shared_ptr<engine::Texture>&>::Id photoId_ = 0;  // 0: not listening
};

}  // namespace vintor
