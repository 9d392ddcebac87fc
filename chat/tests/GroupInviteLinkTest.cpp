// A group's invite link over real gRPC and TLS: the chat manager's make-public goes to the
// stand-in's api.Chat, the referral link to its link service, which resolves the link's code
// back to what the link carries. A is the local player and the group's creator.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "chat/QBGroupInviteLink.h"
#include "chat/settings/GroupInviteLinkRequest.h"
#include "chat/tests/HostedChatRun.h"
#include "devserver/chat/ChatHub.h"
#include "devserver/api/LinkService.h"
#include "framework/JsonText.h"
#include "sdk/links/LinkClient.h"
#include "social/SocialReferralManager.h"
#include "ui/popups/PopupManager.h"

namespace quenbrook {
namespace {

namespace wire = jollivo::chat;
using ConversationPtr = QBChatManager::ConversationPtr;

// Used both to configure the link client and to check the links it returns, so the two cannot
// drift apart.
constexpr const char* kLinkHost = "link.quenbrook.com";

struct RecordingAlerts : ui::PopupManager {
  void ShowDefaultAlert(const std::string&, const std::string& title, const std::string& message,
                        const std::string& positive, const std::string&, Callback, bool, bool, Dismiss, bool) override {
    shown.push_back(title + " / " + message + " {" + positive + "}");
  }
  std::vector<std::string> shown;
};

class GroupInviteLinks : public testing::HostedChatRun {
 protected:
  // The base set-up comes first because the link client needs its server. After that each object
  // is built on the one before: the client, the referral manager that points to it, then the
  // shared instance that points to the manager.
  void SetUp() override {
    HostedChatRun::SetUp();
    chat_->recording = false;
    Settings("");  // no invite texts: a share would send the bare link
    // Travels in the link as creatorName.
    PlayerProfile::SetPlayerName("Ana");
    links_.emplace(sdk::links::LinkClientOptions{.channel = devserver::testing::trustingChannel(*server_),
                                                 .linkHost = kLinkHost,
                                                 .deviceId = "device-a",
                                                 .dataDir = engine::Application::persistentDataPath(),
                                                 .toAttribution = {}});
    referrals_.emplace(&*links_);
    QBReferralManager::SetInstance(&*referrals_);
    alerts_ = engine::GameObject::create("Popups")->addComponent<RecordingAlerts>();
    // The event belongs to a shared instance that outlives this fixture, and the handler captures
    // `this`, so its id is kept for removal in TearDown.
    fetched_ = QBGroupInviteLink::Instance().OnGroupInviteLinkFetched.add([this](const std::string& link) {
      announced.push_back(link);
    });
  }
  // The handler and the manager are withdrawn from the shared instances first, while everything
  // they refer to still exists.
  void TearDown() override {
    QBGroupInviteLink::Instance().OnGroupInviteLinkFetched.remove(fetched_);
    QBReferralManager::SetInstance(nullptr);
    HostedChatRun::TearDown();
  }

  // A group `creator` made with A in it, public or not on the service.
  ConversationPtr Group(const std::string& creator, bool isPublic, const std::string& title = "Picnic") {
    wire::Request create;
    create.mutable_create()->set_name(title);
    create.mutable_create()->set_customtype("visible");
    create.mutable_create()->set_ispublic(isPublic);
    create.mutable_create()->add_operatorids(creator);
    // The other member is B when A creates and A otherwise, so A belongs to the group either way.
    create.mutable_create()->add_userids(creator == a_.id ? b_.id : a_.id);
    auto group = std::make_shared<QBChatConversation>();
    // The channel is made directly on the service in the creator's name, and the local
    // conversation is then filled in by hand. Its id is the channel's url, so later calls name the
    // same channel.
    group->Id(api_.chat->act(creator, create).channel().url());
    group->Title(title);
    group->CreatorId(creator);
    // Has to agree with the service: the invite link goes by this local flag to decide whether a
    // make-public call is needed.
    group->IsPublic(isPublic);
    return group;
  }
  int UpdateChannelCalls() const {
    int calls = 0;
    // The comparison adds 1 for each call to that method and 0 for others.
    for (const devserver::SeenCall& call : api_.chat->backendCalls()) calls += call.method == "/api.Chat/UpdateChannel";
    return calls;
  }
  // What the link's code resolves to at the link service.
  sdk::links::LinkParameters Resolved(const std::string& link) const {
    const std::string prefix = std::string("https://") + kLinkHost + "/";
    // rfind from position 0 gives 0 exactly when the link begins with the prefix. The rest is the
    // code; one the service does not know resolves to empty parameters.
    EXPECT_EQ(link.rfind(prefix, 0), 0u) << link;
    return api_.links->Resolve(link.substr(prefix.size())).value_or(sdk::links::LinkParameters{});
  }

