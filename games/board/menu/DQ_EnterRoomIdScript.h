#pragma once
// The room-code screen: joins a friend's online room by its code. An empty code, or one of
// five characters or fewer, shows its message for 2 s; any longer code is taken as typed,
// upper-cased (a code is only a room name, which the room service caps), and with the
// internet reachable the match scene loads to join that room; without it the native alert
// says so and the screen stays. While it shows, its character (the current pack's first skin)
// stands still for 1 s, plays its animation once from the start for 2.3 s, stands still for
// 1.5 s, and again.
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace jollivo::dicequest {

class DQ_EnterRoomIdScript : public engine::Behaviour {
 public:
  static constexpr float kMessageSeconds = 2;
  static constexpr float kCharacterStill = 1, kCharacterPlays = 2.3f, kCharacterRests = 1.5f;
  DQ_EnterRoomIdScript();

  engine::Handle<engine::GameObject> m_LoadingScreen;
  engine::Handle<engine::ui::InputField> m_RoomIdInput;
  engine::Handle<engine::ui::Button> m_PlayButton, m_CloseButton;
  engine::Handle<engine::ui::Label> lbl_AlertMsg;
  engine::Handle<engine::anim::SkeletonAnimation> character;

  void PlayButtonOnTap();
  // The input's submit: as a tap on Play.
  void OnSubmitTap() { PlayButtonOnTap(); }
  void CloseButtonOnTap();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void ShowMessage(const std::string& text);
  void HideMessage();
  engine::Routine CharacterLoop();
};

}  // namespace jollivo::dicequest
