// The topic lists, their search and the deck round, headless against the game server's
// stand-in (FETCH_DECKS, START_MATCH) with the deck icons on a local HTTP server: one download
// for a deck shown twice, a cached icon offline, the locked deck's pop-up, play, the admin's
// back, the search's matches and reports, the round's countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/ui/Markup.h"
#include "engine/ui/Panel.h"
#include "framework/Json.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/screens/DeckSelectionScreen.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/screens/TopicList.h"
#include "games/quiz/screens/TopicScreensLayout.h"
#include "games/quiz/tests/connector_support.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;

std::string Decks(const std::string& icon) {
  const std::string question = R"("questions": [{"id": "q", "question": "Is it?", "trivia": "t", "level": 0, "answer": "YEVO"}])";
  return R"({"decks": [
    {"id": "cup", "name": "World cup", "icon": ")" + icon + R"(", "searchTags": ["world cup"], "unlockLvl": 1, )" + question + R"(},
    {"id": "cricket", "name": "Cricket", "searchTags": ["Cricket"], "unlockLvl": 1, )" + question + R"(},
    {"id": "city", "name": "Cities", "desc": "Streets and towers", "unlockLvl": 12, )" + question + R"(}],
  "categories": [{"id": "sport", "name": "Sport", "color": "#33AA55", "deckIds": ["cup", "cricket"]},
                 {"id": "popular", "name": "Popular", "color": "#3366AA", "deckIds": ["cup", "city"]}]})";
}

std::string Png() {
  auto texture = std::make_shared<engine::Texture>(2, 2);
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) texture->setPixel(x, y, {200, uint8_t(x * 100), uint8_t(y * 100), 255});
  return texture->encodeToPNG();
}

class Topics : public testing::ConnectorWorld {
 protected:
  void SetUp() override {
    ConnectorWorld::SetUp();
    http.serve("/cup.png", 200, Png(), "image/png");
    zoneContent = devserver::quiz::readQuizContent(Decks(http.url("/cup.png")));
    ASSERT_TRUE(zoneContent.content) << zoneContent.error;
    StartZones();
    content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
    game = engine::GameObject::create("Game")->addComponent<Game>();
    profiles = engine::GameObject::create("Profiles")->addComponent<ProfileManager>();
    played = engine::GameObject::create("Played")->addComponent<GenericScreen>();
    changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& screen) { changed.push_back(screen.gameObject().name()); });
    reports = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          if (name.find("search") != std::string::npos || name.find("locked") != std::string::npos)
            events.push_back(name + " " + (params ? vintor::Util::SerializeToString(params) : ""));
        });
    SignIn();
  }
  void TearDown() override {
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(reports);
    changes.Remove();
    ConnectorWorld::TearDown();
  }

  engine::Handle<PlayByTopicScreen> SoloList() {
    engine::Handle<engine::GameObject> object = engine::GameObject::create("PlayByTopic");
    object->addComponent<engine::ui::Panel>();
    engine::Handle<PlayByTopicScreen> screen = object->addComponent<PlayByTopicScreen>();
    ButtonScreenMap play;
    play.Button = engine::GameObject::create("Play", *object)->addComponent<engine::ui::Button>();
    play.Screen = played;
    LayOutPlayByTopic(*screen, 10, {}, play, nullptr);
    engine.step(0);
    return screen;
  }
  // The tiles of the list's rows, in order.
  static std::vector<engine::Handle<DeckItem>> Tiles(TopicList& list) {
    std::vector<engine::Handle<DeckItem>> tiles;
    for (engine::Transform* row : list._CategoryTable->transform().children())
      for (engine::Handle<DeckItem> tile : row->gameObject().getComponentsInChildren<DeckItem>(false)) tiles.push_back(tile);
    return tiles;
  }
  template <class List>
  std::vector<engine::Handle<DeckItem>> Shown(List& list) {
    list.ShowScreen();
    EXPECT_TRUE(Pump([&] { return Tiles(list).size() == 4; }));
    return Tiles(list);
  }

  vintor::testing::LocalHttpServer http;
  engine::Handle<BKRContentComponent> content;
  engine::Handle<Game> game;
  engine::Handle<ProfileManager> profiles;
  engine::Handle<GenericScreen> played;
  common::HubSubscription<GenericScreen&> changes;
  std::vector<std::string> changed, events;
  engine::Event<bool, const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&>::Id reports = 0;
};

