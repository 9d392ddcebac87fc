#pragma once
// The quiz's profile screen, where the player sets the name other players see, and the text
// input that shows typed characters and empty places as one label.
//
// Guarantees:
// - With no name yet the input is empty and focused, Back is hidden and Save disabled: the
//   player must choose one. Save is enabled once the input differs from the last saved name;
//   an emptied input takes that name back.
// - A save hands the name to the profile manager, which sends it to the game server; the
//   screen goes back through its back key once that save's own answer came, whatever it was,
//   and the next show gives Back and Save their start again.
//
//   profile->_NameInput = input;  // its character limit and its label set by the scene
// Main thread only.
#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/WeakReceiver.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class Profile;
class ProfileManager;

class UIEditProfile : public GenericScreen {
 public:
  engine::Handle<ProfileManager> _ProfileManager;
  ButtonScreenMap _BackKey;
  engine::Handle<engine::ui::Button> _SaveBtn;
  engine::Handle<engine::ui::InputField> _NameInput;
  engine::Handle<Profile> _Profile;
  std::string mPlayerName;

  void ShowScreen() override;
  void OnClick(const engine::Handle<engine::GameObject>& tapped);
  void OnNameChange();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Save();
  void OnProfileUpdated(bool success);

  quenbrook::home::OverlayTaps taps_;
  engine::Event<const std::string&>::Id submitted_{}, changed_{};
  vintor::WeakReceiver alive_;
};

// A text input whose label shows each place of its character limit: the typed characters and
// the first empty place in white, the other places as "_" in the label's own colour. With a
// limit of 4 an empty input reads "[ffffff]_[-]___".
class UIInputWhiteWBlank : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::InputField> Input;
  engine::Handle<engine::ui::Label> InputLabel;
  std::function<void()> OnInputSubmit, OnInputChange;

  std::string inputValue() const { return Input ? Input->value() : std::string(); }
  void inputValue(const std::string& value) {
    if (Input) Input->setValue(value);
  }
  void AllowEdit(bool allowed);
  void UpdateInputLabel();
  void ResetInputLabel();
  // The label's text for `value` under a limit of `limit` places.
  static std::string Placeholders(const std::string& value, int limit);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Event<const std::string&>::Id submitted_{}, changed_{};
};

}  // namespace jollivo::bekora