  // Declared before referrals_, which holds a pointer to it: members are destroyed in reverse
  // order, so the manager goes first.
  std::optional<sdk::links::LinkClient> links_;
  std::optional<SocialReferralManager> referrals_;
  engine::Handle<RecordingAlerts> alerts_;
  std::vector<std::string> announced;
  engine::Event<std::string>::Id fetched_{};
};

TEST_F(GroupInviteLinks, APublicGroupGetsItsLinkWithNoBackendCallCarryingTheGroupsReferralData) {
  ConversationPtr group = Group(a_.id, true);
  QBGroupInviteLink::Instance().GetReferralLinkForGroupInvite(group);
  FramesUntil([&] { return !announced.empty(); });
  EXPECT_EQ(UpdateChannelCalls(), 0);
  // One announcement, with the same text that was stored on the group.
  EXPECT_EQ(announced, std::vector<std::string>{group->GroupInviteLink});

  const sdk::links::LinkParameters link = Resolved(group->GroupInviteLink);
  EXPECT_EQ(link.at("item"), "platform");
  // The link's own parameters and the JSON in "custom" reuse key names with different values: tp
  // is "1" here and "grp_invite" there, view is "grp_invite" here and "chat" there, and item is
  // "platform" here but the group's id there.
  EXPECT_EQ(link.at("tp"), "1") << "a group invite";
  EXPECT_EQ(link.count("ch"), 0u) << "the external channel is left out";
  EXPECT_EQ(link.at("view"), "grp_invite");
  EXPECT_EQ(link.at("creatorid"), a_.id);
  EXPECT_EQ(link.at("creatorName"), "Ana");
  EXPECT_EQ(link.count("creatorurl"), 0u);
  const vintor::JsonObjectPtr custom = vintor::ParseJson(link.at("custom")).object();
  // Stops the test here, since the lines below dereference the object.
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->at("tp").asString(), "grp_invite");
  EXPECT_EQ(custom->at("view").asString(), "chat");
  EXPECT_EQ(custom->at("item").asString(), group->Id());
  EXPECT_EQ(custom->at("creatorid").asString(), a_.id);
  EXPECT_EQ(custom->at("creatorName").asString(), "Ana");
  EXPECT_FALSE(custom->contains("creatorurl")) << "no picture on either side";
}

TEST_F(GroupInviteLinks, AGroupNotYetPublicIsMadePublicFirstAndALateLinkLandsOnTheGroupItWasAskedFor) {
  ConversationPtr first = Group(a_.id, false, "First");
  ConversationPtr second = Group(a_.id, true, "Second");
  // The group is private, so this waits for the service's answer before a link can be requested.
  QBGroupInviteLink::Instance().GetReferralLinkForGroupInvite(first);
  // Asked again before the first group's make-public answered.
  QBGroupInviteLink::Instance().GetReferralLinkForGroupInvite(second);
  FramesUntil([&] { return announced.size() == 2; });
  // Only the first group needed the change; the second was public from the start.
  EXPECT_EQ(UpdateChannelCalls(), 1);
  EXPECT_TRUE(first->IsPublic());
  EXPECT_FALSE(first->GroupInviteLink.empty());
  EXPECT_FALSE(second->GroupInviteLink.empty());
  EXPECT_NE(first->GroupInviteLink, second->GroupInviteLink);
  // The current group had become the second by the time this link arrived, yet it carries the
  // first group's id.
  EXPECT_EQ(vintor::ParseJson(Resolved(first->GroupInviteLink).at("custom")).object()->at("item").asString(), first->Id());
  // The last group asked about stays the current one, whatever order the answers come in.
  EXPECT_EQ(QBGroupInviteLink::Instance().mGroupDetail(), second);
  EXPECT_TRUE(alerts_->shown.empty());
}

TEST_F(GroupInviteLinks, AFailedMakePublicShowsTheBackendsTextAndMakesNoLink) {
  // Only a group's creator may change it: A is a member of B's group.
  ConversationPtr group = Group(b_.id, false);
  std::optional<std::string> refusal;
  // A direct attempt first, to learn the service's refusal text; the alert is then compared with
  // that text instead of a wording fixed in the test.
  chat_->MakeChatGroupPublic(group, true, [&](bool, const std::string& text, const std::string&) { refusal = text; });
  FramesUntil([&] { return refusal.has_value(); });
  // With an empty refusal the comparison with the alert would prove little.
  ASSERT_FALSE(refusal->empty());

  QBGroupInviteLink::Instance().GetReferralLinkForGroupInvite(group);
  FramesUntil([&] { return !alerts_->shown.empty(); });
  EXPECT_EQ(alerts_->shown, std::vector<std::string>{"Alert / " + *refusal + " {Ok}"});
  EXPECT_TRUE(announced.empty());
  EXPECT_TRUE(group->GroupInviteLink.empty());
}

TEST_F(GroupInviteLinks, AFailedReferralRequestStoresAndAnnouncesNothingAndTheRequestAnswersFailureOnce) {
  // Without a link client this manager cannot produce a link, so requests to it fail.
  SocialReferralManager noLinks(nullptr);
  QBReferralManager::SetInstance(&noLinks);
  ConversationPtr shared = Group(a_.id, true);
  QBGroupInviteLink::Instance().GetReferralLinkForGroupInvite(shared);  // public: asks the referral manager at once
  EXPECT_TRUE(announced.empty());
  EXPECT_TRUE(shared->GroupInviteLink.empty());

  // Private this time, so the request passes through make-public, which succeeds, before the link
  // fails.
  ConversationPtr group = Group(a_.id, false);
  std::vector<std::string> answers;
  chat::RequestGroupInviteLink(group, [&](bool ok, const std::string& link) {
    answers.push_back((ok ? "true " : "false ") + link);
  });
  FramesUntil([&] { return !answers.empty(); });
  EXPECT_TRUE(group->IsPublic()) << "made public before the link was asked for";
  // One answer, with failure and an empty link, hence the trailing space.
  EXPECT_EQ(answers, std::vector<std::string>{"false "});
  EXPECT_TRUE(announced.empty());
  // A failed link raises no alert, unlike a refused make-public.
  EXPECT_TRUE(alerts_->shown.empty());
}

}  // namespace
}  // namespace quenbrook
