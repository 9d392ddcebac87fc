#pragma once
// The card game's profile editing screen: the title over two large labels, the name box whose
// save button is enabled only while the name is not blank (EditProfile), the built-in avatar
// picker with its arrows and preview (ProfilePic) and the holder of the photo preview
// (PhotoCapture). Its controls are wired with the scene; nothing here writes the device store
// or sends a command.
//
// Guarantees:
// - A name of white space alone keeps save disabled.
// - The arrows wrap: Left from 0 shows the last picture, Right from the last shows 0.
// - A player without a usable name gets a random avatar and no back button; one with a name
//   gets the stored avatar and a disabled save until an arrow is pressed.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"

namespace jollivo::cards {

class EditProfile : public engine::Behaviour {
 public:
  // --- set by the scene ---
  engine::Handle<engine::ui::InputField> name_input;
  engine::Handle<engine::GameObject> save_btn;
  engine::Handle<engine::ui::Label> lbl_title_1, lbl_title_2;

  void SplitUI();
  void OnExitUI();

 protected:
  void Start() override;
  void OnEnable() override;
};

class ProfilePic : public engine::Behaviour {
 public:
  static inline engine::Handle<ProfilePic> Instance;

  // --- set by the scene ---
  std::vector<std::shared_ptr<engine::Texture>> pictures;
  engine::Handle<engine::ui::TextureWidget> preview;
  engine::Handle<engine::GameObject> back_btn, save_btn_collider;
  engine::Handle<engine::ui::InputField> name_input;

  int32_t counter = 0;

  void Left();
  void Right();
  void setName(const std::string& name);
  void setPicture(int32_t index);

 protected:
  void Awake() override { Instance = engine::Handle<ProfilePic>(this); }
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Moved();
};

class PhotoCapture : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::TextureWidget> preview;
};

}  // namespace jollivo::cards
