// The topic lists and their search, headless against the game server's stand-in (FETCH_DECKS,
// START_MATCH) with the deck icons on a local HTTP server: one download for a deck shown twice,
// a cached icon offline, the locked deck's pop-up, play, the admin's back, the search's matches
// and reports.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/screens/TopicSelectionParentScreen.h"
#include "games/quiz/tests/topics_support.h"

namespace jollivo::bekora {
namespace {

using testing::HasIcon;
using testing::Hub;
using testing::Topics;


// Tiles 0 and 2 are the same deck in two rows, so a download for each tile would show as a count
// of 2.
TEST_F(Topics, ADeckInTwoCategoriesDownloadsItsIconOnceAndACachedIconShowsOfflineWithNoRequest) {
  engine::Handle<PlayByTopicScreen> list = SoloList();
  std::vector<engine::Handle<DeckItem>> tiles = Shown(*list);
  ASSERT_EQ(tiles[0]->pDeckName, "World cup");
  ASSERT_EQ(tiles[2]->pDeckName, "World cup");
  ASSERT_TRUE(Pump([&] { return HasIcon(tiles[0]) && HasIcon(tiles[2]); }));
  EXPECT_EQ(http.count(), 1u) << "one download for both tiles";
  EXPECT_EQ(tiles[0]->pColor, list->mCategories[0]._Color) << "a tile takes its row's colour";

  list->HideScreen();
  content->FetchedDeck("cup")->_Texture.reset();  // a new run: only the file is left
  // With the network reported as gone and the request count unchanged afterwards, the icon has to
  // come from the stored file.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  tiles = Shown(*list);
  EXPECT_TRUE(Pump([&] { return HasIcon(tiles[0]) && HasIcon(tiles[2]); })) << "the cached file, offline";
  EXPECT_EQ(http.count(), 1u);
}

TEST_F(Topics, ALockedDeckHidesPlayAndReadsItsLevelAndAnOpenDeckPlaysItsMatchThenChangesScreen) {
  engine::Handle<PlayByTopicScreen> list = SoloList();
  std::vector<engine::Handle<DeckItem>> tiles = Shown(*list);
  EXPECT_EQ(changed.size(), 0u);
  ASSERT_TRUE(profiles->MyPlayerInfo) << "the game server's record of the player";
  // Tile 3 is Cities, which unlocks at 12, so level 3 keeps it locked; 3 is also the level the
  // report must carry.
  profiles->MyPlayerInfo->Level = 3;
  tiles[3]->_Button->click();
  EXPECT_TRUE(list->_PlayPopupObject->activeSelf());
  EXPECT_FALSE(list->_PlayKey.sceneObject()->activeSelf());
  EXPECT_TRUE(list->_LockInfoObject->activeSelf());
  EXPECT_EQ(list->_UnlockLevelStatus->text(), "Reach level 12 to unlock this deck");
  EXPECT_EQ(list->_PlayDesc->text(), "Streets and towers");
  EXPECT_EQ(events, std::vector<std::string>{R"(qb_bekora_locked_topic_tap {"deck":"Cities","level":3})"});

  list->_PopupCloseBG->click();
  EXPECT_FALSE(list->_PlayPopupObject->activeSelf());
  // The same pop-up now opens for an unlocked deck, so the play key hidden for Cities must come
  // back and the lock text must go.
  tiles[1]->_Button->click();
  EXPECT_TRUE(list->_PlayKey.sceneObject()->activeSelf());
  EXPECT_FALSE(list->_LockInfoObject->activeSelf());
  std::vector<std::pair<AlertType, bool>> alerts;
  common::HubSubscription<AlertType, bool> alerted;
  alerted.Add(Hub::Controls::OnGameAlert, [&](AlertType alert, bool forced) { alerts.emplace_back(alert, forced); });
  // Offline, the click ends in one alert and the key stays enabled, so the player can try again.
  // Online, the same key is disabled while the questions are fetched.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  list->_PlayKey.Button->click();
  EXPECT_EQ(alerts, (std::vector<std::pair<AlertType, bool>>{{AlertType::Internet, true}})) << "offline: the alert, forced";
  EXPECT_TRUE(list->_PlayKey.Button->isEnabled());
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  list->_PlayKey.Button->click();
  EXPECT_FALSE(list->_PlayKey.Button->isEnabled()) << "play waits for the questions";
  // The match comes from the server some frames after the click. The game's deck and questions are
  // checked only after the screen change, which is when they must be in place.
  ASSERT_TRUE(Pump([&] { return !changed.empty(); }));
  EXPECT_EQ(changed, std::vector<std::string>{"Played"});
  ASSERT_TRUE(game->pCurrentDeck);
  EXPECT_EQ(game->pCurrentDeck->Id, "cricket");
  EXPECT_FALSE(game->AllQuestions->empty());
}

// Takes the place of the admin's parent screen. Both overrides replace the base's handling and
// write into one list, so a test sees what was called and in which order.
struct Parent : TopicSelectionParentScreen {
  void DeckOnTap(DeckItem& deck) override { taps.push_back(deck.pDeckName); }
  void OnBack() override { taps.push_back("back"); }
  std::vector<std::string> taps;
};

TEST_F(Topics, TheAdminsListHandsPlayToItsParentAndItsBackOnceTheRoomHasADeckANextFrame) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create("Lobby");
  object->addComponent<engine::ui::Panel>();
  engine::Handle<Parent> parent = object->addComponent<Parent>();
  engine::Handle<engine::GameObject> inner = engine::GameObject::create("Topics", *object);
  // The object stays inactive until the layout has given the list its room and parent, so the list
  // does not start without them.
  inner->setActive(false);
  engine::Handle<TopicSelectionScreen> list = inner->addComponent<TopicSelectionScreen>();
  LayOutTopicSelection(*list, 10, room, parent);
  inner->setActive(true);
  // The hub's quit pop-up, with the friends lobby's texts.
  engine::Handle<engine::GameObject> hubObject = engine::GameObject::create("UIManager");
  engine::Handle<GameUIManager> hub = hubObject->addComponent<GameUIManager>();
  hubObject->setActive(false);  // registered; it starts no game of its own here
  engine::Handle<engine::GameObject> quitObject = engine::GameObject::create("Quit");
  quitObject->setActive(false);
  hub->_QuitScreen = quitObject->addComponent<PauseMenuScreen>();
  hub->_QuitScreen->_HeaderLabel = quitObject->addComponent<engine::ui::Label>();
  // Two texts, so that the header shown below tells which one was chosen: the friends' text goes
  // with the round mode PlayWithFriends. Spelling out std::tuple gives both elements one type,
  // with the header as const char*, which the loop needs to deduce its list.
  for (const auto& [type, header, mode] : {std::tuple{PauseMenuHeaderType::Default, "Leave?", RoundMode::None},
                                           std::tuple{PauseMenuHeaderType::QuitGamePWFLobby, "Leave the room?", RoundMode::PlayWithFriends}}) {
    PauseMenuMessages texts;
    texts.HeaderTypes = type;
    texts.Header = header;
    texts.Mode = mode;
    hub->_QuitScreen->_PauseMenuMessages.push_back(texts);
  }
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  engine.step(0);
  // Back is handled in the next frame, hence the step after the click. While the room has no deck
  // it leads to the quit pop-up and leaves the parent alone.
  list->_BackButton->click();
  engine.step(0);
  EXPECT_TRUE(quitObject->activeSelf()) << "no deck in the room yet: the quit pop-up";
  EXPECT_EQ(hub->_QuitScreen->_HeaderLabel->text(), "Leave the room?");
  EXPECT_TRUE(parent->taps.empty());
  quitObject->setActive(false);

