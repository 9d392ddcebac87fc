// The social services over a fresh device store and catalogue: the forced onboarding a link
// sets up, routing a link's data, the referral data after sign-up, and the badges.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBPlayerProfile.h"
#include "base/profile/PlayerProfile.h"
#include "framework/LocalStorage.h"
#include "base/util/QBConstants.h"
#include "engine/Scene.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/EventParameterMapping.h"
#include "shell/game/GameLoader.h"
#include "shell/game/QBGameManager.h"
#include "shell/tests/ShellTest.h"
#include "platform/chat/QBChatManager.h"
#include "social/QBBadgeNotificationManager.h"
#include "platform/social/QBFriendManager.h"
#include "social/SocialContactsManager.h"
#include "social/SocialDeeplinkManager.h"
#include "social/SocialReferralManager.h"
#include "shell/screens/ChatInputData.h"
#include "shell/screens/QBUIManager.h"
#include "shell/screens/ScreenManager.h"
#include "engine/GameObject.h"

namespace quenbrook::testing {
namespace {

using Dictionary = DeeplinkManager::Dictionary;

// Records the screens asked for.
struct RecordingScreens : ScreenManager {
  // Only the screen and its data are kept, since the routing tests compare just these. The flags
  // are dropped.
  void ShowScreen(ScreenType screen, bool, const DeeplinkData& data, bool, bool) override { shown.push_back({screen, data}); }
  void ShowScreen(ScreenType screen, std::shared_ptr<ScreenInputData> data) override { withInput.push_back({screen, data}); }
  // The answer is whatever the test has set, so a test can pretend that a link arrived over a
  // certain screen.
  ScreenType CurrentScreenType() const override { return current; }
  ScreenType current = ScreenType::Onboarding;
  std::vector<std::pair<ScreenType, DeeplinkData>> shown;
  std::vector<std::pair<ScreenType, std::shared_ptr<ScreenInputData>>> withInput;
};

// The fixture puts a recording screen manager and a real deeplink manager in the global places. A
// link handled here ends in the recorded lists, in the game loader or in the device store.
class SocialServices : public ShellTest {
 protected:
  // The catalogue holds one game, whose id "G-7" differs from its code "quiz", so a test can see
  // which of the two was used. The flag is static and may still be set by an earlier test.
  SocialServices() {
    Ship("gameitems", R"({"gameitems":[{"id":"G-7","code":"quiz","sort":0}]})");
    ScreenManager::SetInstance(&screens);
    DeeplinkManager::SetInstance(&links);
    DeeplinkManager::didOnboardGameViaReferral = false;
  }
  // Both instances are members of this fixture, so the global pointers are cleared before they go.
  // The loader's link data is static and is dropped too.
  ~SocialServices() override {
    DeeplinkManager::SetInstance(nullptr);
    ScreenManager::SetInstance(nullptr);
    GameLoader::Reset();
  }

  static vintor::LocalStorage& Store() { return *vintor::LocalStorage::Instance(); }
  // A link that came before registration, as the manager keeps it.
  void ArrivedBeforeRegistration(const Dictionary& data) { links.HandleDeeplinkData(data); }

