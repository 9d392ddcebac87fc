#pragma once
// The quick-play manager: brings the connector into the quick-play zone, asks for a game of the
// chosen type, sends the player's picks, votes and leaving, turns the server's replies and
// player events into events for the screens, keeps the room mirror following the room, and
// watches the device's network. It decides nothing of the game: that is the server's.
//
// Guarantees:
// - Each search starts from an empty mirror in state None; a search on a connection already in
//   the quick-play zone only sends the join again, one elsewhere is closed first.
// - Both the sign-in and the join name the player by the backend session ("utoken"), which is
//   never logged.
// - A sign-in the server refuses closes the connection and raises OnConnectionLost once,
//   without the reconnecting flag, so nothing retries it in a loop: the screens offer a new
//   game, whose search connects and signs in afresh.
// - The watchdog (a routine on the card game's state holder, once a second): network gone,
//   the flag is set at the first check and OnConnectionLost raised from the sixth on, at every
//   check; back, OnReconnection once. A lost server connection raises OnConnectionLost at once
//   and OnReconnection at the next check with the network up. Disconnect() raises nothing.
//
//   QPRoomManager::Instance().pGameType = QPGameType::Fib;
//   QPRoomManager::Instance().JoinToQuickPlayZone();
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Texture.h"
#include "engine/ui/TextureWidget.h"
#include "games/cards/net/Connector.h"
#include "games/cards/quickplay/QPConstants.h"
#include "games/cards/quickplay/QPRoomData.h"
#include "games/cards/shell/GameManager.h"
#include "games/mini/common/GameSingleton.h"

namespace jollivo::cards {


namespace QPConstants::Commands {
inline constexpr const char* EventsKey = "QuickPlay";
inline constexpr const char* SuccessKey = "success";
namespace Requests {
inline constexpr const char* QuickJoin = "QUICK_JOIN";
inline constexpr const char* PickAnswer = "PICK_ANSWER";
inline constexpr const char* PickVote = "PICK_VOTE";
inline constexpr const char* LeaveGame = "LEAVE_GAME";
}  // namespace Requests
namespace Events {
inline constexpr const char* UserEvent = "USER_EVENT";
inline constexpr const char* JoinedUser = "JOINED";
inline constexpr const char* Answered = "ANSWERED";
inline constexpr const char* Voted = "VOTED";
inline constexpr const char* Left = "LEFT";
}  // namespace Events
}  // namespace QPConstants::Commands

class QPRoomManager : public common::GameSingleton<QPRoomManager> {
 public:
  using UserEventHandler = engine::Event<const std::string&>;
  using PlayerEventStatusHandler = engine::Event<bool>;
  using ConnectionHandler = engine::Event<>;

  static constexpr float ConnectionCheckTimer = 5.0f;

  UserEventHandler OnUserJoined, OnUserLeft, OnUserAnswered, OnUserVoted;
  PlayerEventStatusHandler PlayerAnswerStatus, PlayerVotedStatus, PlayerLeaveGameStatus;
  ConnectionHandler OnConnectionLost, OnReconnection;
  QPRoomData pRoomData;
  float mConnectionLostTimer = 0;
  QPConstants::QPGameType pGameType = QPConstants::QPGameType::Meme;
  // The question pictures loaded in this game, by URL.
  std::map<std::string, std::shared_ptr<engine::Texture>> pMemeImages;

  ~QPRoomManager();
  // Stops the watchdog and forgets the manager; the next Instance() is a new one.
  static void DestroyInstance();

  void JoinToQuickPlayZone();
  void ConnectToServer();
  void JoinQuickPlay();
  // The connector's sign-in and quick-play handlers removed first, then the connection closed.
  void Disconnect();
  void SendUserAnswer(const std::string& answerId);
  void SendUserVotedAnswer(const std::string& answerId);
  void LeaveGame();

  std::optional<std::string> GetUserIdForAnswerId(const std::string& answerId) const;
  // -1 for an empty id, a player not in the mirror, or a rank below 1.
  int32_t GetUserRank(const std::string& userId) const;
  int32_t GetUserTurnScore(const std::string& userId) const;
  int32_t GetUserTotalScore(const std::string& userId) const;
  // A played (voted) card that names one; the server's "" at each question is none.
  bool IsPlayerAnswered(const std::string& userId) const;
  bool IsPlayerVoted(const std::string& userId) const;
  int32_t GetTotalRealPlayers() const;
  int32_t GetTotalBots() const;

  // A question picture on the widget: from this game's pictures at once, else fetched through
  // the state's image fetch and kept. The widget is enabled either way; `callback` is told the
  // texture (none when the fetch failed) and the URL.
  void SetMemeImage(const std::string& img_url, engine::Handle<engine::ui::TextureWidget> inPicture, bool fixedAspect,
                    Tullimo::TextureDone callback = {});
  void ClearMemeImages() { pMemeImages.clear(); }

 private:
  friend class common::GameSingleton<QPRoomManager>;
  QPRoomManager();

  // Ends once the manager it was started for is gone.
  static engine::Routine CheckConnectionState(QPRoomManager* self, uint64_t generation);
  void CheckOnce();
  void Send(const char* command, const sdk::zoneroom::Payload& params);
  std::shared_ptr<QPUserInfo> UserInfo(const std::string& userId) const;
  static bool IsReconnecting();
  static void SetReconnecting(bool reconnecting);

  void onConnectionSuccess(const Connector::Event& evt);
  void onConnectionFailed(const Connector::Event& evt);
  void onConnectionLost(const Connector::Event& evt);
  void onLoginSuccess(const Connector::Event& evt);
  void onLoginFailed(const Connector::Event& evt);
  void onRoomExtensionResponse(const Connector::Event& evt);
  void OnRoomVariablesUpdate(const Connector::Event& evt);

  engine::Handle<Tullimo::GameManager> host_;
  engine::RoutineHandle watchdog_;
  uint64_t generation_ = 0;
};

}  // namespace jollivo::cards
