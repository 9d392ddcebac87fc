// The group invite screens headless, on the real screen manager: the invite screen with its
// new-group panel and existing-group picker, and the link screen, over a chat manager whose
// cache is real and whose backend answers the test scripts, a referral manager whose answers
// the test gives, and the desktop device, whose clipboard and shares the test reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ChatScreenScene.h"
#include "backend/clients/models/ModelEnvironment.h"
#include "base/chat/QBChatConstants.h"
#include "base/profile/PlayerProfile.h"
#include "chat/ChatCoreManager.h"
#include "chat/lists/QBChatGroupRow.h"
#include "chat/lists/QBGroupIconItem.h"
#include "chat/settings/QBGroupInviteLinkScreen.h"
#include "chat/settings/QBGroupInviteScreen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Etcetera.h"
#include "framework/JsonText.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/sdk/TexturePicture.h"
#include "platform/social/QBReferralManager.h"
#include "sdk/android/DesktopPlatform.h"
#include "shell/analytics/EventParameterMapping.h"
#include "shell/screens/ChatInputData.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/QBLinkCopiedPopUp.h"
#include "ui/screens/ScreenManager.h"

namespace quenbrook::chat {
namespace {

using engine::GameObject;
using engine::Handle;
using ConversationPtr = QBChatManager::ConversationPtr;

// The backend's side of the chat manager, answered as the test says; the cache is the real one.
struct ScriptedChat : ChatCoreManager {
  // The call is noted before it is answered, and the answer runs inside the call, so whatever the
  // screen does on success has already happened when OpenLink returns. A refusal leaves the
  // conversation's public flag as it was and still passes its id.
  void MakeChatGroupPublic(ConversationPtr conversation, bool, GroupDone callback) override {
    asked.push_back("public " + conversation->Id());
    if (publicOk) conversation->IsPublic(true);
    std::move(callback).Run(publicOk, publicOk ? "" : "refused", conversation->Id());
  }
  // Answers at once, like the public call above. The group is built on either outcome, but a
  // refused creation hands over null, so the caller must check before using it. The id is fixed,
  // so tests recognise the created group as "new-1".
  void CreatePublicGroupChat(const std::string& name, const std::string&, const std::string& cover,
                             const std::vector<std::string>& userIds, const std::string&, const std::string& creator,
                             ChatDone callback) override {
    asked.push_back("create '" + name + "' cover " + cover + " members " + std::to_string(userIds.size()) + " by " + creator);
    auto group = std::make_shared<QBChatConversation>();
    group->Id("new-1");
    group->Title(name);
    group->CreatorId(creator);
    group->IsPublic(true);
    std::move(callback).Run(createOk, createOk ? group : nullptr);
  }
  // Success with a null list: the load is over but brought no groups, so what the picker lists
  // must come from the cache.
  void LoadRecentConversations(bool, ListDone callback) override { std::move(callback).Run(true, nullptr); }
  std::vector<std::string> asked;
  bool publicOk = true, createOk = true;
};

// The referral links the test hands out when it likes.
struct HeldReferrals : QBReferralManager {
  ~HeldReferrals() override {
    for (ReferralLinkDone& answer : held) std::move(answer).Abandon();  // the test ended before answering
  }
  // Nothing is answered here. The callback waits in held, which keeps the screen in its loading
  // state until the test calls Answer. Requests are never removed, so their count is that of all
  // links asked for, while held shrinks with each answer.
  void GetReferralLinkWithCustomData(const LinkRequest& request, ReferralLinkDone callback) override {
    requests.push_back(request);
    held.push_back(std::move(callback));
  }
  // Answers the oldest request first. The callback is moved out and erased before it runs, so a
  // callback that asks for another link can append to held without disturbing the one running.
  // With nothing held the assertion fails and leaves this helper, not the calling test.
  void Answer(bool ok, const std::string& link) {
    ASSERT_FALSE(held.empty());
    ReferralLinkDone answer = std::move(held.front());
    held.erase(held.begin());
    std::move(answer).Run(ok, link);
  }
  std::vector<LinkRequest> requests;
  std::vector<ReferralLinkDone> held;
};

// Flattens each event into one string so that a test can compare name, parameters and their order
// in a single expectation, as in "WA_Group_Type_Tapped where=home type=new". An event without
// parameters is just its name.
struct HeardAnalytics : GameAnalyticsEventTracker {
  void LogEventWithBasicParameters(const std::string&, const std::string& event, const Params& parameters) override {
    std::string line = event;
    if (parameters)
      for (const auto& member : *parameters) line += " " + member.first + "=" + vintor::ValueText(member.second);
    events.push_back(line);
  }
  // Joins the arguments in the order they arrive, then the user count, then the sub type from the
  // extra parameters. A share to no counted users therefore ends in "0 group_invite_link", and
  // null extras end in "none".
  void LogPlatformAction(const std::string& product, const std::string& uiType, const std::string& uiName,
                         const std::string& actionType, const std::string& subtype, const std::string& autonomy,
                         const std::string& channel, const std::string& game, int users, const Params& extra) override {
    actions.push_back(product + " " + uiType + " " + uiName + " " + actionType + " " + subtype + " " + autonomy + " " +
                      channel + " " + game + " " + std::to_string(users) + " " +
                      (extra ? vintor::ValueText(extra->at("ui_sub_type")) : "none"));
  }
  std::vector<std::string> events, actions;
};

// Alerts and the loading popup go into one list, so a test can check their order as well as their
// text. The alert's callbacks are dropped: no test can press a button on it.
struct RecordingPopups : ui::PopupManager {
  void ShowDefaultAlert(const std::string&, const std::string& title, const std::string& message,
                        const std::string& positive, const std::string&, Callback, bool, bool, Dismiss, bool) override {
    shown.push_back(title + " / " + message + " {" + positive + "}");
  }
  void ShowLoading(const std::string& message, bool, bool) override { shown.push_back("loading " + message); }
  void HideLoading() override { shown.push_back("loading hidden"); }
  std::vector<std::string> shown;
};

Handle<engine::ui::Label> LabelUnder(GameObject& parent, const std::string& name) {
  return GameObject::create(name, parent)->addComponent<engine::ui::Label>();
}
// The listener is added here because Tap raises its click event; a button built without one would
// have nothing for a screen to subscribe to.
Handle<GameObject> ButtonUnder(GameObject& parent, const std::string& name) {
  Handle<GameObject> button = GameObject::create(name, parent);
  button->addComponent<engine::ui::EventListener>();
  return button;
}
// Raises the click directly, without looking at whether the button is active or visible. A button
// that must do nothing therefore has to be refused by its handler, which is what the loading and
// reset checks rely on.
void Tap(const Handle<GameObject>& button) { engine::ui::EventListener::get(*button).onClick.raise(*button); }

// Wires both screens by hand, standing in for a laid-out scene. The scripted managers are members
// of the fixture and are reached by the screens through static instances, so the constructor
// installs them before any screen is built and the destructor removes them before they die.
class GroupInviteScreens : public testing::ChatScreenScene {
 protected:
  GroupInviteScreens() {
    engine::Application::setScreenSize(720, 1280);
    PlayerProfile::ResetForTests();
    // The same id is the default creator in Cache, so groups cached without a creator count as the
    // player's own and are offered by the picker.
    PlayerProfile::SetId("me");
    EventParameterMapping::ViaScreen = "home";
    QBChatManager::SetInstance(&chat);
    QBReferralManager::SetInstance(&referrals);
    GameAnalyticsEventTracker::SetInstance(&analytics);
    vintor::Etcetera::UsePlatform(device);
    popups = GameObject::create("Popups", *rootObject)->addComponent<RecordingPopups>();
    Handle<GameObject> toast = GameObject::create("LinkCopied", popups->gameObject());
    // Starts off, so that finding it active later proves the copy button showed it.
    toast->setActive(false);
    popups->LinkCopiedUI = toast->addComponent<ui::QBLinkCopiedPopUp>();
    popups->LinkCopiedUI->mMessageText = LabelUnder(*toast, "Message");
    // Must exist before the loop and the two Build methods below, which all register their screens
    // with it.
    screens = GameObject::create("Screens", *rootObject)->addComponent<screens::ScreenManager>();
    for (ScreenType type : {ScreenType::Home, ScreenType::ConversationList}) {
      Handle<GameObject> object = GameObject::create(ScreenTypeName(type), *rootObject);
      object->setActive(false);
      Handle<screens::AbstractGameScreen> standIn = object->addComponent<screens::AbstractGameScreen>();
      standIn->Screen = type;
      screens->AddScreen(standIn);
    }
    BuildLinkScreen();
    BuildInviteScreen();
  }
  // Runs before the members are destroyed, so no static instance is left pointing at a dead chat,
  // referral or analytics object when the next test begins.
  ~GroupInviteScreens() override {
    vintor::Etcetera::UsePlatform(nullptr);
    GameAnalyticsEventTracker::SetInstance(nullptr);
    QBReferralManager::SetInstance(nullptr);
    QBChatManager::SetInstance(nullptr);
    PlayerProfile::ResetForTests();
    QBGroupIconDetails::DestroyInstance();
  }

