#pragma once
// The lobby of a private room of friends: the room code and the invite buttons, the players
// who joined, the deck to be played and, for the room's admin, the deck choice (the embedded
// topic list) and the start.
//
// Guarantees:
// - Start is enabled exactly while the room holds its minimum of players; on a replay only once
//   8 s have passed since the show.
// - A tapped start goes out (GS 102) 0.1 s after the tap, or once the roster has been still for
//   1.5 s, whichever is later; never while the room has no deck name (the countdown waits).
// - While the embedded chooser shows, the lobby's own widgets (all but its backdrop) are hidden;
//   they come back as they were when it goes.
// - Other players' names are escaped before they reach the admin lines and the cards.
// - An invite always takes the loading gear down once its share has answered, made or not.
//   With no deck it carries "{deck}" "none" and the app's own message.
//
//   lobby->ChooseDeck(deck);   // the admin's choice in the embedded list
// Main thread only.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/Json.h"
#include "framework/WeakReceiver.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/DeckData.h"
#include "games/quiz/rooms/UserData.h"
#include "games/quiz/screens/LobbyRoster.h"
#include "games/quiz/screens/TopicSelectionParentScreen.h"
#include "ui/home/OverlayTaps.h"

namespace jollivo::bekora {

class RoomDataManager;
enum class SFSGameState : int;

class PlayFriendsLobbyScreen : public TopicSelectionParentScreen {
 public:
  static constexpr const char* kWhatsAppPackage = "com.whatsapp";
  static constexpr const char* kAdminFallbackName = "ADMIN";
  static constexpr const char* kBackdropName = "Backdrop";  // the screen's picture, under the chooser too

  // Settings.
  float _PlayerAddedTime = 1.5f;
  float _WaitTimeToEnablePlay = 8;
  std::string _SelectingDeckText = "Select a deck";
  std::string _InviteShareWithDeckNameText = "Let's play {deck} in Bekora on Quenbrook!";
  std::string _AdminInfoString = "{player} is the admin";
  std::string _AdminSelectingString = "{player} is selecting the deck...";
  std::string _TotalPlayerString = "{NUM}", _TotalPlayerDeckString = "{NUM}";
  std::string _WaitingToPlayersString, _ConnectingPlayerString;
  std::string _InviteImageUrl;  // the invite's picture; empty: the app's own
  ButtonScreenMap _BackKey, _CurrentDeckKey, _StartGameKey;
  engine::Handle<engine::ui::Label> _CurrentDeckLabel;
  engine::Handle<GenericScreen> _TopicSelection;  // the embedded deck chooser, may be none
  engine::Handle<engine::GameObject> _WAShareBtn, _IShareBtn;
  engine::Handle<engine::ui::Label> _RoomCodeLabel, _TotalPlayerLabel, _TotalPlayerDeckLabel, _ConnectingPlayerLabel,
      _AdminInfoLabel, _AdminSelectingLabel;
  engine::Handle<engine::GameObject> _AdminSet, _NonAdminSet;
  LobbyRoster _Roster{0.7f};  // _ProfileContainer, _ProfileTemplate, _ProfileScaleDownValue
  engine::Handle<engine::GameObject> _ProfileContainerCollider;  // scrolls the list past 6 cards
  engine::Handle<RoomDataManager> _RoomManager;

  float mWaitTimeElapsed = 0;
  bool mWaitForReplayTime = false, mWaitForReplayTimeDone = false, mCanEnablePlay = false;
  int mMinimumPlayer = 0;
  float mElapsedSwitchStartTime = 0;
  bool mStartBtnTapped = false;
  std::string mSelectedDeck;  // the name of the deck chosen here
  std::vector<engine::Handle<engine::GameObject>> mHiddenUnderChooser;  // the lobby's widgets the chooser put away

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void ShowScreen() override;
  void HideScreen() override;
  void OnAnimationCompleted() override;
  void DeckOnTap(DeckItem& deck) override;
  void OnBack() override;

  // The admin's choice of `deck` in the embedded list: applied here and written to the room.
  void ChooseDeck(const DeckData& deck);
  // The room's deck shown on the deck button and taken as the game's category.
  void OnDeckChange(const DeckData& deck);
  // Invites through the referral link: to `targetPackage`, or the share sheet when empty.
  void CreateInvite(const std::string& targetPackage);
  // Leaves for the back button's screen; the lobby's own back goes through the quit pop-up.
  void OnRoomLeft(bool success);

 private:
  bool Visible() { return pUIWidget().alpha() == 1.f; }
  bool ReplayLocked() const { return mWaitForReplayTime && !mWaitForReplayTimeDone; }
  void PopulatePlayers();
  void SetConnecting(const std::string& text);
  void ShowChooser(bool show);
  void OnGameStateChanged(SFSGameState state);
  void OnStartTapped();
  void OnDeckTapped();
  void OnBackTapped();
  void OnShareTapped(bool whatsApp);

  quenbrook::home::OverlayTaps taps_;
  common::HubSubscription<SFSGameState> stateChanged_;
  common::HubSubscription<const CreatedRoom&> stateUpdated_;
  common::HubSubscription<const DeckData&> deckUpdated_;
  common::HubSubscription<UserConnectionState, const UserDataPtr&, const std::string&> usersChanged_;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
