// The friends-mode game's menu and the notice banner: a host alone on the zone-and-room
// stand-in ends a running game from the question screen's menu (608, the banner's "Game has
// ended", back to the main screen); confirming with no entry leaves the room; the host's deck
// list, deck change and removal list; the banner's texts by action and reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "framework/JsonText.h"
#include "games/cards/friends/CreateGame.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/shell/Setting_Manager.h"
#include "games/cards/shell/Toast.h"
#include "games/cards/tests/QuickPlayFixture.h"

namespace jollivo::cards::testing {
namespace {

using engine::GameObject;
using engine::Handle;
using sdk::zoneroom::Payload;

class InGameMenu : public QuickPlay {
 protected:
  void SetUp() override {
    QuickPlay::SetUp();
    // An ASSERT ends just the function it stands in, so a failed base SetUp has to be asked about
    // here before its scene and server are used.
    ASSERT_FALSE(HasFatalFailure());
    devserver::cards::CardSettings alone;
    alone.friendsMinPlayers = 1;  // the host may start by itself
    alone.startMillis = 1000;
    Serve(11, alone);
    OpenFriendsMode();
    Tullimo::ProfileManager::Instance()->isOnBoardingEnable(false);
    menu = GameObject::find("Tullimo/InGameMenu")->getComponent<Setting_Manager>();
    toast = Toast::Instance();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(toast);
  }
  // Steps the engine one frame before each look at `done`, so replies and tweens move on while the
  // test waits. The result is false if the condition was never met, so callers wrap it in
  // ASSERT_TRUE.
  bool Until(const std::function<bool()>& done) {
    return Pump([&] {
      engine.step(kFrame);
      return done();
    });
  }
  // Signed in, a game created on the first deck and started: its question on screen.
  void StartGame() {
    SignIn();
    ASSERT_FALSE(HasFatalFailure());
    Handle<DeckManager> decks = DeckManager::Instance();
    decks->mGrid->transform().child(0)->gameObject().getComponent<engine::ui::Button>()->click();
    decks->mPlayButton->getComponent<engine::ui::Button>()->click();
    Handle<Create_game> create = controller->create_game_panel->getComponent<Create_game>();
    // Waits until the panel counts the host before choosing a length and pressing play; one player
    // is enough here because SetUp lowered friendsMinPlayers to 1.
    ASSERT_TRUE(Until([&] { return create->player_count_lbl->text() == "1 Player"; }));
    create->game_length_obj[0]->toggle->setValue(true);
    create->play_btn->getComponent<engine::ui::Button>()->click();
    ASSERT_TRUE(Until([&] { return controller->to_question->activeSelf(); })) << "the first question";
    Run(2 * kFrame);
    // Copied while the game runs: leaving puts another name, "Lobby", into the state, and the
    // later payload checks still need the game's own room.
    room = state->current_game.room_name;
  }
  // The path is relative to `parent`. A missing one is a fatal failure that returns from Tap
  // alone, so the calling test goes on to its next check.
  static void Tap(GameObject& parent, const std::string& path) {
    engine::Transform* found = parent.transform().find(path);
    ASSERT_TRUE(found) << path;
    found->gameObject().getComponent<engine::ui::Button>()->click();
  }
  // Looks at the collider and not at the active flag: a button can be active and still count as
  // unusable.
  static bool Usable(GameObject& button) { return button.getComponent<engine::Collider>()->enabled(); }

