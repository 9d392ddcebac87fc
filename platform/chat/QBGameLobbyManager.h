#pragma once
// What the platform and the chat manager need of the game-invite lobbies: the lobby the
// local player is in (its hidden group and its record), the invite the chat screens ask
// for, and the lobby actions a hosted game's start and end turn into. The invite subsystem
// builds them over its hidden chat conversations; until then there is never a lobby, an
// invite is not sent (false, none) and each action does nothing (LeaveLobby answers true:
// there was no lobby).
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/catalogue/GameModes.h"
#include "base/chat/QBChatConversation.h"
#include "base/chat/QBChatMessage.h"
#include "base/chat/QBLobbyDetails.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "framework/OnceCallback.h"
#include "framework/Replaceable.h"
#include "platform/popups/PopupLayer.h"
#include "framework/QBDebug.h"

namespace quenbrook {

class QBGameLobbyManager : public vintor::Replaceable<QBGameLobbyManager> {
 public:
  using InviteDone = OnceCallback<void(bool ok, std::shared_ptr<QBChatMessage> invite)>;
  using Answer = OnceCallback<void(bool ok, const std::string& error)>;

  static constexpr const char* kNoLobbyDetails = "No game lobby details";

  virtual ~QBGameLobbyManager() = default;

  // What the lobby bar and the chat bubbles follow. Player ids where they carry one; the
  // game's result text for OnGameEnded.
  static inline engine::Event<std::string> OnCreatedLobby;
  static inline engine::Event<std::string> OnPlayerJoinedLobby;
  static inline engine::Event<std::string> OnPlayerLeftLobby;
  static inline engine::Event<std::string> OnPlayerDeclinedLobby;
  static inline engine::Event<> OnCreatorLeft;
  static inline engine::Event<std::string> OnGameEnded;
  static inline engine::Event<> OnLobbyUpdated;

  // Once, when the chat is set up.
  virtual void Init() {}
  // The hidden group of the lobby the local player is in, and its record.
  virtual std::shared_ptr<QBChatConversation> CurrentGameLobby() { return nullptr; }
  virtual std::shared_ptr<QBLobbyDetails> CurrentLobbyRoster() { return nullptr; }
  // Free to create or join a lobby (the invite bubbles offer their buttons only then).
  virtual bool CanCreateOrJoinLobby() const { return true; }
  // Posts an invite to the game into the conversation and makes its lobby.
  virtual void SendGameInviteRequest(const std::string& /*gameId*/, int32_t /*duration*/, GameMode /*gameMode*/,
                                     int32_t /*minNumPlayers*/, int32_t /*maxNumPlayers*/,
                                     std::shared_ptr<QBChatConversation> /*conversation*/, InviteDone callback) {
    std::move(callback).Run(false, nullptr);
  }
  // A participant's answers to an invite in the origin conversation: each answers once; without
  // a lobby to answer into (false, kNoLobbyDetails).
  virtual void AcceptGameInvite(std::shared_ptr<QBChatMessage> /*invite*/,
                                std::shared_ptr<QBChatConversation> /*originConv*/, Answer callback) {
    std::move(callback).Run(false, kNoLobbyDetails);
  }
  virtual void DeclineGameInvite(std::shared_ptr<QBChatMessage> /*invite*/,
                                 std::shared_ptr<QBChatConversation> /*originConv*/, Answer callback) {
    std::move(callback).Run(false, kNoLobbyDetails);
  }
  // Team 0 or 1 of a team game.
  virtual void SelectTeamForInvite(std::shared_ptr<QBChatMessage> /*invite*/, int32_t /*team*/,
                                   std::shared_ptr<QBChatConversation> /*originConv*/, Answer callback) {
    std::move(callback).Run(false, kNoLobbyDetails);
  }
  // Follows a live invite that names the player (a message fetch found it).
  virtual void ReconnectLobby(std::shared_ptr<QBChatMessage> /*message*/) {}
  // Leaves the current lobby because its creator left the game.
  virtual void CreatorLeftGame() {}
  // As creator: marks the lobby ended and announces the result to it.
  virtual void EndGame(const std::string& /*playerId*/, const std::string& /*result*/) {}
  // The callback (may be none) hears true when there was no lobby.
  virtual void LeaveLobby(OnceCallback<void(bool)> callback) { std::move(callback).Run(true); }
  // The lobby bar's cancel: the same as leaving.
  void CancelInvite(OnceCallback<void(bool)> callback) { LeaveLobby(std::move(callback)); }
  // The lobby's time is up: its creator deletes it when too few have joined.
  virtual void TimeOutLobby() {}
  // As creator: stores the game room's JSON and announces the game start to the lobby.
  virtual void SendGameRoomDetails(const std::string& /*json*/) {}
  // The chat manager's dispatch of a received "invresp", with its lobby group's id and creator.
  virtual void HandleInviteResponse(std::shared_ptr<QBChatMessage> /*inviteResponse*/, const std::string& /*lobbyId*/,
                                    const std::string& /*creatorId*/) {}
  // The chat manager's dispatch of a received "gamestart".
  virtual void HandleGameStart(std::shared_ptr<QBChatMessage> /*message*/) {}
  // The app stayed in the background long enough for the chat to disconnect.
  virtual void DisconnectLobby() {}

  static constexpr const char* kLeaveGameTitle = "Alert";
  static constexpr const char* kLeaveGameMessage = "You are part of a game.Do you want to leave that game?";
  // Answers (can play, was asked) exactly once. Outside a live lobby (none, or one the player
  // is not in, or expired): (true, false) at once. In one, the player is asked: "Yes" leaves
  // the lobby first and answers (true, true), "No" (false, true). Without a popup layer to
  // ask on the answer is (false, false). An alert closed without a tap (HideAlert) answers
  // nobody, as every alert does.
  using PlayAnswer = OnceCallback<void(bool canPlay, bool wasAsked)>;
  virtual void CheckIfPlayerCanPlay(PlayAnswer answer) {
    if (!answer) return;
    const std::shared_ptr<QBLobbyDetails> roster = CurrentLobbyRoster();
    if (!CurrentGameLobby() || !roster || !roster->IncludesMeInLobby() || roster->HasLobbyRoomExpired())
      return std::move(answer).Run(true, false);
    engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance();
    if (!popups) {
      vintor::QBDebug::LogWarning("lobby check: no popup layer to ask on");
      return std::move(answer).Run(false, false);
    }
    // The alert keeps its button callback as a copyable function, and drops it unheard when
    // it is closed without a tap.
    auto asked = std::make_shared<SilentIfStopped<void(bool, bool)>>(std::move(answer));
    popups->ShowCustomPopup(
        "", kLeaveGameTitle, kLeaveGameMessage, "", "Yes", "No",
        [this, asked](bool yes) {
          if (!yes) return std::move(*asked).Run(false, true);
          LeaveLobby([asked](bool) { std::move(*asked).Run(true, true); });
        },
        true, false, nullptr, false);
  }
};

}  // namespace quenbrook