  RecordingScreens screens;
  SocialDeeplinkManager links;
};

TEST_F(SocialServices, AForcedOnboardingNamesItsVariantFromTheGameAndTheLinkType) {
  struct Case {
    std::string game, type, variant;
  };
  // With a forced game the name is "var_", the game's code and the link's type, or "cgm" when
  // there is no type: G-7 gives "var_quiz_cgm". Without a game a forced type stands alone, as in
  // "var_4", and any other type gives no name.
  const Case cases[] = {
      {"G-7", "", "var_quiz_cgm"},
      {"G-7", "grp_invite", "var_quiz_grp_invite"},
      {"", "4", "var_4"},
      {"", "buzz", ""},  // not a forced type
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // Both entries stay in the store from row to row, so each row starts by deleting them.
    // Otherwise the game of the first rows would also name the later ones.
    Store().DeleteKey(SocialDeeplinkManager::kForcedGameKey);
    Store().DeleteKey(SocialDeeplinkManager::kPreRegistrationKey);
    if (!c.game.empty()) Store().SetString(SocialDeeplinkManager::kForcedGameKey, c.game);
    // A row without a type keeps no link at all, which is not the same as a link with an empty
    // type.
    if (!c.type.empty()) ArrivedBeforeRegistration({{"tp", c.type}});
    EXPECT_EQ(links.ForcedVariantName(), c.variant) << c.game << " / " << c.type;
  }
}

TEST_F(SocialServices, TheOnboardingsLooksComeFromTheLinkAndOnlyAWebBannerIsKept) {
  EXPECT_EQ(links.ForcedOnboardBGColorHex(), "");
  EXPECT_EQ(links.ForcedOnboardOverlayBanner(), "");
  ArrivedBeforeRegistration({{"bgcol", "ff8800"}, {"bannerurl", "https://cdn.example/b.png"}});
  EXPECT_EQ(links.ForcedOnboardBGColorHex(), "ff8800");
  EXPECT_EQ(links.ForcedOnboardOverlayBanner(), "https://cdn.example/b.png");
  // The file name is made from the address but must hold no slash, so it stays one name inside its
  // folder.
  EXPECT_EQ(SocialDeeplinkManager::BannerFileName("https://cdn.example/b.png").find('/'), std::string::npos);
  // The newer link takes the place of the kept one. Its address is a local file, so it reads as no
  // banner and does not fall back to the earlier one.
  ArrivedBeforeRegistration({{"bannerurl", "file:///etc/passwd"}});
  EXPECT_EQ(links.ForcedOnboardOverlayBanner(), "");
}

TEST_F(SocialServices, TheOnboardingsLastButtonFollowsTheLinkThenTheForcedGameThenAnInvite) {
  // No value means that there is nothing to do, while a dictionary is a link to follow.
  EXPECT_EQ(links.GetForcedGameOnboardingButtonAction(), std::nullopt);
  ArrivedBeforeRegistration({{"view", "chat"}, {"item", "c-1"}});
  EXPECT_EQ(links.GetForcedGameOnboardingButtonAction(), (Dictionary{{"view", "chat"}, {"item", "c-1"}}));

  ArrivedBeforeRegistration({{"view", "profile"}, {"fgm", "G-7"}});
  // The link's "fgm" entry names a forced game, which wins here over its "profile" view: the
  // action becomes the view "game" with that id as its item.
  EXPECT_EQ(links.GetForcedGameOnboardingButtonAction(), (Dictionary{{"view", "game"}, {"item", "G-7"}}));
  EXPECT_TRUE(DeeplinkManager::didOnboardGameViaReferral);

  // The forced game has a store entry of its own that a newer link does not remove. Left in place,
  // it would come before the invite tested next.
  Store().DeleteKey(SocialDeeplinkManager::kForcedGameKey);
  ArrivedBeforeRegistration({{"tp", "grp_invite"}});
  // The invite has a type but no view, so the action is built from scratch and leads home.
  EXPECT_EQ(links.GetForcedGameOnboardingButtonAction(), (Dictionary{{"view", "home"}}));
  links.ClearDeeplinkData();
  EXPECT_EQ(links.GetForcedGameOnboardingButtonAction(), std::nullopt);
  EXPECT_FALSE(DeeplinkManager::didOnboardGameViaReferral);
}

TEST_F(SocialServices, TheInviterNeedsAnIdAndANameAndMayComeWithoutAPicture) {
  EXPECT_EQ(links.GetDeeplinkCreator(), nullptr);
  // An id without a name is not enough, so the inviter stays null even though the link was kept.
  ArrivedBeforeRegistration({{"creatorid", "p-1"}, {"view", "home"}});
  EXPECT_EQ(links.GetDeeplinkCreator(), nullptr);
  ArrivedBeforeRegistration({{"creatorid", "p-1"}, {"creatorName", "<b>Amy</b>"}});
  auto creator = links.GetDeeplinkCreator();
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(creator->playerId(), "p-1");
  EXPECT_EQ(creator->displayName(), "<b>Amy</b>");  // as text: the markup that shows it escapes it
  EXPECT_EQ(creator->picUrl(), "");
}

TEST_F(SocialServices, ALinkIsRoutedByItsViewAndOneWithoutADictionaryIsRefused) {
  // The type "buzz" has no part in choosing the screen, yet it must reach it: the screen gets the
  // link's whole dictionary.
  links.HandleDeeplinkData({{"view", "home"}, {"tp", "buzz"}});
  ASSERT_EQ(screens.shown.size(), 1u);
  EXPECT_EQ(screens.shown[0].first, ScreenType::Home);
  EXPECT_EQ(screens.shown[0].second, (Dictionary{{"view", "home"}, {"tp", "buzz"}}));

  // A game of the catalogue gets the link's data; an unknown one and a view without a screen
  // are logged and dropped.
  links.HandleDeeplinkData({{"view", "game"}, {"item", "G-7"}});
  ASSERT_NE(GameLoader::DeepLinkData(), nullptr);
  EXPECT_EQ(GameLoader::DeepLinkData()->at("item").asString(), "G-7");
  EXPECT_EQ(GameLoader::LoadedItem()->GameCode(), "quiz");
  // The game's own data, which links carry as JSON text, reaches the game as its dictionary;
  // text that is no dictionary stays text.
  links.HandleDeeplinkData({{"view", "game"}, {"item", "G-7"}, {"game_deeplink", R"({"InviteType":"PWF_INVITE"})"}});
  const vintor::JsonValue& gameLink = GameLoader::DeepLinkData()->at("game_deeplink");
  ASSERT_TRUE(gameLink.isObject());
  EXPECT_EQ(gameLink.object()->at("InviteType").asString(), "PWF_INVITE");
  // A bare word, an array and a cut-off object. None of them parses to a dictionary, so the game
  // gets each text unchanged and the link is still followed.
  for (const char* text : {"PWF_INVITE", "[1,2]", "{\"InviteType\":"}) {
    links.HandleDeeplinkData({{"view", "game"}, {"item", "G-7"}, {"game_deeplink", text}});
    EXPECT_EQ(GameLoader::DeepLinkData()->at("game_deeplink").asString(), text);
  }
  // The view "subgame" is looked up in the catalogue as "game" is, so its unknown id is what gets
  // logged.
  links.HandleDeeplinkData({{"view", "subgame"}, {"item", "nope"}});
  EXPECT_TRUE(log.contains("no game \"nope\" in the catalogue"));
  links.HandleDeeplinkData({{"view", "avatar"}});
  EXPECT_TRUE(log.contains("no screen for the view \"avatar\" yet"));

  links.HandleDeeplinkJson(nullptr);
  EXPECT_TRUE(log.contains("no dictionary; refused"));
  // The number 7 is not turned into text; its entry is left out, and the two text entries are
  // routed as usual.
  links.HandleDeeplinkJson(vintor::ParseJson(R"({"view":"home","item":7,"tp":"x"})").object());
  ASSERT_EQ(screens.shown.size(), 2u);
  EXPECT_EQ(screens.shown[1].second, (Dictionary{{"view", "home"}, {"tp", "x"}}));  // values are text
}

TEST_F(SocialServices, GoingHomeFromARunningGameUnloadsItFirstAndShowsHomeOnceTheMainSceneIsBack) {
  int mainLoads = 0;
  // The scene is registered with a counter, so the test can tell the way home from the separate
  // load at the end.
  engine::SceneManager::registerScene(QBConstants::MainScene, [&] { ++mainLoads; });
  // The running state must be set before GoHome(), because that is what makes it leave the game
  // first instead of showing the screen at once.
  QBGameManager::ChangeGameState(QBGameState::InGame);
  links.GoHome({{"view", "home"}});
  QBGameManager::ChangeGameState(QBGameState::Home);
  // Two frames bring the engine to the interim scene only. Home must not have been asked for yet,
  // since the main scene it belongs to is not loaded.
  engine.runFrames(2);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), QBConstants::Interim);
  EXPECT_TRUE(screens.shown.empty());
  // Home is shown once the main scene has loaded, with the dictionary that was given to GoHome()
  // before the unloading began.
  ASSERT_TRUE(RunUntil([&] { return mainLoads == 1; }));
  ASSERT_EQ(screens.shown.size(), 1u);
  EXPECT_EQ(screens.shown[0].first, ScreenType::Home);
  EXPECT_EQ(screens.shown[0].second, (Dictionary{{"view", "home"}}));
  // A later main-scene load is not another way home.
  engine::SceneManager::loadScene(QBConstants::MainScene);
  engine.runFrames(2);
  EXPECT_EQ(screens.shown.size(), 1u);
}

