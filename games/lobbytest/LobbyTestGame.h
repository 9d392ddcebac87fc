#pragma once
// A small hosted game for the invite lobby's flows, until an invite-capable game ships: its
// room is a seed, and every device that plays a room plays the same seeded moves to the same
// result. The creator's copy makes the room from its lobby's id and hands it to the lobby
// (StartInvitedGame, which posts the game start); a joiner's copy is handed the room
// (JoinInvitedGame). Each then plays a round every kRoundSeconds and ends the game with its
// result (logged as "lobby test: result ..."), so the creator's end posts it to the lobby and
// closes it; the rounds give the joiners the time to load the game and join the room. With the
// result a Home button shows, which leaves the game for the app.
//
//   RegisterLobbyTestScene();   // under kSceneName, the test catalogue's entry's address
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/Routine.h"
#include "platform/facade/JollivoGameBehaviour.h"

namespace jollivo::lobbytest {

inline constexpr const char* kSceneName = "LobbyTest_Game";
inline constexpr const char* kHomeName = "Home";  // shown with the result
inline constexpr int kRounds = 5;
inline constexpr double kRoundSeconds = 2.0;

// The room a lobby's game is played in: {"seed":N}, N taken from the lobby's id.
std::string RoomForLobby(const std::string& lobbyId);
// The score after that many of the room's seeded rounds, e.g. "red 3 blue 2"; "" for a room
// without a seed. The result is the score after kRounds.
std::string ScoreOfRoom(const std::string& room, int rounds);
inline std::string ResultOfRoom(const std::string& room) { return ScoreOfRoom(room, kRounds); }

class LobbyTestHost : public quenbrook::core::JollivoGameBehaviour {
 public:
  void Start() override;
  void JoinInvitedGame(const std::string& room, const quenbrook::core::QBUserPtr& user) override;
  const std::string& Result() const { return result_; }

 private:
  void Play(const std::string& room);
  engine::Routine PlayRounds(std::string room);

  std::string room_;
  std::string result_;
};

void RegisterLobbyTestScene();

}  // namespace jollivo::lobbytest
