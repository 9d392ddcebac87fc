/*
 * Mirrors the room's variables in plain records and tells listeners when the user list or the game
 * state changes. UpdateRoomData is the entry for changes: it takes the names of the changed
 * variables and reads users first, then id, config and turn, and the state last. GetRoomData sends
 * the full list of names through the same path. The records are updated in place, so a key absent
 * from a payload keeps its former value, and holders of a shared record see the new one.
 */
#include "games/cards/quickplay/QPRoomData.h"

#include <algorithm>

#include "base/profile/PlayerProfile.h"
#include "engine/Time.h"
#include "framework/QBDebug.h"

namespace jollivo::cards {

using sdk::zoneroom::Payload;
using QPConstants::GameState;
namespace keys = QPConstants;

namespace {

// The Read overloads write a field only if the payload has a value of that type under the key. An
// optional field, once filled, is therefore not emptied by a later payload that lacks it.
void Read(const Payload& object, const char* key, std::string& field) {
  if (std::optional<std::string> value = object.getUtfString(key)) field = std::move(*value);
}
void Read(const Payload& object, const char* key, std::optional<std::string>& field) {
  if (std::optional<std::string> value = object.getUtfString(key)) field = std::move(*value);
}
void Read(const Payload& object, const char* key, int32_t& field) {
  if (std::optional<int32_t> value = object.getInt(key)) field = *value;
}
void Read(const Payload& object, const char* key, bool& field) {
  if (std::optional<bool> value = object.getBool(key)) field = *value;
}
void Read(const Payload& object, const char* key, std::vector<std::string>& field) {
  if (const std::vector<std::string>* value = object.getUtfStringArray(key)) field = *value;
}

// Empty when there is no profile id. That matches no user, because UpdateUserData turns empty ids
// away before it compares.
std::string LocalPlayerId() { return quenbrook::PlayerProfile::Id().value_or(""); }

}  // namespace

GameState QPConstants::StateOf(int64_t value) {
  // Anything outside 1 to 7 becomes None, which also keeps the index into the name table of NameOf
  // within its eight entries.
  return value >= 1 && value <= 7 ? GameState(value) : GameState::None;
}

std::string_view QPConstants::NameOf(GameState state) {
  static constexpr std::string_view kNames[] = {"None",        "Lobby",     "GameStart", "ShowQuestion",
                                                "ShowAnswers", "ShowVotes", "GameEnd",   "GameAbandoned"};
  return kNames[int32_t(state)];
}

std::string_view QPConstants::WireNameOf(QPGameType type) {
  switch (type) {
    case QPGameType::Tn: return "TN";
    case QPGameType::Fib: return "FIB";
    case QPGameType::Meme: break;
  }
  return "MEME";
}

void QPCardInfo::UpdateCardInfo(const Payload& object, bool newCard) {
  Read(object, keys::CardInfoKeys::Id, pId);
  Read(object, keys::CardInfoKeys::Text, pText);
  Read(object, keys::CardInfoKeys::ImageUrl, pImageUrl);
  Read(object, keys::CardInfoKeys::PrimaryTag, pPrimaryTag);
  Read(object, keys::CardInfoKeys::SecondaryTag, pSecondaryTags);
  pNew = newCard;
}

void QPAnswerCardInfo::UpdateAnswerCardInfo(const Payload& object, bool newCard) {
  Read(object, keys::AnswerPlayedKeys::PlayedBy, pPlayedBy);
  Read(object, keys::AnswerPlayedKeys::VotedBy, pVotedBy);
  if (const Payload* card = object.getObject(keys::AnswerPlayedKeys::AnswerCard)) UpdateCardInfo(*card, newCard);
}

void QPTurnData::UpdateTurnData(const Payload& object) {
  Read(object, keys::GameDataKeys::TurnNo, pTurnNo);
  // The question is changed in place, so a copy of the turn that shares the pointer changes with
  // it. The answers are instead rebuilt from empty entries, so no vote or text of an earlier
  // answer lingers.
  if (const Payload* question = object.getObject(keys::GameDataKeys::Question)) pQuestion->UpdateCardInfo(*question, false);
  if (const std::vector<Payload>* answers = object.getObjectArray(keys::GameDataKeys::Answers)) {
    pAnswerPlayed.clear();
    for (const Payload& answer : *answers) pAnswerPlayed.emplace_back().UpdateAnswerCardInfo(answer, false);
  }
}

void QPTurnData::ClearData() {
  pTurnNo = 0;
  // A new object rather than a cleared one: whoever still holds the former question keeps its
  // content.
  pQuestion = std::make_shared<QPCardInfo>();
  pAnswerPlayed.clear();
}

void QPGameConfigData::UpdateConfigData(const Payload& object) {
  Read(object, keys::ConfigKeys::WaitTime, pWaitTime);
  Read(object, keys::ConfigKeys::TotalTurns, pTotalTurns);
  Read(object, keys::ConfigKeys::CardCount, pCardCount);
  Read(object, keys::ConfigKeys::MinPlayers, pMinPlayers);
  Read(object, keys::ConfigKeys::MaxPlayers, pMaxPlayers);
  const Payload* times = object.getObject(keys::ConfigKeys::TimeDelayMap);
  if (!times) return;
  // The map's keys are the state numbers as text and its values milliseconds: "3" with 2500 gives
  // state 3 a time of 2.5 seconds. States the map leaves out keep their former time.
  for (int32_t state = 1; state <= 7; ++state)
    if (std::optional<int32_t> millis = times->getInt(std::to_string(state)))
      pTransistionTimes[GameState(state)] = float(*millis) / 1000.0f;
}

float QPGameConfigData::GetTimeForState(GameState state) const {
  auto found = pTransistionTimes.find(state);
  return found == pTransistionTimes.end() ? 0.0f : found->second;
}

void QPGameConfigData::ClearData() {
  pWaitTime = pTotalTurns = pCardCount = pMinPlayers = pMaxPlayers = 0;
  pTransistionTimes.clear();
}

void QPUserInfo::ProfileData::UpdateProfileData(const Payload& object) {
  Read(object, keys::UserInfoKeys::Id, pID);
  Read(object, keys::UserInfoKeys::PhotoUrl, pPhoto);
  Read(object, keys::UserInfoKeys::DisplayName, pDisplayName);
  if (const Payload* parts = object.getObject(keys::UserInfoKeys::AvatarParts)) {
    pAvatarParts.clear();
    for (const std::string& part : parts->keys())
      if (std::optional<std::string> value = parts->getUtfString(part)) pAvatarParts.emplace_back(part, *value);
  }
  Read(object, keys::UserInfoKeys::Bot, pIsBot);
}

void QPUserInfo::GameData::UpdateGameData(const Payload& object, bool isMe) {
  Read(object, keys::UserInfoKeys::Score, pScore);
  Read(object, keys::UserInfoKeys::Rank, pRank);
  Read(object, keys::UserInfoKeys::TurnScore, pTurnScore);
  Read(object, keys::UserInfoKeys::PlayedAnswerId, pPlayedAnswerId);
  Read(object, keys::UserInfoKeys::VotesReceived, pVotesRecieved);
  Read(object, keys::UserInfoKeys::VotedAnswerId, pVotedAnswerId);
  Read(object, keys::UserInfoKeys::IsInactive, pIsInactive);
  Read(object, keys::UserInfoKeys::IsOutOfGame, pIsOutOfGame);
  if (const std::vector<Payload>* cards = object.getObjectArray(keys::UserInfoKeys::AnswerCards)) {
    // The old hand is kept aside to find out which cards are new. The payload's order is reversed,
    // so its last card comes first: after a hand of a and b, a payload of a, b, c gives c, b, a
    // with only c marked new. With no earlier hand, no card is marked.
    std::vector<QPCardInfo> previous = std::move(pAnswerCards);
    pAnswerCards.clear();
    for (auto card = cards->rbegin(); card != cards->rend(); ++card) {
      QPCardInfo& added = pAnswerCards.emplace_back();
      added.UpdateCardInfo(*card, false);
      if (!previous.empty())
        added.pNew = std::none_of(previous.begin(), previous.end(), [&](const QPCardInfo& old) { return old.pId == added.pId; });
    }
  }
  pIsMe = isMe;
}

std::vector<std::string> QPRoomData::GetListOfRoomVariables() {
  return {keys::RoomKeys::AllUsers, keys::RoomKeys::GameConfig, keys::RoomKeys::GameData, keys::RoomKeys::GameId,
          keys::RoomKeys::State};
}

std::shared_ptr<QPUserInfo> QPRoomData::UserInfo(const std::string& userId) const {
  auto found = std::find_if(pUsersInfo.begin(), pUsersInfo.end(), [&](const auto& entry) { return entry.first == userId; });
  return found == pUsersInfo.end() ? nullptr : found->second;
}

void QPRoomData::UpdateRoomData(const sdk::zoneroom::RoomPtr& room, const std::vector<std::string>& changed) {
  if (!room || changed.empty()) return vintor::QBDebug::LogError("Room Variable update data is invalid");
  pCurrentRoom = room;
  auto named = [&](const std::string& name) { return std::find(changed.begin(), changed.end(), name) != changed.end(); };
  const Payload& variables = room->variables;
  if (named(keys::RoomKeys::AllUsers)) {
    const std::vector<std::string>* users = variables.getUtfStringArray(keys::RoomKeys::AllUsers);
    if (users && !users->empty()) {
      pAllUsers.clear();
      for (const std::string& id : *users) {
        // Reads both variables of each listed user, whether or not they were named as changed.
        // GetRoomData depends on this, as its names do not include the per-user ones.
        UpdateUserData(id, true, true);
        pAllUsers.push_back(id);
      }
      // Records of users no longer listed go. Those who stay keep their record and their place,
      // and newcomers stand at the end.
      std::erase_if(pUsersInfo, [&](const auto& entry) {
        return std::find(pAllUsers.begin(), pAllUsers.end(), entry.first) == pAllUsers.end();
      });
      // Raised before id, config, turn and state are read, so a listener still finds the former
      // values of those here.
      OnUserListChanged.raise();
    }
  }
  for (const std::string& id : std::vector(pAllUsers)) {
    const bool game = named(id + keys::RoomKeys::UserVariable), profile = named(id + keys::RoomKeys::UserFixed);
    if (UserInfo(id) && (game || profile)) UpdateUserData(id, game, profile);
  }
  if (named(keys::RoomKeys::GameId)) Read(variables, keys::RoomKeys::GameId, pGameId);
  if (const Payload* config = variables.getObject(keys::RoomKeys::GameConfig); config && named(keys::RoomKeys::GameConfig))
    pGameConfigData.UpdateConfigData(*config);
  if (const Payload* turn = variables.getObject(keys::RoomKeys::GameData); turn && named(keys::RoomKeys::GameData))
    pTurnData.UpdateTurnData(*turn);
  // The state comes last because UpdateGameState calls its listeners at once, and they must find
  // the users, config and turn that belong to the new state.
  if (named(keys::RoomKeys::State))
    if (std::optional<int32_t> state = variables.getInt(keys::RoomKeys::State)) UpdateGameState(*state);
}

void QPRoomData::GetRoomData(const sdk::zoneroom::RoomPtr& room) {
  UpdateRoomData(room, GetListOfRoomVariables());
  const double now = engine::Time::time();
  vintor::QBDebug::Log(std::string(keys::DebugLogInfo) + " <i><color=yellow> Curr Time --> " +
                       std::to_string(now - mLastStateTime) + " ::</color> </i>");
  // Restarts the clock for the times in the log, even if the state has stayed the same.
  mLastStateTime = now;
}

void QPRoomData::UpdateUserData(const std::string& userId, bool updateGameData, bool updateProfileData) {
  if (userId.empty() || !pCurrentRoom) return;
  std::shared_ptr<QPUserInfo> record = UserInfo(userId);
  if (!record) record = pUsersInfo.emplace_back(userId, std::make_shared<QPUserInfo>()).second;
  const Payload& variables = pCurrentRoom->variables;
  if (updateGameData)
    if (const Payload* game = variables.getObject(userId + keys::RoomKeys::UserVariable))
      record->pGameData->UpdateGameData(*game, userId == LocalPlayerId());
  if (updateProfileData)
    if (const Payload* profile = variables.getObject(userId + keys::RoomKeys::UserFixed))
      record->pProfileData->UpdateProfileData(*profile);
}

void QPRoomData::UpdateGameState(int64_t value) {
  const GameState state = QPConstants::StateOf(value);
  // A repeated state raises nothing, so listeners do not start the same phase twice.
  if (state == pGameState) return;
  const double now = engine::Time::time();
  vintor::QBDebug::Log(std::string(keys::DebugLogInfo) + " <i><color=yellow> ::: Curr state " +
                       std::string(QPConstants::NameOf(state)) + " -----> Prev state " +
                       std::string(QPConstants::NameOf(pGameState)) + " :: Time ----> " +
                       std::to_string(now - mLastStateTime) + "</color> </i>");
  mLastStateTime = now;
  // Stored before the event, so a listener that reads pGameState sees the new state.
  pGameState = state;
  OnStateChanged.raise(state);
}

void QPRoomData::Reset() {
  pCurrentRoom.reset();
  pGameId.clear();
  // Set directly, without raising OnStateChanged. The next state from 1 to 7 then counts as a
  // change, even if it equals the one before the reset.
  pGameState = GameState::None;
  pAllUsers.clear();
  pUsersInfo.clear();
  pGameConfigData.ClearData();
  pTurnData.ClearData();
}

}  // namespace jollivo::cards
