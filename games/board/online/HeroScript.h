#pragma once
// One room player's networked object as the pre-match screen shows it: made on every device
// when that player's object appears, it reads the player's properties (and reads them again
// whenever they change), shows the name, the player's picture (the owner's rendered avatar,
// another's downloaded picture, else the avatar sprite) and, on the owner's device, the marker
// of the local player; its character wears the player's pack (property "pid", the default pack when none is
// known), in its colour's skin and looping animation once colours are dealt.
//
//   auto hero = object->addComponent<HeroScript>();
//   hero->OnPhotonInstantiate(rooms, view);
//   hero->SetAvatatColor("B");   // "blue_tab", "idle_blue"
// Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/board/online/PhotonGameManager.h"

namespace jollivo::dicequest {

class HeroScript : public engine::Behaviour {
 public:
  HeroScript();
  void OnPhotonInstantiate(sdk::realtime::RoomClient& rooms, const sdk::realtime::ViewPtr& view);
  // "R", "B", "G" or "Y"; any other letter changes nothing.
  void SetAvatatColor(const std::string& letter);
  void ShowMeArrow();
  // Its own player's change goes on to the seat's handler; any change has its player read again.
  void OnPlayerPropertiesUpdate(const sdk::realtime::RoomPlayer& player);

  NetworkPlayerInfo networkPlayerInfo;
  int32_t plr = 0;
  bool isMine = false;
  int32_t iBetValues = 0;
  // The character's looping animation, "idle_white" until a colour is dealt, and its skin: the
  // pack's skin of that colour, its tile's skin until then.
  std::string animation = "idle_white";
  std::string skin;
  std::function<void(const sdk::realtime::RoomPlayer&)> _CallPlayerPropertiesChanged;

  engine::Handle<engine::GameObject> m_Container, m_MeArrow, m_MyBaseBg, m_OutOfCoinSpeach;
  engine::Handle<engine::ui::Sprite> m_BG;
  engine::Handle<engine::ui::Label> lbl_Name;
  // The player's picture over the avatar sprite (`DQ_Util::ShowPlayerPicture`).
  engine::Handle<engine::ui::Sprite> spr_Avatar;
  engine::Handle<engine::ui::TextureWidget> txt_PlayeriCon;
  engine::Handle<engine::anim::SkeletonAnimation> m_Character;

 protected:
  void OnDestroy() override;

 private:
  void BuildWidgets();
  engine::Routine DressCharacter(std::string packId);
  void ShowCharacter();
  std::vector<std::string> packSkins_;
  std::string letter_;
  sdk::realtime::RoomClient* rooms_ = nullptr;
  std::optional<decltype(sdk::realtime::RoomEvents::playerPropertiesChanged)::Id> watch_;
};

}  // namespace jollivo::dicequest
