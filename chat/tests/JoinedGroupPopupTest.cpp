// The pop-up that greets a player who joined a group by its link: who it names as the
// creator, the order of the member strip, and where its buttons lead.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "ChatScreenScene.h"
#include "MemberStripParts.h"
#include "backend/clients/models/QBPlayerProfile.h"
#include "backend/clients/models/QBUser.h"
#include "base/profile/PlayerProfile.h"
#include "chat/QBJoinedGroupPopup.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "framework/UtilHash.h"
#include "framework/UtilTime.h"
#include "platform/downloads/FileDownloader.h"
#include "shell/screens/ChatInputData.h"
#include "shell/screens/ScreenManager.h"
#include "social/ProfileDisplay.h"

namespace quenbrook::chat {
namespace {

using core::models::OnlineStatus;
using core::models::QBUser;
using engine::GameObject;
using engine::Handle;

// Takes the place of the real screen manager and only writes requests down, so a test can read
// which screen was asked for and in what order. Both overloads append to the same list. The
// deeplink overload has no ScreenInputData to keep, so it records a null pointer in that place.
struct RecordingScreens : ScreenManager {
  void ShowScreen(ScreenType screen, bool, const DeeplinkData&, bool, bool) override { shown.push_back({screen, nullptr}); }
  void ShowScreen(ScreenType screen, std::shared_ptr<ScreenInputData> data) override { shown.push_back({screen, data}); }
  std::vector<std::pair<ScreenType, std::shared_ptr<ScreenInputData>>> shown;
};

class JoinedGroupPopup : public testing::ChatScreenScene {
 protected:
  // The profile state and the screen manager are process-wide, so they are reset and pointed at
  // this fixture before the popup is built. Every label, button and strip field the tests touch is
  // filled by hand here, as no layout is loaded.
  JoinedGroupPopup() {
    PlayerProfile::ResetForTests();
    PlayerProfile::SetId("me");
    me->playerId("me");
    me->displayName("Mia");
    profiles.CurrentPlayer = [this] { return me; };
    setPlayerProfileEnvironment(&profiles);
    ScreenManager::SetInstance(&screens);

    Handle<GameObject> object = GameObject::create("Joined", *rootObject);
    // The popup starts hidden, so the activeSelf check after the first Populate shows that
    // Populate itself turned it on.
    object->setActive(false);
    popup = object->addComponent<QBJoinedGroupPopup>();
    popup->m_HeaderLabel = GameObject::create("Header", *object)->addComponent<engine::ui::Label>();
    popup->m_GroupNameLabel = GameObject::create("GroupName", *object)->addComponent<engine::ui::Label>();
    popup->m_DescLabel = GameObject::create("Desc", *object)->addComponent<engine::ui::Label>();
    popup->m_GroupButton = GameObject::create("OpenGroup", *object);
    popup->m_GroupButton->addComponent<engine::ui::EventListener>();
    popup->m_CloseButton = GameObject::create("Close", *object);
    popup->m_CloseButton->addComponent<engine::ui::EventListener>();
    popup->m_MemberDisplay = testing::MakeMemberStrip(*object, *rootObject);
  }
  // The globals set in the constructor hold pointers to members of this fixture. A destructor's
  // body runs before the members are destroyed, so clearing them here leaves no moment at which
  // they point at dead objects. The last reset keeps the id "me" out of the next test.
  ~JoinedGroupPopup() override {
    ScreenManager::SetInstance(nullptr);
    setPlayerProfileEnvironment(nullptr);
    PlayerProfile::ResetForTests();
  }

  // A group "Picnic" made by `creator`, with these members (ids; each named by its id in capitals).
  static std::shared_ptr<QBChatConversation> Group(const std::string& creator, const std::vector<std::string>& members) {
    auto group = std::make_shared<QBChatConversation>();
    group->Id("g-1");
    group->Title("Picnic");
    group->CreatorId(creator);
    QBChatConversation::MemberMap map;
    for (const std::string& id : members) {
      // The name is the id in capitals, so "ann" becomes "ANN", while the links below spell it
      // "Ann". The case of the name in a label therefore tells whether it came from the member or
      // from the link.
      std::string name = id;
      for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
      map[id] = QBUser::GetUser(id, name, "", 0, OnlineStatus::Online);
    }
    group->Members(std::move(map));
    return group;
  }
  // Builds the link's data with the three keys the popup is given about a creator. An empty name
  // is a case of its own: the popup then shows no picture for that creator, even though the id is
  // there.
  static vintor::JsonObjectPtr Link(const std::string& id, const std::string& name, const std::string& url = "") {
    auto link = vintor::JsonObject::make();
    link->set("creatorid", id);
    link->set("creatorName", name);
    link->set("creatorurl", url);
    return link;
  }

