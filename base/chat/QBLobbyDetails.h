#pragma once
// The record of a game invite's lobby: a flat key/value record, every value held as text in
// the order its key was first written, that travels as the lobby JSON in the custom data of
// the invite message and of the hidden lobby group. It answers the lobby's roster, teams,
// counts and expiry by its own rules, and runs the lobby's expiry timer, which tells the bus
// (through ChatModelLookup) when the invite runs out.
//
// Accepted entries are "<player id>^<team>" (0 blue, 1 red), rejected ones bare ids; an id
// matches an entry only as its whole id (LobbyEntries.h). Numbers come from other players'
// devices: a field that is not a whole number reads as its default. The record is written
// with control characters escaped, so every peer's reader takes it.
//
//   QBLobbyDetails lobby(R"({"invstatus":0,"accepted":"A^0","rejected":"none","creator":"A"})");
//   lobby.InviteStatus();        // Waiting
//   lobby.LobbyDataString();     // {"invstatus":"0","accepted":"A^0","rejected":"none","creator":"A"}
//
// Main thread only. Not copyable: the record owns its timer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/clients/models/QBUser.h"
#include "base/catalogue/GameModes.h"
#include "engine/WeakReceiver.h"
#include "framework/Json.h"

namespace vintor {
class Job;
}

namespace quenbrook {

class GameItem;
class QBChatConversation;
class QBChatMessage;

enum class QBGameInviteStatus : int32_t { Waiting = 0, Starting = 1, Started = 2, Ended = 3, Cancelled = 4, Disconnected = 5 };

// One entry of the accepted list, with its player resolved.
class QBLobbyPlayer {
 public:
  QBLobbyPlayer(std::shared_ptr<core::models::QBUser> user, int32_t team) : User(std::move(user)), Team(team) {}
  // The accepted-list entry: the player id, "^", the team.
  std::string ToString() const;

  std::shared_ptr<core::models::QBUser> User;
  int32_t Team = 0;
};

class QBLobbyDetails {
 public:
  static constexpr const char* GameIdKey = "gameId";
  static constexpr const char* ModeKey = "mode";
  static constexpr const char* MinNumKey = "min";
  static constexpr const char* MaxNumKey = "max";
  static constexpr const char* CreatorKey = "creator";
  static constexpr const char* ExpiryKey = "expiry";
  static constexpr const char* InviteIdKey = "inviteid";
  static constexpr const char* ConvIdKey = "origconvid";
  static constexpr const char* InviteStatusKey = "invstatus";
  static constexpr const char* CreatedAtKey = "createdat";
  static constexpr const char* RejectedKey = "rejected";
  static constexpr const char* AcceptedKey = "accepted";
  static constexpr const char* GameRoomKey = "gameroom";
  static constexpr const char* LobbyKey = "lobbyId";
  static constexpr const char* TeamKey = "team";

  // A started lobby lasts this long after its expiry.
  static constexpr int64_t kStartedRoomSeconds = 1800;

  // An empty record.
  QBLobbyDetails() = default;
  // Filled by SetLobbyData; text that is not JSON leaves the record empty (FromJson tells).
  explicit QBLobbyDetails(std::string_view json);
  QBLobbyDetails(std::string gameId, int32_t mode, int32_t minNumPlayers, int32_t maxNumPlayers, std::string creator,
                 int64_t expiry, std::string inviteId, int64_t createdAt, std::string originConvId,
                 QBGameInviteStatus inviteStatus, const std::optional<std::vector<std::string>>& accepted,
                 const std::optional<std::vector<std::string>>& rejected);
  // A pending wait is cancelled: no event follows a record's end.
  ~QBLobbyDetails();
  QBLobbyDetails(const QBLobbyDetails&) = delete;
  QBLobbyDetails& operator=(const QBLobbyDetails&) = delete;

  // The record of that text, or none when it is not JSON.
  static std::shared_ptr<QBLobbyDetails> FromJson(std::string_view json);

