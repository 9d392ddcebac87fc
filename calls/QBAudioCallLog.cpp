/*
 * Keeps records of calls by chat group, answers which were the latest or the most frequent, and
 * loads and saves them as an indented JSON file. QBAudioCallLogManager reads the file once, in its
 * constructor, then passes queries and changes to the QBAudioCallLog it holds. Entries are shared
 * pointers, so whoever gets one from a query and changes it changes the log's own record. Changes
 * stay in memory until SaveLogs is called.
 */
#include "calls/QBAudioCallLog.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/Application.h"
#include "framework/FileText.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "framework/UtilTime.h"

namespace quenbrook {
namespace {

using Entries = QBAudioCallLog::Entries;

// Sorts a copy, so the log keeps its own order while the copied pointers still lead to the same
// records. Entries that compare equal stay in log order.
template <class Before>
Entries Ordered(const Entries& entries, int count, Before before) {
  Entries ordered = entries;
  std::stable_sort(ordered.begin(), ordered.end(), before);
  // A negative count must become 0 before the cast: -1 as size_t would be the largest value, and
  // nothing would be cut off.
  if (count < 0) count = 0;
  if (ordered.size() > static_cast<size_t>(count)) ordered.resize(static_cast<size_t>(count));
  return ordered;
}

bool StartedLater(const QBAudioCallLog::Entry& a, const QBAudioCallLog::Entry& b) {
  return a->StartTimeStamp > b->StartTimeStamp;
}

// The log's file form: two spaces an indent, one member or item a line, scalars as the
// writer writes them.
void AppendIndented(std::string& out, const vintor::JsonValue& value, int depth) {
  // The caller has already written the indent before the value itself, so just the members and the
  // closing bracket are indented here: at depth 1, members get four spaces and the bracket two.
  const std::string inner(static_cast<size_t>(depth + 1) * 2, ' '), outer(static_cast<size_t>(depth) * 2, ' ');
  if (vintor::JsonObjectPtr object = value.object()) {
    if (object->empty()) return out.append("{}"), void();
    out += "{\n";
    size_t written = 0;
    for (const auto& [key, member] : *object) {
      out += inner;
      vintor::AppendJson(out, vintor::JsonValue(key), vintor::ControlChars::Escaped);
      out += ": ";
      AppendIndented(out, member, depth + 1);
      out += ++written < object->size() ? ",\n" : "\n";
    }
    out += outer + "}";
  } else if (vintor::JsonArrayPtr array = value.array()) {
    if (array->empty()) return out.append("[]"), void();
    out += "[\n";
    for (size_t i = 0; i < array->size(); ++i) {
      out += inner;
      AppendIndented(out, (*array)[i], depth + 1);
      out += i + 1 < array->size() ? ",\n" : "\n";
    }
    out += outer + "]";
  } else {
    vintor::AppendJson(out, value, vintor::ControlChars::Escaped);
  }
}

}  // namespace

QBAudioCallLog::Entry QBAudioCallLog::GetCallLog(const std::string& groupId) const {
  // An entry whose ChatGroupId is absent matches no groupId, not even an empty one. With several
  // matches the first is taken.
  auto found = std::find_if(CallLogs.begin(), CallLogs.end(), [&](const Entry& entry) { return entry->ChatGroupId == groupId; });
  return found == CallLogs.end() ? nullptr : *found;
}

QBAudioCallLog::Entry QBAudioCallLog::GetLastCallLog() const {
  Entries latest = GetRecentlyContacted(1);
  return latest.empty() ? nullptr : latest.front();
}

QBAudioCallLog::Entries QBAudioCallLog::GetRecentlyContacted(int count) const { return Ordered(CallLogs, count, StartedLater); }

QBAudioCallLog::Entries QBAudioCallLog::GetFrequentlyContactedList(int count) const {
  // The higher counter comes first, and a later start decides between equal ones: counters 3, 3, 2
  // with starts 100, 200, 900 come out as starts 200, 100, 900.
  return Ordered(CallLogs, count, [](const Entry& a, const Entry& b) {
    return a->Counter != b->Counter ? a->Counter > b->Counter : StartedLater(a, b);
  });
}

// A group already in the log has its entry reused, with Counter carrying on from its earlier
// calls, and that entry is returned. A null result means a new entry was appended, not that
// logging failed.
QBAudioCallLog::Entry QBAudioCallLog::LogCallStart(CallLogType callType, const std::string& groupName,
                                                   const std::string& groupId, std::optional<std::string> friendId,
                                                   OptionalIds invitedMembers, OptionalIds joinedMembers) {
  const int64_t now = vintor::Util::CurrentUTCTimestamp();
  if (Entry entry = GetCallLog(groupId)) {
    if (now > 0) entry->StartTimeStamp = now;
    entry->GroupName = groupName;
    entry->SetCallStatus(QBAudioCallStatus::Init);
    if (invitedMembers) entry->Invited = std::move(invitedMembers);
    return entry;
  }
  CallLogs.push_back(std::make_shared<QBAudioCallDetails>(callType, groupId, std::move(friendId), groupName,
                                                          std::move(invitedMembers), std::move(joinedMembers), now, ""));
  return nullptr;
}

void QBAudioCallLog::LogCallEnd(const std::string& groupId, int64_t endTimeStamp, OptionalIds invitedMembers,
                                OptionalIds joinedMembers) {
  if (Entry entry = GetCallLog(groupId)) LogCallEnd(*entry, endTimeStamp, std::move(invitedMembers), std::move(joinedMembers));
}

void QBAudioCallLog::LogCallEnd(QBAudioCallDetails& callDetails, int64_t endTimeStamp, OptionalIds invitedMembers,
                                OptionalIds joinedMembers) {
  callDetails.SetEndCallDetails(endTimeStamp, std::move(invitedMembers), std::move(joinedMembers));
}

vintor::JsonObjectPtr QBAudioCallLog::ToJson() const {
  auto logs = vintor::JsonArray::make();
  // Absent texts and lists go into the file as null, and the readers in QBAudioCallDetails.cpp
  // turn null back into absent.
  for (const Entry& entry : CallLogs) logs->push_back(entry->ToJson(QBAudioCallDetails::Absent::Null));
  auto object = vintor::JsonObject::make();
  object->set("logs", logs);
  return object;
}

// A missing or null "logs" gives an empty log, but a single entry that does not read gives none
// for the whole log, and the manager then sets the file aside.
std::optional<QBAudioCallLog> QBAudioCallLog::FromJson(const vintor::JsonValue& value) {
  vintor::JsonObjectPtr object = value.object();
  if (!object) return std::nullopt;
  QBAudioCallLog log;
  const vintor::JsonValue* logs = object->find("logs");
  if (!logs || logs->isNull()) return log;
  vintor::JsonArrayPtr entries = logs->array();
  if (!entries) return std::nullopt;
  for (const vintor::JsonValue& item : *entries) {
    vintor::JsonObjectPtr record = item.object();
    std::shared_ptr<QBAudioCallDetails> entry = record ? QBAudioCallDetails::FromJson(*record) : nullptr;
    if (!entry) return std::nullopt;
    // A log this code wrote always has its lists; one written without keeps the rule that a
    // record has an invited list.
    if (!entry->Invited) entry->Invited.emplace();
    log.CallLogs.push_back(std::move(entry));
  }
  return log;
}

QBAudioCallLogManager::QBAudioCallLogManager()
    : path_(std::filesystem::path(engine::Application::persistentDataPath()) / FILE_NAME) {
  std::optional<std::string> text;
  try {
    text = vintor::ReadTextFile(path_);
  } catch (const std::runtime_error& error) {
    vintor::QBDebug::LogWarning(std::string("calls: the call log cannot be read: ") + error.what());
  }
  // No text, whether there was none or the read threw, means an empty log, and no file is renamed.
  if (!text) {
    audioCallLog_.emplace();
    return;
  }
  std::optional<vintor::JsonValue> parsed = vintor::TryParseJson(*text);
  audioCallLog_ = parsed ? QBAudioCallLog::FromJson(*parsed) : std::nullopt;
  if (audioCallLog_) return;
  // Kept for whoever looks into it, and out of the way of the next save.
  std::error_code ignored;
  std::filesystem::path bad = path_;
  // Appends to the file name itself; the /= operator would add a folder level instead.
  bad += ".bad";
  // The error_code form reports a failure without throwing, so the constructor still goes on to a
  // new log. A .bad file from an earlier time is replaced.
  std::filesystem::rename(path_, bad, ignored);
  vintor::QBDebug::LogWarning("calls: the call log does not read as a log; it is kept as audio_log.bad and a new one begins");
  audioCallLog_.emplace();
}

QBAudioCallLogManager::Entry QBAudioCallLogManager::GetLastCallLog() const {
  return audioCallLog_ ? audioCallLog_->GetLastCallLog() : nullptr;
}

QBAudioCallLogManager::Entries QBAudioCallLogManager::GetRecentlyContacted(int count) const {
  return audioCallLog_ ? audioCallLog_->GetRecentlyContacted(count) : Entries();
}

QBAudioCallLogManager::Entries QBAudioCallLogManager::GetFrequentlyContactedList(int count) const {
  return audioCallLog_ ? audioCallLog_->GetFrequentlyContactedList(count) : Entries();
}

QBAudioCallLogManager::Entry QBAudioCallLogManager::LogCallStart(CallLogType type, const std::string& groupId,
                                                                 const std::string& groupName,
                                                                 std::optional<std::string> friendId,
                                                                 OptionalIds invitedMembers, OptionalIds joinedMembers) {
  if (!audioCallLog_) return nullptr;
  // The manager takes the group id before the name, while the log takes the name first; both are
  // strings, so the compiler would not notice a swap.
  return audioCallLog_->LogCallStart(type, groupName, groupId, std::move(friendId), std::move(invitedMembers),
                                     std::move(joinedMembers));
}

void QBAudioCallLogManager::LogCallEnd(QBAudioCallDetails& callDetails, int64_t endTimeStamp, OptionalIds invitedMembers,
                                       OptionalIds joinedMembers) {
  if (audioCallLog_) QBAudioCallLog::LogCallEnd(callDetails, endTimeStamp, std::move(invitedMembers), std::move(joinedMembers));
}

void QBAudioCallLogManager::LogCallEnd(const std::string& groupId, int64_t endTimeStamp, OptionalIds invitedMembers,
                                       OptionalIds joinedMembers) {
  if (audioCallLog_) audioCallLog_->LogCallEnd(groupId, endTimeStamp, std::move(invitedMembers), std::move(joinedMembers));
}

bool QBAudioCallLogManager::SaveLogs() {
  if (!audioCallLog_) return false;
  std::string text;
  // The whole text is built before the disk is touched. A failed save leaves the log in memory as
  // it was, so a later call can try again.
  AppendIndented(text, vintor::JsonValue(audioCallLog_->ToJson()), 0);
  try {
    vintor::CreateOwnerOnlyFolders(path_.parent_path());
    vintor::WriteTextFileAtomically(path_, text);
    return true;
  } catch (const std::runtime_error& error) {
    vintor::QBDebug::LogWarning(std::string("calls: the call log was not saved: ") + error.what());
    return false;
  }
}

}  // namespace quenbrook
