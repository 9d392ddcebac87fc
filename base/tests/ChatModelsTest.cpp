/*
 * Checks how a conversation is built from JSON text and how its cover picture is fetched. The
 * first test feeds full, empty and unusable documents to GetChatConversation. The second installs
 * a ModelEnvironment whose DownloadFile records each request and answers before it returns, so the
 * callback count can be checked straight after each call. Its steps build on one another through
 * the shared download list and the failure switch.
 */
#include <gtest/gtest.h>

#include "backend/clients/models/ModelEnvironment.h"
#include "base/chat/QBChatConversation.h"
#include "base/tests/ChatTestRun.h"
#include "engine/Application.h"
#include "engine/tests/foundation_support.h"
#include "framework/UtilHash.h"

namespace quenbrook {
namespace {

TEST(ConversationDocuments, ADocumentReadsIntoAPlainConversationAndAnythingElseIntoNone) {
  engine::testing::LogCapture log;
  auto conv = QBChatConversation::GetChatConversation(
      R"({"title":"Ada","dispUrl":"a.png","desc":"d","participants":{"me":false,"ada":true},"lastMsg":"hi",)"
      R"("cts":1700,"creator":"me","ispvt":true,"isgrp":false,"roomid":""})");
  ASSERT_TRUE(conv);
  EXPECT_EQ(conv->Id(), "");
  EXPECT_EQ(conv->Title(), "Ada");
  EXPECT_EQ(conv->DisplayUrl(), "a.png");
  EXPECT_EQ(conv->Desc, "d");
  // The ids are the keys of the participants object, whatever their true or false value. "ada"
  // comes first here although the document names "me" first.
  EXPECT_EQ(conv->UserIds(), (std::vector<std::string>{"ada", "me"}));
  ASSERT_TRUE(conv->LastMessage());
  EXPECT_EQ(conv->LastMessage()->Message(), "hi");
  // lastMsg is bare text, so the message made from it takes the conversation's own cts, 1700, as
  // its time.
  EXPECT_EQ(conv->LastMessage()->CreationTimeStamp(), 1700);
  EXPECT_EQ(conv->CreationTimeStamp(), 1700);
  EXPECT_EQ(conv->CreatorId(), "me");
  EXPECT_TRUE(conv->IsPrivate());

  auto bare = QBChatConversation::GetChatConversation("{}");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->LastMessage(), nullptr);
  EXPECT_EQ(bare->UserIds(), std::vector<std::string>{});
  EXPECT_FALSE(bare->IsPrivate());

  // Valid JSON is not enough: the root must be an object, and one field of the wrong type, such as
  // 3 for ispvt, rejects the whole document.
  for (const char* text : {"", "not json", "[]", "\"text\"", R"({"cts":"soon"})", R"({"ispvt":3})"})
    EXPECT_EQ(QBChatConversation::GetChatConversation(text), nullptr) << text;
}

struct Png : core::models::Picture {
  std::string EncodeToPNG() const override { return "png"; }
};

TEST(ConversationCovers, ACoverIsDownloadedOncePerAddressIntoItsKindsFolder) {
  testing::ChatTestRun run;
  std::vector<std::string> downloads;
  bool fails = false;
  core::models::ModelEnvironment env;
  env.ProfilePicRootPath = [] { return std::string("/profiles"); };
  env.DownloadFile = [&](const std::string& name, const std::string& url, const std::string& folder,
                         std::function<void(bool, std::shared_ptr<core::models::Picture>)> done) {
    downloads.push_back(folder + "/" + name + " " + url);
    done(!fails, fails ? nullptr : std::make_shared<Png>());
  };
  core::models::setModelEnvironment(&env);
  // Declared after env and so destroyed before it: the global pointer is cleared while env is
  // still alive, even when a failed ASSERT leaves the test early.
  struct Restore {
    ~Restore() { core::models::setModelEnvironment(nullptr); }
  } restore;
  int heard = 0;
  std::shared_ptr<core::models::Picture> last;
  auto hear = [&](std::shared_ptr<core::models::Picture> picture) { ++heard, last = std::move(picture); };

  QBChatConversation group;
  group.GetCoverImage(hear);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(last, nullptr) << "no address, no picture";
  group.DisplayUrl("https://pics/a.png");
  group.GetCoverImage(hear);
  // Same address again: the listener is called, but no second download is recorded.
  group.GetCoverImage(hear);
  ASSERT_EQ(heard, 3);
  EXPECT_TRUE(last);
  group.DisplayUrl("https://pics/b.png");
  fails = true;
  group.GetCoverImage(hear);
  EXPECT_EQ(heard, 3) << "a failed download is not heard";
  // A private chat with the group's first address still downloads it, since its pictures go to the
  // profile folder. The file name, a hash of the address, is the same in both.
  QBChatConversation chat;
  chat.IsPrivate(true);
  chat.DisplayUrl("https://pics/a.png");
  fails = false;
  chat.GetCoverImage(hear);
  const std::string a = vintor::Util::SHA1Encode("https://pics/a.png"), b = vintor::Util::SHA1Encode("https://pics/b.png");
  // Four requests with an address give three downloads. The one for b.png is listed although it
  // failed, because the request is recorded before its outcome is reported.
  EXPECT_EQ(downloads, (std::vector<std::string>{
                           QBChatConversation::GroupIconRootPath() + "/" + a + " https://pics/a.png",
                           QBChatConversation::GroupIconRootPath() + "/" + b + " https://pics/b.png",
                           "/profiles/" + a + " https://pics/a.png"}));
}

}  // namespace
}  // namespace quenbrook