// The chat as a group invite reaches it: one group to fetch, joins that succeed or not, and
// the lines sent.
struct InviteChat : QBChatManager {
  // It answers before returning, so a whole invite runs inside one HandleDeeplinkData call. A null
  // group counts as a failed fetch.
  void GetGroupChat(const std::string& groupId, ChatDone callback, bool) override {
    fetched.push_back(groupId);
    std::move(callback).Run(group != nullptr, group);
  }
  // The attempt is noted before the answer, so a refused join shows in the list as well.
  void JoinChatGroup(ConversationPtr conversation, GroupDone callback) override {
    joined.push_back(conversation ? conversation->Id() : "none");
    std::move(callback).Run(joinOk, joinOk ? "" : "refused", conversation ? conversation->Id() : "");
  }
  // The text is built from its arguments, so the recorded message shows whose name the caller
  // passed as the receiver.
  std::string GetStatusMessage(const std::string& type, const UserPtr&, const std::string& receiver,
                               const ConversationPtr&) override {
    return type + " " + receiver;
  }
  // Type, text and group go into one string, so a single comparison covers all three. The send
  // always reports success.
  void SendMessage(const std::string& message, const std::string&, const std::string& type, ConversationPtr conversation,
                   MessageDone callback) override {
    sent.push_back(type + ": " + message + " in " + (conversation ? conversation->Id() : "none"));
    std::move(callback).Run(true, nullptr);
  }
  ConversationPtr group;
  bool joinOk = true;
  std::vector<std::string> fetched, joined, sent;
};

