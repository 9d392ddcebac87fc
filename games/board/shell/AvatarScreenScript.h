#pragma once
// The board game's two avatar screens and their items, the twins of the lane battle's, with the
// board game's own rules: both list every visible avatar, bots' included, in sort order.
//
// AvatarScreenScript (change the avatar): its items are built once, the stored avatar framed;
// a tap stores the item's number as the avatar, frames it and closes the screen, which calls
// back true. AvatarNickNameScript (a new player's name and avatar): the name starts as a random
// nickname and the first avatar is taken at once (framed 0.01 s later); Confirm with an empty
// name or one of 3 characters or fewer shows the native alert and keeps the screen; a longer
// one logs the second first-time step (while that tutorial is due), saves the name for the app,
// marks the profile made, calls back true and hides; once the backend has taken the name it
// calls back true again, so a caller showing the app's name shows the new one.
//
//   avatars->_CallBAck = [this](bool) { UpdateAvatar(); };
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"

namespace jollivo::dicequest {

class AvatarItemScript : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Sprite> m_AvatarIcon;
  engine::Handle<engine::GameObject> SelecteBg;
  std::string ImageName;
  std::function<void(AvatarItemScript&)> _Callback;

  void UpdateUI(const std::string& imageName, std::function<void(AvatarItemScript&)> callback);
  void OnTap();
  void Select(bool selected);
};

// The items both screens show, one a cell of `columns` under `grid`, framed where `framed`.
std::vector<engine::Handle<AvatarItemScript>> BuildAvatarItems(engine::GameObject& grid, int columns, float cell,
                                                               int depth, const std::string& framed,
                                                               const std::function<void(AvatarItemScript&)>& onTap);

class AvatarScreenScript : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> m_Grid;
  engine::Handle<engine::ui::Button> m_CloseButton;
  std::vector<engine::Handle<AvatarItemScript>> listAvatars;
  std::function<void(bool)> _CallBAck;
  int depth = 0;

  void ItemTapped(AvatarItemScript& item);
  void CloseButtonOnTap();

 protected:
  void Start() override;
};

class AvatarNickNameScript : public engine::Behaviour {
 public:
  static constexpr int kShortestName = 4;

  engine::Handle<engine::ui::InputField> m_PlayerInput;
  engine::Handle<engine::GameObject> m_Grid;
  engine::Handle<engine::ui::Button> m_CloseButton;
  std::vector<engine::Handle<AvatarItemScript>> listAvatars;
  std::function<void(bool)> _CallBAck;
  int iAvatarIndex = 1;
  int depth = 0;

  void ItemTapped(AvatarItemScript& item);
  void CloseButtonOnTap();

 protected:
  void Start() override;

 private:
  engine::Routine SelectFirst();
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::dicequest
