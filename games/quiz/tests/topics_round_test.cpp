// The deck round, headless against the game server's stand-in: its countdown, the prompt and
// header the others see as the room's deck changes, a reconnect's clock, and the admin's round
// handing the clock to its list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Markup.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/screens/DeckSelectionScreen.h"
#include "games/quiz/tests/topics_support.h"

namespace jollivo::bekora {
namespace {

using testing::Hub;
using testing::Topics;


TEST(DeckRoundClock, TheCountdownReadsWholeSecondsLeftAndTheBarIsFullPastItsTimeOrWithNone) {
  struct Case {
    float stayed, total;
    const char* label;
    float fill;
  } cases[] = {{3.6f, 15, "00:11", 0.24f}, {10, 15, "00:05", 2 / 3.f}, {0, 3540, "59:00", 0},
               {0.5f, 1, "00:00", 0.5f}, {16, 15, "00:00", 1}, {2, 0, "00:00", 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(DeckSelectionScreen::TimeLeftText(c.total - c.stayed), c.label) << c.stayed << " of " << c.total;
    EXPECT_FLOAT_EQ(DeckSelectionScreen::SpentPart(c.stayed, c.total), c.fill) << c.stayed << " of " << c.total;
  }
}

TEST_F(Topics, TheOthersSeeThePromptAndTheHeaderFollowTheRoomsDeckAndAReconnectResumesTheClock) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create("DeckSelection");
  object->addComponent<engine::ui::Panel>();
  engine::Handle<DeckSelectionScreen> screen = object->addComponent<DeckSelectionScreen>();
  LayOutDeckSelection(*screen, 10, room);
  // A step of length 0 runs a frame without moving the clock, so the 15 seconds set below are
  // still whole when the screen is shown.
  engine.step(0);
  // The room must hold its time, round numbers and prompt before ShowScreen, which fills the
  // labels from them.
  room->pTransitionTime[SFSGameState::ROUND_DECK_SELECTION] = 15;
  room->pRoundNumber = 2;
  room->pTotalRounds = 3;
  room->pDeckPrompt = "{player} picks the deck";
  screen->ShowScreen();
  EXPECT_FALSE(screen->_AdminSet->activeSelf());
  EXPECT_EQ(screen->_HeaderLabel->text(), screen->_SelectingDeckText);
  EXPECT_EQ(screen->_NonAdminRoundLabel->text(), "Round 2 of 3");
  EXPECT_EQ(screen->_DeckPromptLabel->text(), "ADMIN picks the deck") << "no admin among the users";
  DeckData deck;
  deck.Name = "Space";
  // Raised directly on the event, with no server message behind it; the header and the game's
  // category both change through it.
  RoomDataManager::OnDeckUpdated.raise(deck);
  EXPECT_EQ(screen->_HeaderLabel->text(), "Space");
  EXPECT_EQ(game->pMultiplayerCategory, "Space");
  // Once the admin is among the users, the prompt names them, their name escaped.
  profiles->RoomManager = room;
  room->pDeckAdmin = "ann";
  UserProfileData ann;
  ann.Name = "[b]Ann[-]";
  // The entry has to be in the map before the prompt is raised again, because the name is filled
  // in while that event is handled.
  profiles->UserDataMap["ann"] = UserData::Make("ann", ann, false);
  RoomDataManager::OnDeckPromptUpdated.raise("{player} picks, {player} decides");
  const std::string escaped = engine::ui::EscapeMarkup("[b]Ann[-]");
  // Keeps the next check meaningful: if escaping left the name unchanged, a prompt with the raw
  // name would pass too.
  EXPECT_NE(escaped, "[b]Ann[-]");
  EXPECT_EQ(screen->_DeckPromptLabel->text(), escaped + " picks, " + escaped + " decides");

  CreatedRoom reconnect;
  reconnect.TotalTime = 15;
  reconnect.ElapsedTime = 10;
  // The elapsed time given here replaces the screen's own: 10 of 15 s leaves 5 and fills the bar
  // to 2/3. Six more seconds make 16 of 15, where the label stays at zero and the bar at full.
  screen->UpdateMMOScreen(reconnect);
  engine.step(0);
  EXPECT_EQ(screen->_TimerLabel->text(), "00:05");
  EXPECT_NEAR(screen->_TimerFill->fillAmount(), 2 / 3.f, 1e-4);
  Advance(6);
  EXPECT_EQ(screen->_TimerLabel->text(), "00:00") << "past its time";
  EXPECT_EQ(screen->_TimerFill->fillAmount(), 1);
  screen->HideScreen();
  EXPECT_EQ(screen->pUIWidget().alpha(), 0);
  // Shown again with the admin among the users: the chooser's card is the admin's.
  screen->ShowScreen();
  ASSERT_TRUE(screen->_DeckSelector);
  // The card holds the very entry of the user map. Its label prints the tags as plain characters,
  // so a player's name cannot style the text.
  EXPECT_EQ(screen->_DeckSelector->pUserData, profiles->UserDataMap["ann"]);
  EXPECT_EQ(screen->_DeckSelector->_NameLbl->printedText(), "[b]Ann[-]") << "the name as the player wrote it";
}

TEST_F(Topics, TheAdminsRoundHandsTheClockToItsListAndPlaysTheChosenDeck) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create("DeckSelection");
  object->addComponent<engine::ui::Panel>();
  engine::Handle<DeckSelectionScreen> screen = object->addComponent<DeckSelectionScreen>();
  LayOutDeckSelection(*screen, 10, room);
  engine.step(0);
  // Naming the signed-in player as the deck's admin makes ShowScreen take the admin's side, with
  // the topic list in it.
  room->pDeckAdmin = me;
  room->pTransitionTime[SFSGameState::ROUND_DECK_SELECTION] = 15;
  room->pRoundNumber = 2;
  room->pTotalRounds = 3;
  std::vector<std::string> selected;
  common::HubSubscription<const std::string&> decks;
  decks.Add(Hub::Game::OnDeckSelected, [&](const std::string& name) { selected.push_back(name); });
  screen->ShowScreen();
  EXPECT_TRUE(screen->_AdminSet->activeSelf());
  EXPECT_FALSE(screen->_NonAdminSet->activeSelf());
  // Nothing is chosen yet; the group changes once a tile and the play key have been clicked below.
  EXPECT_EQ(PlayerProfile::level_group(), "auto_selected");
  TopicSelectionScreen& list = *screen->_TopicSelection;
  EXPECT_EQ(list._RoundLabel->text(), "Round 2 of 3");
  // The decks arrive some frames after the screen is shown. An ASSERT, since the clicks below
  // index into the tiles.
  ASSERT_TRUE(Pump([&] { return Tiles(list).size() == 4; })) << "the admin's list fetched the decks";
  // 11.4 s remain, which the screen writes as 00:11 and its list as 11s. The fill is compared
  // within 0.01, as a clock that moves by frames need not stop at exactly 3.6.
  Advance(3.6);
  EXPECT_EQ(screen->_TimerLabel->text(), "00:11");
  EXPECT_EQ(list._TimerLabel->text(), "11s");
  EXPECT_NEAR(list._TimerFill->fillAmount(), 0.24f, 0.01f);

  // Tile 1 is Cricket, the second deck of the first category. The tile picks the deck and the play
  // key confirms it, after which the selected deck, the category and the level group agree.
  Tiles(list)[1]->_Button->click();
  list._PlayKey.Button->click();
  EXPECT_EQ(screen->mSelectedDeck, Tiles(list)[1]);
  EXPECT_EQ(game->pMultiplayerCategory, "Cricket");
  EXPECT_EQ(PlayerProfile::level_group(), "manually_selected");
  EXPECT_EQ(selected.size(), 1u) << "the game hears the choice";
  screen->HideScreen();
  EXPECT_TRUE(Tiles(list).empty()) << "the rows go with the screen";
}

}  // namespace
}  // namespace jollivo::bekora