// The main scene's coordinator as far as the joined pop-up goes.
struct JoinedPopupUi : QBUIManager {
  // Registering on waking makes this component the instance that the invite code finds when it
  // wants the pop-up.
  void Awake() override { RegisterInstance(); }
  void UpdateOnboardingSettings(const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&) override {}
  // The creator's name is recorded with the group because it tells which data was passed on: the
  // group's own says "Ann", the outer link "Maker".
  void ShowGroupJoinedPopup(std::shared_ptr<QBChatConversation> group, const vintor::JsonObjectPtr& data) override {
    shown.push_back((group ? group->Id() : "none") + " by " + (data ? std::string(data->at("creatorName").asString()) : "none"));
  }
  std::vector<std::string> shown;
};

// This fixture adds a registered player, a chat and a pop-up recorder to the base. An invite can
// then run from its link through fetch, join and greeting to a screen.
class GroupInviteLinks : public SocialServices {
 protected:
  GroupInviteLinks() {
    PlayerProfile::ResetForTests();
    // The id together with an environment that returns a current player makes the player count as
    // registered. Without them a link would only be kept for later.
    PlayerProfile::SetId("me");
    profiles.CurrentPlayer = [] { return std::make_shared<core::models::QBPlayerProfile>(); };
    setPlayerProfileEnvironment(&profiles);
    QBChatManager::SetInstance(&chat);
    ui = engine::GameObject::create("UIManager")->addComponent<JoinedPopupUi>();
    chat.group = std::make_shared<QBChatConversation>();
    chat.group->Id("g-1");
    // Ann is the only member, so the player "me" has to join first. The member test below replaces
    // this map.
    chat.group->Members({{"ann", core::models::QBUser::GetUser("ann", "Ann", "", 0, core::models::OnlineStatus::Online)}});
  }
  ~GroupInviteLinks() override {
    // Destroyed at once and not at the end of a frame, so no pop-up recorder is left for the next
    // test.
    engine::destroyImmediate(ui->gameObject());
    QBChatManager::SetInstance(nullptr);
    setPlayerProfileEnvironment(nullptr);
    PlayerProfile::ResetForTests();
  }
  // The link as the referral link service hands it over: the group's data in "custom", the
  // maker's own keys beside it.
  static Dictionary Link(const std::string& group) {
    // The outer keys differ from those in "custom" on purpose: item "platform" against the group's
    // id, and "Maker" against "Ann". A mix-up of the two levels therefore shows in the results.
    return {{"view", "grp_invite"}, {"item", "platform"}, {"tp", "1"}, {"creatorName", "Maker"},
            {"custom", R"({"tp":"grp_invite","view":"chat","item":")" + group + R"(","creatorid":"ann","creatorName":"Ann"})"}};
  }
  // Plain screens come first and those with input after them, whatever the order of the calls.
  // That is enough where one screen is expected.
  std::vector<ScreenType> Screens() const {
    std::vector<ScreenType> types;
    for (const auto& [type, data] : screens.shown) types.push_back(type);
    for (const auto& [type, data] : screens.withInput) types.push_back(type);
    return types;
  }

