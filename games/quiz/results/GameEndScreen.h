#pragma once
// The close of a friends-room game, on the room's GAME_END: the winners' cards over a win
// overlay, the game's end reported to the app shell, then either a countdown to the player's
// own rewards (the round end in its rewards-only variant, which then leads to the next key's
// screen, the highlights) when the server sent highlights, or the home button alone.
//
// Guarantees:
// - GAME_END counts outside online play, once the game was created; a player no longer in the
//   room gets the GameEnded alert instead of the screen, and OnGameOver(true) is raised either way.
// - Every player ranked 1 gets a card and sees the win.
// - The home tap leaves the room first and changes screens once the leave is answered.
// - Taps count only while the screen is fully shown.
// - Hiding destroys the winners' card set.
//
//   RoomDataManager::OnGameStateChanged.raise(SFSGameState::GAME_END);   // shows it
// Main thread only.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GenericScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class ProfileManager;
class ProfileSet;
class ProfileSetManager;
class RoundEndScreen;

class GameEndScreen : public GenericScreen {
 public:
  static constexpr float kPopTime = 0.3f;

  // Layout settings.
  engine::Handle<ProfileManager> _ProfileManager;
  engine::Handle<RoomDataManager> _RoomManager;
  engine::Handle<engine::GameObject> _ProfileContainer;
  ButtonScreenMap _NextKey;  // where the rewards lead; the button itself stays hidden
  ButtonScreenMap _HomeKey;
  engine::Handle<RoundEndScreen> _RoundEndScreen;
  engine::Handle<ProfileSetManager> _ProfileSetManager;
  engine::Handle<engine::GameObject> _WinOverlay, _ResultLabel, _TimerFillObject;
  engine::Handle<engine::ui::Sprite> _TimerFill;
  float _ScreenStayTime = 7;

  // State.
  float mStayedTime = 0;
  bool mGameWon = false;
  engine::Handle<ProfileSet> mProfileSet;
  std::function<void()> mRoomLeaveAction;

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void ShowScreen() override;
  void HideScreen() override;
  void UpdateMMOScreen(const CreatedRoom& roomInfo) override;

  void OnGameStateChanged(SFSGameState newState);
  void OnClick(engine::GameObject& go);
  void OnRoomLeft(bool success);
  void OnHomeTap();

 private:
  engine::Handle<ProfileManager> Profiles() const;
  engine::Handle<RoomDataManager> Room() const;
  void ToRewards();

  common::HubSubscription<SFSGameState> stateChanges_;
  quenbrook::home::OverlayTaps taps_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