  void BuildLinkScreen() {
    Handle<GameObject> object = GameObject::create("GroupInviteLink", *rootObject);
    // The object stays off while the handles below are filled in, so the screen's first activation
    // finds them all set.
    object->setActive(false);
    link = object->addComponent<QBGroupInviteLinkScreen>();
    link->m_GroupNameLabel = LabelUnder(*object, "Name");
    link->m_GroupLinkLabel = LabelUnder(*object, "Link");
    link->m_GroupTexture = GameObject::create("Cover", *object)->addComponent<engine::ui::TextureWidget>();
    link->m_CopyIcon = GameObject::create("CopyIcon", *object);
    link->m_WhatsAppButton = ButtonUnder(*object, "WhatsApp");
    link->m_ShareButton = ButtonUnder(*object, "Share");
    link->m_CopyButton = ButtonUnder(*object, "Copy");
    link->m_ResetButton = ButtonUnder(*object, "Reset");
    screens->AddScreen(link);
  }
  void BuildInviteScreen() {
    Handle<GameObject> object = GameObject::create("GroupInviteCreate", *rootObject);
    object->setActive(false);
    invite = object->addComponent<QBGroupInviteScreen>();
    const auto option = [&](const std::string& name) {
      Handle<GameObject> row = GameObject::create(name, *object);
      Handle<engine::ui::Toggle> toggle = row->addComponent<engine::ui::Toggle>();
      // The same number puts both options in one group: switching one on switches the other off.
      // That is why the tests set a single toggle and expect both sections to follow.
      toggle->group = 47;
      return toggle;
    };
    // Returns the section and fills in its tween through the reference, so one call wires both
    // fields. At 0.25 seconds and 60 frames a second the tween lasts 15 frames: RunFor(0.05),
    // three frames, stops it midway, and RunFor(0.5), thirty frames, sees it finished.
    const auto section = [&](const std::string& name, Handle<engine::ui::ScaleTween>& tween) {
      Handle<GameObject> made = GameObject::create(name, *object);
      tween = made->addComponent<engine::ui::ScaleTween>();
      tween->duration = 0.25f;
      tween->setEnabled(false);
      return made;
    };
    invite->m_newGroupToggle = option("NewGroup");
    invite->m_existingGroupToggle = option("ExistingGroup");
    invite->m_newGroupSection = section("NewGroupSection", invite->m_newGroupTween);
    invite->m_existingGroupSection = section("ExistingGroupSection", invite->m_existingGroupTween);

    invite->m_createGroupHUD = GameObject::create("Panel", *invite->m_newGroupSection)->addComponent<QBCreateGroupTopHUD>();
    invite->m_createGroupHUD->m_GroupNameInputField =
        GameObject::create("Name", invite->m_createGroupHUD->gameObject())->addComponent<engine::ui::InputField>();
    invite->m_createGroupHUD->m_CreateGroupBtn = ButtonUnder(invite->m_createGroupHUD->gameObject(), "Create");
    UseIconResources();
    // Drops any icon details already loaded, so that the catalogue given next is the one the panel
    // reads. Its two icons let a test tell the default, Icons/a, from a chosen one, Icons/b.
    QBGroupIconDetails::DestroyInstance();
    IconCatalogue(R"({"grp_icn_detail": [{"id": 1, "icn_path": "Icons/a"}, {"id": 2, "icn_path": "Icons/b"}]})");
    Handle<QBGroupIconItem> icon =
        makeList<QBGroupIconItem>(600, 200, lists::Movement::Horizontal, GameObject::create("Icons", invite->m_createGroupHUD->gameObject()).get());
    icon->mGroupIconTexture = GameObject::create("Picture", icon->gameObject())->addComponent<engine::ui::TextureWidget>();
    // grid and scrollView belong to the list made last. They must be taken here, before the
    // picker's makeList below replaces them; otherwise the icon panel would be wired to the group
    // list.
    invite->m_createGroupHUD->m_GroupIconsScroll = grid;
    invite->m_createGroupHUD->m_GroupIconsCentre = scrollView->gameObject().addComponent<engine::ui::CenterOnChild>();

    Handle<GameObject> pickerObject = GameObject::create("Picker", *invite->m_existingGroupSection);
    invite->m_existingGroupDisplay = pickerObject->addComponent<QBExistingGroupDisplay>();
    // A shortcut to the display the invite screen holds; both handles name the same component.
    picker = invite->m_existingGroupDisplay;
    Handle<QBChatGroupRow> row = makeList<QBChatGroupRow>(600, 100, lists::Movement::Vertical, &*pickerObject);
    row->m_GroupNameLabel = LabelUnder(row->gameObject(), "Title");
    // By now grid is the list made for the picker's rows, no longer the icons.
    picker->m_GroupsGrid = grid;
    picker->m_GroupSearchInput = GameObject::create("Search", *pickerObject)->addComponent<engine::ui::InputField>();
    picker->m_NoResultFoundLabel = LabelUnder(*pickerObject, "Status");
    screens->AddScreen(invite);
  }