  PlayerProfileEnvironment profiles;
  InviteChat chat;
  engine::Handle<JoinedPopupUi> ui;
};

TEST_F(GroupInviteLinks, ANonMemberJoinsIsGreetedOverHomeAndTheGroupHearsTheCreatorsNameElseTheListShows) {
  struct Case {
    const char* what;
    bool found, joinOk;
    std::vector<std::string> joined, popups, sent;
    std::vector<ScreenType> screens;
  };
  // In the first row g-1 is fetched and joined, the pop-up shows Ann, the group is sent "grpjoined
  // Ann" and Home opens. A refused join or a failed fetch stops there: no pop-up, no message, just
  // the conversation list.
  const Case cases[] = {
      {"joined", true, true, {"g-1"}, {"g-1 by Ann"}, {"grpjoined: grpjoined Ann in g-1"}, {ScreenType::Home}},
      {"not joined", true, false, {"g-1"}, {}, {}, {ScreenType::ConversationList}},
      {"not fetched", false, true, {}, {}, {}, {ScreenType::ConversationList}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Kept aside because a row may set the chat's group to null. It is put back after the call for
    // the next row.
    std::shared_ptr<QBChatConversation> group = chat.group;
    if (!c.found) chat.group = nullptr;
    chat.joinOk = c.joinOk;
    // The recorders live through all rows, so they are emptied for each row to see only its own
    // calls.
    chat.fetched.clear(), chat.joined.clear(), chat.sent.clear(), ui->shown.clear();
    screens.shown.clear(), screens.withInput.clear();
    links.HandleDeeplinkData(Link("g-1"));
    chat.group = group;
    EXPECT_EQ(chat.fetched, std::vector<std::string>{"g-1"}) << "the group of the link's own data";
    EXPECT_EQ(chat.joined, c.joined);
    EXPECT_EQ(ui->shown, c.popups);
    EXPECT_EQ(chat.sent, c.sent);
    EXPECT_EQ(Screens(), c.screens);
  }
}

TEST_F(GroupInviteLinks, AMemberGoesStraightToTheGroupsChatTheInviteLinkToItsScreenAndAnUnregisteredPlayerIsSentNowhere) {
  // The player is now in the member map, so the same link must skip the join, the pop-up and the
  // message.
  chat.group->Members({{"me", core::models::QBUser::GetUser("me", "Mia", "", 0, core::models::OnlineStatus::Online)}});
  links.HandleDeeplinkData(Link("g-1"));
  EXPECT_TRUE(chat.joined.empty());
  EXPECT_TRUE(ui->shown.empty());
  ASSERT_EQ(screens.withInput.size(), 1u);
  EXPECT_EQ(screens.withInput[0].first, ScreenType::Conversation);
  // The screen takes a general input type, so the cast checks that the chat's own kind was passed.
  // Its conversation must be the fetched object itself.
  auto input = std::dynamic_pointer_cast<ChatInputData>(screens.withInput[0].second);
  ASSERT_TRUE(input);
  EXPECT_EQ(input->Conversation, chat.group);
  EXPECT_EQ(links.LastChatId(), "g-1");

  // The invite screen's link opens it over the screen it came from.
  screens.withInput.clear();
  // Set before the link is handled, because the current screen is recorded in the input as the one
  // to go back to.
  screens.current = ScreenType::ConversationList;
  links.HandleDeeplinkData({{"view", "grp_invite_create"}});
  ASSERT_EQ(screens.withInput.size(), 1u);
  EXPECT_EQ(screens.withInput[0].first, ScreenType::GroupInviteCreateScreen);
  EXPECT_EQ(screens.withInput[0].second->InvokingScreen, ScreenType::ConversationList);

  // Before registration the link is only kept, as the group's own data, for the onboarding.
  setPlayerProfileEnvironment(nullptr);
  PlayerProfile::ResetForTests();
  chat.fetched.clear();
  screens.withInput.clear();
  // Two links come while nobody is registered, and neither opens a screen or fetches a group. The
  // later one is the one kept.
  links.HandleDeeplinkData({{"view", "grp_invite_create"}});
  links.HandleDeeplinkData(Link("g-2"));
  EXPECT_TRUE(chat.fetched.empty());
  EXPECT_TRUE(screens.withInput.empty());
  // The item is "g-2" and not "platform", and the type is "grp_invite" and not "1": the kept link
  // was already reduced to the data in "custom".
  EXPECT_EQ(links.GetForcedGameOnboardingButtonAction()->at("item"), "g-2");
  EXPECT_EQ(links.ForcedOnboardType(), "grp_invite");
}

// The referral manager gets no link client, since these tests only take links in and make none.
class Referrals : public SocialServices {
 protected:
  Referrals() { QBReferralManager::SetInstance(&referrals); }
  ~Referrals() override { QBReferralManager::SetInstance(nullptr); }
  SocialReferralManager referrals{nullptr};
};

TEST_F(Referrals, ForcedSingleOnboardingBeforeTheTutorialDropsTheDataAndAViewIsRoutedOnce) {
  std::vector<bool> answers;
  referrals.SetReferralData(true, R"({"view":"home","creatorid":"p-1"})", true);
  // Shipped after the data is set but before it is handled, so the setting is there when the
  // decision falls: the stored data is removed, the answer is false and no screen is shown.
  Ship("gamesettings", R"({"gamesettings":[{"force_onboard":true}]})");
  referrals.CheckAndHandleReferralData([&](bool routed) { answers.push_back(routed); });
  EXPECT_FALSE(Store().HasKey(SocialReferralManager::kReferralDataKey));
  EXPECT_TRUE(screens.shown.empty());

  // The settings already read are forgotten first, so that the newly shipped value is the one
  // used.
  ForgetCatalogues();
  Ship("gamesettings", R"({"gamesettings":[{"force_onboard":false}]})");
  referrals.SetReferralData(true, R"({"view":"home","creatorid":"p-1"})", true);
  // The same call is made twice. The first routes the view and uses the data up, so the second
  // finds none and answers false.
  referrals.CheckAndHandleReferralData([&](bool routed) { answers.push_back(routed); });
  referrals.CheckAndHandleReferralData([&](bool routed) { answers.push_back(routed); });
  // This data names a creator but no view, so there is nowhere to go and the answer is false.
  referrals.SetReferralData(false, R"({"creatorid":"p-1"})", true);
  referrals.CheckAndHandleReferralData([&](bool routed) { answers.push_back(routed); });
  // In order: dropped for the forced onboarding, routed to home, nothing left, and no view.
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false, false}));
  ASSERT_EQ(screens.shown.size(), 1u);
  EXPECT_EQ(screens.shown[0].second, (Dictionary{{"view", "home"}, {"creatorid", "p-1"}}));
}

