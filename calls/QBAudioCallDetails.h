#pragma once
// The record of one voice call: its kind, the chat group that carries it, who was invited and
// who is in it now, its status, admin and creator, start and end, and a few counters. Every
// member of a call agrees on the call through this record's JSON text, kept in three places
// in the same form: the carrying group's custom data, the custom data of the group's "audio"
// status message, and the backend Audio service's dataAsJson.
//
// The text is one compact JSON object, its keys always in the order of the fields below; an
// absent string or list is left out with its key, an empty one is written ("" or []), and
// the enumerations are written as numbers. A record that this code makes always has an
// invited list (empty if need be): a text without the word "invited" is not read back as a
// record (QBChatExtensions.h).
//
// Reading never throws: a text that is not a JSON object, or that holds a value of the wrong
// kind under one of the record's keys (a word where a number belongs), gives none; keys the
// record does not know are ignored and missing ones keep a fresh record's values.
//
//   QBAudioCallDetails call(CallLogType::Friend, "", friendId, "", {{friendId, me}}, std::nullopt, now, "");
//   call.ToString();   // {"type":2,"call_grp_id":"","friend_id":"p-2","invited":["p-2","me"],...}
//
// Main thread only; a plain value, shared by whoever holds it (a call row, the call log).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Json.h"
#include "platform/calls/QBAudioCallStatus.h"

namespace quenbrook {

enum class CallLogType : int32_t {
  None = 0,
  Custom = 1,  // among picked people, in a group of custom type "audio" made for the call
  Friend = 2,  // one-to-one, in the private chat with the friend
  Group = 3,   // inside an existing chat group
  Game = 4,    // declared only
};

class QBAudioCallDetails {
 public:
  using Ids = std::vector<std::string>;
  using OptionalIds = std::optional<Ids>;
  using Text = std::optional<std::string>;

  // A fresh record, as a text's keys are applied to: counter 1, all else zero, false or absent.
  QBAudioCallDetails() = default;
  // An absent invited list is kept as an empty one, so the record can be read back.
  QBAudioCallDetails(CallLogType type, Text chatGroupId, Text friendId, Text groupName, OptionalIds invited,
                     OptionalIds joined, int64_t startTimeStamp, Text messageId);

  // The record in the text, or none (see the top of this header).
  static std::shared_ptr<QBAudioCallDetails> FromJson(std::string_view text);
  static std::shared_ptr<QBAudioCallDetails> FromJson(const vintor::JsonObject& object);

  bool IsSelfCreator() const;
  bool IsSelfAdmin() const;
  // Waiting, IncomingCall or InProgress (a call row counts IncomingCall out: QBAudioCallRowViewModel.h).
  bool HasOngoingCall() const;

  // Counter + 1, status Ended; the time only when above 0, each list only when given.
  void SetEndCallDetails(int64_t endTimeStamp, OptionalIds invited, OptionalIds joined);
  // Counter + 1 when the new status is an end; the times only when above 0, each list only when given.
  void UpdateDetails(Text admin, Text groupName, QBAudioCallStatus status, OptionalIds invited, OptionalIds joined,
                     int64_t startTimeStamp, int64_t endTimeStamp);
  void SetAdmin(Text id) { Admin = std::move(id); }
  void SetCreator(Text id) { Creator = std::move(id); }
  void SetCallStatus(QBAudioCallStatus status) { CallStatus = status; }
  void SetIsPersisted(bool flag) { IsPersisted = flag; }
  void SetNumGamesPlayed(int32_t n) { NumGamesPlayed = n; }
  void IncrementNumGamesPlayed(int32_t n) { NumGamesPlayed += n; }

  // False when the id is there already.
  bool AddToJoinedList(const std::string& id);
  bool AddToInvitedList(const std::string& id);
  // False when the list is absent or lacks the id.
  bool RemoveFromJoinedList(const std::string& id);
  bool RemoveFromInvitedList(const std::string& id);
  // Empties a joined list that holds ids; an absent one stays absent. Always true.
  bool ClearJoinedList();
  bool IsInJoinedList(const std::string& id) const;
  bool IsInInvitedList(const std::string& id) const;

  std::string ToString() const;
  // How an absent string or list is written: left out with its key (the record's text), or
  // as null (the call log's file).
  enum class Absent { LeftOut, Null };
  vintor::JsonObjectPtr ToJson(Absent absent) const;

  // In the order of the text's keys.
  int32_t CallType = 0;                                   // "type", a CallLogType
  Text ChatGroupId;                                       // "call_grp_id"
  Text FriendId;                                          // "friend_id"
  OptionalIds Joined;                                     // "joined", in the order they joined
  OptionalIds Invited;                                    // "invited"
  int64_t StartTimeStamp = 0;                             // "start", Unix seconds
  Text GroupName;                                         // "name"
  int64_t EndTimeStamp = 0;                               // "end", 0 until the call ends
  int32_t Counter = 1;                                    // "cnt", + 1 at each end
  QBAudioCallStatus CallStatus = QBAudioCallStatus::None;  // "status"
  Text Admin;                                             // "admin"
  Text Creator;                                           // "creator"
  Text MessageId;                                         // "msgid"
  bool IsPersisted = false;                               // "persist"
  int32_t NumGamesPlayed = 0;                             // "num_games"
};

}  // namespace quenbrook