  // The group starts neither public nor with an invite link; a test that needs either sets it on
  // the returned pointer before opening a screen. A creator other than "me" makes a group that the
  // picker leaves out.
  ConversationPtr Cache(const std::string& id, const std::string& title, const std::string& creator = "me") {
    auto group = std::make_shared<QBChatConversation>();
    group->Id(id);
    group->Title(title);
    group->CreatorId(creator);
    group->CustomType(QBChatConstants::QBChatGroupTypes::VISIBLE_TYPE);
    chat.CacheChatGroup(false, group);
    return group;
  }
  // With None the screen is given no new invoking screen and keeps the one it has. The tests that
  // need to catch a section midway do not use this helper, since it runs past the opening.
  void OpenInvite(ScreenType invoking = ScreenType::None) {
    auto input = std::make_shared<ScreenInputData>();
    input->InvokingScreen = invoking;
    screens->ShowScreen(ScreenType::GroupInviteCreateScreen, input);
    RunFor(0.5);  // the new-group section opens
  }
  // No frames are run: the fakes answer within the call, and the link stays pending until the test
  // answers it.
  void OpenLink(const ConversationPtr& group, const std::string& option = "new") {
    auto input = std::make_shared<ChatInputData>();
    input->Conversation = group;
    input->optionSelected = option;
    screens->ShowScreen(ScreenType::GroupInviteDisplayScreen, input);
  }
  void RunFor(double seconds) { engine.runFor(seconds, 1.0 / 60); }
  std::string LinkShown() const { return link->m_GroupLinkLabel->text(); }
  // The cast gives null when the current screen was opened with another kind of input, so tests
  // assert the result before reading through it.
  std::shared_ptr<ChatInputData> LinkInput() const {
    return std::dynamic_pointer_cast<ChatInputData>(screens->CurrentScreenData());
  }
  std::vector<std::string> PickerTitles() const {
    std::vector<std::string> titles;
    for (const ConversationPtr& group : picker->Shown()) titles.push_back(group->Title());
    return titles;
  }