  Handle<Setting_Manager> menu;
  Handle<Toast> toast;
  std::string room;
};

TEST_F(InGameMenu, TheHostEndsTheRunningGameFromTheQuestionScreenAndEveryoneSeesTheNotice) {
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  Tap(*controller->to_question, "MenuButton");
  ASSERT_TRUE(menu->Admin_setting->activeSelf()) << "the host's menu";
  EXPECT_FALSE(menu->player_setting->activeSelf());
  Run(0.3);  // the menu has popped open
  GameObject& entries = menu->Admin_setting->transform().find("Entries")->gameObject();
  EXPECT_TRUE(Usable(entries.transform().find("change_deck_btn")->gameObject())) << "rounds are left";

  // This tap brings up the confirm panel with a question and button text for the chosen entry;
  // Submit then carries that entry out.
  Tap(entries, "end_game_btn");
  ASSERT_TRUE(menu->Action_panel->activeSelf());
  EXPECT_EQ(menu->action_lbl->text(), "End the game for everyone?");
  EXPECT_EQ(menu->submit_btn_lbl->text(), "End Game");
  Tap(*menu->Action_panel, "Submit");
  EXPECT_FALSE(menu->Admin_setting->activeSelf());
  ASSERT_TRUE(Until([&] { return toast->notif_text->text() == "Game has ended"; })) << "the server's 501";
  // Comparing the whole list proves that exactly one 608 went out and that it named the game's
  // room.
  EXPECT_EQ(Commands(608), std::vector<Payload>{Payload().putUtfString("room", room)});
  // The banner slides in, stays three seconds and slides out again.
  Run(0.4);
  EXPECT_FLOAT_EQ(toast->transform().localPosition().y, toast->toast_tween->to.y);
  ASSERT_TRUE(Until([&] { return MainShown(); })) << "the room's end leads back to the main screen";
  // Four more seconds outlast the rest of the three-second stay and the slide back, so the banner
  // must rest at the tween's starting height again.
  Run(4);
  EXPECT_FLOAT_EQ(toast->transform().localPosition().y, toast->toast_tween->from.y);
}

TEST_F(InGameMenu, ConfirmingWithNoEntryChosenLeavesTheRoomAndEndsNothing) {
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  // Called directly, with no entry tapped before it, so the menu falls back to leaving the room.
  // The 608 list is read last, once the main screen is back, so a command sent anywhere on the way
  // would show up.
  menu->SubmitAction();
  ASSERT_TRUE(Until([&] { return state->current_game.room_name == "Lobby"; })) << "the game's room left";
  ASSERT_TRUE(Until([&] { return MainShown(); }));
  EXPECT_TRUE(Commands(608).empty());
}

TEST_F(InGameMenu, TheHostsDeckListAndRemovalListFollowTheGame) {
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  Handle<DeckManager> decks = DeckManager::Instance();
  // The host's change of deck: usable only while rounds are left.
  GameObject& change = menu->Admin_setting->transform().find("Entries/change_deck_btn")->gameObject();
  // The entry is judged when EnableTween runs, so each change of the state needs a new call. With
  // 5 rounds, a currentRound of 5 switches it off and 4 switches it on.
  state->running_game.currentRound = state->running_game.rounds;
  menu->EnableTween();
  EXPECT_FALSE(Usable(change)) << "at the last round";
  state->running_game.currentRound = state->running_game.rounds - 1;
  menu->EnableTween();
  EXPECT_TRUE(Usable(change));

  // The decks of the game's mode; a tap sends 606 for the deck tapped.
  menu->ListDecks();
  // Works out the expected list from the game's decks, mode and player count; an unset mode
  // becomes an empty text. The check below that it isn't empty keeps child 0 and offered[0] valid.
  const std::vector<DeckInfo> offered = Setting_Manager::DecksFor(
      decks->pCurrentDecksInfo, state->running_game.gameMode.value_or(""), state->running_game.pPlayersInfo.size());
  ASSERT_FALSE(offered.empty());
  ASSERT_EQ(menu->deck_container->transform().childCount(), int(offered.size()));
  // Closed by hand first, so a popup found open after the tap could come from nothing but the
  // tile.
  decks->mDeckPopup->setActive(false);
  menu->deck_container->transform().child(0)->gameObject().getComponent<engine::ui::Button>()->click();
  EXPECT_FALSE(decks->mDeckPopup->activeSelf()) << "the menu's tile opens no deck popup";
  ASSERT_TRUE(Until([&] { return !Commands(606).empty(); }));
  EXPECT_EQ(Commands(606)[0],
            Payload().putUtfString("room", room).putUtfString("deck_id", std::to_string(offered[0].id)));

  // The removal list leaves the local player out by id: a namesake is listed.
  ProfileInfo namesake = state->running_game.pPlayersInfo[0].second;
  // The copy keeps the local player's name and changes the id and pIsMe, so a filter by name would
  // drop it and leave one tile instead of two.
  namesake.pId = "someone-else";
  namesake.pIsMe = false;
  ProfileInfo other;
  other.pId = "p2";
  other.pUsername = "Bo";
  state->running_game.pPlayersInfo.emplace_back(namesake.pId, namesake);
  state->running_game.pPlayersInfo.emplace_back(other.pId, other);
  menu->ListPlayers();
  // Three players are in the game now and the local one is left out: tile 0 is "someone-else",
  // tile 1 is "p2".
  ASSERT_EQ(menu->player_table->transform().childCount(), 2);
  const auto tile = [&](int i) { return menu->player_table->transform().child(i)->gameObject().getComponent<engine::ui::Button>(); };
  const auto tick = [&](int i) { return menu->player_table->transform().child(i)->find("tick_img")->gameObject().activeSelf(); };
  EXPECT_FALSE(Usable(*menu->remove_player_btn));
  tile(0)->click();
  EXPECT_TRUE(tick(0));
  EXPECT_TRUE(Usable(*menu->remove_player_btn));
  tile(0)->click();
  EXPECT_FALSE(tick(0));
  EXPECT_FALSE(Usable(*menu->remove_player_btn)) << "marked and unmarked";
  // Marked against the list's order, 1 before 0, so the first 609 must name p2. Sending in list
  // order would swap the two payloads.
  tile(1)->click();
  tile(0)->click();
  menu->RemovePlayers();
  ASSERT_TRUE(Until([&] { return Commands(609).size() == 2; }));
  EXPECT_EQ(Commands(609), (std::vector<Payload>{Payload().putUtfString("room", room).putUtfString("player_id", "p2"),
                                                 Payload().putUtfString("room", room).putUtfString("player_id", "someone-else")}))
      << "in marking order";
}

TEST(InGameMenuDecks, AFunniestAnswerGameOfTwoListsNoDeckAndOfThreeItsOwnDecks) {
  DeckInfo tco, bluff;
  tco.type = "TCO";
  bluff.type = "BLUFF";
  tco.id = 1;
  bluff.id = 2;
  // The same TCO deck is listed twice: with three players both entries come back, so repeats are
  // kept, while with two players none do. BLUFF gets its deck with two players already.
  const std::vector<DeckInfo> listed{tco, bluff, tco};
  EXPECT_TRUE(Setting_Manager::DecksFor(listed, "TCO", 2).empty());
  EXPECT_EQ(Setting_Manager::DecksFor(listed, "TCO", 3).size(), 2u);
  ASSERT_EQ(Setting_Manager::DecksFor(listed, "BLUFF", 2).size(), 1u);
  EXPECT_EQ(Setting_Manager::DecksFor(listed, "BLUFF", 2)[0].id, 2);
}

TEST(Toasts, EachNoticeReadsAsTheServerMeantIt) {
  // Reason 503 replaces the usual opening, while reason 501 or none leaves it bare. For 715 an
  // empty profile still gives the sentence, without a name, but a missing profile gives no text.
  // Action 798 gives none even with a named profile.
  const struct {
    int32_t action;
    const char* reply;
    const char* text;
  } cases[] = {
      {501, R"({"reason":500})", "Game has ended\n Player profile not ready to join the game."},
      {501, R"({"reason":502})", "Game has ended\n No more players in the game"},
      {501, R"({"reason":503})", "This game has already started."},
      {501, R"({"reason":504})", "Game has ended\nHost has left the game"},
      {501, R"({"reason":501})", "Game has ended"},
      {501, R"({})", "Game has ended"},
      {714, R"({"message":"<b>Soon</b>"})", "<b>Soon</b>"},
      {715, R"({"profile":{"username":"Ann"}})", "Ann has dropped off"},
      {715, R"({"profile":{}})", " has dropped off"},
      {715, R"({})", ""},
      {798, R"({"profile":{"username":"Ann"}})", ""},
  };
  // Every row fails on this same line, so the action and reply are printed to tell which one it
  // was.
  for (const auto& c : cases)
    EXPECT_EQ(Toast::TextOf(c.action, *vintor::ParseJson(c.reply).object()), c.text) << c.action << " " << c.reply;
}

}  // namespace
}  // namespace jollivo::cards::testing
