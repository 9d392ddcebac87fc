#pragma once
// The online match's pre-match screen: it connects to the realtime
// room service, finds or creates a room for the seat count, mode and bet (or a friends' room
// by its six-digit code), places one networked player object per player, runs the find timer,
// announces the start to the table, and hands the first acceptable start second to the match
// through `_Callback`. A failure to connect, create or join shows the time-out screen headed
// "Error" with the failure's text. Of its widgets it shows the friends room's code to the
// player who made it, with Share, which hands the code to the device's share sheet, and that
// player's Go, which starts the table once two can pay the bet; Back, while the table is not
// full and no start is announced, and the time-out screen's OK lead out of the room to the
// menu. The player's coins show on a button that opens the coin store; a balance below the
// room's bet brings the not-enough-coins alert (QUIT leaves to the menu, GET COINS opens the
// store) 2.5 s after joining and every 2.5 s while the store is closed, and again 1 s after the
// store closes with the balance still short. A player still short when the start is announced,
// or when a start fails, leaves the room with that alert, QUIT only.
//
//   auto screen = object->addComponent<OnLineContainerScript>();
//   screen->manager = &photon;  screen->request = {.seats = 2, .gameMode = 1, .bet = 100};
//   screen->_Callback = [&](int64_t second) { match->ReadyForGame(second); };
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "games/board/online/DQ_FindingPlayer.h"
#include "games/board/online/FindTimer.h"
#include "games/board/online/HeroScript.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/board/shell/DQ_InsufficientCoinGem.h"
#include "games/board/shell/DQ_StoreScreenScript.h"

namespace jollivo::dicequest {

// What the menus chose.
struct OnlineRequest {
  bool friends = false;
  bool createRoom = false;  // friends: this player makes the room; else joins `roomCode`
  // Friends, opened from a chat game invite: its creator makes the room and hands its name to
  // the invite's lobby; the others join the room so named (`roomCode`). No code is shown.
  bool invite = false;
  std::string roomCode = {};
  int32_t seats = 2;  // always 4 for friends
  int32_t gameMode = 1;
  int32_t bet = 100;
  LocalPlayerFacts player = {};
};

class OnLineContainerScript : public engine::Behaviour {
 public:
  static constexpr int32_t kSceneView = 1;

  OnLineContainerScript();

  PhotonGameManager* manager = nullptr;
  OnlineRequest request;
  std::function<void(int64_t)> _Callback;
  // An invite's creator, in its room: the room's name for the invited players.
  std::function<void(const std::string&)> _InviteRoomCallback;

  // What the screen shows.
  std::string sRoomCode;
  std::string timerText;
  bool timeOutShown = false;
  std::string timeOutHeader, timeOutMessage;
  int32_t iBetValues = 0;
  // The seat table: actor number to that player's networked object, and the colours shown.
  std::map<int32_t, sdk::realtime::ViewPtr> dicPhotonPlayers;
  std::map<int32_t, std::string> colours;
  // Each player's object as the screen shows it, by actor number.
  std::map<int32_t, engine::Handle<HeroScript>> heroes;
  bool isSendHideButtonRPC = false;
  // The texts of the wait: "Waiting" (or, for a friends room's creator, "Creating Room" and
  // then "Waiting for Players") with 0 to 5 dots (the loading screen's), one more every 0.5 s; once the start is
  // announced, "Starting Game" under the 5-s clock.
  const std::vector<std::string> listWaiting = std::vector<std::string>(6, "Starting Game");
  int iMatchingIndex = 0, iWaitingIndex = 0;
  static constexpr float kTextStep = 0.5f, kFirstMatchingStep = 0.2f;
  // The seat slots 1 to 4 (the local player's object in 1) and the placeholders of empty ones.
  std::array<engine::Handle<engine::GameObject>, 4> m_Pos;
  std::array<engine::Handle<DQ_FindingPlayer>, 4> m_FindingPlayer;
  engine::Handle<engine::GameObject> m_Backdrop, m_MatchingContainer, m_TimerBox, m_EntryCoinPanel;
  engine::Handle<engine::ui::Label> lbl_Matching, lbl_Waiting, lbl_Timer, lbl_WinValue;
  engine::Handle<engine::ui::Sprite> m_ModeIcon;
  // The scene's alert and store; none builds its own.
  engine::Handle<DQ_InsufficientCoinGem> insufficientCoinGem;
  engine::Handle<DQ_StoreScreenScript> storeScreen;
  static constexpr float kCoinCheckGap = 2.5f, kAfterStore = 1.0f;
  static constexpr const char* kShortOfCoins = "You do not have Sufficient Coins to Join this Room";
  // The coin label and the local player's coin property from the player's balance
  // (`request.player.coins`, the record's once the store sold coins).
  void UpdateCoins();
  // The store's close notification.
  void CloseStoreScreen(bool bought);
  void CoinCheck();
  void CoinButtonOnTap();
  int botRequests = 0;
  // Friends: the room's creator sees Go while at least two players' coins cover the bet and
  // the start is not yet announced.
  bool GoButtonShown() const;
  void GoButtonTap();
  bool BackButtonShown() const;
  // Also the time-out screen's OK.
  void BackButtonTap();
  void ShareButtonTap();
  static constexpr const char* kShareSubject = "Install and Play Jollivo";
  // The share's three lines: the invitation, the store page in quotes, the code to join by.
  static std::string ShareText(const std::string& storeUrl, const std::string& roomCode);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  sdk::realtime::RoomClient& rooms() { return manager->Rooms(); }
  void Matchmake();
  void CreateOwnRoom(bool botWanted);
  void JoinedRoom();
  void Failed(const std::string& message);
  void FindStep();
  void Announce();
  void HideButton();
  void TurnAwayShortOfBet();
  void StartGame(int64_t startSecond);
  void BeginMatch(int roomPlayers);
  void ShowHero(const sdk::realtime::ViewPtr& view);
  // The objects into their slots and placeholders into the empty ones, after a change.
  void LayOutSeats();
  void MatchingStep();
  void WaitingStep();
  bool seatsChanged_ = false;
  int SeatCount() const { return request.friends ? 4 : request.seats; }
  bool TableFull() const { return static_cast<int>(dicPhotonPlayers.size()) == SeatCount(); }

  void BuildWidgets();
  engine::Routine ShareAtFrameEnd(std::string text);

  engine::Handle<engine::GameObject> m_RoomCodeContainer;
  engine::Handle<engine::ui::Label> lbl_RoomCode;
  engine::Handle<engine::ui::Button> m_GoButton, m_BackButton, m_ShareButton, m_CoinButton;
  engine::Handle<engine::ui::Label> lbl_Coins;
  engine::Handle<engine::GameObject> m_TimeOutScreen;
  engine::Handle<engine::ui::Label> lbl_TimeOutHeader, lbl_TimeOutMessage;
  bool leaving_ = false;
  FindTimer finder_{FindTimer::Kind::Online};
  StartCalls starts_;
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace jollivo::dicequest
