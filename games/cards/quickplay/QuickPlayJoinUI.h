#pragma once
// The screen between choosing quick play and the first question: who has been matched so far,
// how long the room waits, then, once the server starts the game, the players lined up in a
// header and a count-down, and the hand-over to the question-card screen. It runs no
// matchmaking: it follows the room mirror and the room manager's connection reports, and
// catches what ends a wait early (an abandoned game, leaving, a lost or returning connection).
//
// Guarantees:
// - Init (the operation "Init") starts over: handlers registered once each, the join panel
//   shown, the players drawn, and the room's state checked at once and then once a second.
// - A state is applied once (mcurrState); ShowQuestion of turn 1 hands over, any later turn
//   or a running or ended game's state sends LEAVE_GAME and goes back to mode selection.
// - Names of other players are shown with markup off; one over 10 UTF-16 units is its first
//   11 followed by "..".
// - "finding_players" is logged at most once per Init, and only before the first game.
// - Hidden, it closes its popups, removes its handlers and stops its checks; the room
//   manager's handlers are removed only from the manager they were added to.
//
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Table.h"
#include "games/cards/quickplay/PopupUI.h"
#include "games/cards/quickplay/QPConstants.h"

namespace jollivo::cards {

class QPRoomManager;

class QuickPlayJoinUI : public engine::Behaviour {
 public:
  static constexpr const char* PlayersText = "PLAYERS";
  static constexpr const char* PlayerText = "PLAYER";
  static constexpr size_t kNameCut = 10;      // longer names are cut...
  static constexpr size_t kNameKept = 11;     // ...to this many units and ".."
  static constexpr float kLoadingWait = 1.0f;
  static constexpr float kEntryGlide = 0.1f;
  static constexpr float kEntryGap = 125;

  engine::Handle<engine::GameObject> mJoinUI, mLoadingUI;
  bool mIsShowingJoinUI = false;
  engine::Handle<engine::ui::Label> mJoinedLbl, mJoinedCountLbl;
  engine::Handle<engine::GameObject> mProfileRef;
  engine::Handle<engine::ui::Table> mJoinProfileContainer;
  engine::Handle<engine::GameObject> mTimerBar;
  engine::Handle<engine::ui::Label> mCountDownLbl, mCountDownAlphaLbl;
  engine::Handle<engine::ui::Table> mLoadingProfileContainer;
  float mGameLoadingTimer = 0;
  QPConstants::GameState mcurrState = QPConstants::GameState::None;
  bool isEventFired = false;

  void Init();
  void OnLeaveGameClicked();
  void CheckStateChanged();
  void OnGameStateChanged(QPConstants::GameState state);
  void OnUserListChanged();
  void OnConnectionLost();
  void OnReconnection() { OnNewGameClicked(nullptr); }
  void OnLeaveGameConfirm(PopupUI* popup);
  void OnNewGameClicked(PopupUI* popup);

  // A name as the join screen shows it.
  static std::string ShownName(const std::string& name);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ResetUI();
  void ShowJoinUI();
  void ShowGameLoadingUI();
  void AddUserListHandler();
  void RemoveUserListHandler();
  void RemoveHandlers();
  void StopStateCheck();
  void ShowAbort(const std::string& first, const std::string& second, const std::string& cancel);
  engine::Routine StateCheck();
  engine::Routine GameLoading();
  engine::Routine CountDown();

  // The managers the handlers were added to: a manager made afresh since holds none of them.
  QPRoomManager* registeredOn_ = nullptr;
  QPRoomManager* listOn_ = nullptr;
  engine::Event<QPConstants::GameState>::Id stateHandler_ = 0;
  engine::Event<>::Id userListHandler_ = 0, lostHandler_ = 0, backHandler_ = 0;
  engine::RoutineHandle stateCheck_, loading_;
};

}  // namespace jollivo::cards