  std::vector<engine::Handle<DeckItem>> tiles = Shown(*list);
  tiles[0]->_Button->click();
  // Play goes to the parent's DeckOnTap. The solo list disables its key at this point while it
  // waits for questions; this one does not.
  list->_PlayKey.Button->click();
  EXPECT_EQ(parent->taps, std::vector<std::string>{"World cup"});
  EXPECT_TRUE(list->_PlayKey.Button->isEnabled()) << "the admin's play key stays enabled";

  // A deck name in the room is what turns the back key from the quit pop-up to the parent's
  // OnBack.
  room->pCurrentdDeckName = "World cup";
  list->_BackButton->click();
  EXPECT_EQ(parent->taps.size(), 1u) << "a frame later";
  engine.step(0);
  EXPECT_EQ(parent->taps, (std::vector<std::string>{"World cup", "back"}));

  list->UpdateScreenTime("3s", 0.5f);
  EXPECT_EQ(list->_TimerLabel->text(), "3s");
  EXPECT_EQ(list->_SearchScreen->_TimerLabel->text(), "3s") << "passed on to the search";
}

// The text counts up to its first space, and a word of a tag must begin with it. So cup finds
// world cup by its second word, up begins no word, and cup final searches for cup alone. A leading
// space leaves an empty first word, which begins any word, so both tagged decks match, while an
// empty text finds nothing. A deck without tags is not found even by its name.
TEST(SearchMatches, AWordOfATagStartsWithTheTextsFirstWordAndTheLineShowsThirtyCharacters) {
  std::vector<DeckData> decks(3);
  decks[0].Name = "Cup";
  decks[0].SearchTags = {"world cup"};
  decks[1].Name = "Cricket";
  decks[1].SearchTags = {"Cricket"};
  decks[2].Name = "Untagged";
  struct Case {
    const char* text;
    std::vector<std::string> found;
  } cases[] = {{"cup", {"Cup"}}, {"up", {}}, {"Cri", {"Cricket"}}, {"cup final", {"Cup"}}, {" any", {"Cup", "Cricket"}},
               {"Untagged", {}}, {"", {}}};
  for (const Case& c : cases) {
    std::vector<std::string> found;
    for (const DeckData& deck : SearchScreen::Matches(decks, c.text)) found.push_back(deck.Name);
    EXPECT_EQ(found, c.found) << c.text;
  }
  // 35 characters are cut to 30 and three dots; a term of exactly 30 stays as it is.
  const std::string typed = "abcdefghijklmnopqrstuvwxyz012345678";  // 35 characters
  EXPECT_EQ(SearchScreen::ShownTerm(typed), typed.substr(0, 30) + "...");
  EXPECT_EQ(SearchScreen::ShownTerm(std::string(30, 'a')), std::string(30, 'a'));
  // An accented e takes two bytes in UTF-8, so 31 of them are 62 bytes and a cut after 30
  // characters falls at byte 60. Counting bytes would keep only 15.
  std::string accents;
  for (int i = 0; i < 31; ++i) accents += "\u00e9";
  EXPECT_EQ(SearchScreen::ShownTerm(accents), accents.substr(0, 60) + "...") << "characters, not bytes";
}

TEST_F(Topics, ASearchTermIsReportedTwoAndAHalfSecondsAfterItsLastChangeAndNotWhenClearedFirst) {
  engine::Handle<PlayByTopicScreen> list = SoloList();
  Shown(*list);
  engine::Handle<SearchScreen> search = engine::handleCast<SearchScreen>(list->_SearchKey.Screen);
  list->_SearchKey.Button->click();
  ASSERT_TRUE(search->gameObject().activeSelf());
  // The table shows decks and not tiles: three entries, though cup has two tiles in the list
  // behind it. This differs from Matches, which finds nothing for an empty text.
  EXPECT_EQ(search->_DeckTable->transform().children().size(), 3u) << "every deck with no text";
  search->_SearchInput->setValue("cup final");
  EXPECT_EQ(search->_SearchResultLabel->text(), "Search result for cup final");
  EXPECT_EQ(search->_DeckTable->transform().children().size(), 1u);
  search->_SearchInput->setValue("zzz");
  EXPECT_EQ(search->_SearchResultLabel->text(), "Sorry no decks found for zzz");
  EXPECT_TRUE(search->_TryAgainObj->activeSelf());
  // The third change with no time passing between them. The wait starts anew with each, so cup
  // final and zzz go unreported. 2.3 s falls short of the 2.5, and 2.3 + 0.4 = 2.7 is past it.
  search->_SearchInput->setValue("abc");
  Advance(2.3);
  EXPECT_TRUE(events.empty());
  Advance(0.4);
  EXPECT_EQ(events, std::vector<std::string>{R"(qb_bekora_search {"term":"abc","mode":"topic"})"});

  // Emptying the field after 1 s drops the pending report; the 3 s that follow would have been
  // long enough to send it.
  search->_SearchInput->setValue("abd");
  Advance(1);
  search->_SearchInput->setValue("");
  Advance(3);
  EXPECT_EQ(events.size(), 1u) << "emptied before its time: nothing";

  search->_SearchInput->setFocus(true);
  // The second argument is the part of the time already spent. At 0.85 the field keeps its focus
  // and at 0.95 it loses it, so the limit lies between the two.
  search->UpdateScreenTime("1s", 0.85f);
  EXPECT_TRUE(search->_SearchInput->isSelected());
  search->UpdateScreenTime("0s", 0.95f);
  EXPECT_FALSE(search->_SearchInput->isSelected()) << "the keyboard closes near the round's end";
  EXPECT_TRUE(search->gameObject().activeSelf()) << "the overlay stays";
  search->_BackKey.Button->click();
  EXPECT_TRUE(search->gameObject().activeSelf()) << "a frame later";
  engine.step(0);
  EXPECT_FALSE(search->gameObject().activeSelf());
  EXPECT_TRUE(changed.empty()) << "no screen change: the list stays current";
  // Opened once more, so that hiding the list has an open overlay to take with it.
  list->_SearchKey.Button->click();
  engine.step(0);
  list->HideScreen();
  EXPECT_FALSE(search->gameObject().activeSelf()) << "hidden with its list";
}

}  // namespace
}  // namespace jollivo::bekora
