#pragma once
// The menu's profile panel: the player's name (the app's), the coin count and a free-coin
// button. Its edit button turns the name into an input; a submitted name is checked ("" asks
// for one, fewer than 3 characters or the name in use are refused, each with a native alert)
// and then saved as the player's name in the app: the label shows it once the save succeeds,
// and keeps the old name behind the generic error otherwise. The free-coin button only says
// when the internet is not reachable.
//
//   auto panel = object->addComponent<PlayerProfileiConScript>();   // its widgets set first
// Main thread only.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/WeakReceiver.h"

namespace jollivo::dicequest {

// Saves the player's name in the app through the backend; `saved` hears whether it was taken
// (the generic error is shown when not). The name in the app changes only then.
void SavePlayerName(const std::string& name, std::function<void(bool)> saved);

class PlayerProfileScript;
class AvatarNickNameScript;

class PlayerProfileiConScript : public engine::Behaviour {
 public:
  static constexpr int kShortestName = 3;

  void UpdateName(const std::string& name);
  // true: the name shows; false: the input does, focused.
  void ToggleChangeButton(bool isChange);
  void OnSubmit(const std::string& value);
  void EditNameButtonOnTap();
  // Opens the name-and-avatar screen while the profile is not made, else the profile screen.
  void PlayerIconOnTap();
  void FreeCoinButtonOnTap();
  void ShareButtonOnTap() {}

  engine::Handle<engine::ui::Label> lbl_PlayerName, lbl_Coins;
  engine::Handle<engine::ui::InputField> InputName;
  engine::Handle<engine::ui::Button> m_EditNameButton, m_FreeCoinButton, m_PlayerIconButton;
  engine::Handle<PlayerProfileScript> playerProfileScript;
  engine::Handle<AvatarNickNameScript> avatarNickNameScript;

 protected:
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  // A save's reply after the panel is gone changes nothing.
  vintor::WeakReceiver alive_;
};

// The profile screen the panel opens: the name with its input and an edit button whose caption
// is "Edit" while the name shows and "Ok" while it is edited. "Ok" with a name the checks
// refuse (empty, 2 characters or fewer, the name in use) does nothing; with another it saves
// it as the panel does and shows it on both once the backend took it.
class PlayerProfileScript : public engine::Behaviour {
 public:
  void ToggleChangeButton(bool isChange);
  void EditNameButtonOnTap();
  void CloseButtonOnTap();

  engine::Handle<engine::ui::Label> lbl_PlayerName, lbl_EditName;
  engine::Handle<engine::ui::InputField> InputName;
  engine::Handle<engine::ui::Button> m_EditNameButton, m_CloseButton;
  engine::Handle<PlayerProfileiConScript> playerProfileiConScript;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::dicequest
