#pragma once
// Until the online and friends set-up screens come with their colours, bets and seat counts,
// these stand in for them with the screens' opening choices: blue, two seats (four with
// friends) and the first bet, 50. Online, Play finds strangers; with friends, Create makes a
// room and Join opens the room-code screen. Without the internet the native alert says so.
// Main thread only.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace jollivo::dicequest {

class OpeningOnlineSetup : public engine::Behaviour {
 public:
  static constexpr int kFirstBet = 50;

  bool friends = false;
  engine::Handle<engine::GameObject> m_LoadingScreen, m_RoomCodeScreen;
  engine::Handle<engine::ui::Button> m_PlayButton, m_CreateButton, m_JoinButton, m_CloseButton;

  void PlayButtonOnTap();
  void CreateRoomButtonOnTap();
  void JoinRoomButtonOnTap();
  void CloseButtonOnTap();

 protected:
  void Start() override;

 private:
  // Into the match scene with the online fields set, once the internet is there.
  void Start(bool createRoom, engine::ui::Button& tapped);
};

}  // namespace jollivo::dicequest