  // Replaces the whole data with the members of a JSON object (null members dropped, numbers
  // as their digits, booleans "True"/"False", nodes as their JSON text; anything but an
  // object leaves the record empty) and forgets the cached game. False, with the data kept,
  // when the text is not JSON.
  bool SetLobbyData(std::string_view json);
  // The lobby JSON: compact, keys in the order first written, every value a string.
  std::string LobbyDataString() const;
  // The raw value of a key, or none.
  std::optional<std::string> Value(std::string_view key) const;

  std::string GameId() const;
  GameMode Mode() const;                 // Local when absent
  int32_t MinNumPlayers() const;         // 1 when absent
  int32_t MaxNumPlayers() const;         // 1 when absent
  int32_t NumPlayersAllowedInTeam() const;  // 1 when absent
  std::string CreatorId() const;
  int64_t Expiry() const;                // now when absent
  std::string InviteId() const;
  std::string OriginConvId() const;
  QBGameInviteStatus InviteStatus() const;  // Ended when absent
  int64_t CreatedAt() const;             // now when absent
  std::string AcceptedStr() const;
  std::string RejectedStr() const;
  std::string GameRoomDetails() const;
  std::string LobbyId() const;
  void LobbyId(const std::string& id) { Set(LobbyKey, id); }

  void SetInviteId(const std::string& id) { Set(InviteIdKey, id); }
  void SetOriginConv(const std::string& convId) { Set(ConvIdKey, convId); }
  void SetExpiry(const std::string& unixSeconds) { Set(ExpiryKey, unixSeconds); }
  void SetMinNumPlayers(int32_t count) { Set(MinNumKey, std::to_string(count)); }
  void SetMaxNumPlayers(int32_t count) { Set(MaxNumKey, std::to_string(count)); }
  void SetGameRoomDetails(const std::string& json) { Set(GameRoomKey, json); }
  // Any status but Waiting also cancels a pending expiry wait.
  void ChangeInviteStatus(QBGameInviteStatus status);
  void UpdateWithMessageDetails(const std::string& inviteId, int64_t createdAt, int64_t expiry,
                                QBGameInviteStatus inviteStatus, const std::string& accepted);

  // Each true when it changed the record. A player already in the list (whatever the team)
  // is not added again: a team changes by removing and adding.
  bool AddAcceptedMember(const std::string& playerId, int32_t team);
  bool RemoveAcceptedMember(const std::string& playerId);
  bool AddRejectedMember(const std::string& playerId);
  bool RemoveRejectedMember(const std::string& playerId);

  // None when "accepted" is empty or absent.
  std::optional<std::vector<std::string>> Accepted() const;
  // The entries of team 0; a list without any "^" is all blue.
  std::optional<std::vector<std::string>> BlueTeamPlayers() const;
  std::optional<std::vector<std::string>> RedTeamPlayers() const;
  // -1 without an entry; 0 for an entry without a readable team.
  int32_t GetPlayerTeam(const std::string& playerId) const;
  bool IncludesPlayerInLobby(const std::string& playerId) const;
  bool IncludesMeInLobby() const;
  bool IsCreator() const;
  bool IsLobbyFull() const;
  bool HasEnoughPlayers() const;

  // The chat manager's cached conversation of "origconvid", or none.
  std::shared_ptr<QBChatConversation> OriginalConversation() const;
  // The invite message in that conversation, or none.
  std::shared_ptr<QBChatMessage> GameInvite() const;
  // The catalogue's game, cached until the data is replaced; an unknown id is asked again.
  std::shared_ptr<GameItem> Game();

  // Past the second of "expiry".
  bool HasInviteExpired() const;
  bool HasLobbyRoomExpired() const;
  // Waits until "expiry", then tells the bus once (origconvid, inviteid, lobbyId as they
  // read then). A new start replaces the pending wait; with no time left nothing is told.
  void StartLobbyTimer();

 private:
  void Set(std::string_view key, std::string value);
  std::string Text(std::string_view key) const;
  int32_t Int32Or(std::string_view key, int32_t fallback) const;
  int64_t Int64Or(std::string_view key, int64_t fallback) const;
  void CancelWait();
  void Expired();

  vintor::JsonObject data_;
  std::shared_ptr<GameItem> game_;
  std::shared_ptr<vintor::Job> wait_;
  engine::WeakReceiver alive_;
};

}  // namespace quenbrook
