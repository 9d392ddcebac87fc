// The call log on the device: one entry per group, its counters and orderings, its file form,
// and a file that does not read as a log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/tests/ChatTestRun.h"
#include "calls/QBAudioCallLog.h"
#include "framework/FileText.h"

namespace quenbrook {
namespace {

// gtest builds a new fixture object for each test, so `run` and everything it sets up belong to
// one test alone.
class CallLog : public ::testing::Test {
 protected:
  // The folder is asked of the engine on each call and the name comes from the manager's own
  // constant, so a renamed log file needs no change here.
  std::filesystem::path File() const {
    return std::filesystem::path(engine::Application::persistentDataPath()) / QBAudioCallLogManager::FILE_NAME;
  }
  // An output stream makes no folders, so they are made first. The stream is a temporary that
  // closes at the end of its statement, which puts the text on disk before a test creates its
  // manager.
  void Write(const std::string& text) const {
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File()) << text;
  }
  // One string serves as both group id and group name. The counter is set afterwards because the
  // constructor call does not take it.
  static std::shared_ptr<QBAudioCallDetails> Entry(const std::string& group, int32_t counter, int64_t start) {
    auto entry = std::make_shared<QBAudioCallDetails>(CallLogType::Group, group, std::nullopt, group, std::nullopt,
                                                      std::nullopt, start, "");
    entry->Counter = counter;
    return entry;
  }
  static std::vector<std::string> Groups(const QBAudioCallLog::Entries& entries) {
    std::vector<std::string> groups;
    for (const auto& entry : entries) groups.push_back(entry->ChatGroupId.value_or("?"));
    return groups;
  }

  testing::ChatTestRun run;
};

TEST_F(CallLog, WithoutAFileTheLogIsEmpty) {
  QBAudioCallLogManager::Made log;
  EXPECT_FALSE(log->GetLastCallLog());
  EXPECT_TRUE(log->GetRecentlyContacted(3).empty());
  EXPECT_TRUE(log->GetFrequentlyContactedList(3).empty());
}

TEST_F(CallLog, StartsInOneGroupKeepOneEntryAndEachEndRaisesItsCounter) {
  QBAudioCallLogManager::Made made;
  QBAudioCallLogManager& log = *made;
  EXPECT_FALSE(log.LogCallStart(CallLogType::Group, "g-a", "Team", std::nullopt, {{"a", "b"}}, std::nullopt));
  // The later checks all read through `again`, so the end of the call has to change this same
  // entry in place. A replacement entry would leave them looking at old values.
  auto again = log.LogCallStart(CallLogType::Group, "g-a", "Team 2", std::nullopt, {{"a", "b", "c"}}, std::nullopt);
  ASSERT_TRUE(again) << "the second start answers the entry it changed";
  EXPECT_EQ(log.GetRecentlyContacted(10).size(), 1u);
  EXPECT_EQ(again->GroupName, "Team 2");
  EXPECT_EQ(again->CallStatus, QBAudioCallStatus::Init);
  EXPECT_EQ(again->Invited->size(), 3u);
  EXPECT_EQ(again->Counter, 1) << "a start does not count";
  log.LogCallEnd("g-a", 0, std::nullopt, std::nullopt);
  EXPECT_EQ(again->Counter, 2);
  EXPECT_EQ(again->CallStatus, QBAudioCallStatus::Ended);
  EXPECT_EQ(again->EndTimeStamp, 0) << "an end time of 0 keeps the old one";
  EXPECT_EQ(again->Invited->size(), 3u) << "no list given keeps the list";
  log.LogCallEnd("g-unknown", 50, std::nullopt, std::nullopt);
  EXPECT_EQ(log.GetRecentlyContacted(10).size(), 1u) << "an end of a group not logged adds nothing";
}

TEST_F(CallLog, TheFrequentListRanksByCounterThenByTheLatestStart) {
  QBAudioCallLog log;
  // Two entries tie at counter 5, and the later start decides: 30 beats 20, so "five-late" leads,
  // and the limit of 2 cuts off "three" and "one". By start alone the order is 40, 30, 20, 10.
  log.CallLogs = {Entry("three", 3, 10), Entry("five-early", 5, 20), Entry("five-late", 5, 30), Entry("one", 1, 40)};
  EXPECT_EQ(Groups(log.GetFrequentlyContactedList(2)), (std::vector<std::string>{"five-late", "five-early"}));
  EXPECT_EQ(Groups(log.GetRecentlyContacted(10)), (std::vector<std::string>{"one", "five-late", "five-early", "three"}));
  EXPECT_EQ(log.GetLastCallLog()->ChatGroupId, "one");
  EXPECT_EQ(Groups(log.CallLogs), (std::vector<std::string>{"three", "five-early", "five-late", "one"})) << "queries change nothing";
}

TEST_F(CallLog, ASavedLogWritesAbsentFieldsAsNullOneKeyALineAndLoadsBack) {
  {
    // The scope drops the first manager before the file is read, so the entries found in `loaded`
    // cannot come from its memory.
    QBAudioCallLogManager::Made made;
    made->LogCallStart(CallLogType::Custom, "g-a", "Ann,Bo", std::nullopt, {{"a"}}, std::nullopt);
    made->LogCallStart(CallLogType::Friend, "g-b", "", "p-bo", std::nullopt, {{"me"}});
    ASSERT_TRUE(made->SaveLogs()) << "the missing folders are made";
  }
  std::optional<std::string> text = vintor::ReadTextFile(File());
  ASSERT_TRUE(text);
  // Searching backwards from position 0 tries that position only, which makes this a "starts with"
  // check. The fields after the invited list are left open.
  EXPECT_EQ(text->rfind("{\n  \"logs\": [\n    {\n      \"type\": 1,\n      \"call_grp_id\": \"g-a\",\n      \"friend_id\": null,\n      \"joined\": null,\n      \"invited\": [\n        \"a\"\n      ],", 0), 0u)
      << *text;
  QBAudioCallLogManager::Made loaded;
  QBAudioCallLog::Entries entries = loaded->GetRecentlyContacted(10);
  ASSERT_EQ(entries.size(), 2u);
  // The two starts follow each other directly, so the test picks the entry by its group id and
  // does not rely on which is listed first.
  auto friendCall = entries[0]->ChatGroupId == "g-b" ? entries[0] : entries[1];
  EXPECT_EQ(friendCall->FriendId, "p-bo");
  EXPECT_EQ(friendCall->Joined, std::vector<std::string>{"me"});
}

TEST_F(CallLog, AFileThatIsNotALogIsKeptAsideAndANewLogBegins) {
  // This is valid JSON with the outer shape of a log. Only the type is wrong: text, where a saved
  // log has a number.
  Write(R"({"logs":[{"type":"not a number"}]})");
  {
    QBAudioCallLogManager::Made made;
    EXPECT_TRUE(made->GetRecentlyContacted(3).empty());
    made->LogCallStart(CallLogType::Group, "g-a", "Team", std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(made->GetRecentlyContacted(3).size(), 1u);
  }
  std::filesystem::path bad = File();
  // Appending with += extends the file name itself, while /= would have added a folder level.
  bad += ".bad";
  EXPECT_EQ(vintor::ReadTextFile(bad), R"({"logs":[{"type":"not a number"}]})") << "the old file is not lost";
  // The manager is gone by now, so neither logging a start nor dropping the manager has written a
  // new file.
  EXPECT_FALSE(std::filesystem::exists(File()));
}

}  // namespace
}  // namespace quenbrook