  ScriptedChat chat;
  HeldReferrals referrals;
  HeardAnalytics analytics;
  std::shared_ptr<sdk::android::DesktopPlatform> device = std::make_shared<sdk::android::DesktopPlatform>();
  Handle<RecordingPopups> popups;
  Handle<screens::ScreenManager> screens;
  Handle<QBGroupInviteLinkScreen> link;
  Handle<QBGroupInviteScreen> invite;
  Handle<QBExistingGroupDisplay> picker;
};

TEST_F(GroupInviteScreens, UntilItsLinkComesTheLinkScreenShowsLoadingAndItsButtonsDoNothingThenCopyCopiesTheLink) {
  ConversationPtr group = Cache("g1", "<b>Family</b>");
  OpenLink(group);
  EXPECT_EQ(chat.asked, std::vector<std::string>{"public g1"});
  // The link is asked for after the group has been made public. Both steps fall within OpenLink
  // because the scripted chat answers at once.
  ASSERT_EQ(referrals.requests.size(), 1u);
  EXPECT_EQ(link->m_GroupNameLabel->text(), "<b>Family</b>");
  EXPECT_FALSE(link->m_GroupNameLabel->supportEncoding()) << "a title is text, never markup";
  EXPECT_EQ(LinkShown(), "Loading...");
  EXPECT_FALSE(link->m_CopyIcon->activeSelf());
  EXPECT_EQ(analytics.events, std::vector<std::string>{"WA_Group_Link_Screen_Viewed where=home type=new"});
  for (const Handle<GameObject>& button : {link->m_WhatsAppButton, link->m_ShareButton, link->m_CopyButton}) Tap(button);
  // The one event is the screen's own view event, logged on opening.
  EXPECT_EQ(analytics.events.size(), 1u) << "nothing is logged while loading";
  EXPECT_TRUE(device->shares.empty());
  EXPECT_TRUE(device->clipboard.empty());

  // Releases the held request; from here on the same buttons act.
  referrals.Answer(true, "https://link.example/abc");
  EXPECT_EQ(LinkShown(), "https://link.example/abc");
  EXPECT_TRUE(link->m_CopyIcon->activeSelf());
  Tap(link->m_CopyButton);
  EXPECT_EQ(device->clipboard, "https://link.example/abc");
  EXPECT_TRUE(popups->LinkCopiedUI->gameObject().activeSelf());
  EXPECT_EQ(popups->LinkCopiedUI->mMessageText->text(), "Link Copied");
}

// The cover is fetched for the group shown: it shows when it comes, never when it comes late for
// a group shown before, and once fetched it shows at once.
TEST_F(GroupInviteScreens, TheLinkScreenShowsTheShownGroupsCoverWhenItComesAndNeverALateOneOfAnEarlierGroup) {
  using Done = std::function<void(bool, std::shared_ptr<core::models::Picture>)>;
  // Holds each download with its address and its unanswered callback, so the test can answer out
  // of order and count how often a cover was asked for.
  std::vector<std::pair<std::string, Done>> fetches;
  core::models::ModelEnvironment models;
  models.DownloadFile = [&](const std::string&, const std::string& url, const std::string&, Done done) {
    fetches.emplace_back(url, std::move(done));
  };
  core::models::setModelEnvironment(&models);
  // Declared after models, so it is destroyed first: the environment is cleared while models still
  // exists, also when a failed assertion leaves the test early.
  struct Restore {
    ~Restore() { core::models::setModelEnvironment(nullptr); }
  } restore;
  // A null texture stands for a failed download, answered with false and no picture.
  const auto answer = [&](size_t fetch, std::shared_ptr<engine::Texture> texture) {
    fetches.at(fetch).second(texture != nullptr, texture ? std::make_shared<core::TexturePicture>(texture) : nullptr);
  };
  const auto family = std::make_shared<engine::Texture>(8, 8), work = std::make_shared<engine::Texture>(8, 8);
  ConversationPtr first = Cache("g1", "Family");
  first->DisplayUrl("https://cdn.example/family.png");
  ConversationPtr second = Cache("g2", "Work");
  second->DisplayUrl("https://cdn.example/work.png");

  OpenLink(first);
  // Leaving between the two openings makes the second group a fresh showing, with the first
  // group's download still unanswered.
  screens->ShowScreen(ScreenType::Home, false, {}, true, false);
  OpenLink(second);
  ASSERT_EQ(fetches.size(), 2u);
  EXPECT_EQ(fetches[0].first, "https://cdn.example/family.png");
  EXPECT_EQ(fetches[1].first, "https://cdn.example/work.png");
  answer(0, family);
  EXPECT_EQ(link->m_GroupTexture->texture(), nullptr) << "the first group's cover came after the second was shown";
  answer(1, nullptr);
  EXPECT_EQ(link->m_GroupTexture->texture(), nullptr) << "a failed fetch shows nothing";

  screens->ShowScreen(ScreenType::Home, false, {}, true, false);
  OpenLink(second);
  // The failed download was not remembered, so showing the second group again asks a third time.
  ASSERT_EQ(fetches.size(), 3u);
  answer(2, work);
  EXPECT_EQ(link->m_GroupTexture->texture(), work);
  screens->ShowScreen(ScreenType::Home, false, {}, true, false);
  OpenLink(first);
  EXPECT_EQ(link->m_GroupTexture->texture(), family) << "fetched before, so shown at once";
  // The late family cover was not drawn when it came, but it was kept with its group: showing that
  // group again needs no fourth download.
  EXPECT_EQ(fetches.size(), 3u);
}

TEST_F(GroupInviteScreens, EachShareLogsItsEventsAndPlatformAction) {
  struct Case {
    // A pointer to member, because the table names a field of the screen, not a particular button;
    // it is applied to the link screen at the tap.
    Handle<GameObject> QBGroupInviteLinkScreen::*button;
    const char* how;
    const char* uiName;
    const char* channel;
    // Null means no share is expected, as for copy; an empty string means a share that names no
    // package, as for the general share button.
    const char* package;
  };
  const Case cases[] = {
      {&QBGroupInviteLinkScreen::m_WhatsAppButton, "whatsapp", "group_invite", "whatsapp", "com.whatsapp"},
      {&QBGroupInviteLinkScreen::m_ShareButton, "other", "group_invite", "external", ""},
      {&QBGroupInviteLinkScreen::m_CopyButton, "copy", "home", "copy", nullptr},
  };
  // The WhatsApp share is addressed to this package, so the device is told that it is installed.
  device->installedPackages = {"com.whatsapp"};
  ConversationPtr group = Cache("g1", "Family");
  // With a cached link the buttons work straight away: the referral request of this test is never
  // answered.
  group->GroupInviteLink = "https://link.example/cached";
  OpenLink(group, "existing");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Clearing at the start of each round lets the expectations name exactly one event and one
    // action per tap.
    analytics.events.clear();
    analytics.actions.clear();
    device->shares.clear();
    Tap((*link).*(c.button));
    EXPECT_EQ(analytics.events, std::vector<std::string>{std::string("WA_Group_Link_Shared where=home type=existing how=") + c.how});
    EXPECT_EQ(analytics.actions, std::vector<std::string>{std::string("Quenbrook screen ") + c.uiName +
                                                          " GenericPlatformInvite GenericPlatformInviteSent manual " +
                                                          c.channel + " jollivo 0 group_invite_link"});
    if (c.package) {
      ASSERT_EQ(device->shares.size(), 1u);
      EXPECT_EQ(device->shares[0].package, c.package);
      EXPECT_EQ(device->shares[0].text, "https://link.example/cached") << "no invite texts: the bare cached link";
    }
  }
  Tap(link->m_ResetButton);
  // The copy round left one event and no shares, so the same figures after the tap show that reset
  // added nothing.
  EXPECT_TRUE(analytics.events.size() == 1 && device->shares.empty()) << "reset does nothing";
}

TEST_F(GroupInviteScreens, AFailedFetchKeepsTheCachedLinkAndAFailedMakePublicLeavesLoading) {
  ConversationPtr cached = Cache("g1", "Family");
  cached->IsPublic(true);
  cached->GroupInviteLink = "https://link.example/old";
  OpenLink(cached);
  EXPECT_TRUE(chat.asked.empty()) << "a public group is not made public again";
  // An unsuccessful answer carries an empty link, which must not overwrite the one the group
  // already has.
  referrals.Answer(false, "");
  EXPECT_EQ(LinkShown(), "https://link.example/old");
  EXPECT_EQ(link->GroupInviteLink(), "https://link.example/old");

  screens->ShowScreen(ScreenType::Home, false, {}, true, false);
  chat.publicOk = false;
  // This group has no cached link, so there is nothing to fall back on when making it public is
  // refused.
  OpenLink(Cache("g2", "Work"));
  EXPECT_EQ(LinkShown(), "Loading...");
  // Answer above took the first group's request out, so anything held now would be a request for
  // this one.
  EXPECT_TRUE(referrals.held.empty()) << "no link without the group made public";
  Tap(link->m_CopyButton);
  EXPECT_TRUE(device->clipboard.empty());
}

TEST_F(GroupInviteScreens, EachEnablingSelectsTheNewGroupOptionAndANewGroupOpensTheLinkScreenWithNoGroupCount) {
  // The player has five groups, yet the new-group path must report a count of 0 further down.
  for (int i = 0; i < 5; ++i) Cache("g" + std::to_string(i), "Group " + std::to_string(i));
  OpenInvite();
  screens->ShowScreen(ScreenType::Home, false, {}, true, false);
  OpenInvite();
  // One event for each enabling: coming back selects the new-group option again and logs it again,
  // though it was the option selected before.
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"WA_Group_Type_Tapped where=home type=new",
                                                        "WA_Group_Type_Tapped where=home type=new"}));
  EXPECT_TRUE(invite->m_newGroupSection->activeSelf());
  // A vertical scale of 1 means that the section is fully open, not merely active.
  EXPECT_FLOAT_EQ(invite->m_newGroupSection->transform().localScale().y, 1);
  EXPECT_FALSE(invite->m_existingGroupSection->activeSelf());

  QBCreateGroupTopHUD& panel = *invite->m_createGroupHUD;
  panel.OnNameChanged("   ");
  Tap(panel.m_CreateGroupBtn);
  EXPECT_EQ(chat.asked, std::vector<std::string>{"create '   ' cover Icons/a members 0 by me"})
      << "a name of spaces is taken; the first icon while none was chosen";
  EXPECT_EQ(screens->CurrentScreenType(), ScreenType::GroupInviteDisplayScreen);
  ASSERT_TRUE(LinkInput());
  EXPECT_EQ(LinkInput()->optionSelected, "new");
  EXPECT_EQ(LinkInput()->numGroups, 0);
  EXPECT_EQ(LinkInput()->Conversation->Id(), "new-1");
  EXPECT_EQ(invite->SelectedConversation()->Id(), "new-1");
}

