// The card game's host object in its scene: start, invites, launch links, focus and home.
#include <string>
#include <vector>

#include "platform/chat/QBGameLobbyManager.h"
#include "framework/UtilTime.h"
#include "games/cards/tests/CardSceneFixture.h"
#include "platform/events/QBEventManager.h"

namespace jollivo::cards::testing {
namespace {

using Tullimo::GameType;

TEST_F(CardScene, StartReadsTheLinkBeforeItRegistersTheGameOnce) {
  // The launch link is read only when the app's identifier is not the host app's own, so the
  // identity must be set before the scene opens.
  Identify(kStandAlone);
  device->launchData = "https://x/?pin=AB12";
  std::vector<std::string> codes;
  // The listener copies the game code at the moment the event fires. Had the game registered
  // before reading the link, an empty code would be recorded instead of AB12.
  auto id = quenbrook::core::QBEventManager::Instance().OnGameLoaded.add(
      [&](engine::Handle<quenbrook::core::JollivoGameBehaviour>) {
        codes.push_back(Tullimo::GameManager::Instance()->game_code);
      });
  Open();
  // The event manager is shared and the listener holds a reference to the local vector, so it has
  // to be removed before this test returns.
  quenbrook::core::QBEventManager::Instance().OnGameLoaded.remove(id);
  // Comparing the whole vector checks two things at once: the event fired exactly once, and the
  // code was set by then.
  EXPECT_EQ(codes, std::vector<std::string>{"AB12"}) << "one game-loaded event, the link already read";
  EXPECT_FALSE(controller->pIsInvitedGame) << "no platform invite";
  EXPECT_FALSE(engine::Input::multiTouchEnabled()) << "the game takes one finger";
}

TEST_F(CardScene, HomeUnloadsThroughTheInterimSceneThenLeaves) {
  Open();
  controller->mHomeButton->getComponent<engine::ui::Button>()->click();
  // The game turns multi-touch off at its start, so leaving has to turn it on again for the scenes
  // that follow.
  EXPECT_TRUE(engine::Input::multiTouchEnabled());
  EXPECT_TRUE(Logged(GameController::kHomeLeaveReason));
  // One frame is enough to reach the interim scene; the main scene follows within the three
  // seconds run next.
  Run(kFrame);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), "QBInterim");
  Run(3);
  EXPECT_EQ(engine::SceneManager::activeScene().name(), quenbrook::QBConstants::MainScene);
  EXPECT_FALSE(GameController::instance) << "the game's scene is gone";
}

// A chat lobby, unexpired, that the local player is in, as the lobby manager holds it.
struct ChatLobby : quenbrook::QBGameLobbyManager {
  std::shared_ptr<quenbrook::QBChatConversation> lobby = std::make_shared<quenbrook::QBChatConversation>();
  std::shared_ptr<quenbrook::QBLobbyDetails> roster;
  // Builds a waiting lobby that expires 600 seconds from now with the local player on its roster,
  // then installs itself as the lobby manager. It must therefore exist before the scene opens.
  explicit ChatLobby(const std::string& me) {
    lobby->Id("lobby-3");
    const int64_t now = vintor::Util::CurrentUTCTimestamp();
    roster = std::make_shared<quenbrook::QBLobbyDetails>("tl_cards", 2, 2, 2, me, now + 600, "lobby-3", now, "conv-3",
                                                         quenbrook::QBGameInviteStatus::Waiting,
                                                         std::vector<std::string>{me + "^1"}, std::nullopt);
    SetInstance(this);
  }
  // The object lives on a test's stack, so the shared instance is cleared here; otherwise it would
  // point at a dead object.
  ~ChatLobby() override { SetInstance(nullptr); }
  // A copy would clear the shared instance when destroyed, while the registered object was still
  // in use.
  ChatLobby(const ChatLobby&) = delete;
  ChatLobby& operator=(const ChatLobby&) = delete;
  std::shared_ptr<quenbrook::QBChatConversation> CurrentGameLobby() override { return lobby; }
  std::shared_ptr<quenbrook::QBLobbyDetails> CurrentLobbyRoster() override { return roster; }
};

TEST_F(CardScene, AStartFromAChatLobbyFlagsTheInviteAsAFriendsGame) {
  {
    // The enclosing block ends this lobby's life first, so its destructor clears the shared
    // instance before the next lobby registers itself.
    ChatLobby chat(me);
    Open("Tullimo");  // the meme game's mode selection takes the invite up at once
    EXPECT_TRUE(controller->pIsInvitedGame);
    EXPECT_EQ(controller->pInvitedGameType, GameType::Normal);
  }
  // A cancelled lobby is no invite: the next start is not flagged.
  ChatLobby expired(me);
  // The expiry is still 600 seconds ahead, so the status alone decides that this lobby is no
  // invite.
  expired.roster->ChangeInviteStatus(quenbrook::QBGameInviteStatus::Cancelled);
  Open("Tullimo");
  EXPECT_FALSE(controller->pIsInvitedGame);
  EXPECT_EQ(controller->pInvitedGameType, GameType::None);
}