bool HasIcon(const engine::Handle<DeckItem>& tile) { return tile && tile->_Icon && tile->_Icon->texture(); }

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
  tiles[1]->_Button->click();
  EXPECT_TRUE(list->_PlayKey.sceneObject()->activeSelf());
  EXPECT_FALSE(list->_LockInfoObject->activeSelf());
  std::vector<std::pair<AlertType, bool>> alerts;
  common::HubSubscription<AlertType, bool> alerted;
  alerted.Add(Hub::Controls::OnGameAlert, [&](AlertType alert, bool forced) { alerts.emplace_back(alert, forced); });
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  list->_PlayKey.Button->click();
  EXPECT_EQ(alerts, (std::vector<std::pair<AlertType, bool>>{{AlertType::Internet, true}})) << "offline: the alert, forced";
  EXPECT_TRUE(list->_PlayKey.Button->isEnabled());
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  list->_PlayKey.Button->click();
  EXPECT_FALSE(list->_PlayKey.Button->isEnabled()) << "play waits for the questions";
  ASSERT_TRUE(Pump([&] { return !changed.empty(); }));
  EXPECT_EQ(changed, std::vector<std::string>{"Played"});
  ASSERT_TRUE(game->pCurrentDeck);
  EXPECT_EQ(game->pCurrentDeck->Id, "cricket");
  EXPECT_FALSE(game->AllQuestions->empty());
}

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
  list->_BackButton->click();
  engine.step(0);
  EXPECT_TRUE(quitObject->activeSelf()) << "no deck in the room yet: the quit pop-up";
  EXPECT_EQ(hub->_QuitScreen->_HeaderLabel->text(), "Leave the room?");
  EXPECT_TRUE(parent->taps.empty());
  quitObject->setActive(false);

  std::vector<engine::Handle<DeckItem>> tiles = Shown(*list);
  tiles[0]->_Button->click();
  list->_PlayKey.Button->click();
  EXPECT_EQ(parent->taps, std::vector<std::string>{"World cup"});
  EXPECT_TRUE(list->_PlayKey.Button->isEnabled()) << "the admin's play key stays enabled";

  room->pCurrentdDeckName = "World cup";
  list->_BackButton->click();
  EXPECT_EQ(parent->taps.size(), 1u) << "a frame later";
  engine.step(0);
  EXPECT_EQ(parent->taps, (std::vector<std::string>{"World cup", "back"}));

  list->UpdateScreenTime("3s", 0.5f);
  EXPECT_EQ(list->_TimerLabel->text(), "3s");
  EXPECT_EQ(list->_SearchScreen->_TimerLabel->text(), "3s") << "passed on to the search";
}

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
  const std::string typed = "abcdefghijklmnopqrstuvwxyz012345678";  // 35 characters
  EXPECT_EQ(SearchScreen::ShownTerm(typed), typed.substr(0, 30) + "...");
  EXPECT_EQ(SearchScreen::ShownTerm(std::string(30, 'a')), std::string(30, 'a'));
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
  EXPECT_EQ(search->_DeckTable->transform().children().size(), 3u) << "every deck with no text";
  search->_SearchInput->setValue("cup final");
  EXPECT_EQ(search->_SearchResultLabel->text(), "Search result for cup final");
  EXPECT_EQ(search->_DeckTable->transform().children().size(), 1u);
  search->_SearchInput->setValue("zzz");
  EXPECT_EQ(search->_SearchResultLabel->text(), "Sorry no decks found for zzz");
  EXPECT_TRUE(search->_TryAgainObj->activeSelf());
  search->_SearchInput->setValue("abc");
  Advance(2.3);
  EXPECT_TRUE(events.empty());
  Advance(0.4);
  EXPECT_EQ(events, std::vector<std::string>{R"(qb_bekora_search {"term":"abc","mode":"topic"})"});

  search->_SearchInput->setValue("abd");
  Advance(1);
  search->_SearchInput->setValue("");
  Advance(3);
  EXPECT_EQ(events.size(), 1u) << "emptied before its time: nothing";

  search->_SearchInput->setFocus(true);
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
  list->_SearchKey.Button->click();
  engine.step(0);
  list->HideScreen();
  EXPECT_FALSE(search->gameObject().activeSelf()) << "hidden with its list";
}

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
  engine.step(0);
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
  RoomDataManager::OnDeckUpdated.raise(deck);
  EXPECT_EQ(screen->_HeaderLabel->text(), "Space");
  EXPECT_EQ(game->pMultiplayerCategory, "Space");
  // Once the admin is among the users, the prompt names them, their name escaped.
  profiles->RoomManager = room;
  room->pDeckAdmin = "ann";
  UserProfileData ann;
  ann.Name = "[b]Ann[-]";
  profiles->UserDataMap["ann"] = UserData::Make("ann", ann, false);
  RoomDataManager::OnDeckPromptUpdated.raise("{player} picks, {player} decides");
  const std::string escaped = engine::ui::EscapeMarkup("[b]Ann[-]");
  EXPECT_NE(escaped, "[b]Ann[-]");
  EXPECT_EQ(screen->_DeckPromptLabel->text(), escaped + " picks, " + escaped + " decides");

  CreatedRoom reconnect;
  reconnect.TotalTime = 15;
  reconnect.ElapsedTime = 10;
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
  EXPECT_EQ(screen->_DeckSelector->pUserData, profiles->UserDataMap["ann"]);
  EXPECT_EQ(screen->_DeckSelector->_NameLbl->printedText(), "[b]Ann[-]") << "the name as the player wrote it";
}

TEST_F(Topics, TheAdminsRoundHandsTheClockToItsListAndPlaysTheChosenDeck) {
  engine::Handle<engine::GameObject> object = engine::GameObject::create("DeckSelection");
  object->addComponent<engine::ui::Panel>();
  engine::Handle<DeckSelectionScreen> screen = object->addComponent<DeckSelectionScreen>();
  LayOutDeckSelection(*screen, 10, room);
  engine.step(0);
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
  EXPECT_EQ(PlayerProfile::level_group(), "auto_selected");
  TopicSelectionScreen& list = *screen->_TopicSelection;
  EXPECT_EQ(list._RoundLabel->text(), "Round 2 of 3");
  ASSERT_TRUE(Pump([&] { return Tiles(list).size() == 4; })) << "the admin's list fetched the decks";
  Advance(3.6);
  EXPECT_EQ(screen->_TimerLabel->text(), "00:11");
  EXPECT_EQ(list._TimerLabel->text(), "11s");
  EXPECT_NEAR(list._TimerFill->fillAmount(), 0.24f, 0.01f);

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
