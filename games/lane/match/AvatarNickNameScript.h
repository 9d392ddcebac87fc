#pragma once
// The lane battle's name-and-avatar screen: a name field offered a random nickname, a grid of
// the visible player avatars in a new order each build, and a confirm that takes a name of
// more than three UTF-16 units, then loads the match (action 0), the main menu (1) or nothing
// (-1). No flow opens it: the profile is always set up; the scene may bind it.
//
// Guarantees: the grid leaves out bot and invisible avatars; building it stores the first
// avatar as the player's at once, and every tap stores the tapped one; "" shows "Please enter
// a name!" and a short name "Name must be more than 3 characters!", each for 2 s, and nothing
// else happens. A nickname is an entry of the "Names" list followed by a number from 0 to 997.
// No sounds. Main thread.
//
//   screen->SetCallBack(1);   // a valid confirm loads the main menu
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/Json.h"
#include "framework/WeakReceiver.h"

namespace jollivo::lane::Hornclash {

class AvatarNickNameItemScript : public engine::Behaviour {
 public:
  using TapCallback = std::function<void(AvatarNickNameItemScript&)>;
  engine::Handle<engine::ui::Button> m_Bg;
  engine::Handle<engine::GameObject> SelecteBg;
  engine::Handle<engine::ui::Sprite> m_AvatarIcon;
  std::string ImageName;

  // The name is not shown.
  void UpdateUI(const std::string& imageName, const std::string& name, TapCallback callback);
  void BGOnTap();

 protected:
  void Start() override;

 private:
  TapCallback _Callback;
  vintor::WeakReceiver alive_;
};

class AvatarNickNameScript : public engine::Behaviour {
 public:
  static constexpr float kAlertSeconds = 2;
  // The template of a grid item, made under the grid.
  using ItemTemplate = std::function<engine::Handle<AvatarNickNameItemScript>(engine::GameObject& grid)>;

  engine::Handle<engine::ui::InputField> m_PlayerInput;
  engine::Handle<engine::ui::Label> lbl_AlertMsg;
  engine::Handle<engine::ui::Sprite> spr_Player_iCon;
  engine::Handle<engine::ui::Grid> m_Grid;
  ItemTemplate prfb_AvatarItem;
  engine::Handle<engine::ui::Button> m_CloseButton;
  engine::Handle<engine::GameObject> m_PlayerInfo;
  std::vector<engine::Handle<AvatarNickNameItemScript>> listAvatars;
  std::string strRandomNickname;
  int iAvatarIndex = 0;
  int iButtonActionIndex = -1;
  engine::Handle<AvatarNickNameItemScript> selectedObjectc;

  void SetCallBack(int index) { iButtonActionIndex = index; }
  std::string RandomNickname();
  void DisplayAvatars();
  void OnTapCallBack(AvatarNickNameItemScript& item);
  void CloseButtonOnTap();

 protected:
  void Start() override;

 private:
  engine::Routine HideAlert();
  engine::Routine SelectFirst();
  vintor::JsonObjectPtr _Nicknames;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::lane::Hornclash
