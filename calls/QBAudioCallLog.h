#pragma once
// The call log kept on the device: one call record (QBAudioCallDetails.h) per chat group, in
// the order they were first logged, with the last call, the recently and the frequently
// contacted groups. Every ended call raises its entry's counter, which the frequent list
// sorts on. The queries give fresh views, ordered stably (ties keep the log's order), and
// never change the log.
//
// QBAudioCallLogManager loads it from "Quenbrook/jsons/audio_log" in the data folder when it
// is made: no file, an empty log; a file that does not read as a log, an empty log too, the
// file kept beside as "audio_log.bad" so it is neither lost nor read again. SaveLogs writes
// the whole log in place (a temporary file renamed over it), as {"logs":[...]} with one key
// a line and absent strings and lists as null, making the folder when it is missing.
// Nothing in the app logs calls yet: the store stands ready for the screens that will list them.
//
//   QBAudioCallLogManager::Made log;
//   log->LogCallStart(CallLogType::Group, groupId, "Team", std::nullopt, invited, std::nullopt);
//   log->SaveLogs();
//
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calls/QBAudioCallDetails.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class QBAudioCallLog {
 public:
  using Entry = std::shared_ptr<QBAudioCallDetails>;
  using Entries = std::vector<Entry>;
  using OptionalIds = QBAudioCallDetails::OptionalIds;

  // An empty list.
  void Initialize() { CallLogs.clear(); }

  Entry GetCallLog(const std::string& groupId) const;
  // The latest start; none when empty.
  Entry GetLastCallLog() const;
  // Latest start first.
  Entries GetRecentlyContacted(int count) const;
  // Highest counter first, then latest start.
  Entries GetFrequentlyContactedList(int count) const;
  // An entry of the group takes the start time (now), name, status Init and the invited list
  // when given, and is answered; else a new entry is appended and none answered.
  Entry LogCallStart(CallLogType callType, const std::string& groupName, const std::string& groupId,
                     std::optional<std::string> friendId, OptionalIds invitedMembers, OptionalIds joinedMembers);
  // The group's entry, when there is one, ends as LogCallEnd(entry, ...) ends it.
  void LogCallEnd(const std::string& groupId, int64_t endTimeStamp, OptionalIds invitedMembers, OptionalIds joinedMembers);
  // The record's own SetEndCallDetails, whether or not the record is in the log.
  static void LogCallEnd(QBAudioCallDetails& callDetails, int64_t endTimeStamp, OptionalIds invitedMembers,
                         OptionalIds joinedMembers);

  // The whole log as the file holds it, and back; none when the object is not a log.
  vintor::JsonObjectPtr ToJson() const;
  static std::optional<QBAudioCallLog> FromJson(const vintor::JsonValue& value);

  Entries CallLogs;  // "logs"
};

class QBAudioCallLogManager : public vintor::Replaceable<QBAudioCallLogManager> {
 public:
  static constexpr const char* FILE_NAME = "Quenbrook/jsons/audio_log";

  // Loads the log from the data folder of now.
  QBAudioCallLogManager();

  using Entry = QBAudioCallLog::Entry;
  using Entries = QBAudioCallLog::Entries;
  using OptionalIds = QBAudioCallLog::OptionalIds;

  // Forwarded to the log; none or nothing while none is loaded.
  Entry GetLastCallLog() const;
  Entries GetRecentlyContacted(int count) const;
  Entries GetFrequentlyContactedList(int count) const;
  Entry LogCallStart(CallLogType type, const std::string& groupId, const std::string& groupName,
                     std::optional<std::string> friendId, OptionalIds invitedMembers, OptionalIds joinedMembers);
  void LogCallEnd(QBAudioCallDetails& callDetails, int64_t endTimeStamp, OptionalIds invitedMembers,
                  OptionalIds joinedMembers);
  void LogCallEnd(const std::string& groupId, int64_t endTimeStamp, OptionalIds invitedMembers, OptionalIds joinedMembers);
  // False, and logged, when the file could not be written; the old file is then whole.
  bool SaveLogs();

  const std::filesystem::path& FilePath() const { return path_; }

 private:
  std::filesystem::path path_;
  std::optional<QBAudioCallLog> audioCallLog_;
};

}  // namespace quenbrook