TEST_F(Referrals, AReceivedLinksCodeInvitesAnUnregisteredPlayerOnlyOnceStarted) {
  // This link comes before Init(), so its code is not taken, while the same code counts once
  // Init() has run.
  referrals.OnDynamicLink({{"refcode", "AB12"}});
  EXPECT_FALSE(referrals.IsInvitedByReferral());
  referrals.Init();
  EXPECT_TRUE(referrals.IsNewUser());
  referrals.OnDynamicLink({{"refcode", "AB12"}, {"view", "home"}});
  EXPECT_TRUE(referrals.IsInvitedByReferral());
  EXPECT_EQ(referrals.InviterRefCode(), "AB12");
}

// Records the joins the referral data logs.
struct JoinLog : GameAnalyticsEventTracker {
  // Screen, kind of user and channel go into one string. An absent channel leaves the end empty,
  // as in "existing/".
  void LogJoinViaReferralAction(const std::string& screen, bool isNewUser, const std::string& channel,
                                const Params&) override {
    joins.push_back(screen + "/" + (isNewUser ? "new" : "existing") + "/" + channel);
  }
  std::vector<std::string> joins;
};

TEST_F(Referrals, OnlyReferralDataThatCameWithARegistrationLogsTheJoin) {
  // This local hides the fixture's own "log" for the rest of the test.
  JoinLog log;
  GameAnalyticsEventTracker::SetInstance(&log);
  // The first argument decides between "new" and "existing", and the last must be true for a join
  // to be logged. So the first two calls log, the third does not, and the fourth has no data to
  // log.
  referrals.SetReferralData(true, R"({"view":"home","channel":"whatsapp"})", true);
  referrals.SetReferralData(false, R"({"view":"home"})", true);
  referrals.SetReferralData(true, R"({"view":"home","channel":"sms"})", false);
  referrals.SetReferralData(true, "", true);
  // Unset before the comparison, because the tracker is a local and must not stay the global
  // instance once the test ends.
  GameAnalyticsEventTracker::SetInstance(nullptr);
  EXPECT_EQ(log.joins, (std::vector<std::string>{EventParameterMapping::ViaScreen + "/new/whatsapp",
                                                 EventParameterMapping::ViaScreen + "/existing/"}));
}

