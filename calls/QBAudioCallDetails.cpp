/*
 * Turns a call's JSON text into a record and back, and changes the record in between. Reading
 * starts from a fresh record and hands each key to ReadKey, which picks the typed reader for it;
 * the first refused value drops the whole record. ToJson writes the same keys from the same
 * fields, so the two key lists have to change together. Nothing here saves or sends: whoever
 * changes a record has to write it out again.
 */
#include "calls/QBAudioCallDetails.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/chat/LobbyEntries.h"
#include "base/profile/PlayerProfile.h"
#include "framework/JsonText.h"

namespace quenbrook {
namespace {

std::string MyId() { return PlayerProfile::Id().value_or(""); }

bool Holds(const QBAudioCallDetails::OptionalIds& list, const std::string& id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

// Creates an absent list first, so after the call the list exists whether or not the id was new.
// New ids go to the end, which keeps the joined list in the order of joining.
bool Add(QBAudioCallDetails::OptionalIds& list, const std::string& id) {
  if (!list) list.emplace();
  if (Holds(list, id)) return false;
  list->push_back(id);
  return true;
}

// The Holds test covers both an absent list and an id that is not there, so the erase below has a
// valid position to work on.
bool Remove(QBAudioCallDetails::OptionalIds& list, const std::string& id) {
  if (!Holds(list, id)) return false;
  list->erase(std::find(list->begin(), list->end(), id));
  return true;
}

bool IsEnd(QBAudioCallStatus status) { return status == QBAudioCallStatus::Ended || status == QBAudioCallStatus::Cancelled; }

// The typed reads of the record's keys: each false when the value is not of the field's kind.
// Numbers may come as numbers or as texts of whole numbers, as other devices' writers allow.
template <class T>
bool ReadWhole(const vintor::JsonValue& value, T& field) {
  if (const std::int64_t* number = value.getIf<std::int64_t>()) {
    // The range is tested before the cast: 3000000000 fits the 64-bit number but not an int32_t
    // field such as Counter, so it is refused instead of wrapping to a negative count.
    if (!std::in_range<T>(*number)) return false;
    field = static_cast<T>(*number);
    return true;
  }
  if (const auto text = value.stringIf()) {
    std::optional<std::int64_t> parsed = LobbyEntries::ToInt64(*text);
    if (!parsed || !std::in_range<T>(*parsed)) return false;
    field = static_cast<T>(*parsed);
    return true;
  }
  return false;
}

// Null makes the text absent, the counterpart of SetText under Absent::Null; an empty string stays
// a present, empty text.
bool ReadText(const vintor::JsonValue& value, QBAudioCallDetails::Text& field) {
  if (value.isNull()) {
    field.reset();
    return true;
  }
  const auto text = value.stringIf();
  if (!text) return false;
  field = *text;
  return true;
}

bool ReadIds(const vintor::JsonValue& value, QBAudioCallDetails::OptionalIds& field) {
  if (value.isNull()) {
    field.reset();
    return true;
  }
  vintor::JsonArrayPtr array = value.array();
  if (!array) return false;
  QBAudioCallDetails::Ids ids;
  for (const vintor::JsonValue& item : *array) {
    const auto id = item.stringIf();
    if (!id) return false;
    ids.emplace_back(*id);
  }
  field = std::move(ids);
  return true;
}

bool ReadFlag(const vintor::JsonValue& value, bool& field) {
  if (const bool* flag = value.getIf<bool>()) {
    field = *flag;
    return true;
  }
  const auto text = value.stringIf();
  if (!text || (*text != "true" && *text != "false")) return false;
  field = *text == "true";
  return true;
}

bool ReadKey(QBAudioCallDetails& record, std::string_view key, const vintor::JsonValue& value) {
  if (key == "type") return ReadWhole(value, record.CallType);
  if (key == "call_grp_id") return ReadText(value, record.ChatGroupId);
  if (key == "friend_id") return ReadText(value, record.FriendId);
  if (key == "joined") return ReadIds(value, record.Joined);
  if (key == "invited") return ReadIds(value, record.Invited);
  if (key == "start") return ReadWhole(value, record.StartTimeStamp);
  if (key == "name") return ReadText(value, record.GroupName);
  if (key == "end") return ReadWhole(value, record.EndTimeStamp);
  if (key == "cnt") return ReadWhole(value, record.Counter);
  if (key == "status") {
    // Read into a plain integer first, since std::in_range in ReadWhole takes integer types and
    // not an enum.
    int32_t status = 0;
    if (!ReadWhole(value, status)) return false;
    record.CallStatus = static_cast<QBAudioCallStatus>(status);
    return true;
  }
  if (key == "admin") return ReadText(value, record.Admin);
  if (key == "creator") return ReadText(value, record.Creator);
  if (key == "msgid") return ReadText(value, record.MessageId);
  if (key == "persist") return ReadFlag(value, record.IsPersisted);
  if (key == "num_games") return ReadWhole(value, record.NumGamesPlayed);
  return true;  // not one of the record's
}

using Absent = QBAudioCallDetails::Absent;

void SetText(vintor::JsonObject& object, std::string_view key, const QBAudioCallDetails::Text& text, Absent absent) {
  if (text) {
    object.set(key, *text);
  } else if (absent == Absent::Null) {
    object.set(key, nullptr);
  }
}

void SetIds(vintor::JsonObject& object, std::string_view key, const QBAudioCallDetails::OptionalIds& ids, Absent absent) {
  if (!ids) {
    if (absent == Absent::Null) object.set(key, nullptr);
    return;
  }
  vintor::JsonArrayPtr array = vintor::JsonArray::make();
  for (const std::string& id : *ids) array->push_back(id);
  object.set(key, array);
}

}  // namespace

// Fields not named here keep their defaults: Counter 1, CallStatus None, no admin or creator.
// Invited becomes an empty list when none is given, but Joined may stay absent.
QBAudioCallDetails::QBAudioCallDetails(CallLogType type, Text chatGroupId, Text friendId, Text groupName,
                                       OptionalIds invited, OptionalIds joined, int64_t startTimeStamp, Text messageId)
    : CallType(static_cast<int32_t>(type)),
      ChatGroupId(std::move(chatGroupId)),
      FriendId(std::move(friendId)),
      Joined(std::move(joined)),
      Invited(invited ? std::move(invited) : OptionalIds(Ids())),
      StartTimeStamp(startTimeStamp),
      GroupName(std::move(groupName)),
      MessageId(std::move(messageId)) {}

std::shared_ptr<QBAudioCallDetails> QBAudioCallDetails::FromJson(std::string_view text) {
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(text);
  vintor::JsonObjectPtr object = parsed ? parsed->object() : nullptr;
  return object ? FromJson(*object) : nullptr;
}

std::shared_ptr<QBAudioCallDetails> QBAudioCallDetails::FromJson(const vintor::JsonObject& object) {
  // An empty object passes and yields a fresh record, with Counter 1 and Invited still absent. The
  // list is not filled in here; QBAudioCallLog::FromJson does that for its own entries.
  auto record = std::make_shared<QBAudioCallDetails>();
  for (const auto& [key, value] : object)
    if (!ReadKey(*record, key, value)) return nullptr;
  return record;
}

bool QBAudioCallDetails::IsSelfCreator() const {
  const std::string me = MyId();
  // Without the test for an empty id, a player with no id would pass as creator of a record whose
  // Creator is the empty string.
  return !me.empty() && Creator == me;
}

bool QBAudioCallDetails::IsSelfAdmin() const {
  const std::string me = MyId();
  return !me.empty() && Admin == me;
}

// Init does not count, so a record that LogCallStart has just reused is not ongoing until its
// status moves on.
bool QBAudioCallDetails::HasOngoingCall() const {
  return CallStatus == QBAudioCallStatus::Waiting || CallStatus == QBAudioCallStatus::IncomingCall ||
         CallStatus == QBAudioCallStatus::InProgress;
}

// Each call counts, even on a record that has ended already: two calls take Counter from 1 to 3. A
// given but empty list replaces the old one; an absent list leaves it.
void QBAudioCallDetails::SetEndCallDetails(int64_t endTimeStamp, OptionalIds invited, OptionalIds joined) {
  ++Counter;
  CallStatus = QBAudioCallStatus::Ended;
  if (endTimeStamp > 0) EndTimeStamp = endTimeStamp;
  if (invited) Invited = std::move(invited);
  if (joined) Joined = std::move(joined);
}

void QBAudioCallDetails::UpdateDetails(Text admin, Text groupName, QBAudioCallStatus status, OptionalIds invited,
                                       OptionalIds joined, int64_t startTimeStamp, int64_t endTimeStamp) {
  if (IsEnd(status)) ++Counter;
  if (startTimeStamp > 0) StartTimeStamp = startTimeStamp;
  // Name and admin are replaced even when absent, unlike the times and lists: passing std::nullopt
  // as admin clears it, while a start of 0 keeps the old start.
  GroupName = std::move(groupName);
  Admin = std::move(admin);
  CallStatus = status;
  if (endTimeStamp > 0) EndTimeStamp = endTimeStamp;
  if (invited) Invited = std::move(invited);
  if (joined) Joined = std::move(joined);
}

bool QBAudioCallDetails::AddToJoinedList(const std::string& id) { return Add(Joined, id); }
bool QBAudioCallDetails::AddToInvitedList(const std::string& id) { return Add(Invited, id); }
bool QBAudioCallDetails::RemoveFromJoinedList(const std::string& id) { return Remove(Joined, id); }
bool QBAudioCallDetails::RemoveFromInvitedList(const std::string& id) { return Remove(Invited, id); }

bool QBAudioCallDetails::ClearJoinedList() {
  // Emptied and not reset, so ToString writes "joined":[] where an absent list would have no key.
  if (Joined) Joined->clear();
  return true;
}

bool QBAudioCallDetails::IsInJoinedList(const std::string& id) const { return Holds(Joined, id); }
bool QBAudioCallDetails::IsInInvitedList(const std::string& id) const { return Holds(Invited, id); }

std::string QBAudioCallDetails::ToString() const {
  // Other members' readers refuse raw control characters, which a group's name may carry.
  return vintor::WriteJson(vintor::JsonValue(ToJson(Absent::LeftOut)), vintor::ControlChars::Escaped);
}

// The order of these calls sets the order of the keys in the text. Each key must be spelled as in
// ReadKey, which skips keys it does not know, so a mismatch would lose the field without an error.
vintor::JsonObjectPtr QBAudioCallDetails::ToJson(Absent absent) const {
  auto object = vintor::JsonObject::make();
  object->set("type", CallType);
  SetText(*object, "call_grp_id", ChatGroupId, absent);
  SetText(*object, "friend_id", FriendId, absent);
  SetIds(*object, "joined", Joined, absent);
  SetIds(*object, "invited", Invited, absent);
  object->set("start", StartTimeStamp);
  SetText(*object, "name", GroupName, absent);
  object->set("end", EndTimeStamp);
  object->set("cnt", Counter);
  object->set("status", static_cast<int32_t>(CallStatus));
  SetText(*object, "admin", Admin, absent);
  SetText(*object, "creator", Creator, absent);
  SetText(*object, "msgid", MessageId, absent);
  object->set("persist", IsPersisted);
  object->set("num_games", NumGamesPlayed);
  return object;
}

}  // namespace quenbrook
