// The buzz push through the facade to the stand-in's Message service.
#include <optional>
#include <string>

#include "devserver/api/MessageService.h"
#include "platform/tests/PlatformFixture.h"

namespace quenbrook::core::testing {
namespace {

class Push : public PlatformTest {};

TEST_F(Push, ABuzzGoesToTheGroupButTheSenderAndWithNobodySendsNothingAndAnswersOnce) {
  std::string me = StartSignedIn();
  std::string amy = RegisterPlayer("+15550199", "amy", "Amy", "device-b");
  std::string bob = RegisterPlayer("+15550198", "bob", "Bob", "device-c");
  QBChatConversation group;
  group.Id("g-1");
  // The sender is in the conversation's own list, yet the request must name amy and bob only, in
  // this order.
  group.UserIds(std::vector<std::string>{me, amy, bob});
  api.messages->SetGroupMembers("g-1", {me, amy, bob});  // the chat service's group, which the backend checks

  std::optional<QBAPIResponse<bool>> sent;
  facade->SendBuzzPushNotification(&group, nullptr, [&](QBAPIResponse<bool> r) { sent.emplace(std::move(r)); });
  ASSERT_TRUE(RunUntil([&] { return sent.has_value(); }));
  EXPECT_EQ(sent->Status(), api::SUCCESS);
  ASSERT_EQ(api.messages->Pushes().size(), 1u);
  const api::SendPushRequest push = api.messages->Pushes()[0];
  EXPECT_EQ(std::vector<std::string>(push.toplayerids().begin(), push.toplayerids().end()),
            (std::vector<std::string>{amy, bob}));
  EXPECT_EQ(push.templateid(), "REQUEST-MSG");
  // Compared as text, so the order of the keys counts too. The group id appears twice, as item and
  // as tag, and the sender's id is the creatorid.
  EXPECT_EQ(push.dataasjson(), R"({"title":"Zed buzzed you!","body":"Head to Jollivo and start playing together",)"
                               R"("data":{"view":"home","tp":"buzz","item":"g-1","creatorid":")" + me +
                                   R"(","creatorName":"Zed","creatorurl":""},"tag":"g-1","sound":""})");

  // Only the sender in the group and no friend: nobody to send to.
  group.UserIds(std::vector<std::string>{me});
  int answers = 0;
  facade->SendBuzzPushNotification(&group, nullptr, [&](QBAPIResponse<bool> r) {
    ++answers;
    EXPECT_EQ(r.Status(), api::UNKNOWN_ERROR);
  });
  // Runs for a fixed time, since stopping at the first answer would miss a second one, and a push
  // sent by mistake needs time to land. The single push counted below is the one from the first
  // buzz.
  RunFor(0.3);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(api.messages->Pushes().size(), 1u);
}

TEST_F(Push, ADocumentWithoutAGroupHasNoTagAndNullData) {
  // The missing parts are not treated alike: the data and sound keys stay in the document, while
  // the tag key drops out.
  EXPECT_EQ(QBSDKManager::PushDocument("T", "B", std::nullopt, "", ""),
            R"({"title":"T","body":"B","data":null,"sound":""})");
}

}  // namespace
}  // namespace quenbrook::core::testing