// The fixture listens to both static events and writes them into one list, "+" for received and
// "-" for removed, so their order can be checked together.
class Badges : public ShellTest {
 protected:
  Badges() {
    received = QBBadgeNotificationManager::OnNotificationReceived.add([this](const std::string& c) { events.push_back("+" + c); });
    removed = QBBadgeNotificationManager::OnNotificationRemoved.add([this](const std::string& c) { events.push_back("-" + c); });
  }
  // The manager is shared by the whole process, so its entries are cleared. The listeners capture
  // this fixture and are removed by the ids kept from add().
  ~Badges() override {
    QBBadgeNotificationManager::OnNotificationReceived.remove(received);
    QBBadgeNotificationManager::OnNotificationRemoved.remove(removed);
    badges.Clear();
  }
  QBBadgeNotificationManager& badges = QBBadgeNotificationManager::Instance();
  std::vector<std::string> events;
  uint64_t received = 0, removed = 0;
};

TEST_F(Badges, EntriesSortByPriorityExpireAndEphemeralOnesLeaveWithAnEvent) {
  EXPECT_EQ(badges.GetNotificationForCategory("frnd"), std::nullopt);
  const int64_t now = engine::utcSeconds();
  // Adding an entry that has already expired is allowed. It is stored and listed like the others
  // until the expired ones are cleared.
  badges.AddNotification({.Category = "frnd", .Priority = 1, .ExpiryTime = now - 1, .Text = "expired"});
  badges.AddNotification({.Category = "frnd", .Priority = 5, .IsEphemeral = true, .BadgeColor = "00C80E", .Text = "top"});
  badges.AddNotification({.Category = "frnd", .Priority = 3, .ExpiryTime = now + 60, .Text = "later"});
  badges.AddNotification({.Category = "conv", .Priority = 0, .Text = "chat"});
  auto texts = [&](const std::string& category) {
    std::vector<std::string> out;
    // The entries are held in a named vector. Looping straight over value() of the temporary
    // optional would read a list that is already destroyed.
    const std::vector<QBNotificationInfo> entries = badges.GetNotificationForCategory(category).value();
    for (const auto& info : entries) out.push_back(info.Text);
    return out;
  };
  // Priorities 5, 3 and 1: the highest comes first, whatever the order in which they were added.
  EXPECT_EQ(texts("frnd"), (std::vector<std::string>{"top", "later", "expired"}));
  badges.ClearExpiredNotifications("frnd");
  // A category without entries must be accepted here and change nothing.
  badges.ClearExpiredNotifications("nothing");
  // "top" has no expiry time and stays, as does "later", which is due in 60 seconds. Only the
  // entry of one second ago goes.
  EXPECT_EQ(texts("frnd"), (std::vector<std::string>{"top", "later"}));
  badges.RemoveEphemeralNotification("frnd");
  EXPECT_EQ(texts("frnd"), (std::vector<std::string>{"later"}));
  EXPECT_EQ(texts("conv"), (std::vector<std::string>{"chat"}));
  // Four additions and one removal. Clearing the expired entry raised no event, so a listener
  // hears only of the ephemeral one leaving.
  EXPECT_EQ(events, (std::vector<std::string>{"+frnd", "+frnd", "+frnd", "+conv", "-frnd"}));
}

