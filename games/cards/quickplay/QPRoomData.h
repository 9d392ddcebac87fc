#pragma once
// The quick-play room mirror: a typed copy of the room variables the server publishes, read
// again each time the server names some as changed. A key an object lacks leaves its field as
// it was, so a value holds from turn to turn until the server sends it again.
//
// Guarantees:
// - One notification is applied in this order: the players ("AUSRS", then OnUserListChanged
//   once), each listed player's "_VAR"/"_FIX", "GID", "CFG", "GDATA", and "STT" last, so a
//   listener of OnStateChanged finds the rest of the same notification in place.
// - OnStateChanged is raised only when the state differs; Reset puts None in place silently,
//   so the next room's first state is always told.
// - Records keep the order they were added in; a player's record, the turn and the config
//   stay the same objects while the mirror runs, except that a player who leaves "AUSRS" loses
//   the record, and a hand or an answer list that arrives replaces its cards.
//
//   roomData.OnStateChanged.add([](QPConstants::GameState state) { ... });
//   roomData.UpdateRoomData(room, {"GDATA", "STT"});
//
// Main thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "games/cards/quickplay/QPConstants.h"
#include "sdk/zoneroom/Entities.h"

namespace jollivo::cards {

struct QPCardInfo {
  std::string pId, pText, pImageUrl, pPrimaryTag;
  std::vector<std::string> pSecondaryTags;
  bool pNew = false;  // joined the hand with the latest deal

  void UpdateCardInfo(const sdk::zoneroom::Payload& object, bool newCard);
};

struct QPAnswerCardInfo : QPCardInfo {
  std::string pPlayedBy;
  std::vector<std::string> pVotedBy;

  void UpdateAnswerCardInfo(const sdk::zoneroom::Payload& object, bool newCard);
};

struct QPTurnData {
  int32_t pTurnNo = 0;
  std::shared_ptr<QPCardInfo> pQuestion = std::make_shared<QPCardInfo>();
  std::vector<QPAnswerCardInfo> pAnswerPlayed;

  void UpdateTurnData(const sdk::zoneroom::Payload& object);
  void ClearData();
};

struct QPGameConfigData {
  int32_t pWaitTime = 0, pTotalTurns = 0, pCardCount = 0, pMinPlayers = 0, pMaxPlayers = 0;
  std::map<QPConstants::GameState, float> pTransistionTimes;  // seconds

  void UpdateConfigData(const sdk::zoneroom::Payload& object);
  // As the last "tds" gave it, 0 when none did.
  float GetTimeForState(QPConstants::GameState state) const;
  void ClearData();
};

struct QPUserInfo {
  struct ProfileData {
    std::string pID, pPhoto, pDisplayName;
    std::vector<std::pair<std::string, std::string>> pAvatarParts;  // in the server's order
    bool pIsBot = false;

    void UpdateProfileData(const sdk::zoneroom::Payload& object);
  };
  struct GameData {
    bool pIsMe = false;
    int32_t pScore = 0, pRank = 0, pTurnScore = 0;
    std::vector<QPCardInfo> pAnswerCards;  // the reverse of "acs"
    // Unset until the server sends one; an empty text is not a card.
    std::optional<std::string> pPlayedAnswerId;
    std::vector<std::string> pVotesRecieved;
    std::optional<std::string> pVotedAnswerId;
    bool pIsInactive = false, pIsOutOfGame = false;

    void UpdateGameData(const sdk::zoneroom::Payload& object, bool isMe);
    // The server writes "" into both at each question: a card counts only when it names one.
    bool HasPlayed() const { return pPlayedAnswerId && !pPlayedAnswerId->empty(); }
    bool HasVoted() const { return pVotedAnswerId && !pVotedAnswerId->empty(); }
  };
  std::shared_ptr<ProfileData> pProfileData = std::make_shared<ProfileData>();
  std::shared_ptr<GameData> pGameData = std::make_shared<GameData>();
};

class QPRoomData {
 public:
  engine::Event<QPConstants::GameState> OnStateChanged;
  engine::Event<> OnUserListChanged;

  std::string pGameId;
  QPConstants::GameState pGameState = QPConstants::GameState::None;
  std::vector<std::string> pAllUsers;
  // By player id, in the order added.
  std::vector<std::pair<std::string, std::shared_ptr<QPUserInfo>>> pUsersInfo;
  QPGameConfigData pGameConfigData;
  QPTurnData pTurnData;
  sdk::zoneroom::RoomPtr pCurrentRoom;
  double mLastStateTime = 0;

  void UpdateRoomData(const sdk::zoneroom::RoomPtr& room, const std::vector<std::string>& changedVariables);
  // The whole room, as a notification naming every variable.
  void GetRoomData(const sdk::zoneroom::RoomPtr& room);
  void UpdateUserData(const std::string& userId, bool updateGameData, bool updateProfileData);
  void UpdateGameState(int64_t state);
  void Reset();

  std::shared_ptr<QPUserInfo> UserInfo(const std::string& userId) const;
  static std::vector<std::string> GetListOfRoomVariables();
};

}  // namespace jollivo::cards
