/*
 * Turns a tap on the opening set-up screen into PlayerProfile's online fields and a load of the
 * match scene. Play and Create share the private Start, while Join only prepares the bet and hands
 * over to the room-code screen.
 */
#include "games/board/menu/OpeningOnlineSetup.h"

#include "engine/Collider.h"
#include "games/board/menu/MenuWidgets.h"
#include "games/board/shell/DQ_GameManager.h"
#include "games/board/shell/PlayerProfile.h"
#include "shell/game/GameLoader.h"

namespace jollivo::dicequest {

void OpeningOnlineSetup::Start() {
  if (m_PlayButton) m_PlayButton->onClick.add([this] { PlayButtonOnTap(); });
  if (m_CreateButton) m_CreateButton->onClick.add([this] { CreateRoomButtonOnTap(); });
  if (m_JoinButton) m_JoinButton->onClick.add([this] { JoinRoomButtonOnTap(); });
  if (m_CloseButton) m_CloseButton->onClick.add([this] { CloseButtonOnTap(); });
}

void OpeningOnlineSetup::PlayButtonOnTap() {
  PlayTapSound();
  Start(false, *m_PlayButton);
}

void OpeningOnlineSetup::CreateRoomButtonOnTap() {
  PlayTapSound();
  Start(true, *m_CreateButton);
}

// Makes no internet check and loads no scene; isOnLineMode and the seat count are not set on this
// path.
void OpeningOnlineSetup::JoinRoomButtonOnTap() {
  PlayerProfile::iBetAmaount = kFirstBet;
  PlayTapSound();
  PlayerProfile::IsCreateRoom = false;
  if (m_RoomCodeScreen) m_RoomCodeScreen->setActive(true);
  gameObject().setActive(false);
}

void OpeningOnlineSetup::CloseButtonOnTap() {
  PlayTapSound();
  gameObject().setActive(false);
}

void OpeningOnlineSetup::Start(bool createRoom, engine::ui::Button& tapped) {
  // Checked before anything changes, so without a connection the screen, the profile and the
  // button stay ready for another try.
  if (!ReachableElseAlert()) return;
  if (m_LoadingScreen) m_LoadingScreen->setActive(true);
  // Create with friends gives four seats with IsCreateRoom true; Play among strangers gives two
  // with it false.
  PlayerProfile::iPlayerNeedToJoinOnline = friends ? 4 : 2;
  PlayerProfile::iBetAmaount = kFirstBet;
  PlayerProfile::IsFriendMode = friends;
  PlayerProfile::IsCreateRoom = createRoom;
  PlayerProfile::isOnLineMode = true;
  PlayerProfile::PlayerIndex = 0;
  PlayerProfile::isUpdatePhotonPlayerList = false;
  // Stops a second tap from asking for the scene again while it loads.
  if (auto collider = tapped.gameObject().getComponent<engine::BoxCollider>()) collider->setEnabled(false);
  quenbrook::GameLoader::LoadScene(DQ_GameManager::kMatchScene);
}

}  // namespace jollivo::dicequest