  // The ids of the pictures the strip shows, in its order.
  std::vector<std::string> Strip() const {
    std::vector<std::string> ids;
    // Walks the table's children in display order. A child without a ProfileDisplay, or one that
    // is switched off, is skipped, so a cell left hidden from an earlier Populate would not count
    // as shown.
    for (engine::Transform* child : popup->m_MemberDisplay->m_MemberTable->transform().children())
      if (Handle<ProfileDisplay> cell = child->gameObject().getComponent<ProfileDisplay>(); cell && child->gameObject().activeSelf())
        ids.push_back(cell->PlayerId());
    return ids;
  }
  std::string Counter() const {
    // The label's parent is what gets hidden, not the label's text. Reading a hidden holder as an
    // empty string lets a table row write "" for "no counter", whatever text the label still has.
    engine::GameObject& holder = popup->m_MemberDisplay->m_RemainingMemberLabel->transform().parent()->gameObject();
    return holder.activeSelf() ? popup->m_MemberDisplay->m_RemainingMemberLabel->text() : "";
  }
  void Tap(const Handle<GameObject>& button) { engine::ui::EventListener::get(*button).onClick.raise(*button); }

  PlayerProfileEnvironment profiles;
  std::shared_ptr<core::models::QBPlayerProfile> me = std::make_shared<core::models::QBPlayerProfile>();
  RecordingScreens screens;
  Handle<QBJoinedGroupPopup> popup;
};

TEST_F(JoinedGroupPopup, NamesTheCreatorMemberOverTheLinkAndStripsTheCreatorThenMeThenTheOthersOnce) {
  struct Case {
    const char* what;
    std::shared_ptr<QBChatConversation> group;
    vintor::JsonObjectPtr link;
    std::string header, desc;
    std::vector<std::string> strip;
    std::string counter;
  };
  // All rows go through one popup, so each must also replace what the row before left. In the
  // fourth row the group has eight members, three of them get a picture (ann, me, o1), and 8 - 3 =
  // 5 gives "+ 5". In the second row neither ann nor me is in the group, yet both are shown ahead
  // of bo.
  const Case cases[] = {
      {"the creator member wins over the link", Group("ann", {"ann", "bo"}), Link("liar", "Liar"),
       "You've joined ANN's group", "Let ANN know that you are online", {"ann", "me", "bo"}, ""},
      {"a creator not yet a member comes from the link", Group("ann", {"bo"}), Link("ann", "Ann"),
       "You've joined Ann's group", "Let Ann know that you are online", {"ann", "me", "bo"}, ""},
      {"a local creator appears once", Group("me", {"me", "bo", "cy"}), nullptr,
       "You've joined ME's group", "Let ME know that you are online", {"me", "bo", "cy"}, ""},
      {"six others: the creator, me, one more and the rest counted",
       Group("ann", {"ann", "me", "o1", "o2", "o3", "o4", "o5", "o6"}), nullptr,
       "You've joined ANN's group", "Let ANN know that you are online", {"ann", "me", "o1"}, "+ 5"},
      {"no creator name: no creator picture and nothing where the name goes", Group("ann", {"bo"}), Link("ann", ""),
       "You've joined 's group", "Let  know that you are online", {"me", "bo"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    popup->Populate(c.group, c.link);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->m_HeaderLabel->text(), c.header);
    EXPECT_EQ(popup->m_DescLabel->text(), c.desc);
    EXPECT_EQ(popup->m_GroupNameLabel->text(), "Picnic");
    EXPECT_EQ(Strip(), c.strip);
    EXPECT_EQ(Counter(), c.counter);
    // Without hiding it here, the next row's activeSelf check would pass on the state this row
    // left behind.
    popup->Hide();
  }
}

TEST_F(JoinedGroupPopup, ALinksCreatorIsOfflineSignedInNowAndItsTextsArePlainText) {
  std::shared_ptr<QBChatConversation> group = Group("ann", {"bo"});
  group->Title("<b>Picnic</b>");
  // The sign-in time is taken from the running clock, so it is bracketed by a reading before and
  // one after Populate instead of being compared with a fixed value.
  const int64_t before = vintor::Util::CurrentUTCTimestamp();
  popup->Populate(group, Link("ann", "<i>Ann</i>", "file:///etc/passwd"));
  const int64_t after = vintor::Util::CurrentUTCTimestamp();
  EXPECT_EQ(popup->CreatorOnlineStatus(), OnlineStatus::Offline);
  EXPECT_GE(popup->SignInTime(), before);
  EXPECT_LE(popup->SignInTime(), after);
  // The address is kept exactly as the link gave it. Whether it is ever fetched is a separate
  // decision, checked in the next test.
  EXPECT_EQ(popup->CreatorUrl(), "file:///etc/passwd");
  // With encoding off a label draws tags as ordinary characters, which is why the texts below are
  // expected with their brackets still in them.
  for (const auto& label : {popup->m_HeaderLabel, popup->m_GroupNameLabel, popup->m_DescLabel})
    EXPECT_FALSE(label->supportEncoding()) << label->text();
  EXPECT_EQ(popup->m_HeaderLabel->text(), "You've joined <i>Ann</i>'s group");
  EXPECT_EQ(popup->m_GroupNameLabel->text(), "<b>Picnic</b>");

  // The member's own data once the creator is in the group, whatever the link says.
  group->Members({{"ann", QBUser::GetUser("ann", "Ann", "ann.png", 1700000000, OnlineStatus::InGame)}});
  popup->Populate(group, Link("ann", "Someone", "https://cdn.example/x.png"));
  // The link's id matches the member's, but its name and address differ, so each of the four
  // values below can only have come from the member.
  EXPECT_EQ(popup->CreatorName(), "Ann");
  EXPECT_EQ(popup->CreatorUrl(), "ann.png");
  EXPECT_EQ(popup->SignInTime(), 1700000000);
  EXPECT_EQ(popup->CreatorOnlineStatus(), OnlineStatus::InGame);
}

TEST_F(JoinedGroupPopup, ALinksPictureIsFetchedUnderItsAddresssHashAMembersUnderTheirOwnNameAndNoOtherAddressIsRead) {
  // Offline, each fetch answers at once and names the file it was for.
  const engine::Reachability reachability = engine::Application::internetReachability();
  // Reachability is application-wide state. The old value is kept above and put back at the end,
  // so later tests don't run offline.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  std::vector<std::string> fetched;
  // The callback writes to a local vector by reference, so it has to be removed before this test
  // returns.
  const auto heard = FileDownloader::OnFileDownloaded().add(
      [&](bool, const std::string& name, const FileObject&) { fetched.push_back(name); });
  const std::string url = "https://cdn.example/ann.png";

  popup->Populate(Group("ann", {"bo"}), Link("ann", "Ann", url));
  // The file name is the SHA-1 of the whole address plus ".png". The address itself ends in
  // ann.png, so a name cut from its last part would be caught here. Comparing the whole vector
  // also proves there was a single fetch.
  EXPECT_EQ(fetched, std::vector<std::string>{vintor::Util::SHA1Encode(url) + ".png"}) << "never ann.png";
  fetched.clear();
  popup->Populate(Group("ann", {"bo"}), Link("ann", "Ann", "file:///etc/passwd"));
  // Offline fetches answer at once, so an empty list straight after Populate means that no
  // download was begun for this address.
  EXPECT_TRUE(fetched.empty());
  std::shared_ptr<QBChatConversation> group = Group("ann", {"bo"});
  // The member now has the very address that was hashed above, yet the expected name is ann.png:
  // the naming depends on whose picture it is, not on the address. The link's other.png must not
  // appear at all.
  group->Members({{"ann", QBUser::GetUser("ann", "Ann", url, 0, OnlineStatus::Online)}});
  popup->Populate(group, Link("ann", "Ann", "https://cdn.example/other.png"));
  EXPECT_EQ(fetched, std::vector<std::string>{"ann.png"}) << "the member's own picture, as every list keeps it";

  FileDownloader::OnFileDownloaded().remove(heard);
  engine::Application::setInternetReachability(reachability);
}

TEST_F(JoinedGroupPopup, TheGroupButtonOpensTheGroupsChatOrWithoutAGroupTheListAndCloseOnlyHides) {
  std::shared_ptr<QBChatConversation> group = Group("ann", {"ann"});
  popup->Populate(group, nullptr);
  Tap(popup->m_GroupButton);
  // An ASSERT, since the next lines index the first entry and would read past the end of an empty
  // list.
  ASSERT_EQ(screens.shown.size(), 1u);
  EXPECT_EQ(screens.shown[0].first, ScreenType::Conversation);
  auto input = std::dynamic_pointer_cast<ChatInputData>(screens.shown[0].second);
  ASSERT_TRUE(input);
  // Compares pointers: the chat screen must be handed this same conversation object, not another
  // one with an equal id.
  EXPECT_EQ(input->Conversation, group);
  EXPECT_FALSE(popup->gameObject().activeSelf());

  // A null group and a null link together must clear the earlier creator, title and strip. Only
  // the local player remains in the strip, since that picture needs neither of them.
  popup->Populate(nullptr, nullptr);
  EXPECT_EQ(popup->m_GroupNameLabel->text(), "");
  EXPECT_EQ(popup->m_HeaderLabel->text(), "You've joined 's group") << "nothing left of the last group's creator";
  EXPECT_EQ(popup->CreatorId() + popup->CreatorUrl(), "");
  EXPECT_EQ(Strip(), std::vector<std::string>{"me"});
  Tap(popup->m_GroupButton);
  // The list is never cleared in this test, so the count runs on: 2 after this tap, and still 2
  // after the close button below.
  ASSERT_EQ(screens.shown.size(), 2u);
  EXPECT_EQ(screens.shown[1].first, ScreenType::ConversationList);
  EXPECT_FALSE(popup->gameObject().activeSelf());

  // Shows the popup again first. The tap above had hidden it, and the final activeSelf check would
  // otherwise prove nothing about the close button.
  popup->Populate(group, nullptr);
  Tap(popup->m_CloseButton);
  EXPECT_EQ(screens.shown.size(), 2u) << "close opens nothing";
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

}  // namespace
}  // namespace quenbrook::chat
