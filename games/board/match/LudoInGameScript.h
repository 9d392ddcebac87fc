#pragma once
// The match scene's controller: it reads the match settings the menus left in the profile,
// sets the match up, hides the loading screen after 2 s (4.5 s in game mode 2, while the
// tokens walk out), then hands the turn from seat to seat at the seats' pace: a bot rolls
// 0.8 s into its turn, the dice spins 0.7 s, one movable token moves by itself after 0.5 s, a
// turn with none passes after 0.3 s (bot) or 0.5 s, each step of a move takes 0.17 s. When at
// most one seat still plays it reports the match once and calls the podium 3 s later.
// Online the match waits for the pre-match screen's start (`ReadyForGame`): each seat's owner
// decides its numbers and taps and tells the others by remote calls, which every device plays
// through the remote-event stagger and the peer checks, and a turn passes on every device
// when its owner's turn-end call is played there. A player whose time runs out while choosing
// a token has the bot's rule choose for them, 0.5 to 1 s later.
//
//   SceneManager::registerScene("DQ_LudoInGame", [] { GameObject::create("LudoInGame")->addComponent<LudoInGameScript>(); });
//   LudoInGameScript::Instance()->RollDaiOnTap();   // the human seat's dice
// Main thread only.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Behaviour.h"
#include "framework/SceneSingleton.h"
#include "games/board/match/LudoMatch.h"
#include "games/board/match/SeatTurnTimer.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/board/online/PodiumRules.h"

namespace jollivo::dicequest {

class LudoInGameScript : public engine::Behaviour, public vintor::SceneSingleton<LudoInGameScript> {
 public:
  // One move or passed roll: seat, number, token (-1 for none), its iPos after the move.
  using TraceEntry = std::tuple<int, int, int, int>;

  LudoInGameScript();

  // The human seat's dice, while its arrow shows.
  void RollDaiOnTap();
  // A ringed token of the human seat.
  void GotuOnTap(int token);
  // A seat's player left: the seat leaves; if it was its turn the next plays after 1.1 s.
  void RemodePlayer(const std::string& name);
  // Online: the room says a seat's player left or dropped: its timer stops, its calls go
  // unheard and the seat leaves the turn order.
  void RemodePhotnPlayer(int seat);
  // Online: the start second the table agreed on (the service's clock) and the seat table
  // (actor to that player's networked object); once per match.
  void ReadyForGame(int64_t lNetTime, const std::map<int32_t, sdk::realtime::ViewPtr>& dicPhotonPlayers);
  // Online, from the start on every second: with the service's connection gone (and no podium)
  // the disconnect screen tells why, once.
  void CheckNetworkDisconnection();
  // Online, from the first turn on every second with the service's ping: from 500 ms the
  // weak-connection sign shows red; from 800 ms the match is left for the menu.
  void UpdateNetworkStatus(int pingMillis);
  // Online: the service's connection dropped; only the first drop acts.
  void OnConnectionLost();
  // The disconnect screen's OK: out of the room, to the menu.
  void DisconnetOk();
  bool m_NetworkAlertShown = false;  // tinted red
  // Online: the prizes the match is played for, shown from the start.
  PrizePanel m_DisplayPrice;
  // Online: each seat's "Disconnected" banner once its player left; empty while none.
  std::array<std::string, 4> removedMsg;
  bool m_PlayerDisconnectShown = false;
  std::string lbl_PlayerDisconnectMsg;
  // Online: the players whose network info says bot, and the local player's join rank.
  int iOnlineBotInMatch = 0;
  int iBluePlayerIndex = 0;
  const RemoteEventStagger& Stagger() const { return stagger_; }
  // Online: each seat's turn timer and lives; empty for seats not in play.
  engine::Handle<SeatTurnTimer> TurnTimer(int seat) const { return timers_[static_cast<size_t>(seat)]; }

  // Online: each seat's networked player object (none for seats not in play or off line).
  const sdk::realtime::ViewPtr& SeatView(int seat) const { return seatViews_[static_cast<size_t>(seat)]; }
  bool IsOnline() const { return online_; }
  // The match, from the scene's first frame on.
  bool HasMatch() const { return match_.has_value(); }
  const LudoMatch& Match() const { return *match_; }
  // The loading screen: off line from the scene's start, online from the agreed start (the
  // pre-match screen shows alone before it), until the first turn.
  bool m_LoadingScreenShown = true;
  // The match has ended (after the last move's walk); the podium follows 3 s later.
  bool isGameOver = false;
  // The human seat waits for its dice to be tapped.
  bool isArrowShown = false;
  // The human seat's tokens that may move, waiting for a tap.
  std::vector<int> ringedTokens;
  // The number the dice shows (0 before the first roll), and whether it spins now.
  int lastNumber = 0;
  bool isDiceSpinning = false;
  std::vector<TraceEntry> trace;
  int turnsStarted = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitApp(const MatchSettings& settings);
  // A remote call on a seat's networked object, played after the stagger and checked when
  // the turn reaches it.
  struct RemoteEvent {
    int seat = -1;
    std::string method;
    sdk::realtime::CallArgs args;
    sdk::realtime::CallInfo info;
  };
  void WireSeat(int seat, const sdk::realtime::ViewPtr& view);
  void AddTurnTimer(int seat);
  void StartTurnStep(int seat);
  engine::Routine PlayAfterStagger(RemoteEvent event, float wait);
  // The next played event of the seat's owner of that call, if one passed its checks; events
  // before it that do not fit are dropped.
  std::optional<int> TakeRemote(int seat, const char* method);
  bool SeatIsMine(int seat) const;
  void Send(int seat, const char* method, sdk::realtime::CallTarget target, const sdk::realtime::CallArgs& args);
  engine::Routine AwaitTurnEnd(int seat);

  void HideLoading();
  void RoundStartEvent();
  engine::Routine Turn();
  engine::Routine NextPlayerChaal(float delay);
  engine::Routine CallShowPodium();
  // Keeps the move in the trace and the run's log, which a seed replays line for line.
  void Record(TraceEntry entry);
  void AfterTurn(LudoMatch::Next next);
  void RemoveSeat(int seat);
  static float MoveSeconds(int steps, bool reachedHome, int captured);

  std::optional<LudoMatch> match_;
  bool rolled_ = false;
  int tapped_ = -1;
  bool reported_ = false;
  bool online_ = false;
  int64_t lStartMatchTime = 0;
  std::array<sdk::realtime::ViewPtr, 4> seatViews_;
  std::deque<RemoteEvent> played_;
  RemoteEventStagger stagger_;
  std::array<engine::Handle<SeatTurnTimer>, 4> timers_;
  bool autoRolled_ = false;
  // The human seat waits for a token to be tapped; its time ran out meanwhile.
  bool choosing_ = false;
  bool timedOutChoice_ = false;
  std::optional<decltype(sdk::realtime::RoomEvents::playerPropertiesChanged)::Id> livesWatch_;
  std::optional<decltype(sdk::realtime::RoomEvents::playerLeft)::Id> leftWatch_;
  std::optional<decltype(sdk::realtime::RoomEvents::disconnected)::Id> dropWatch_;
  // This device ended its connection itself (its seat lost its lives): no drop to report.
  bool leftOnPurpose_ = false;
  void CheckPing();
  void LeaveForTheMenu();
  // The seat whose turn this device still plays (its moves walking, or its turn-end call
  // awaited), -1 between turns.
  int turnHeldBy_ = -1;
};

}  // namespace jollivo::dicequest