// The presence of invite_code makes an invite, even when its value is not a string; the code is
// then empty. The mode counts only as a known number: 2 gives QuickPlay and 0 gives None, while
// "2" as a string, 7 or no mode at all give Normal.
TEST_F(CardScene, AnInviteFlagsTheGameAndOpensTheJoinScreenFromTheMainScreen) {
  struct Case {
    const char* json;
    bool invited;
    GameType type;
    const char* code;
  };
  const Case cases[] = {
      {"", false, GameType::None, ""},
      {"[]", false, GameType::None, ""},
      {R"({"x":1})", false, GameType::None, ""},
      {R"({"invite_code":5})", true, GameType::Normal, ""},
      {R"({"invite_code":"AB12"})", true, GameType::Normal, "AB12"},
      {R"({"invite_code":"AB12","mode":2})", true, GameType::QuickPlay, "AB12"},
      {R"({"invite_code":"AB12","mode":"2"})", true, GameType::Normal, "AB12"},
      {R"({"invite_code":"AB12","mode":7})", true, GameType::Normal, "AB12"},
      {R"({"invite_code":"AB12","mode":0})", true, GameType::None, "AB12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The scene is opened anew for each case, so the flags and the code of the case before do not
    // carry over.
    Open("Tullimo");
    controller->main_panel->setActive(true);  // past the splash and the sign-in
    controller->JoinInvitedGame(c.json, nullptr);
    EXPECT_EQ(controller->pIsInvitedGame, c.invited);
    EXPECT_EQ(controller->pInvitedGameType, c.type);
    EXPECT_EQ(state->game_code, c.code);
    // An invite with an empty code still opens the join screen: what decides is the invite, not
    // the code.
    EXPECT_EQ(JoinShown(), c.invited);
    EXPECT_EQ(state->hasJoinedUsingLink, c.invited);
    EXPECT_EQ(AnalyticsEvents::round_start_type, c.invited ? "lobby" : "new");
    // This value is static and outlives the scene, so it is put back by hand for the next case.
    AnalyticsEvents::round_start_type = "new";
  }
}

// The join screen opens only if the main panel is active and the join screen is not yet open. In
// both other situations the code is stored, and a later invite replaces the earlier code.
TEST_F(CardScene, AnInviteAwayFromTheMainScreenOnlyStoresTheCode) {
  Open();
  controller->main_panel->setActive(false);
  controller->JoinInvitedGame(R"({"invite_code":"AB12"})", nullptr);
  EXPECT_TRUE(controller->pIsInvitedGame);
  EXPECT_EQ(state->game_code, "AB12");
  EXPECT_FALSE(JoinShown());

  controller->main_panel->setActive(true);
  // Opened directly rather than by an invite, so hasJoinedUsingLink is still false, and the invite
  // that follows must leave it so.
  controller->join_game_panel->setActive(true);
  controller->JoinInvitedGame(R"({"invite_code":"CD34"})", nullptr);
  EXPECT_EQ(state->game_code, "CD34");
  EXPECT_FALSE(state->hasJoinedUsingLink) << "the join screen was open already";
}

TEST_F(CardScene, ALaunchLinkIsReadOnlyOutsideTheAppAndOnlyItsLastFourCharacters) {
  // The scene starts on its splash: at the start the link only stores its code. Once the main
  // screen shows, a named player's main screen opens the join screen for it; a first-timer's
  // link is taken up when the app regains focus on the main screen.
  struct Case {
    const char* identifier;
    const char* data;
    bool named;
    const char* code;
    bool join;
  };
  // The code is the last four characters, so "WXYZ" is a code by itself, while "<b1" has only
  // three and gives none. The last case has the host app's own identifier, under which the link is
  // ignored.
  const Case cases[] = {
      {kStandAlone, "https://x/?pin=AB12", false, "AB12", true},
      {kStandAlone, "https://x/?pin=AB12", true, "AB12", true},
      {kStandAlone, "WXYZ", false, "WXYZ", true},
      {kStandAlone, "<b1", false, "", false},
      {kStandAlone, "", false, "", false},
      {"com.quenbrook.play.beta", "https://x/?pin=AB12", false, "AB12", true},
      {quenbrook::QBConstants::kBundleIdentifier, "https://x/?pin=AB12", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.identifier) + " " + c.data);
    Identify(c.identifier);
    device->launchData = c.data;
    // The stored name "undefined" marks a first-timer, whose main screen does not open the join
    // screen by itself.
    AnalyticsEvents::Store()->SetString(AnalyticsEvents::USERNAME, c.named ? "ann" : "undefined");
    Open("Tullimo");
    EXPECT_EQ(state->game_code, c.code);
    EXPECT_FALSE(JoinShown()) << "behind the splash";
    controller->main_panel->setActive(true);
    // A named player's join screen has to open within these two frames, with no change of focus.
    Run(2 * kFrame);
    if (!c.named) {
      // The link is taken up on regaining focus, so focus has to be lost first.
      engine.setApplicationFocus(false);
      engine.setApplicationFocus(true);
      Run(kFrame);
    }
    EXPECT_EQ(JoinShown(), c.join);
    EXPECT_EQ(AnalyticsEvents::round_start_type, c.join ? "invite_link" : "new");
    AnalyticsEvents::round_start_type = "new";
  }
}

TEST_F(CardScene, RegainedFocusOnTheMainScreenReadsTheLinkAgain) {
  Identify(kStandAlone);
  AnalyticsEvents::Store()->SetString(AnalyticsEvents::USERNAME, "ann");
  Open();
  state->hasJoinedUsingLink = true;
  // The link arrives after the start, so only a regained focus can bring its code in.
  device->launchData = "https://x/?pin=ZZ99";
  engine.setApplicationFocus(false);
  Run(kFrame);
  EXPECT_FALSE(state->hasJoinedUsingLink) << "losing focus forgets the link's join";
  engine.setApplicationFocus(true);
  Run(kFrame);
  EXPECT_EQ(state->game_code, "") << "only on the main screen";

  // The same loss and return of focus as above, now with the main screen current: the screen is
  // the one difference that lets ZZ99 through.
  state->SetCurrentScreen(Tullimo::Screen::MainScreen);
  engine.setApplicationFocus(false);
  engine.setApplicationFocus(true);
  Run(kFrame);
  EXPECT_EQ(state->game_code, "ZZ99");
}

}  // namespace
}  // namespace jollivo::cards::testing