TEST_F(GroupInviteScreens, AnEmptyNameIsRefusedAFailedCreationStaysAndReEnablingEmptiesTheName) {
  OpenInvite();
  QBCreateGroupTopHUD& panel = *invite->m_createGroupHUD;
  Tap(panel.m_CreateGroupBtn);
  EXPECT_EQ(popups->shown, std::vector<std::string>{"Alert / Entry cannot be blank {Ok}"});
  EXPECT_TRUE(chat.asked.empty());

  popups->shown.clear();
  chat.createOk = false;
  panel.OnNameChanged("Trip");
  Tap(panel.m_CreateGroupBtn);
  // The first two entries are checked for their order: loading is shown, then hidden. Anything
  // shown after them is left open.
  EXPECT_EQ(popups->shown.front(), "loading Creating group...");
  EXPECT_EQ(popups->shown.at(1), "loading hidden");
  EXPECT_EQ(screens->CurrentScreenType(), ScreenType::GroupInviteCreateScreen) << "a failure stays";

  screens->ShowScreen(ScreenType::Home, false, {}, true, false);
  OpenInvite();
  // "Trip" was still in the panel after the failed creation; the new enabling is what empties it.
  EXPECT_EQ(panel.GroupName(), "");
  EXPECT_TRUE(panel.m_GroupIconsScroll->gameObject().activeSelf());

  chat.createOk = true;
  // Drops the refused "Trip" request, so the expectation below sees the second creation alone.
  chat.asked.clear();
  panel.OnNameChanged("Picnic");
  // Rows count from 0, so row 1 is the second icon of the catalogue, Icons/b.
  panel.m_GroupIconsCentre->centerOn(panel.m_GroupIconsScroll->GetRow(1)->gameObject());
  Tap(panel.m_CreateGroupBtn);
  EXPECT_EQ(chat.asked, std::vector<std::string>{"create 'Picnic' cover Icons/b members 0 by me"}) << "the centred icon";
  EXPECT_EQ(panel.m_GroupNameInputField->value(), "");
}

