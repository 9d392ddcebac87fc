#include <gtest/gtest.h>

#include "base/chat/QBChatConversation.h"
#include "engine/tests/foundation_support.h"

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
  EXPECT_EQ(conv->UserIds(), (std::vector<std::string>{"ada", "me"}));
  ASSERT_TRUE(conv->LastMessage());
  EXPECT_EQ(conv->LastMessage()->Message(), "hi");
  EXPECT_EQ(conv->LastMessage()->CreationTimeStamp(), 1700);
  EXPECT_EQ(conv->CreationTimeStamp(), 1700);
  EXPECT_EQ(conv->CreatorId(), "me");
  EXPECT_TRUE(conv->IsPrivate());

  auto bare = QBChatConversation::GetChatConversation("{}");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->LastMessage(), nullptr);
  EXPECT_EQ(bare->UserIds(), std::vector<std::string>{});
  EXPECT_FALSE(bare->IsPrivate());

  for (const char* text : {"", "not json", "[]", "\"text\"", R"({"cts":"soon"})", R"({"ispvt":3})"})
    EXPECT_EQ(QBChatConversation::GetChatConversation(text), nullptr) << text;
}

}  // namespace
}  // namespace quenbrook
