#pragma once
// The waiting room of a game with strangers: the players found so far and a bar that fills
// over the room's wait; the server starts the game on its own.
//
// Guarantees:
// - The bar fills as elapsed / total of the room's wait, from the elapsed time the room
//   reported; a room info missing at the show keeps the wait of the last one (logged).
// - It never waits for ever: past the wait plus a grace (2 s, or 5 s once the game is
//   starting) it raises the OnlineTryAgain alert (GameEnded once starting), unforced.
// - An abandoned game (116) alerts OnlineTryAgain whether the lobby is shown or not.
//
//   lobby->UpdateMMOScreen(*room->pCreatedRoomInfo);   // back in after a reconnect
// Main thread only.
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/rooms/UserData.h"
#include "games/quiz/screens/GenericScreen.h"
#include "games/quiz/screens/LobbyRoster.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class RoomDataManager;
enum class SFSGameState : int;

// The room's theme for the next game: THEME when it names one of the themes, else (but for
// -1, which leaves the choice to the game's first use) one drawn at random.
void SelectRoomTheme(const RoomDataManager& room);

// After a room was left: the key's screen, behind the fill in its colour from its place, even
// from a screen no longer shown in full.
void LeaveTo(const ButtonScreenMap& key);

class PlayOnlineLobbyScreen : public GenericScreen {
 public:
  // Settings.
  float _GameStartGracePeriod = 2;
  float _GameStartLoadingGracePeriod = 5;
  float _PlayerAddedTime = 1.5f;  // kept with the friends lobby's; not read here
  std::string _TotalPlayerString = "{NUM}";
  ButtonScreenMap _BackKey;
  engine::Handle<engine::ui::Sprite> _TimerFill;
  engine::Handle<engine::ui::Label> _FindingLabel, _LoadingLabel, _TotalPlayerLabel;
  engine::Handle<engine::GameObject> _FindIcon;
  LobbyRoster _Roster{0.73f};  // _ProfileContainer, _ProfileTemplate, _ProfileScaleDownValue
  engine::Handle<RoomDataManager> _RoomManager;

  float mScreenStayTime = 0, mElapsedScreenTime = 0;
  bool mIsLoading = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void ShowScreen() override;
  void HideScreen() override;
  void UpdateMMOScreen(const CreatedRoom& roomInfo) override;
  void OnAnimationCompleted() override { GenericScreen::OnAnimationCompleted(); }

  // Brings the finding caption in, half a second from now.
  void ShowFindingPlayer();

 private:
  bool Visible() { return pUIWidget().alpha() == 1.f; }
  void PopulatePlayers();
  void OnGameStateChanged(SFSGameState state);
  void OnBack();
  engine::Routine FindingPlayer();

  quenbrook::home::OverlayTaps taps_;
  common::HubSubscription<SFSGameState> stateChanged_;
  common::HubSubscription<UserConnectionState, const UserDataPtr&, const std::string&> usersChanged_;
  bool alerted_ = false;
};

}  // namespace jollivo::bekora