// Chat that makes a private chat with every id but "p-late".
struct RecordingChat : QBChatManager {
  // The attempt is recorded before the answer, so the failed one for "p-late" can be seen too.
  void CreatePrivateChat(const std::string& name, const std::string& id, const std::string&, ChatDone done,
                         bool) override {
    asked.push_back(name + "/" + id);
    std::move(done).Run(id != "p-late", nullptr);
  }
  std::vector<std::string> asked;
};

struct TwoFriends : QBFriendManager {
  // "p-2" is no friend, which lets the test tell an id that is passed over from one whose chat
  // fails.
  bool IsFriend(const std::string&, const std::string& id) override { return id == "p-1" || id == "p-late"; }
  // No details are given, so the chats are asked for with an empty name and recorded as "/p-1".
  std::shared_ptr<core::models::QBFriend> GetFriendDetails(const std::string&, const std::string&) override { return nullptr; }
};

TEST(Contacts, ChatsOpenOnceChatIsUpForNewFriendsOnlyAndAFailedOneIsTriedAgain) {
  RecordingChat chat;
  TwoFriends friends;
  QBChatManager::SetInstance(&chat);
  QBFriendManager::SetInstance(&friends);
  SocialContactsManager contacts;
  // "p-1" is added twice but kept once, in the place of its first arrival.
  for (const char* id : {"p-1", "p-2", "p-late", "p-1"}) contacts.AddToRecentlyAddedList(id);
  EXPECT_EQ(contacts.RecentlyAdded(), (std::vector<std::string>{"p-1", "p-2", "p-late"}));
  contacts.CreateRecentlyAddedFriendChats();
  EXPECT_TRUE(chat.asked.empty());  // chat is not connected
  // This brings the chat up. Before it the call asked for nothing, and the ids stayed in the list
  // for the next try.
  chat.SetUp();
  contacts.CreateRecentlyAddedFriendChats();
  EXPECT_EQ(chat.asked, (std::vector<std::string>{"/p-1", "/p-late"}));
  // "p-1" got its chat and leaves the list. "p-2" was not asked for because it is no friend yet,
  // and "p-late" failed, so both stay for a later call.
  EXPECT_EQ(contacts.RecentlyAdded(), (std::vector<std::string>{"p-2", "p-late"}));
  // Both managers are locals of this test, so the global pointers are cleared before they go.
  QBChatManager::SetInstance(nullptr);
  QBFriendManager::SetInstance(nullptr);
}

}  // namespace
}  // namespace quenbrook::testing