TEST_F(GroupInviteScreens, PickingOneOfFiveExistingGroupsOpensItsLinkScreenWithTheCountAndTheOption) {
  for (int i = 0; i < 5; ++i) Cache("g" + std::to_string(i), "Group " + std::to_string(i));
  Cache("theirs", "Not mine", "ann");
  EXPECT_EQ(picker->GetAvailableGroupCount(), 0) << "none before the first listing";
  OpenInvite();
  invite->m_existingGroupToggle->setValue(true);
  RunFor(0.5);
  // The event is logged before the picker has listed anything, so it carries 0. The count becomes
  // 5 with the listing that follows, and the later selection event reports that.
  EXPECT_EQ(analytics.events.back(), "WA_Group_Type_Tapped where=home type=existing num_groups=0");
  // Six groups are cached, but the one created by "ann" is not counted.
  EXPECT_EQ(picker->GetAvailableGroupCount(), 5);
  EXPECT_FALSE(invite->m_newGroupSection->activeSelf()) << "the new-group section closed";
  invite->m_newGroupToggle->setValue(true);
  RunFor(0.5);
  EXPECT_TRUE(invite->m_newGroupSection->activeSelf()) << "and opens again";
  EXPECT_FLOAT_EQ(invite->m_newGroupSection->transform().localScale().y, 1);
  EXPECT_FALSE(invite->m_existingGroupSection->activeSelf());
  invite->m_existingGroupToggle->setValue(true);
  RunFor(0.5);

  picker->OnRowClicked(2);
  ASSERT_GE(analytics.events.size(), 2u);
  // Picking a row logs the selection first, and then the link screen logs its own view, so the
  // selection is the last event but one. The size check above keeps the -2 within the list.
  EXPECT_EQ(analytics.events.end()[-2], "WA_Group_Type_Selected where=home type=existing num_groups=5");
  EXPECT_EQ(analytics.events.back(), "WA_Group_Link_Screen_Viewed where=home type=existing");
  ASSERT_TRUE(LinkInput());
  EXPECT_EQ(LinkInput()->optionSelected, "existing");
  EXPECT_EQ(LinkInput()->numGroups, 5);
  // The clicked index counts within the list as shown, so the test compares with Shown() and does
  // not assume that the cache's order is kept.
  EXPECT_EQ(LinkInput()->Conversation, picker->Shown()[2]);
}

