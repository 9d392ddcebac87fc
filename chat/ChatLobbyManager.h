#pragma once
// The game-invite lobbies over the hidden chat groups: the one lobby the local player is in,
// its group and its working record. As creator it is the record's only writer (invite
// message first, then the group), applying the players' "invresp" answers, the game's start
// and end and the leaving; as participant it answers invites and follows the creator's
// record. The app installs it over the face (platform/chat/QBGameLobbyManager.h).
//
//   ChatLobbyManager lobbies;  QBGameLobbyManager::SetInstance(&lobbies);  lobbies.Init();
//
// Main thread only.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "engine/Handle.h"

namespace vintor {
class Job;
}

namespace quenbrook {
namespace core {
class JollivoGameBehaviour;
class QBEventManager;
}

class ChatLobbyManager : public QBGameLobbyManager {
 public:
  using ConversationPtr = std::shared_ptr<QBChatConversation>;
  using MessagePtr = std::shared_ptr<QBChatMessage>;
  using RecordPtr = std::shared_ptr<QBLobbyDetails>;

  static constexpr const char* kAlreadyInLobby = "Already in a lobby";
  static constexpr const char* kNoLobby = "Failed to create game lobby";
  static constexpr const char* kNoInvite = "Failed to create game invite";
  static constexpr const char* kTeamFull = "Team is full";
  // A failed end-of-game write is tried again after this long, by one pending job.
  static constexpr double kEndRetrySeconds = 0.5;

  ChatLobbyManager() = default;
  ~ChatLobbyManager() override;

  void Init() override;
  ConversationPtr CurrentGameLobby() override { return lobby_; }
  RecordPtr CurrentLobbyRoster() override { return roster_; }
  // Free to create or join a lobby: none held, or the held one is over or does not list me.
  bool CanCreateOrJoinLobby() const override;
  bool IsInLobby() const;

  void SendGameInviteRequest(const std::string& gameId, int32_t duration, GameMode gameMode, int32_t minNumPlayers,
                             int32_t maxNumPlayers, ConversationPtr conversation, InviteDone callback) override;

  // --- Participant ---
  void AcceptGameInvite(MessagePtr invite, ConversationPtr originConv, Answer callback) override;
  void DeclineGameInvite(MessagePtr invite, ConversationPtr originConv, Answer callback) override;
  void SelectTeamForInvite(MessagePtr invite, int32_t team, ConversationPtr originConv, Answer callback) override;

  // --- Creator ---
  void HandleInviteResponse(MessagePtr inviteResponse, const std::string& lobbyId, const std::string& creatorId) override;

  // --- Start, end, leaving ---
  void SendGameRoomDetails(const std::string& json) override;
  void HandleGameStart(MessagePtr message) override;
  void EndGame(const std::string& playerId, const std::string& result) override;
  void CreatorLeftGame() override { LeaveLobby(nullptr); }
  // The creator hears the write of its Cancelled record; a participant the leave.
  void LeaveLobby(OnceCallback<void(bool)> callback) override;
  void DisconnectLobby() override;

  // --- Following the record, reconnection, expiry ---
  void ReconnectLobby(MessagePtr message) override;
  void TimeOutLobby() override;

 private:
  void CreateLobby(const std::string& inviteId, const std::string& gameId, int32_t duration, GameMode gameMode,
                   int32_t minNumPlayers, int32_t maxNumPlayers, ConversationPtr conversation,
                   OnceCallback<void(bool, ConversationPtr)> callback);
  void SetLobby(ConversationPtr lobby);
  void SetLobbyRoster(const RecordPtr& record);
  void SetLobbyRoster(const std::string& json);
  void ClearLobby();
  // The invite's lobby; none when there is none, or when its creator is not the invite's sender.
  void GetLobby(MessagePtr invite, OnceCallback<void(bool, ConversationPtr)> callback, bool refetch);
  void DeleteLobby(const std::string& convName, const std::string& lobbyId,
                   OnceCallback<void(bool, const std::string&)> callback);
  void SyncGameInviteMessage(MessagePtr invite, const std::string& customData,
                             OnceCallback<void(bool, MessagePtr)> callback);
  void SyncLobbyCustomData(const std::string& data, OnceCallback<void(bool)> callback);
  void SetGameRoomDetails(const std::string& json, QBGameInviteStatus status);
  // The working copy's JSON written into the invite message and then the group; `then` hears
  // a successful invite write.
  void WriteRecord(std::function<void()> then);

  void SendGameInviteResponse(const std::string& action, const std::string& messageId, ConversationPtr lobby,
                              OnceCallback<void(bool, MessagePtr)> callback);
  void JoinAndSend(MessagePtr invite, ConversationPtr group, const std::string& action, Answer callback,
                   std::function<void()> sent);
  void HandleGameInviteAcceptMessage(const std::string& inviteId, const std::string& lobbyId,
                                     const std::string& playerId, int32_t team);
  void HandleGameInviteDeclinedMessage(const std::string& inviteId, const std::string& lobbyId,
                                       const std::string& playerId);
  void HandleGameInviteCancelMessage(const std::string& lobbyId, const std::string& playerId);
  void ChangePlayerTeam(const std::string& inviteId, const std::string& lobbyId, const std::string& playerId,
                        int32_t team);
  bool AnswersThisLobby(const std::string& inviteId, const std::string& lobbyId) const;
  bool IAmLobbyCreator() const;
  void LogInviteAnswered();

  void GoToToGame(const std::string& room);
  void EndGameStep(const std::string& playerId, const std::string& result, bool retried);
  void HandleCreatorLeftLobby(OnceCallback<void(bool)> callback);
  void HandleParticipantLeftLobby(OnceCallback<void(bool)> callback);

  void OnMessageUpdated(bool status, const std::string& convId, MessagePtr message);
  void OnGroupInfoUpdated(ConversationPtr conversation);
  void OnGameLoaded(engine::Handle<core::JollivoGameBehaviour> game);
  void OnOnlineStateUpdated(const std::string& friendId, core::models::OnlineStatus state);
  void OnUserRemovedFromGroup(const std::string& groupId, const std::string& userId);
  void OnUserDeclinedInvitation(ConversationPtr lobby, const std::string& userId);
  void OnInviteExpired(const std::string& lobbyId);
  void UpdateLobbyOnReconnect(bool didReconnectFromBG);
  void TryCreateLobby(MessagePtr message, OnceCallback<void(ConversationPtr)> callback);
  void MarkCancelledHere(const MessagePtr& message, bool keepEnded);

  void LogPlatformEvent(const std::string& socialAction, const std::string& socialChannel, int userCount,
                        const std::string& gameCode);
  static void LogCohort(const std::string& event);

  ConversationPtr lobby_;
  RecordPtr roster_;
  bool isInitialized_ = false;
  std::recursive_mutex lobbyLock_, inviteLock_;
  std::shared_ptr<vintor::Job> retryEndGameJob_;
  core::QBEventManager* bus_ = nullptr;
  std::vector<std::function<void()>> unhook_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quenbrook