TEST_F(GroupInviteScreens, AnOptionChangedWhileItsSectionIsOnItsWayStillEndsWithEachSectionAsItsToggleSays) {
  // Opened directly, as OpenInvite would run half a second and let the section finish opening.
  screens->ShowScreen(ScreenType::GroupInviteCreateScreen, std::make_shared<ScreenInputData>());
  RunFor(0.05);  // the new-group section is opening
  invite->m_existingGroupToggle->setValue(true);
  RunFor(1);
  EXPECT_FALSE(invite->m_newGroupSection->activeSelf());
  EXPECT_TRUE(invite->m_existingGroupSection->activeSelf());
  EXPECT_FLOAT_EQ(invite->m_existingGroupSection->transform().localScale().y, 1);
  // New, existing and new again, 0.05 seconds apart, so each change arrives while a 0.25 second
  // tween is still running. The last choice must win, with its section at full scale.
  invite->m_newGroupToggle->setValue(true);
  RunFor(0.05);
  invite->m_existingGroupToggle->setValue(true);
  RunFor(0.05);
  invite->m_newGroupToggle->setValue(true);
  RunFor(1);
  EXPECT_TRUE(invite->m_newGroupSection->activeSelf());
  EXPECT_FLOAT_EQ(invite->m_newGroupSection->transform().localScale().y, 1);
  EXPECT_FALSE(invite->m_existingGroupSection->activeSelf());
  // Creating a group checks more than the look: the interrupted openings must still leave the
  // panel with the callback that leads to the link screen.
  invite->m_createGroupHUD->OnNameChanged("Trip");
  Tap(invite->m_createGroupHUD->m_CreateGroupBtn);
  EXPECT_EQ(screens->CurrentScreenType(), ScreenType::GroupInviteDisplayScreen) << "the panel has its completion";
}

TEST_F(GroupInviteScreens, TheInvokingScreenIsKeptUntilAnotherIsNamedAndBackReturnsToIt) {
  OpenInvite();
  // No screen was named on this first opening, so the invoking screen is Home.
  EXPECT_EQ(invite->InvokingScreen(), ScreenType::Home);
  screens->ShowScreen(ScreenType::ConversationList, false, {}, true, false);
  OpenInvite(ScreenType::ConversationList);
  screens->ShowScreen(ScreenType::Home, false, {}, true, false);
  OpenInvite(ScreenType::None);
  // The last opening named none, and the screen shown just before it was Home; the named
  // ConversationList is kept over both.
  EXPECT_EQ(invite->InvokingScreen(), ScreenType::ConversationList);
  invite->OnBack();
  RunFor(0.1);
  EXPECT_EQ(screens->CurrentScreenType(), ScreenType::ConversationList);
}

TEST_F(GroupInviteScreens, WithNoGroupsOfItsOwnThePickerSaysSoOnceItsLoadAnswersWithoutAList) {
  // The cache is not empty, but its one group belongs to someone else, so the picker has nothing
  // to offer.
  Cache("theirs", "Not mine", "ann");
  OpenInvite();
  invite->m_existingGroupToggle->setValue(true);
  RunFor(0.5);
  EXPECT_TRUE(picker->m_NoResultFoundLabel->gameObject().activeSelf());
  EXPECT_EQ(picker->m_NoResultFoundLabel->text(), QBExistingGroupDisplay::kNoGroups);
  EXPECT_EQ(picker->GetAvailableGroupCount(), 0);
}

TEST_F(GroupInviteScreens, ThePickerSearchesTitlesInAnyCaseWithoutPlusSignsAndATapAfterHideCallsNothing) {
  for (const char* title : {"Family", "Work", "old FAMily friends", "Gym"}) Cache(title, title);
  OpenInvite();
  picker->gameObject().setActive(false);
  invite->m_existingGroupSection->setActive(true);
  int picked = 0;
  // The test gives the picker its own callback, so picked counts the rows reported without a link
  // screen being opened.
  picker->Show([&](ConversationPtr, const std::string&) { ++picked; });
  struct Case {
    const char* text;
    std::vector<std::string> titles;
    std::string status;
  };
  // Plus signs are dropped for matching but kept in the message: "+fam" finds the same titles as
  // "fam", while "+zz" is quoted as typed. An empty search lists all four groups again.
  const Case cases[] = {
      {"fam", {"old FAMily friends", "Family"}, ""},
      {"+fam", {"old FAMily friends", "Family"}, ""},
      {"+zz", {}, "No results found for '+zz'"},
      {"", {"Gym", "old FAMily friends", "Work", "Family"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    picker->OnSearchForAConversation(c.text);
    std::vector<std::string> expected = c.titles;
    std::vector<std::string> shown = PickerTitles();
    // Both sides are sorted because the test is about which groups are found, not their order.
    std::sort(expected.begin(), expected.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(picker->m_NoResultFoundLabel->gameObject().activeSelf(), !c.status.empty());
    if (!c.status.empty()) {
      EXPECT_EQ(picker->m_NoResultFoundLabel->text(), c.status);
    }
  }
  picker->OnRowClicked(0);
  EXPECT_EQ(picked, 1);
  // The last case left the search empty, so four rows are shown, 0 to 3, and 4 is the first index
  // past the end.
  picker->OnRowClicked(4);
  picker->Hide();
  // Row 0 was valid a moment ago; it is Hide that makes the same click report nothing.
  picker->OnRowClicked(0);
  EXPECT_EQ(picked, 1) << "past the end, and after Hide, nothing is called";
}

}  // namespace
}  // namespace quenbrook::chat
